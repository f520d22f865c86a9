// What the transport-document unit registers at load: its interface and operations by the freight platform's
// conventions, and every type under its namespace, XML name and item names.
#include "services/freight/BindingCheck.h"
#include "services/freight/Conventions.h"
#include "services/soap/BindingUnits.h"

#include "platform/soap/Registries.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

// The unit's functions only: its header would parse every data class of the binding once more.
namespace WSCTe {
// These declarations must match the definitions in WSCTe.cpp, or the test does not link.
void Initialization();
void Finalization();
std::span<const binding::Step> Registrations();
std::array<std::span<const binding::Step>, 4> TypeBatches();
} // namespace WSCTe

namespace {

using soap::RegistrationOp;

// DC("") followed by a path is used below as equal to DC(path).
#define DC(path) SOAP_NS_WCF_DATA_CONTRACT(path)

// The class the unit registers under a name of its own.
const soap::ClassInfo &unitClass(std::string_view name) {
  // This returns the first class that the unit registered under that name. An unknown name throws,
  // which fails the calling test.
  for (const binding::Step &s : WSCTe::Registrations())
    if (s.op == RegistrationOp::RegisterXSClass && s.b == name)
      return *static_cast<const soap::ClassInfo *>(s.type);
  throw std::logic_error(std::string(name));
}

// Each test empties the registries, then runs the transport-document unit's initialization, and
// finalizes it at the end.
class WSCTeUnit : public ::testing::Test {
protected:
  void SetUp() override {
    soap::ReleaseRegistries();
    WSCTe::Initialization();
  }
  void TearDown() override { WSCTe::Finalization(); }

  // It throws instead of returning null so that the helpers can hand out references.
  static const soap::InterfaceEntry &entry() {
    const soap::InterfaceEntry *e = soap::InvokableRegistry().find("ICTe");
    if (!e)
      throw std::logic_error("ICTe not registered");
    return *e;
  }
  // ICTe as the unit declares it.
  static const soap::InterfaceInfo &declared() { return *WSCTe::Registrations().front().intf; }
  // This finds an operation's position among the declared methods and returns the registry entry
  // at that position. It relies on both lists being in one order.
  static const soap::MethodEntry &method(std::string_view name) {
    const auto &methods = declared().methods;
    for (std::size_t i = 0; i < methods.size(); ++i)
      if (methods[i].name == name)
        return *entry().methods[i];
    throw std::logic_error(std::string(name));
  }
  // This returns the item type of the array registered under that name. Enumerations also register
  // as RegisterXSInfo, hence the kind check.
  static const soap::TypeInfo *arrayItem(std::string_view name) {
    for (const binding::Step &s : WSCTe::Registrations())
      if (s.op == RegistrationOp::RegisterXSInfo && s.b == name && s.type->kind == soap::TypeKind::Array)
        return static_cast<const soap::ArrayInfo *>(s.type)->item;
    throw std::logic_error(std::string(name));
  }
  // This finds the class or array/enumeration step of that name and returns the XML name the
  // registry gave its type.
  static soap::XmlName xmlOf(std::string_view unitName) {
    for (const binding::Step &s : WSCTe::Registrations())
      if ((s.op == RegistrationOp::RegisterXSClass || s.op == RegistrationOp::RegisterXSInfo) && s.b == unitName)
        return *soap::RemotableTypeRegistry().xmlType(*s.type);
    throw std::logic_error(std::string(unitName));
  }
};

TEST_F(WSCTeUnit, RegistrationCounts) {
  // The counts include only steps logged for the unit named "WSCTe".
  const soap::RegistrationCounts c = soap::RegistrationLog().counts("WSCTe");
  EXPECT_EQ(c[RegistrationOp::RegisterInterface], 1u);
  EXPECT_EQ(c[RegistrationOp::RegisterDefaultSOAPAction], 1u);
  EXPECT_EQ(c[RegistrationOp::RegisterInvokeOptions], 1u);
  EXPECT_EQ(c[RegistrationOp::RegisterMethodInfo], 42u);
  // 42 results plus the 68 input parameters counted in EntriesOfNote give 110.
  EXPECT_EQ(c[RegistrationOp::RegisterParamInfo], 110u);
  EXPECT_EQ(c[RegistrationOp::RegisterXSClass], 238u);
  // 49 arrays plus 62 enumerations, counted below, give 111.
  EXPECT_EQ(c[RegistrationOp::RegisterXSInfo], 111u);
  EXPECT_EQ(c[RegistrationOp::RegisterExternalPropName], 53u);
  EXPECT_EQ(declared().methods.size(), 42u);
  // Arrays and enumerations apart, and type classes against element classes.
  std::size_t arrays = 0, enumerations = 0, elements = 0;
  for (const binding::Step &s : WSCTe::Registrations()) {
    if (s.op == RegistrationOp::RegisterXSInfo)
      (s.type->kind == soap::TypeKind::Enumeration ? enumerations : arrays) += 1;
    // Classes with a parent are element classes: 119 of the 238, leaving 119 type classes.
    if (s.op == RegistrationOp::RegisterXSClass && static_cast<const soap::ClassInfo *>(s.type)->parent)
      ++elements;
  }
  EXPECT_EQ(arrays, 49u);
  EXPECT_EQ(enumerations, 62u);
  EXPECT_EQ(elements, 119u);
}

TEST_F(WSCTeUnit, InterfaceFollowsTheConventions) {
  const soap::InterfaceEntry &e = entry();
  EXPECT_EQ(e.info->guid, soap::TGUID::Parse("{34419398-8DEB-8BCA-3692-08ABF2F5E622}"));
  EXPECT_EQ(e.ns, FREIGHT_SERVICE_NAMESPACE);
  EXPECT_EQ(e.encoding, "utf-8");
  EXPECT_EQ(e.style, soap::InvokeStyle::Document);
  EXPECT_EQ(e.soapAction("EnviarCTe"), FREIGHT_SERVICE_NAMESPACE "ICTe/EnviarCTe");
  EXPECT_EQ(e.soapAction("IntegrarDadosCTeAnteriores"), FREIGHT_SERVICE_NAMESPACE "ICTe/IntegrarDadosCTeAnteriores");
  const soap::InterfaceInfo &info = declared();
  // The registry entry points at the very InterfaceInfo the unit declared, not a copy.
  EXPECT_EQ(e.info, &info);
  EXPECT_EQ(info.methods.front().name, "BuscarAverbacaoCTes");
  EXPECT_EQ(info.methods.back().name, "EnviarCTe");
  const std::vector<std::string> none;
  EXPECT_EQ(freight::CheckInterface(info), none);
}

TEST_F(WSCTeUnit, EntriesOfNote) {
  EXPECT_EQ(method("EnviarCTe").returnText, "[ReturnName=\"EnviarCTeResult\"]");
  // The result is the last entry of params, named after the ReturnName text.
  EXPECT_EQ(method("EnviarCTe").params.back().internalName, "EnviarCTeResult");
  EXPECT_EQ(method("EnviarCTe").params.back().namespaceText, "[Namespace=\"" DC("VUD.WebService") "\"]");
  // Operations whose parameters are all integers register their method and result only.
  for (const char *op : {"ConfirmarIntegracaoCTeComplementar", "ConfirmarRecebimentoCancelamentoCTeComplementar",
                         "BuscarProtocoloCTesCanceladosAguardandoConfirmacaoConsulta", "ConfirmarConsultaCTeCancelado",
                         "BuscarFaturasCTePorProtocolo", "BuscarCTesFaturadosPendenteDeIntegracao",
                         "ConfirmarIntegracaoCTeFaturado", "ReemitirCTesRejeitados"})
    EXPECT_EQ(method(op).params.size(), 1u) << op;
  // The misspelt wire names, and the decimals, which have no registration.
  const soap::MethodEntry &anular = method("AnularCTe");
  // The decimal has no registration, while the text parameter beside it does, with the nillable
  // flags.
  EXPECT_EQ(anular.findParam("valorCTeSustituicao"), nullptr);
  ASSERT_NE(anular.findParam("observacaoCTeSustituicao"), nullptr);
  EXPECT_EQ(anular.findParam("observacaoCTeSustituicao")->flags, 4u);
  EXPECT_EQ(method("QuitarTituloCTe").findParam("valorAcrescimo"), nullptr);
  EXPECT_EQ(method("QuitarTituloCTe").findParam("valorDesconto"), nullptr);
  ASSERT_NE(method("BuscarCTesComplementaresAguardandoIntegracao").findParam("codificarUTF8"), nullptr);
  EXPECT_EQ(method("BuscarCTesComplementaresAguardandoIntegracao").findParam("codificarUTF8")->flags, 4u);

  struct Expected {
    const char *op, *param, *text;
    uint32_t flags;
  };
  // An empty text means no namespace text is registered. The integer and token parameters carry
  // only the flags.
  const Expected expected[] = {
      {"BuscarCTes", "protocolo", "[Namespace=\"" DC("Dominio.ObjetosDeValor.WebService.Carga") "\"]", 4},
      {"BuscarCTes", "tipoDocumentoRetorno", "[Namespace=\"" DC("Dominio.ObjetosDeValor.Embarcador.Enumeradores") "\"]", 0},
      {"GerarCCe", "camposCCe", "[Namespace=\"" DC("Dominio.ObjetosDeValor.WebService.CTe") "\"]", 4},
      {"VerificarSituacaoCTe", "chavesCTe", "[Namespace=\"" SOAP_NS_WCF_SERIALIZATION_ARRAYS "\", ArrayItemName=\"string\"]", 4},
      {"EnviarArquivoXMLCTe", "arquivo", "[Namespace=\"" SOAP_NS_WCF_MESSAGE "\"]", 0},
      {"IntegrarDadosCTesAnteriores", "Ctes",
       "[Namespace=\"" DC("Dominio.ObjetosDeValor.Embarcador.CTe") "\", ArrayItemName=\"CTe\"]", 4},
      {"IntegrarCTesAnteriores", "TokensXMLCtes",
       "[Namespace=\"" DC("Dominio.ObjetosDeValor.Embarcador.CTe") "\", ArrayItemName=\"TokenCte\"]", 4},
      {"RetornarIntegracaoPagamento", "retornoIntegracaoPagamento",
       "[Namespace=\"" DC("Dominio.ObjetosDeValor.Embarcador.Escrituracao") "\"]", 4},
      {"EnviarCTe", "cte", "[Namespace=\"" DC("Dominio.ObjetosDeValor.Embarcador.CTe") "\"]", 4},
      {"EnviarCTeAnterior", "numeroOS", "", 4},
      {"BuscarCTesPorPeriodoTk", "token", "", 4},
  };
  for (const Expected &x : expected) {
    const soap::ParamEntry *p = method(x.op).findParam(x.param);
    ASSERT_NE(p, nullptr) << x.op << "." << x.param;
    EXPECT_EQ(p->namespaceText, x.text) << x.op << "." << x.param;
    EXPECT_EQ(p->flags, x.flags) << x.op << "." << x.param;
  }

  // Only the byte stream and the twelve enumeration parameters go without the nillable flag.
  int notNillable = 0, registered = 0;
  for (const auto &m : entry().methods)
    for (std::size_t i = 0; i + 1 < m->params.size(); ++i) {
      ++registered;
      if (m->params[i].flags != 4u) {
        ++notNillable;
        // Only the byte stream and the enumeration parameters named tipoDocumentoRetorno may lack
        // flags 4.
        EXPECT_TRUE(m->params[i].internalName == "arquivo" || m->params[i].internalName == "tipoDocumentoRetorno")
            << m->params[i].internalName;
      }
    }
  // That is the one byte stream plus twelve enumeration parameters.
  EXPECT_EQ(notNillable, 13);
  EXPECT_EQ(registered, 68);
}

TEST_F(WSCTeUnit, SharedTypesRegisterAsTheCatalogueSays) {
  const std::vector<std::string> none;
  EXPECT_EQ(freight::CheckRegistrations(freight::Binding::CTe, WSCTe::Registrations()), none);
}

// The pairs of one XML name in two namespaces, each under its own class.
TEST_F(WSCTeUnit, TypesOfOneXmlNameInTwoNamespaces) {
  struct Named {
    const char *unitName, *path, *xml;
  };
  const Named named[] = {
      {"CTe3", "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"},
      {"CTe", "Dominio.ObjetosDeValor.Embarcador.CTe", "CTe"},
      {"CTe4", "Dominio.ObjetosDeValor.WebService.CTe", "CTe"},
      {"CTe2", "Dominio.ObjetosDeValor.WebService.CTe", "CTe"},
      {"CTeComplementar4", "Dominio.ObjetosDeValor.Embarcador.CTe", "CTeComplementar"},
      {"CTeComplementar2", "Dominio.ObjetosDeValor.Embarcador.CTe", "CTeComplementar"},
      {"CTeComplementar3", "Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar"},
      {"CTeComplementar", "Dominio.ObjetosDeValor.WebService.CTe", "CTeComplementar"},
      {"CentroResultado3", "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado"},
      {"CentroResultado", "Dominio.ObjetosDeValor.Embarcador.ConfiguracaoContabil", "CentroResultado"},
      {"CentroResultado4", "Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado"},
      {"CentroResultado2", "Dominio.ObjetosDeValor.Embarcador.Financeiro", "CentroResultado"},
      {"Motorista3", "Dominio.ObjetosDeValor", "Motorista"},
      {"Motorista", "Dominio.ObjetosDeValor", "Motorista"},
      {"Motorista4", "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista"},
      {"Motorista2", "Dominio.ObjetosDeValor.Embarcador.Carga", "Motorista"},
      {"Observacao4", "Dominio.ObjetosDeValor.CTe", "Observacao"},
      {"Observacao2", "Dominio.ObjetosDeValor.CTe", "Observacao"},
      {"Observacao3", "Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao"},
      {"Observacao", "Dominio.ObjetosDeValor.Embarcador.CTe", "Observacao"},
      {"UnidadeMedida3", "Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida"},
      {"UnidadeMedida", "Dominio.ObjetosDeValor.Embarcador.CTe", "UnidadeMedida"},
      {"UnidadeMedida2", "Dominio.Enumeradores", "UnidadeMedida"},
      {"ArrayOfMotorista2", "Dominio.ObjetosDeValor", "ArrayOfMotorista"},
      {"ArrayOfMotorista", "Dominio.ObjetosDeValor.Embarcador.Carga", "ArrayOfMotorista"},
      {"ArrayOfObservacao2", "Dominio.ObjetosDeValor.CTe", "ArrayOfObservacao"},
      {"ArrayOfObservacao", "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfObservacao"},
      {"ArrayOfCTe2", "Dominio.ObjetosDeValor.Embarcador.CTe", "ArrayOfCTe"},
      {"ArrayOfCTe", "Dominio.ObjetosDeValor.WebService.CTe", "ArrayOfCTe"},
  };
  // The namespace is the data-contract prefix with the type's path appended.
  for (const Named &n : named)
    EXPECT_EQ(xmlOf(n.unitName), (soap::XmlName{DC("") + std::string(n.path), n.xml})) << n.unitName;
  EXPECT_EQ(xmlOf("ArrayOfint").ns, SOAP_NS_WCF_SERIALIZATION_ARRAYS);
  EXPECT_EQ(xmlOf("ArrayOfstring").ns, SOAP_NS_WCF_SERIALIZATION_ARRAYS);
  EXPECT_EQ(xmlOf("StreamBody").ns, SOAP_NS_WCF_MESSAGE);
  // The element classes derive from their type classes.
  EXPECT_EQ(unitClass("CTe").parent, &unitClass("CTe3"));
  EXPECT_EQ(unitClass("CTe2").parent, &unitClass("CTe4"));
  EXPECT_EQ(unitClass("Protocolos").parent, &unitClass("Protocolos2"));
  // The items of the renamed arrays are type classes, never element classes.
  EXPECT_EQ(arrayItem("ArrayOfCTe2"), &unitClass("CTe3"));
  EXPECT_EQ(arrayItem("ArrayOfCTe"), &unitClass("CTe4"));
  EXPECT_EQ(arrayItem("ArrayOfMotorista2"), &unitClass("Motorista3"));
  EXPECT_EQ(arrayItem("ArrayOfObservacao2"), &unitClass("Observacao4"));
}

// This returns the declared type of a member of the named class. An unknown class or member
// throws.
const soap::TypeInfo *memberType(std::string_view cls, std::string_view member) {
  for (const soap::MemberInfo &m : unitClass(cls).members)
    if (m.name == member)
      return m.type;
  throw std::logic_error(std::string(cls) + "." + std::string(member));
}

const soap::TypeInfo *paramType(std::string_view op, std::string_view param) {
  // The parameter type comes from the declared interface, not from the registry.
  for (const soap::MethodInfo &m : WSCTe::Registrations().front().intf->methods)
    if (m.name == op)
      for (const soap::ParamInfo &p : m.params)
        if (p.name == param)
          return p.type;
  throw std::logic_error(std::string(op) + "." + std::string(param));
}

// The document contract travels in what is sent and in the lookup by key; the pages and the lookups by
// protocol hold the web-service one.
TEST_F(WSCTeUnit, EachCTeContractWhereItTravels) {
  // CTe3 and CTe4 share the XML name "CTe" under the Embarcador and WebService namespaces
  // respectively.
  const soap::TypeInfo *document = &unitClass("CTe3");
  const soap::TypeInfo *service = &unitClass("CTe4");
  EXPECT_EQ(paramType("EnviarCTe", "cte"), document);
  EXPECT_EQ(paramType("EnviarCTeAnterior", "cte"), document);
  EXPECT_EQ(arrayItem("ArrayOfCTe2"), document);
  EXPECT_EQ(paramType("IntegrarDadosCTesAnteriores", "Ctes")->name, "ArrayOfCTe2");
  EXPECT_EQ(memberType("RetornoOfCTe_S2VakUsz2", "Objeto"), document);
  EXPECT_EQ(memberType("RetornoOfCTepIzbOyUQ2", "Objeto"), service);
  EXPECT_EQ(memberType("PaginacaoOfCTepIzbOyUQ2", "Itens")->name, "ArrayOfCTe");
  // The page's item array holds the web-service contract.
  EXPECT_EQ(static_cast<const soap::ArrayInfo *>(memberType("PaginacaoOfCTepIzbOyUQ2", "Itens"))->item, service);
  EXPECT_EQ(memberType("DadosCTes2", "ListaCte")->name, "ArrayOfCTe2");
  EXPECT_EQ(paramType("BuscarCTes", "protocolo"), &unitClass("Protocolos2"));
  EXPECT_EQ(paramType("EnviarArquivoXMLCTe", "arquivo")->name, "StreamBody");
}

// Rows of kItemNames are in registration order, which
// ClassesBeforeElementsAndItemNamesAfterTheirClass walks step by step.
struct ItemName {
  const char *cls, *member, *item;
};
// Every array member of the unit's classes with its item name, in the order of registration.
const ItemName kItemNames[] = {
      {"CamposCCe2", "CampoCCe", "CampoCCe"},
      {"TipoOperacao2", "CNPJsDaOperacao", "string"},
      {"TipoOperacao2", "CNPJsDestinatariosNaoAutorizados", "string"},
      {"ModeloVeicular2", "DivisaoCapacidade", "DivisaoCapacidadeModeloVeicular"},
      {"PaginacaoOfCTepIzbOyUQ2", "Itens", "CTe"},
      {"PaginacaoOfCTeComplementarpIzbOyUQ2", "Itens", "CTeComplementar"},
      {"PaginacaoOfCTeAverbacaopIzbOyUQ2", "Itens", "CTeAverbacao"},
      {"FaturasCTe2", "Faturas", "Faturas"},
      {"PaginacaoOfCTeFaturapIzbOyUQ2", "Itens", "CTeFatura"},
      {"PaginacaoOfTitulopIzbOyUQ2", "Itens", "Titulo"},
      {"PaginacaoOfint2", "Itens", "int"},
      {"RetornoOfArrayOfSituacaoCTepIzbOyUQ2", "Objeto", "SituacaoCTe"},
      {"CCe2", "CampoCCe", "CampoCCe"},
      {"CTeAnterior2", "Notas", "CTeAnteriorNota"},
      {"Viagem2", "Schedules", "Schedule"},
      {"Motorista4", "ListaContatos", "MotoristaContato"},
      {"Motorista4", "ListaDadosBancarios", "DadosBancarios"},
      {"DadosCTes2", "ListaCte", "CTe"},
      {"Ocorrencia2", "Pedidos", "Pedido"},
      {"RetornoOfArrayOfDadosAverbacao_S2VakUsz2", "Objeto", "DadosAverbacao"},
      {"ModalAereo2", "Manuseios", "ModalAereoManuseio"},
      {"CTe3", "Containers", "ModalAquaviarioContainer"},
      {"CTe3", "DocumentosAnteriores", "DocumentoAnterior"},
      {"CTe3", "DocumentosAnterioresDePapel", "DocumentoAnteriorPapel"},
      {"CTe3", "NFEs", "NFe"},
      {"CTe3", "NotasFiscais", "NotaFiscal"},
      {"CTe3", "ObservacoesContribuinte", "Observacao"},
      {"CTe3", "ObservacoesFisco", "Observacao"},
      {"CTe3", "OutrosDocumentos", "OutroDocumento"},
      {"CTe3", "ProdutosPerigosos", "ProdutoPerigoso"},
      {"CTe3", "QuantidadesCarga", "QuantidadeCarga"},
      {"CTe3", "Seguros", "Seguro"},
      {"ModalAquaviarioContainer2", "Documentos", "ModalAquaviarioContainerDocumento"},
      {"ModalMultimodal2", "Containers", "ModalMultimodalContainer"},
      {"ModalMultimodalContainer2", "Documentos", "ModalMultimodalContainerDocumento"},
      {"ModalFerroviario2", "Ferrovias", "ModalFerroviarioFerrovia"},
      {"ModalAquaviario2", "Balsas", "ModalAquaviarioBalsa"},
      {"CTe4", "Containeres", "Container"},
      {"CTe4", "ContasContabeis", "ContaContabil"},
      {"CTe4", "Documentos", "DocumentosCTe"},
      {"CTe4", "DocumentosAnterior", "CTeAnterior"},
      {"CTe4", "Motoristas", "Motorista"},
      {"CTe4", "ObservacoesContribuinte", "Observacao"},
      {"CTe4", "ProtocolosDePedidos", "int"},
      {"GrupoPessoa2", "ModelosVeiculares", "ModeloVeicular"},
      {"GrupoPessoa2", "TiposOperacaoes", "TipoOperacao"},
      {"ModalRodoviario2", "Motoristas", "Motorista"},
      {"ModalRodoviario2", "Veiculos", "Veiculo"},
      {"FreteValor2", "ComponentesAdicionais", "ComponenteAdicional"},
      {"Veiculo2", "Anexos", "Anexo"},
      {"Veiculo2", "Equipamentos", "Equipamento"},
      {"Veiculo2", "Motoristas", "Motorista"},
      {"Veiculo2", "Reboques", "Veiculo"},
};

TEST_F(WSCTeUnit, EveryArrayMemberHasItsItemName) {
  for (const ItemName &i : kItemNames)
    EXPECT_EQ(soap::RemotableTypeRegistry().arrayItemName(unitClass(i.cls), i.member), i.item)
        << i.cls << "." << i.member;
  // The list has as many rows as the registry holds item names, 53, so no item name goes untested.
  EXPECT_EQ(std::size(kItemNames), soap::RemotableTypeRegistry().externalPropNameCount());
}

using freight::IsElementClass;

// The types follow the interface's 155 registrations in four consecutive batches, each with its figures and
// its first and last type.
TEST_F(WSCTeUnit, TypesRegisterInFourBatches) {
  struct Expected {
    freight::KindCounts figures;
    const char *first;
    bool firstIsElement;
    const char *last;
    bool lastIsElement;
  };
  // Column sums are 49 arrays, 62 enumerations, 119 type and 119 element classes, and 53 item
  // names, matching RegistrationCounts.
  const Expected expected[] = {
      {{24, 33, 26, 17, 8}, "ArrayOfCTeAnterior", false, "FaturasCTe2", false},
      {{3, 29, 36, 32, 9}, "FaturasCTe", true, "Observacao3", false},
      {{19, 0, 40, 41, 27}, "Observacao", true, "ContaContabil", true},
      {{3, 0, 17, 29, 9}, "Viagem", true, "Componente", true},
  };
  const auto steps = WSCTe::Registrations();
  const auto batches = WSCTe::TypeBatches();
  // 3 single registrations, 42 methods and 110 parameters make 155 interface steps before the
  // first batch.
  EXPECT_EQ(batches[0].data(), steps.data() + 3 + 42 + 110);
  for (std::size_t i = 0; i < batches.size(); ++i) {
    SCOPED_TRACE("batch " + std::to_string(i + 1));
    const std::span<const binding::Step> b = batches[i];
    ASSERT_FALSE(b.empty());
    if (i > 0) {
      EXPECT_EQ(b.data(), batches[i - 1].data() + batches[i - 1].size());
    }
    EXPECT_EQ(freight::CountKinds(b), expected[i].figures);
    EXPECT_EQ(b.front().b, expected[i].first);
    EXPECT_EQ(IsElementClass(b.front()), expected[i].firstIsElement);
    // The last type; item names may follow it.
    auto last = b.rbegin();
    // Trailing item names are skipped to reach the batch's last type.
    while (last->op == RegistrationOp::RegisterExternalPropName)
      ++last;
    EXPECT_EQ(last->b, expected[i].last);
    EXPECT_EQ(IsElementClass(*last), expected[i].lastIsElement);
  }
  // The fourth batch ends at the table's end.
  EXPECT_EQ(batches[3].data() + batches[3].size(), steps.data() + steps.size());
  const std::size_t sizes[] = {batches[0].size(), batches[1].size(), batches[2].size(), batches[3].size()};
  // 108 + 109 + 127 + 58 = 402 type steps, plus 155 interface steps, give the unit's 557 steps.
  EXPECT_EQ(std::vector<std::size_t>(std::begin(sizes), std::end(sizes)), (std::vector<std::size_t>{108, 109, 127, 58}));
}

// A type class before its element class; the item names of a class directly after it, in the order of the
// unit's list of array members.
TEST_F(WSCTeUnit, ClassesBeforeElementsAndItemNamesAfterTheirClass) {
  const auto steps = WSCTe::Registrations();
  std::map<const soap::TypeInfo *, std::size_t> at;
  // This indexes the next expected row of kItemNames. Each item-name step must match that row in
  // class and member.
  std::size_t item = 0;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const binding::Step &s = steps[i];
    if (s.op == RegistrationOp::RegisterXSClass) {
      at[s.type] = i;
      if (const auto *parent = static_cast<const soap::ClassInfo *>(s.type)->parent) {
        EXPECT_TRUE(at.count(parent)) << s.b;
      }
    }
    if (s.op == RegistrationOp::RegisterExternalPropName) {
      const binding::Step &before = steps[i - 1];
      EXPECT_TRUE(before.type == s.type) << s.a;
      EXPECT_TRUE(before.op == RegistrationOp::RegisterXSClass || before.op == RegistrationOp::RegisterExternalPropName);
      // ASSERT stops before reading past the list if more item names were registered than listed.
      ASSERT_LT(item, std::size(kItemNames));
      EXPECT_EQ(s.type, &unitClass(kItemNames[item].cls)) << s.a;
      EXPECT_EQ(s.a, kItemNames[item].member);
      ++item;
    }
  }
  // Every listed row must have been met.
  EXPECT_EQ(item, std::size(kItemNames));
}

// Every unit of the plug-in loaded: the registry holds, for one namespace and XML name, the classes of every
// freight-platform binding that uses the type, in the units' link order.
class FreightUnits : public ::testing::Test {
protected:
  void SetUp() override {
    soap::ReleaseRegistries();
    // This initializes every registered binding unit, not just WSCTe.
    binding::InitializeUnits();
  }
  void TearDown() override { binding::FinalizeUnits(); }

  static bool Built(freight::Binding b) {
    const binding::TBindingUnit *u = binding::FindUnit(freight::UnitName(b));
    // A unit counts as built when it is found and has an initialization.
    return u && u->initialization;
  }
  static std::vector<std::string> NamesFor(std::string_view uri, std::string_view xmlName) {
    std::vector<std::string> names;
    // Built-in XML Schema entries are left out, so only the bindings' classes are compared.
    for (const soap::TypeEntry *e : soap::RemotableTypeRegistry().entriesFor(uri, xmlName))
      if (!e->builtIn)
        names.push_back(e->name);
    return names;
  }
};

TEST_F(FreightUnits, OneXmlNameHoldsTheClassesOfEveryBindingInLinkOrder) {
  ASSERT_TRUE(Built(freight::Binding::Cargas));
  ASSERT_TRUE(Built(freight::Binding::CTe));
  // The driver of the freight platform's bindings, held by all four: eight classes once they all exist.
  const std::pair<freight::Binding, std::vector<std::string>> motorista[] = {
      {freight::Binding::Cargas, {"Motorista6", "Motorista3"}},
      {freight::Binding::NFe, {"Motorista2", "Motorista"}},
      {freight::Binding::CTe, {"Motorista4", "Motorista2"}},
      {freight::Binding::MDFe, {"Motorista2", "Motorista"}},
  };
  std::vector<std::string> want;
  for (const auto &[b, names] : motorista)
    if (Built(b))
      want.insert(want.end(), names.begin(), names.end());
  const std::string carga = DC("Dominio.ObjetosDeValor.Embarcador.Carga");
  EXPECT_EQ(NamesFor(carga, "Motorista"), want);
  const auto classes = soap::RemotableTypeRegistry().classesFor(carga, "Motorista");
  ASSERT_EQ(classes.size(), want.size());
  // CTe's two classes come just before MDFe's two when MDFe is built. With all four built, the
  // eight names put CTe at 4 and 5.
  const std::size_t cte = want.size() - (Built(freight::Binding::MDFe) ? 4 : 2);
  EXPECT_EQ(classes[cte], &unitClass("Motorista4"));
  EXPECT_EQ(classes[cte + 1], &unitClass("Motorista2"));

  // And so for every catalogued type.
  for (const freight::Type &t : freight::Types()) {
    std::vector<std::string> expected;
    // Expected names follow kBindings order, which the test takes as the units' link order.
    for (freight::Binding b : freight::kBindings) {
      if (!Built(b) || !t.usedBy(b))
        continue;
      expected.emplace_back(t.in(b).type);
      // A contract contributes its type class and then its element class. Arrays and enumerations
      // contribute one name.
      if (t.kind == freight::Kind::Contract)
        expected.emplace_back(t.in(b).element);
    }
    EXPECT_EQ(NamesFor(t.uri, t.xmlName), expected) << t.key;
  }
}

} // namespace
