// What the invoice unit registers at load: its interface and 34 operations by the freight platform's
// conventions, and its types in three batches under their namespaces, XML names and item names.
#include "services/fiscal/WSNFe.h"
#include "services/fiscal/tests/WSNFeOrderChecks.h"
#include "services/freight/BindingCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using fiscal_test::KindCounts;
using soap::RegistrationOp;

// NFE_URI must expand to a string literal, because the cases below paste it between other literals
// at compile time to spell out whole expected namespace texts.
#define NFE_URI(path) SOAP_NS_WCF_DATA_CONTRACT(path)

// Each test starts from released registries and one fresh Initialization. The counts and the
// step-by-step comparison with RegistrationLog therefore see only this unit's registrations.
// TearDown's Finalization balances that Initialization.
class WSNFeUnit : public ::testing::Test {
protected:
  void SetUp() override {
    soap::ReleaseRegistries();
    WSNFe::Initialization();
  }
  void TearDown() override { WSNFe::Finalization(); }

  // Finds an operation's registry entry by its position in INFe's SoapInfo, so it relies on the
  // registry holding the methods in the declared order. An unknown name throws logic_error, which
  // gtest reports as a failure of the calling test.
  static const soap::MethodEntry &method(std::string_view name) {
    const soap::InterfaceEntry *e = soap::InvokableRegistry().find("INFe");
    const auto &methods = WSNFe::INFe::SoapInfo.methods;
    for (std::size_t i = 0; i < methods.size(); ++i)
      if (methods[i].name == name)
        return *e->methods[i];
    throw std::logic_error(std::string(name));
  }
};

// The figures add up. The three interface steps, 34 methods and 82 parameters come first. Then 174
// classes, 80 infos and 32 item names make 286 type steps, the sum of {30, 50, 87, 87, 32}. That
// gives 405 steps in all.
TEST_F(WSNFeUnit, RegistrationCounts) {
  const soap::RegistrationCounts c = soap::RegistrationLog().counts("WSNFe");
  EXPECT_EQ(c[RegistrationOp::RegisterInterface], 1u);
  EXPECT_EQ(c[RegistrationOp::RegisterDefaultSOAPAction], 1u);
  EXPECT_EQ(c[RegistrationOp::RegisterInvokeOptions], 1u);
  EXPECT_EQ(c[RegistrationOp::RegisterMethodInfo], 34u);
  EXPECT_EQ(c[RegistrationOp::RegisterParamInfo], 82u);
  // Type classes and element classes come in pairs, so 174 is 87 of each, as the KindCounts check
  // below confirms.
  EXPECT_EQ(c[RegistrationOp::RegisterXSClass], 174u);
  // RegisterXSInfo covers arrays and enumerations together: 30 + 50.
  EXPECT_EQ(c[RegistrationOp::RegisterXSInfo], 80u);
  EXPECT_EQ(c[RegistrationOp::RegisterExternalPropName], 32u);
  // The unit's counted steps make up the whole log, so nothing else registered after the release
  // in SetUp.
  EXPECT_EQ(c.total(), soap::RegistrationLog().size());
  EXPECT_EQ(WSNFe::INFe::SoapInfo.methods.size(), 34u);
  EXPECT_EQ(fiscal_test::CountKinds(WSNFe::Registrations()), (KindCounts{30, 50, 87, 87, 32}));
}

// Each batch with its figures, its first and its last type, run one after the other after the interface.
TEST_F(WSNFeUnit, TypesRegisterInThreeBatches) {
  // Expected figures of one batch: its length, its split by kind, the op and binding name of its
  // first step, and the binding name of its last.
  struct Batch {
    std::size_t size;
    KindCounts kinds;
    RegistrationOp firstOp;
    const char *first;
    const char *last;
  };
  // The sizes 107 + 106 + 73 make the 286 type steps, and each kind column sums to the unit's
  // totals. For example, arrays are 15 + 8 + 7 = 30 and item names are 7 + 6 + 19 = 32.
  const Batch expected[] = {
      {107, {15, 24, 31, 30, 7}, RegistrationOp::RegisterXSInfo, "ArrayOfNotaFiscal", "CanhotoNotaFiscal2"},
      {106, {8, 25, 33, 34, 6}, RegistrationOp::RegisterXSClass, "CanhotoNotaFiscal", "ArrayOfMotoristaContato"},
      {73, {7, 1, 23, 23, 19}, RegistrationOp::RegisterXSClass, "MotoristaContato2", "Viagem"},
  };
  const auto batches = WSNFe::TypeBatches();
  const auto all = WSNFe::Registrations();
  // Type steps begin after the 3 interface steps, 34 method and 82 parameter registrations, at
  // index 119. Each batch must start where the previous one ended, and after the loop at reaches
  // 405.
  std::size_t at = 3 + 34 + 82;
  for (std::size_t i = 0; i < 3; ++i) {
    // Labels failures with the 1-based batch number.
    SCOPED_TRACE(i + 1);
    const auto &b = batches[i];
    // This is an ASSERT because a wrong size makes the offset arithmetic and the front and back
    // checks meaningless. It ends the whole test.
    ASSERT_EQ(b.size(), expected[i].size);
    // Equal data pointers prove that the batches are views into the one Registrations() sequence,
    // not separate sequences laid out alike.
    EXPECT_EQ(b.data(), all.data() + at); // consecutive
    at += b.size();
    EXPECT_EQ(fiscal_test::CountKinds(b), expected[i].kinds);
    EXPECT_EQ(b.front().op, expected[i].firstOp);
    EXPECT_EQ(b.front().b, expected[i].first);
    EXPECT_EQ(b.back().b, expected[i].last);
  }
  EXPECT_EQ(at, all.size());
  // The batch's first array is the invoice one, not its namesake of the load web service.
  EXPECT_EQ(batches[0].front().a, NFE_URI("Dominio.ObjetosDeValor.Embarcador.NFe"));
  // And the registry got the steps in this order.
  const auto &records = soap::RegistrationLog().records();
  // Compares ops step by step with what the registry recorded. The ASSERT stops at the first
  // mismatch, so one shifted step does not flood the output with every later index.
  ASSERT_EQ(records.size(), all.size());
  for (std::size_t i = 0; i < all.size(); ++i)
    ASSERT_EQ(records[i].op, all[i].op) << i;
}

TEST_F(WSNFeUnit, InterfaceFollowsTheConventions) {
  // CheckInterface returns a problem line per deviation, and comparing with an empty vector prints
  // them all on failure.
  fiscal_test::ExpectInterfaceFollowsTheConventions(WSNFe::INFe::SoapInfo, "{962A44B6-80C1-3A54-84D7-09A893F36BCC}");
  const soap::InterfaceEntry *e = soap::InvokableRegistry().find("INFe");
  ASSERT_TRUE(e);
  // The action is spelled out in full here, while CheckInterface derives it from
  // FREIGHT_SERVICE_NAMESPACE, so a change to that constant still shows up.
  EXPECT_EQ(e->soapAction("SolicitarCancelamentoDoPedido"), "http://tempuri.org/INFe/SolicitarCancelamentoDoPedido");
  // Pinning the first and last operation guards the declared order, on which the position-based
  // lookups in method() and CheckInterface depend.
  EXPECT_EQ(WSNFe::INFe::SoapInfo.methods.front().name, "BuscarNotasFiscaisVinculadas");
  EXPECT_EQ(WSNFe::INFe::SoapInfo.methods.back().name, "VincularNotaFiscal");
}

// Specific registrations, exactly as the service expects them.
TEST_F(WSNFeUnit, ParameterRegistrationsOfNote) {
  // text is compared whole with the registered namespaceText, and flags must match exactly.
  struct Case {
    const char *operation, *parameter, *text;
    uint32_t flags;
  };
  const Case cases[] = {
      {"BuscarNotasFiscaisVinculadas", "chaveCTe", "", 4},
      {"EnviarStreamImagemCanhoto", "imagem", "[Namespace=\"" SOAP_NS_WCF_MESSAGE "\"]", 0},
      {"EnviarArquivoXMLNFe", "arquivo", "[Namespace=\"" SOAP_NS_WCF_MESSAGE "\"]", 0},
      {"EnviarImagemCanhoto", "dataEntregaNotaCliente", "", 4},
      {"ConfirmarRecebimentoCargaAguardandoNotasFiscais", "protocolo",
       "[Namespace=\"" NFE_URI("Dominio.ObjetosDeValor.WebService.Carga") "\"]", 4},
      {"IntegrarNotasFiscais", "TokensXMLNotasFiscais",
       "[Namespace=\"" NFE_URI("Dominio.ObjetosDeValor.Embarcador.NFe") "\", ArrayItemName=\"TokenNF\"]", 4},
      {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "Averbacao",
       "[Namespace=\"" NFE_URI("Dominio.ObjetosDeValor.Embarcador.Carga") "\"]", 4},
      {"IntegrarNotasFiscaisComAverbacaoeValePedagio", "ValePedagio",
       "[Namespace=\"" NFE_URI("Dominio.ObjetosDeValor.MDFe") "\"]", 4},
      {"IntegrarNotaFiscalPorPedido", "Pedido", "[Namespace=\"" NFE_URI("Dominio.ObjetosDeValor.WebService.Carga") "\"]",
       4},
      {"IntegrarNotaFiscalPorPedido", "TokenXMLNotaFiscal",
       "[Namespace=\"" NFE_URI("Dominio.ObjetosDeValor.Embarcador.NFe") "\"]", 4},
      // The two NotaFiscal types: the web-service one alone, the invoice one in arrays.
      {"RemoverNotaFiscal", "notaFiscal", "[Namespace=\"" NFE_URI("Dominio.ObjetosDeValor.WebService.Carga") "\"]", 4},
      {"InformarDadosContabeisNotaFiscal", "notasFiscais",
       "[Namespace=\"" NFE_URI("Dominio.ObjetosDeValor.Embarcador.NFe") "\", ArrayItemName=\"NotaFiscal\"]", 4},
      {"InformarNotasFiscaisPorNumeroControle", "NumeroControle", "", 4},
      {"EnviarDigitalizacaoCanhoto", "canhotoIntegracao",
       "[Namespace=\"" NFE_URI("Dominio.ObjetosDeValor.Embarcador.NFe") "\"]", 4},
      {"EnvioNFeColeta", "listaLacres", "[Namespace=\"" SOAP_NS_WCF_SERIALIZATION_ARRAYS "\", ArrayItemName=\"string\"]", 4},
      {"BuscarNotasPorNumeroCarga", "numerosCarga",
       "[Namespace=\"" SOAP_NS_WCF_SERIALIZATION_ARRAYS "\", ArrayItemName=\"string\"]", 4},
      {"VincularNotaFiscal", "listaNotasFiscaisChaves",
       "[Namespace=\"" NFE_URI("Dominio.ObjetosDeValor.Embarcador.NFe") "\", ArrayItemName=\"NotaFiscalChave\"]", 4},
      {"BuscarCanhoto", "BuscarCanhotoResult", "[Namespace=\"" NFE_URI("VUD.WebService") "\"]", 4},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.operation) + "." + c.parameter);
    // findParam gives null for an unregistered parameter. The ASSERT then ends the test, so later
    // cases go unchecked until this one passes.
    const soap::ParamEntry *p = method(c.operation).findParam(c.parameter);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->namespaceText, c.text);
    EXPECT_EQ(p->flags, c.flags);
  }
  // The return text names the same BuscarCanhotoResult that the cases above expect as its
  // registered result parameter.
  EXPECT_EQ(method("BuscarCanhoto").returnText, "[ReturnName=\"BuscarCanhotoResult\"]");
  // Integers and the one decimal stay unregistered.
  EXPECT_EQ(method("EnvioNFeColeta").findParam("taraContainer"), nullptr);
  EXPECT_EQ(method("EnviarImagemCanhoto").findParam("usuario"), nullptr);
  EXPECT_EQ(method("BuscarNotasFiscaisVinculadas").findParam("inicio"), nullptr);
}

TEST_F(WSNFeUnit, OperationsOfIntegersRegisterOnlyTheirMethodAndResult) {
  // Each listed operation has exactly one parameter registration, its result, so none of its
  // arguments is registered.
  for (const char *op : {"InformarCancelamentoNotaFiscal", "SolicitarNotasFiscais", "BuscarCanhotosAvulsos",
                         "BuscarNotasFiscaisComRecebimentoConfirmadoNoDestinatario",
                         "ConfirmarRecebimentoNotaFiscalComRecebimentoConfirmadoNoDestinatario",
                         "BuscarCanhotosNotasFiscaisDigitalizados", "ConfirmarIntegracaoDigitalizacaoCanhotoNotasFiscais",
                         "BuscarCanhoto"})
    EXPECT_EQ(method(op).params.size(), 1u) << op;
  // Summed over all 34 operations, registrations minus one result each must give 82 - 34 = 48.
  // This ties the test to the RegisterParamInfo count.
  int registered = 0;
  for (const soap::MethodInfo &m : WSNFe::INFe::SoapInfo.methods)
    registered += static_cast<int>(method(m.name).params.size()) - 1;
  EXPECT_EQ(registered, 82 - 34);
}

TEST_F(WSNFeUnit, OnlyTheByteStreamsAreRegisteredWithoutFlags) {
  // Order matters here. ParamsWithoutFlags walks the registry's methods in order and each method's
  // parameters in order, leaving out the final entry, the result.
  const std::vector<std::string> expected = {"EnviarStreamImagemCanhoto.imagem", "EnviarArquivoXMLNFe.arquivo",
                                             "EnviarStreamImagemOcorrencia.imagem", "EnviarXMLNotaFiscal.arquivo"};
  EXPECT_EQ(fiscal_test::ParamsWithoutFlags(WSNFe::INFe::SoapInfo), expected);
}

TEST_F(WSNFeUnit, TypesRegisterAsTheCatalogueSays) {
  // Compared with an empty vector so that a failure lists every problem line CheckRegistrations
  // found.
  const std::vector<std::string> none;
  EXPECT_EQ(freight::CheckRegistrations(freight::Binding::NFe, WSNFe::Registrations()), none);
}

// The item names in the order the unit registers them, each directly after its class.
TEST_F(WSNFeUnit, ItemNamesInRegistrationOrder) {
  using Row = fiscal_test::ItemNameRow;
  // The vector has 32 rows, one per RegisterExternalPropName step, and it is compared whole, so
  // class, member, item and order must all match. Within a class the items follow the catalogue's
  // itemNames order, which CheckRegistrations demands.
  const std::vector<Row> expected = {
      {"PaginacaoOfProtocolosVQbIXuKl2", "Itens", "Protocolos"},
      {"PaginacaoOfNotaFiscal6G1AQy_Sx2", "Itens", "NotaFiscal"},
      {"PaginacaoOfCanhoto6G1AQy_Sx2", "Itens", "Canhoto"},
      {"PaginacaoOfCanhotoAvulso6G1AQy_Sx2", "Itens", "CanhotoAvulso"},
      {"PaginacaoOfDadosNotaFiscalgj5B5PAD2", "Itens", "DadosNotaFiscal"},
      {"GrupoPessoa2", "ModelosVeiculares", "ModeloVeicular"},
      {"GrupoPessoa2", "TiposOperacaoes", "TipoOperacao"},
      {"FreteValor2", "ComponentesAdicionais", "ComponenteAdicional"},
      {"NotaFiscal3", "Produtos", "Produto"},
      {"Produto2", "Filiais", "Filiais"},
      {"Produto2", "Organizacao", "Organizacao"},
      {"Produto2", "ProdutoDivisoesCapacidade", "ProdutoDivisaoCapacidade"},
      {"Produto2", "ProdutoLotes", "Lote"},
      {"Veiculo2", "Anexos", "Anexo"},
      {"Veiculo2", "Equipamentos", "Equipamento"},
      {"Veiculo2", "Motoristas", "Motorista"},
      {"Veiculo2", "Reboques", "Veiculo"},
      {"Motorista2", "ListaContatos", "MotoristaContato"},
      {"Motorista2", "ListaDadosBancarios", "DadosBancarios"},
      {"NotaFiscal4", "Containeres", "Container"},
      {"NotaFiscal4", "Produtos", "Produto"},
      {"NotaFiscal4", "Volumes", "Volume"},
      {"TipoOperacao2", "CNPJsDaOperacao", "string"},
      {"TipoOperacao2", "CNPJsDestinatariosNaoAutorizados", "string"},
      {"TipoCargaEmbarcador2", "CNPJsDoTipoCargaNoEmbarcador", "string"},
      {"ModeloVeicular2", "DivisaoCapacidade", "DivisaoCapacidadeModeloVeicular"},
      {"Pedido2", "CNPJsDestinatariosNaoAutorizados", "string"},
      {"Pedido2", "NotasFiscais", "NotaFiscal"},
      {"Pedido2", "Produtos", "CargaPedidoProduto"},
      {"Pedido2", "ProdutosPedido", "Produto"},
      {"Pedido2", "Transbordo", "Transbordo"},
      {"Viagem2", "Schedules", "Schedule"},
  };
  EXPECT_EQ(fiscal_test::ItemNamesInOrder(WSNFe::Registrations()), expected);
}

TEST_F(WSNFeUnit, NumbersOfSameNamedTypesFollowTheRegistrationOrder) {
  // Numbers are tracked separately for infos, element classes and type classes. Types of different
  // kinds may therefore share an XML name and each start again from the plain name.
  fiscal_test::ExpectNumbersFollowRegistrationOrder(WSNFe::Registrations());
}

TEST_F(WSNFeUnit, TypesOfOneXmlNameInSeveralNamespaces) {
  // Looks up each class's XML type through the registry by class rather than by name, because
  // several classes share one XML name.
  const soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  const std::string odv = NFE_URI("Dominio.ObjetosDeValor");
  const std::string pessoas = NFE_URI("Dominio.ObjetosDeValor.Embarcador.Pessoas");
  const std::string nfe = NFE_URI("Dominio.ObjetosDeValor.Embarcador.NFe");
  const std::string carga = NFE_URI("Dominio.ObjetosDeValor.WebService.Carga");
  struct Case {
    const soap::TypeInfo &type;
    std::string ns;
    const char *xml;
  };
  // Pairs of classes share a namespace and XML name, and one XML name recurs under several
  // namespaces. For example, NotaFiscal appears under both the NFe and the WebService.Carga
  // namespace.
  const Case cases[] = {
      {WSNFe::Empresa4::SoapInfo, odv, "Empresa"},         {WSNFe::Empresa2::SoapInfo, odv, "Empresa"},
      {WSNFe::Empresa3::SoapInfo, pessoas, "Empresa"},     {WSNFe::Empresa::SoapInfo, pessoas, "Empresa"},
      {WSNFe::NotaFiscal4::SoapInfo, nfe, "NotaFiscal"},   {WSNFe::NotaFiscal2::SoapInfo, nfe, "NotaFiscal"},
      {WSNFe::NotaFiscal3::SoapInfo, carga, "NotaFiscal"}, {WSNFe::NotaFiscal::SoapInfo, carga, "NotaFiscal"},
      {WSNFe::Protocolos4::SoapInfo, carga, "Protocolos"}, {WSNFe::Protocolos::SoapInfo, carga, "Protocolos"},
      {WSNFe::ArrayOfNotaFiscal::SoapInfo, nfe, "ArrayOfNotaFiscal"},
      {WSNFe::ArrayOfNotaFiscal2::SoapInfo, carga, "ArrayOfNotaFiscal"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.type.name));
    EXPECT_EQ(types.xmlType(c.type), (soap::XmlName{c.ns, c.xml}));
  }
  // Array items are of the type class, never the element class.
  EXPECT_EQ(WSNFe::ArrayOfNotaFiscal::SoapInfo.item, &WSNFe::NotaFiscal4::SoapInfo);
  EXPECT_EQ(WSNFe::ArrayOfNotaFiscal2::SoapInfo.item, &WSNFe::NotaFiscal3::SoapInfo);
  EXPECT_EQ(WSNFe::ArrayOfProtocolos::SoapInfo.item, &WSNFe::Protocolos4::SoapInfo);
}

TEST_F(WSNFeUnit, ASecondInitializationRegistersNothing) {
  // Snapshot of the log after SetUp's Initialization; the second call must not add a step.
  const std::size_t before = soap::RegistrationLog().size();
  WSNFe::Initialization();
  EXPECT_EQ(soap::RegistrationLog().size(), before);
  // Balances the extra Initialization before TearDown's own Finalization runs.
  WSNFe::Finalization();
  EXPECT_EQ(WSNFe::InitializationCounter(), -1);
}

} // namespace
