// What the cargo-manifest unit registers at load: its interface and 11 operations by the freight platform's
// conventions, and its types under their namespaces, XML names and item names, all in the initialization.
#include "services/fiscal/WSMDFe.h"
#include "services/fiscal/tests/WSNFeOrderChecks.h"
#include "services/freight/BindingCheck.h"
#include "services/freight/Conventions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A small interface over the unit's types, registered with faults, for the interface check to find.
#define WSMDFe_PROBE_INTERFACES(INTERFACE) INTERFACE(IProbe, "{00000000-0000-0000-0000-000000000001}", IProbe_OPERATIONS)
// Emitir declares two input parameters and Buscar one; the same names and types are what the
// interface check compares against the registrations below.
#define IProbe_OPERATIONS(OP)                                                                                     \
  OP(Emitir, RetornoOfboolean2, IProbe_Emitir)                                                                   \
  OP(Buscar, RetornoOfboolean2, IProbe_Buscar)
#define IProbe_Emitir(P) P(mdfeManual, MDFeManual2, in) P(protocolo, xs_int, in)
#define IProbe_Buscar(P) P(tipoDocumentoRetorno, TipoDocumentoRetorno, in)
// The two gaps here become the two lines the interface check is expected to report: Emitir's first
// parameter lacks its namespace, and Buscar has 0 of its 2 registrations (tipoDocumentoRetorno
// plus the result).
#define IProbe_REGISTRATIONS(R)                                                                                   \
  FREIGHT_INTERFACE_STEPS(IProbe)                                                                                 \
  FREIGHT_METHOD_STEP(IProbe, Emitir)                                                                             \
  FREIGHT_PARAM_STEP(IProbe, Emitir, mdfeManual, string) /* the contract's namespace left out */                \
  FREIGHT_RESULT_STEP(IProbe, Emitir)                                                                             \
  FREIGHT_METHOD_STEP(IProbe, Buscar) /* the enumeration and the result left out */

// Defined only around the probe's declarations and undefined right after, so it does not reach the
// rest of the file.
#define SOAP_UNIT WSMDFe
namespace WSMDFe {
SOAP_DECLARE_INTERFACES(WSMDFe_PROBE_INTERFACES)
SOAP_DEFINE_INTERFACES(WSMDFe_PROBE_INTERFACES)
SOAP_REGISTRATION_TABLE(kProbeRegistrations, IProbe_REGISTRATIONS)
} // namespace WSMDFe
#undef SOAP_UNIT

namespace {

using fiscal_test::KindCounts;
using soap::RegistrationOp;

// Must expand to a string literal, because the tests below join it to adjacent literals such as
// "[Namespace=\"" at compile time.
#define MDFE_URI(path) SOAP_NS_WCF_DATA_CONTRACT(path)

class WSMDFeUnit : public ::testing::Test {
protected:
  // Releasing the registries before initializing gives each test only this unit's registrations to
  // inspect.
  void SetUp() override {
    soap::ReleaseRegistries();
    WSMDFe::Initialization();
  }
  void TearDown() override { WSMDFe::Finalization(); }

  // Finds the operation's index in the interface's declared method list and returns the registry
  // entry at that same index, so both lists must share one order; an unknown name throws
  // logic_error carrying the name.
  static const soap::MethodEntry &method(std::string_view name) {
    const soap::InterfaceEntry *e = soap::InvokableRegistry().find("IMDFe");
    const auto &methods = WSMDFe::IMDFe::SoapInfo.methods;
    for (std::size_t i = 0; i < methods.size(); ++i)
      if (methods[i].name == name)
        return *e->methods[i];
    throw std::logic_error(std::string(name));
  }
};

// The per-kind counts add up to the total: 1 + 1 + 1 + 11 + 28 + 94 + 49 + 21 = 206.
TEST_F(WSMDFeUnit, RegistrationCounts) {
  const soap::RegistrationCounts c = soap::RegistrationLog().counts("WSMDFe");
  EXPECT_EQ(c[RegistrationOp::RegisterInterface], 1u);
  EXPECT_EQ(c[RegistrationOp::RegisterDefaultSOAPAction], 1u);
  EXPECT_EQ(c[RegistrationOp::RegisterInvokeOptions], 1u);
  EXPECT_EQ(c[RegistrationOp::RegisterMethodInfo], 11u);
  EXPECT_EQ(c[RegistrationOp::RegisterParamInfo], 28u);
  EXPECT_EQ(c[RegistrationOp::RegisterXSClass], 94u);
  EXPECT_EQ(c[RegistrationOp::RegisterXSInfo], 49u);
  EXPECT_EQ(c[RegistrationOp::RegisterExternalPropName], 21u);
  EXPECT_EQ(c.total(), 206u);
  EXPECT_EQ(WSMDFe::IMDFe::SoapInfo.methods.size(), 11u);
}

TEST_F(WSMDFeUnit, TypesRegisterAfterTheInterfaceFromFirstToLast) {
  const auto all = WSMDFe::Registrations();
  ASSERT_EQ(all.size(), 206u);
  // Skips the 42 interface steps (3 interface-level, 11 methods, 28 parameters), which leaves 206
  // - 42 = 164 type steps.
  const auto types = all.subspan(3 + 11 + 28);
  ASSERT_EQ(types.size(), 164u);
  // The five kind counts also add up to 164: 17 + 32 + 47 + 47 + 21.
  EXPECT_EQ(fiscal_test::CountKinds(types), (KindCounts{17, 32, 47, 47, 21}));
  EXPECT_EQ(types.front().op, RegistrationOp::RegisterXSInfo);
  EXPECT_EQ(types.front().b, "ArrayOfValePedagio");
  EXPECT_EQ(types.front().a, MDFE_URI("Dominio.ObjetosDeValor.MDFe"));
  EXPECT_EQ(types.back().op, RegistrationOp::RegisterXSClass);
  EXPECT_EQ(types.back().b, "GrupoPessoa");
  EXPECT_TRUE(fiscal_test::IsElementClass(types.back()));
  // Every one of the first 42 steps must carry intf, so no type registration may slip in before
  // the interface's last parameter.
  for (const binding::Step &s : all.first(3 + 11 + 28))
    EXPECT_TRUE(s.intf) << "a type step among the interface's";
}

TEST_F(WSMDFeUnit, InterfaceFollowsTheConventions) {
  fiscal_test::ExpectInterfaceFollowsTheConventions(WSMDFe::IMDFe::SoapInfo, "{5C66A51F-2581-396D-29FE-2EF0CA825275}");
  const soap::InterfaceEntry *e = soap::InvokableRegistry().find("IMDFe");
  ASSERT_TRUE(e);
  // The SOAP action is built from the tempuri base, then the interface name, then the operation.
  EXPECT_EQ(e->soapAction("ConsultaStatusMDFePorChaveCTe"), "http://tempuri.org/IMDFe/ConsultaStatusMDFePorChaveCTe");
  EXPECT_EQ(method("BuscarMDFes").returnText, "[ReturnName=\"BuscarMDFesResult\"]");
}

// All five search operations share one enumeration parameter, and each must register in the
// enumerators namespace with flags 0.
TEST_F(WSMDFeUnit, ParameterRegistrationsOfNote) {
  const std::string enumeradores = "[Namespace=\"" MDFE_URI("Dominio.ObjetosDeValor.Embarcador.Enumeradores") "\"]";
  for (const char *op : {"BuscarMDFes", "BuscarMDFesPorCarga", "BuscarMDFesPorPeriodo", "BuscarMDFePorProtocolo",
                         "BuscarMDFesPorMDFeManual"}) {
    const soap::ParamEntry *p = method(op).findParam("tipoDocumentoRetorno");
    ASSERT_TRUE(p) << op;
    EXPECT_EQ(p->namespaceText, enumeradores) << op;
    EXPECT_EQ(p->flags, 0u) << op;
  }
  const soap::MethodEntry &atualizar = method("AtualizarSituacaoMDFeAquaviario");
  std::vector<std::string> names;
  for (const soap::ParamEntry &p : atualizar.params)
    names.push_back(p.internalName);
  // The result is registered last, as a parameter named after the operation plus "Result", so five
  // inputs give six entries.
  EXPECT_EQ(names, (std::vector<std::string>{"chaveMDFe", "statusMDFe", "protocolo", "mensagemRetornoSefaz", "motivo",
                                             "AtualizarSituacaoMDFeAquaviarioResult"}));
  EXPECT_EQ(atualizar.findParam("statusMDFe")->namespaceText, "[Namespace=\"" MDFE_URI("Dominio.Enumeradores") "\"]");
  EXPECT_EQ(atualizar.findParam("statusMDFe")->flags, 0u);
  // In the same method motivo has no namespace text and flags 4, unlike the enumeration
  // statusMDFe, which has a namespace and flags 0.
  EXPECT_EQ(atualizar.findParam("motivo")->namespaceText, "");
  EXPECT_EQ(atualizar.findParam("motivo")->flags, 4u);
  const soap::ParamEntry *arquivo = method("EnviarArquivoXMLMDFe").findParam("arquivo");
  ASSERT_TRUE(arquivo);
  EXPECT_EQ(arquivo->namespaceText, "[Namespace=\"" SOAP_NS_WCF_MESSAGE "\"]");
  EXPECT_EQ(arquivo->flags, 0u);
  const soap::ParamEntry *manual = method("SolicitarEmissaoMDFe").findParam("mdfeManual");
  ASSERT_TRUE(manual);
  EXPECT_EQ(manual->namespaceText, "[Namespace=\"" MDFE_URI("Dominio.ObjetosDeValor.WebService.MDFe") "\"]");
  EXPECT_EQ(manual->flags, 4u);
  // This count also includes the result entry.
  EXPECT_EQ(method("BuscarMDFes").params.size(), 2u); // tipoDocumentoRetorno and the result
}

TEST_F(WSMDFeUnit, OnlyTheByteStreamAndTheEnumerationsAreRegisteredWithoutFlags) {
  const std::vector<std::string> expected = {
      "BuscarMDFes.tipoDocumentoRetorno",           "BuscarMDFesPorCarga.tipoDocumentoRetorno",
      "BuscarMDFesPorPeriodo.tipoDocumentoRetorno", "BuscarMDFePorProtocolo.tipoDocumentoRetorno",
      "EnviarArquivoXMLMDFe.arquivo",               "BuscarMDFesPorMDFeManual.tipoDocumentoRetorno",
      "AtualizarSituacaoMDFeAquaviario.statusMDFe",
  };
  // Exactly these seven parameters have flags 0: the byte stream, the six enumeration parameters,
  // and nothing else.
  EXPECT_EQ(fiscal_test::ParamsWithoutFlags(WSMDFe::IMDFe::SoapInfo), expected);
}

TEST_F(WSMDFeUnit, TypesRegisterAsTheCatalogueSays) {
  const std::vector<std::string> none;
  // An empty list means the catalogue check found no mismatch for the cargo-manifest binding.
  EXPECT_EQ(freight::CheckRegistrations(freight::Binding::MDFe, WSMDFe::Registrations()), none);
}

TEST_F(WSMDFeUnit, ItemNamesInRegistrationOrder) {
  using Row = fiscal_test::ItemNameRow;
  // There are 21 rows, one for each RegisterExternalPropName step counted above: owning type, item
  // property, item type.
  const std::vector<Row> expected = {
      {"PaginacaoOfMDFeUBGeyIFJ2", "Itens", "MDFe"},
      {"MDFe2", "ChavesDeCTe", "string"},
      {"MDFe2", "ProtocolosDeCTe", "int"},
      {"Viagem2", "Schedules", "Schedule"},
      {"MDFeAquaviario2", "TerminaisDestino", "TerminalPorto"},
      {"MDFeAquaviario2", "TerminaisOrigem", "TerminalPorto"},
      {"Motorista2", "ListaContatos", "MotoristaContato"},
      {"Motorista2", "ListaDadosBancarios", "DadosBancarios"},
      {"MDFeManual2", "ListaCIOT", "CIOT"},
      {"MDFeManual2", "ListaValePedagio", "ValePedagio"},
      {"MDFeManual2", "Motoristas", "Motorista"},
      {"MDFeManual2", "ProtocolosDasCargas", "int"},
      {"Veiculo2", "Anexos", "Anexo"},
      {"Veiculo2", "Equipamentos", "Equipamento"},
      {"Veiculo2", "Motoristas", "Motorista"},
      {"Veiculo2", "Reboques", "Veiculo"},
      {"ModeloVeicular2", "DivisaoCapacidade", "DivisaoCapacidadeModeloVeicular"},
      {"TipoOperacao2", "CNPJsDaOperacao", "string"},
      {"TipoOperacao2", "CNPJsDestinatariosNaoAutorizados", "string"},
      {"GrupoPessoa2", "ModelosVeiculares", "ModeloVeicular"},
      {"GrupoPessoa2", "TiposOperacaoes", "TipoOperacao"},
  };
  EXPECT_EQ(fiscal_test::ItemNamesInOrder(WSMDFe::Registrations()), expected);
}

TEST_F(WSMDFeUnit, NumbersOfSameNamedTypesFollowTheRegistrationOrder) {
  // Same-named types take numeric suffixes such as MDFe2 or Empresa3, and those suffixes must rise
  // in the order the types register.
  fiscal_test::ExpectNumbersFollowRegistrationOrder(WSMDFe::Registrations());
}

// The two Empresa contracts, in the reverse assignment from the invoice binding.
TEST_F(WSMDFeUnit, TheTwoEmpresaContracts) {
  const soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  const std::string odv = MDFE_URI("Dominio.ObjetosDeValor");
  const std::string pessoas = MDFE_URI("Dominio.ObjetosDeValor.Embarcador.Pessoas");
  // Both Empresa3 and Empresa map to the same namespace and XML name, and so do Empresa4 and
  // Empresa2 under the Pessoas namespace.
  EXPECT_EQ(types.xmlType(WSMDFe::Empresa3::SoapInfo), (soap::XmlName{odv, "Empresa"}));
  EXPECT_EQ(types.xmlType(WSMDFe::Empresa::SoapInfo), (soap::XmlName{odv, "Empresa"}));
  EXPECT_EQ(types.xmlType(WSMDFe::Empresa4::SoapInfo), (soap::XmlName{pessoas, "Empresa"}));
  EXPECT_EQ(types.xmlType(WSMDFe::Empresa2::SoapInfo), (soap::XmlName{pessoas, "Empresa"}));
  // Each element class points to its type class as parent: Empresa to Empresa3, and Empresa2 to
  // Empresa4.
  EXPECT_EQ(WSMDFe::Empresa::SoapInfo.parent, &WSMDFe::Empresa3::SoapInfo);
  EXPECT_EQ(WSMDFe::Empresa2::SoapInfo.parent, &WSMDFe::Empresa4::SoapInfo);
  // The registry lists a name's classes in registration order, with the type class Empresa3 before
  // the element class Empresa.
  EXPECT_EQ(types.classesFor(odv, "Empresa"),
            (std::vector<const soap::ClassInfo *>{&WSMDFe::Empresa3::SoapInfo, &WSMDFe::Empresa::SoapInfo}));
}

TEST_F(WSMDFeUnit, TheInterfaceCheckFindsWrongRegistrations) {
  // The probe steps are performed under the source name "probe", after the unit's own
  // initialization in SetUp.
  binding::Perform(WSMDFe::kProbeRegistrations, "probe");
  const std::string carga = MDFE_URI("Dominio.ObjetosDeValor.WebService.MDFe");
  const std::vector<std::string> expected = {
      "IProbe.Emitir: registration 1 is mdfeManual \"\" 4, expected mdfeManual \"[Namespace=\"" + carga + "\"]\" 4",
      "IProbe.Buscar: 0 parameter registrations, expected 2",
  };
  // The expected text for Emitir quotes the parameter's empty namespace next to the required
  // WebService.MDFe namespace, and both keep flags 4.
  EXPECT_EQ(freight::CheckInterface(WSMDFe::IProbe::SoapInfo), expected);
}

TEST_F(WSMDFeUnit, ASecondInitializationRegistersNothing) {
  // The log size is recorded before the repeated call, so any new record would change it.
  const std::size_t before = soap::RegistrationLog().size();
  WSMDFe::Initialization();
  EXPECT_EQ(soap::RegistrationLog().size(), before);
  // The extra Initialization is paired with its own Finalization, and TearDown still runs its
  // usual one.
  WSMDFe::Finalization();
}

} // namespace
