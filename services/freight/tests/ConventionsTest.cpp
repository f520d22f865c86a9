// The freight platform's conventions: the parameter rule by type with its named exceptions, and a small
// binding that registers its interface and a selection of shared types through the conventions' steps.
#include "services/freight/Conventions.h"
#include "services/freight/FreightTypes.h"

#include "platform/soap/Registries.h"
#include "services/soap/Interface.h"

#include <gtest/gtest.h>

// Sample type list in the ENUM, ARRAY, CONTRACT shape. ENUM and ARRAY take tag, XML name and
// binding name; CONTRACT also takes an element name. A binding name can differ from its XML name,
// as UnidadeMedida2 does from UnidadeMedida, and ModeloVeicular gets two bindings, ModeloVeicular2
// and ModeloVeicular3.
#define FreightSample_FREIGHT(ENUM, ARRAY, CONTRACT)                                                              \
  ENUM(Enumeradores, StatusMDFe, StatusMDFe)                                                                      \
  ENUM(Enumeradores, UnidadeMedida, UnidadeMedida2)                                                               \
  ENUM(EmbarcadorEnumeradores, TipoModeloVeicularCarga, TipoModeloVeicularCarga)                                  \
  ARRAY(Arrays, ArrayOfint, ArrayOfint)                                                                           \
  ARRAY(Arrays, ArrayOfstring, ArrayOfstring)                                                                     \
  ARRAY(Message, StreamBody, StreamBody)                                                                          \
  ARRAY(Carga, ArrayOfDivisaoCapacidadeModeloVeicular, ArrayOfDivisaoCapacidadeModeloVeicular)                    \
  CONTRACT(Carga, UnidadeDeMedida, UnidadeDeMedida2, UnidadeDeMedida)                                             \
  CONTRACT(Carga, DivisaoCapacidadeModeloVeicular, DivisaoCapacidadeModeloVeicular2,                              \
           DivisaoCapacidadeModeloVeicular)                                                                       \
  CONTRACT(Carga, ModeloVeicular, ModeloVeicular2, ModeloVeicular3)                                               \
  CONTRACT(VUD, RetornoOfboolean, RetornoOfboolean2, RetornoOfboolean)

#define FreightSample_INTERFACES(INTERFACE)                                                                       \
  INTERFACE(IAmostra, "{00112233-4455-6677-8899-AABBCCDDEEFF}", IAmostra_OPERATIONS)
// Each OP gives the operation, its result type and its parameter macro. Both temperature
// operations share IAmostra_Faixa, so their parameters differ only by operation name, which is
// what the parameter rule keys its exceptions on.
#define IAmostra_OPERATIONS(OP)                                                                                   \
  OP(Enviar, RetornoOfboolean2, IAmostra_Enviar)                                                                  \
  OP(AtualizarFaixaTemperatura, RetornoOfboolean2, IAmostra_Faixa)                                                \
  OP(CriarFaixaTemperatura, RetornoOfboolean2, IAmostra_Faixa)                                                    \
  OP(EnviarImagemCanhoto, RetornoOfboolean2, IAmostra_EnviarImagemCanhoto)
// Enviar has one parameter of each kind the rule tells apart: int, string, contract, contract
// array, two scalar arrays, two enumerations, stream and boolean.
#define IAmostra_Enviar(P)                                                                                        \
  P(inicio, xs_int, in)                                                                                           \
  P(chave, xs_string, in)                                                                                         \
  P(modeloVeicular, ModeloVeicular2, in)                                                                          \
  P(divisoes, ArrayOfDivisaoCapacidadeModeloVeicular, in)                                                         \
  P(numeros, ArrayOfint, in)                                                                                      \
  P(chaves, ArrayOfstring, in)                                                                                    \
  P(statusMDFe, StatusMDFe, in)                                                                                   \
  P(unidade, UnidadeMedida2, in)                                                                                  \
  P(arquivo, StreamBody, in)                                                                                      \
  P(confirmada, xs_boolean, in)
#define IAmostra_Faixa(P) P(faixaInicial, xs_decimal, in) P(faixaFinal, xs_decimal, in)
// Of these two dateTime parameters, only dataEntregaNotaCliente is a registered exception, which
// is why its step below says nillable and dataEnvio's says dateTime.
#define IAmostra_EnviarImagemCanhoto(P) P(dataEntregaNotaCliente, xs_dateTime, in) P(dataEnvio, xs_dateTime, in)

// The steps come in a fixed sequence: the interface first; then, for each method, its method step,
// one step per parameter and its result step; and the type steps last. Each parameter step names
// its kind, and contract, array and enumeration steps also give the tag, plus the array's XML
// name. The same xs_decimal parameters are nillable in AtualizarFaixaTemperatura and decimal in
// CriarFaixaTemperatura, following the exception list.
#define FreightSample_REGISTRATIONS(R)                                                                            \
  FREIGHT_INTERFACE_STEPS(IAmostra)                                                                               \
  FREIGHT_METHOD_STEP(IAmostra, Enviar)                                                                           \
  FREIGHT_PARAM_STEP(IAmostra, Enviar, inicio, int)                                                               \
  FREIGHT_PARAM_STEP(IAmostra, Enviar, chave, string)                                                             \
  FREIGHT_PARAM_STEP(IAmostra, Enviar, modeloVeicular, contract, Carga)                                           \
  FREIGHT_PARAM_STEP(IAmostra, Enviar, divisoes, array, Carga, ArrayOfDivisaoCapacidadeModeloVeicular)            \
  FREIGHT_PARAM_STEP(IAmostra, Enviar, numeros, array, Arrays, ArrayOfint)                                        \
  FREIGHT_PARAM_STEP(IAmostra, Enviar, chaves, array, Arrays, ArrayOfstring)                                      \
  FREIGHT_PARAM_STEP(IAmostra, Enviar, statusMDFe, enumeration, Enumeradores)                                     \
  FREIGHT_PARAM_STEP(IAmostra, Enviar, unidade, enumeration, Enumeradores)                                        \
  FREIGHT_PARAM_STEP(IAmostra, Enviar, arquivo, stream)                                                           \
  FREIGHT_PARAM_STEP(IAmostra, Enviar, confirmada, boolean)                                                       \
  FREIGHT_RESULT_STEP(IAmostra, Enviar)                                                                           \
  FREIGHT_METHOD_STEP(IAmostra, AtualizarFaixaTemperatura)                                                        \
  FREIGHT_PARAM_STEP(IAmostra, AtualizarFaixaTemperatura, faixaInicial, nillable)                                 \
  FREIGHT_PARAM_STEP(IAmostra, AtualizarFaixaTemperatura, faixaFinal, nillable)                                   \
  FREIGHT_RESULT_STEP(IAmostra, AtualizarFaixaTemperatura)                                                        \
  FREIGHT_METHOD_STEP(IAmostra, CriarFaixaTemperatura)                                                            \
  FREIGHT_PARAM_STEP(IAmostra, CriarFaixaTemperatura, faixaInicial, decimal)                                      \
  FREIGHT_PARAM_STEP(IAmostra, CriarFaixaTemperatura, faixaFinal, decimal)                                        \
  FREIGHT_RESULT_STEP(IAmostra, CriarFaixaTemperatura)                                                            \
  FREIGHT_METHOD_STEP(IAmostra, EnviarImagemCanhoto)                                                              \
  FREIGHT_PARAM_STEP(IAmostra, EnviarImagemCanhoto, dataEntregaNotaCliente, nillable)                             \
  FREIGHT_PARAM_STEP(IAmostra, EnviarImagemCanhoto, dataEnvio, dateTime)                                          \
  FREIGHT_RESULT_STEP(IAmostra, EnviarImagemCanhoto)                                                              \
  FREIGHT_TYPE_STEPS(FreightSample_FREIGHT)

// SOAP_UNIT names the unit the declare, define and table macros expand for, and is undefined after
// the namespace.
#define SOAP_UNIT FreightSample
namespace FreightSample {
// Types are declared before the interfaces that use them as parameter and result types, and
// everything is declared before any definition or the registration table.
FREIGHT_DECLARE_TYPES(FreightSample_FREIGHT)
SOAP_DECLARE_INTERFACES(FreightSample_INTERFACES)
FREIGHT_DEFINE_TYPES(FreightSample_FREIGHT)
SOAP_DEFINE_INTERFACES(FreightSample_INTERFACES)
SOAP_REGISTRATION_TABLE(kRegistrations, FreightSample_REGISTRATIONS)
} // namespace FreightSample
#undef SOAP_UNIT

namespace {

using freight::ParamKind;
using freight::ParamRegistration;

// The namespace text that the rule embeds in the registration of contract, array, enumeration and
// stream parameters.
constexpr std::string_view kUri = "http://ns.invalid/U";

// Whether a parameter is registered, and with which text, by its type and for the named exceptions.
TEST(FreightConventions, ParameterRuleByType) {
  // item is the array item name, empty for non-arrays. want is nullopt where the parameter gets no
  // registration at all.
  struct Case {
    ParamKind kind;
    std::string_view item;
    std::string_view operation, parameter;
    std::optional<ParamRegistration> want;
  };
  // Enumeration and stream parameters register with flags 0, the rest with 4. Strings and the
  // scalar exceptions carry an empty text, and arrays add ArrayItemName from item.
  const Case cases[] = {
      {ParamKind::Int, {}, "BuscarMDFes", "inicio", std::nullopt},
      {ParamKind::Int, {}, "BuscarMDFes", "protocoloCarga", std::nullopt},
      {ParamKind::String, {}, "BuscarMDFesPorPeriodo", "dataInicial", ParamRegistration{"", 4}},
      {ParamKind::Contract, {}, "SolicitarEmissaoMDFe", "mdfeManual", ParamRegistration{R"([Namespace="http://ns.invalid/U"])", 4}},
      {ParamKind::ContractArray, "CTe", "IntegrarDadosCTesAnteriores", "Ctes",
       ParamRegistration{R"([Namespace="http://ns.invalid/U", ArrayItemName="CTe"])", 4}},
      {ParamKind::ScalarArray, "string", "VerificarSituacaoCTe", "chavesCTe",
       ParamRegistration{R"([Namespace="http://ns.invalid/U", ArrayItemName="string"])", 4}},
      {ParamKind::Enumeration, {}, "BuscarMDFes", "tipoDocumentoRetorno", ParamRegistration{R"([Namespace="http://ns.invalid/U"])", 0}},
      {ParamKind::StreamBody, {}, "EnviarArquivoXMLMDFe", "arquivo", ParamRegistration{R"([Namespace="http://ns.invalid/U"])", 0}},
      // The four registered decimal, dateTime and boolean parameters.
      {ParamKind::Decimal, {}, "AtualizarFaixaTemperatura", "faixaInicial", ParamRegistration{"", 4}},
      {ParamKind::Decimal, {}, "AtualizarFaixaTemperatura", "faixaFinal", ParamRegistration{"", 4}},
      {ParamKind::Boolean, {}, "BuscarCargasPorTransportadorV2", "naoRetornarCargasComplementares", ParamRegistration{"", 4}},
      {ParamKind::DateTime, {}, "EnviarImagemCanhoto", "dataEntregaNotaCliente", ParamRegistration{"", 4}},
      // The nine that are not.
      {ParamKind::Decimal, {}, "CriarFaixaTemperatura", "faixaInicial", std::nullopt},
      {ParamKind::Decimal, {}, "CriarFaixaTemperatura", "faixaFinal", std::nullopt},
      {ParamKind::Decimal, {}, "AverbarCarga", "novoValorMercadoria", std::nullopt},
      {ParamKind::Boolean, {}, "InformarSeparacaoMercadoria", "separacaoMercadoriaConfirmada", std::nullopt},
      {ParamKind::Decimal, {}, "EnvioNFeColeta", "taraContainer", std::nullopt},
      {ParamKind::Decimal, {}, "QuitarTituloCTe", "valorAcrescimo", std::nullopt},
      {ParamKind::Decimal, {}, "QuitarTituloCTe", "valorDesconto", std::nullopt},
      {ParamKind::Decimal, {}, "AnularCTe", "valorCTeSustituicao", std::nullopt},
      {ParamKind::DateTime, {}, "AtualizarSituacaoMDFeAquaviario", "dataEvento", std::nullopt},
      // A registered name under another type, or another operation, is not an exception.
      {ParamKind::Int, {}, "AtualizarFaixaTemperatura", "faixaInicial", std::nullopt},
      {ParamKind::DateTime, {}, "EnviarStreamImagemCanhoto", "dataEntregaNotaCliente", std::nullopt},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.operation) + "." + std::string(c.parameter));
    // ParamRule decides from the kind first, then, for the decimal, boolean and dateTime kinds,
    // from the operation and parameter pair.
    EXPECT_EQ(freight::ParamRule(c.kind, kUri, c.item, c.operation, c.parameter), c.want);
  }
  // The four are exactly the registered decimal, boolean and dateTime exceptions listed above.
  EXPECT_EQ(freight::RegisteredScalarParams().size(), 4u);
}

TEST(FreightConventions, OperationTexts) {
  EXPECT_EQ(freight::ReturnNameText("BuscarNotasFiscaisVinculadas"), R"([ReturnName="BuscarNotasFiscaisVinculadasResult"])");
  EXPECT_EQ(freight::ResultName("BuscarMDFes"), "BuscarMDFesResult");
  // The default action keeps %operationName% as a placeholder; soapAction fills it with the
  // operation name, as the Enviar check shows.
  EXPECT_EQ(freight::DefaultSOAPAction("ICTe"), SOAP_NS_WCF_DEFAULT_SERVICE "ICTe/%operationName%");
  // One result namespace under the data-contract base, used for every operation's result.
  EXPECT_EQ(freight::ResultNamespaceText(),
            "[Namespace=\"" SOAP_NS_WCF_DATA_CONTRACT_BASE "/2004/07/VUD.WebService\"]");
}

class FreightSampleBinding : public ::testing::Test {
protected:
  // Registration runs once for the suite, before its tests read the shared registries; no test
  // registers again.
  static void SetUpTestSuite() { binding::Perform(FreightSample::kRegistrations, "FreightSample"); }
};

TEST_F(FreightSampleBinding, InterfaceFollowsTheConventions) {
  const soap::InterfaceEntry *entry = soap::InvokableRegistry().find("IAmostra");
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->ns, SOAP_NS_WCF_DEFAULT_SERVICE);
  EXPECT_EQ(entry->encoding, "utf-8");
  EXPECT_EQ(entry->style, soap::InvokeStyle::Document);
  EXPECT_EQ(entry->soapAction("Enviar"), SOAP_NS_WCF_DEFAULT_SERVICE "IAmostra/Enviar");
  // Every method, whatever its parameters, must have method info, the same flags and a result
  // entry as the last parameter.
  for (const auto &method : entry->methods) {
    ASSERT_TRUE(method && method->hasMethodInfo);
    EXPECT_EQ(method->returnText, freight::ReturnNameText(method->internalName));
    EXPECT_EQ(method->flags, 5u);
    // The ASSERT stops before back() is called on an empty list.
    ASSERT_FALSE(method->params.empty());
    const soap::ParamEntry &result = method->params.back();
    EXPECT_EQ(result.internalName, freight::ResultName(method->internalName));
    EXPECT_EQ(result.namespaceText, freight::ResultNamespaceText());
    EXPECT_EQ(result.flags, 4u);
  }
}

// What the steps registered for each parameter is what the rule derives from the parameter's type.
TEST_F(FreightSampleBinding, ParameterStepsAgreeWithTheRule) {
  const soap::InterfaceEntry *entry = soap::InvokableRegistry().find("IAmostra");
  ASSERT_TRUE(entry);
  // The declared methods and the registered entries are walked by the same index, so both must
  // list methods in the same order.
  const soap::InterfaceInfo &info = FreightSample::IAmostra::SoapInfo;
  int registered = 0;
  for (std::size_t i = 0; i < info.methods.size(); ++i) {
    const soap::MethodInfo &m = info.methods[i];
    const soap::MethodEntry &e = *entry->methods[i];
    for (const soap::ParamInfo &p : m.params) {
      SCOPED_TRACE(std::string(m.name) + "." + std::string(p.name));
      // The expectation comes from the parameter's registered type, so a step whose kind disagrees
      // with the type shows up here.
      const std::optional<ParamRegistration> want =
          freight::ExpectedParamInfo(*p.type, m.name, p.name, soap::RemotableTypeRegistry());
      const soap::ParamEntry *got = e.findParam(p.name);
      // An entry must exist exactly when the rule wants one. The ASSERT also keeps want from being
      // dereferenced while empty.
      ASSERT_EQ(got != nullptr, want.has_value());
      if (got) {
        ++registered;
        EXPECT_EQ(got->namespaceText, want->text);
        EXPECT_EQ(got->flags, want->flags);
      }
    }
  }
  // Eight of Enviar's ten parameters (all but inicio and confirmada), both
  // AtualizarFaixaTemperatura decimals, and dataEntregaNotaCliente alone from EnviarImagemCanhoto;
  // CriarFaixaTemperatura registers none.
  EXPECT_EQ(registered, 8 + 2 + 1);
  // Index 0 is Enviar, the first operation listed.
  const soap::ParamEntry *divisoes = entry->methods[0]->findParam("divisoes");
  ASSERT_TRUE(divisoes);
  // A contract array takes the item contract's data-contract namespace and the item's XML name,
  // not the interface namespace.
  EXPECT_EQ(divisoes->namespaceText,
            "[Namespace=\"" SOAP_NS_WCF_DATA_CONTRACT_BASE
            "/2004/07/Dominio.ObjetosDeValor.Embarcador.Carga\", ArrayItemName=\"DivisaoCapacidadeModeloVeicular\"]");
  // Scalar arrays take the serialization-arrays namespace with the scalar as item name.
  EXPECT_EQ(entry->methods[0]->findParam("numeros")->namespaceText,
            "[Namespace=\"" SOAP_NS_WCF_SERIALIZATION_ARRAYS "\", ArrayItemName=\"int\"]");
  // The stream parameter takes the message namespace and no item name.
  EXPECT_EQ(entry->methods[0]->findParam("arquivo")->namespaceText, "[Namespace=\"" SOAP_NS_WCF_MESSAGE "\"]");
}

TEST_F(FreightSampleBinding, TypesRegisterUnderTheirNamespaceAndXmlName) {
  const soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  struct Case {
    const soap::TypeInfo *type;
    std::string_view ns, xmlName;
  };
  // Both ModeloVeicular bindings register under this one namespace with the same XML name.
  const std::string carga = SOAP_NS_WCF_DATA_CONTRACT("Dominio.ObjetosDeValor.Embarcador.Carga");
  const Case cases[] = {
      {FreightSample::SoapEnumInfo(FreightSample::UnidadeMedida2{}), SOAP_NS_WCF_DATA_CONTRACT("Dominio.Enumeradores"),
       "UnidadeMedida"},
      {&FreightSample::StreamBody::SoapInfo, SOAP_NS_WCF_MESSAGE, "StreamBody"},
      {&FreightSample::ArrayOfint::SoapInfo, SOAP_NS_WCF_SERIALIZATION_ARRAYS, "ArrayOfint"},
      {&FreightSample::ModeloVeicular2::SoapInfo, carga, "ModeloVeicular"},
      {&FreightSample::ModeloVeicular3::SoapInfo, carga, "ModeloVeicular"},
      {&FreightSample::RetornoOfboolean::SoapInfo, SOAP_NS_WCF_DATA_CONTRACT("VUD.WebService"), "RetornoOfboolean"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(std::string(c.type->name));
    const std::optional<soap::XmlName> xml = types.xmlType(*c.type);
    ASSERT_TRUE(xml);
    EXPECT_EQ(xml->ns, c.ns);
    EXPECT_EQ(xml->name, c.xmlName);
  }
  // ExtName only where the binding's name differs from the XML name.
  EXPECT_EQ(types.find(FreightSample::ModeloVeicular3::SoapInfo)->extName, "ModeloVeicular");
  EXPECT_EQ(types.find(FreightSample::RetornoOfboolean::SoapInfo)->extName, "");
  // Looks up by class and array member name, and returns the XML name of the member's items.
  EXPECT_EQ(types.arrayItemName(FreightSample::ModeloVeicular2::SoapInfo, "DivisaoCapacidade"),
            "DivisaoCapacidadeModeloVeicular");
}

// A type class, directly followed by the item names of its array members, then its element class.
TEST_F(FreightSampleBinding, ItemNamesFollowTheirClass) {
  std::vector<std::string_view> order;
  // Class steps carry the binding name in b, while external property steps carry the item name in
  // a. No other step kind is kept.
  for (const auto &s : FreightSample::kRegistrations)
    if (s.op == soap::RegistrationOp::RegisterXSClass || s.op == soap::RegistrationOp::RegisterExternalPropName)
      order.push_back(s.op == soap::RegistrationOp::RegisterXSClass ? s.b : s.a);
  // Each binding name is followed by its element name. ModeloVeicular2 alone adds an item name,
  // DivisaoCapacidade, between itself and ModeloVeicular3.
  const std::vector<std::string_view> want = {
      "UnidadeDeMedida2",  "UnidadeDeMedida", "DivisaoCapacidadeModeloVeicular2", "DivisaoCapacidadeModeloVeicular",
      "ModeloVeicular2",   "DivisaoCapacidade", "ModeloVeicular3",              "RetornoOfboolean2",
      "RetornoOfboolean"};
  EXPECT_EQ(order, want);
}

} // namespace
