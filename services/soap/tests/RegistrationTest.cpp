// Interface descriptions, registration tables, the unit counter and the binding units' order.
#include "platform/soap/Registries.h"
#include "services/soap/BindingUnits.h"
#include "services/soap/tests/FrameSample.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace FrameSample;

// Every test starts from released registries, and TearDown finalizes FrameSample until its counter
// is back to 0, then releases again, so no test leaves registrations for the next.
class Registration : public ::testing::Test {
protected:
  void SetUp() override { soap::ReleaseRegistries(); }
  void TearDown() override {
    // The counter is minus the number of loads still open: at -2 this calls Finalization twice.
    while (FrameSample::InitializationCounter() < 0)
      FrameSample::Finalization();
    soap::ReleaseRegistries();
  }
};

// Methods keep the order of IFrameSample_OPERATIONS, so Limpar is index 2, with a null result and
// no parameters.
TEST(InterfaceDescription, ListsOperationsParametersModesAndResults) {
  const soap::InterfaceInfo &info = IFrameSample::SoapInfo;
  EXPECT_EQ(info.name, "IFrameSample");
  EXPECT_EQ(info.guid.toString(), "{0F0E0D0C-0B0A-0908-0706-050403020100}");
  ASSERT_EQ(info.methods.size(), 3u);
  EXPECT_EQ(info.methods[0].name, "Enviar");
  EXPECT_EQ(info.methods[0].result, &ArrayOfItem::SoapInfo);
  EXPECT_EQ(info.methods[2].result, nullptr);
  EXPECT_TRUE(info.methods[2].params.empty());

  const auto &enviar = info.methods[0].params;
  ASSERT_EQ(enviar.size(), 3u);
  EXPECT_EQ(enviar[0].name, "usuario");
  EXPECT_TRUE(enviar[0].secret);
  EXPECT_EQ(enviar[1].type, &Carga2::SoapInfo);
  EXPECT_FALSE(enviar[1].secret);
  EXPECT_EQ(enviar[2].type, &ArrayOfint::SoapInfo);

  // Lookups go by name; a name that is not declared gives nullptr.
  const soap::MethodInfo *trocar = info.findMethod("Trocar");
  ASSERT_NE(trocar, nullptr);
  EXPECT_EQ(trocar->result, &soap::xsd::Variant);
  EXPECT_EQ(trocar->findParam("Dados")->mode, soap::ParamMode::InOut);
  EXPECT_EQ(trocar->findParam("Total")->mode, soap::ParamMode::Out);
  EXPECT_EQ(trocar->findParam("Tipo")->type, &TipoCarga_SoapInfo);
  EXPECT_EQ(info.findMethod("Ausente"), nullptr);
}

// The C++ interface carries the same operations with parameter types that follow their modes.
class FakeSample final : public IFrameSample {
public:
  // Returns one empty item per number, but only when carga is given and usuario is not empty:
  // ("u", &c, {1, 2}) gives size 2.
  ArrayOfItem Enviar(const std::string &usuario, Carga2 *carga, const ArrayOfint &numeros) override {
    ArrayOfItem out;
    if (carga && !usuario.empty())
      out.resize(numeros.size());
    return out;
  }
  // Only writes 7 to Total, so the test can see an out parameter reach the caller through the
  // interface reference.
  rtl::Variant Trocar(rtl::Variant &, int32_t &Total, TipoCarga) override {
    Total = 7;
    return {};
  }
  void Limpar() override {}
};

TEST(InterfaceDescription, DeclaresARealInterface) {
  FakeSample fake;
  IFrameSample &i = fake;
  Carga2 c;
  EXPECT_EQ(i.Enviar("u", &c, ArrayOfint{1, 2}).size(), 2u);
  rtl::Variant v;
  int32_t total = 0;
  i.Trocar(v, total, TipoCarga::Seca);
  EXPECT_EQ(total, 7);
}

// Both filtered and unfiltered lines must equal the list, so after SetUp this unit makes every
// registration: the interface, its SOAP action and options, method and parameter info, then the
// types, the alias last.
TEST_F(Registration, TableMakesEveryCallInOrderNamingTheUnit) {
  FrameSample::Initialization();
  const std::vector<std::string> expected = {
      R"(RegisterInterface(IFrameSample, "urn:sample", "utf-8", "", ""))",
      R"(RegisterDefaultSOAPAction(IFrameSample, "urn:sample/IFrameSample/%operationName%"))",
      R"(RegisterInvokeOptions(IFrameSample, ioDocument))",
      R"(RegisterMethodInfo(IFrameSample, "Enviar", "", "[ReturnName="EnviarResult"]", 5))",
      R"(RegisterParamInfo(IFrameSample, "Enviar", "carga", "", "[Namespace="urn:sample"]", 4))",
      R"(RegisterParamInfo(IFrameSample, "Enviar", "numeros", "", "[Namespace="urn:arrays", ArrayItemName="int"]", 4))",
      R"(RegisterParamInfo(IFrameSample, "Enviar", "EnviarResult", "", "[Namespace="urn:sample"]", 4))",
      R"(RegisterXSInfo(TipoCarga, "urn:sample", "TipoCarga", ""))",
      R"(RegisterXSInfo(ArrayOfItem, "urn:sample", "ArrayOfItem", ""))",
      R"(RegisterXSInfo(ArrayOfint, "urn:arrays", "ArrayOfint", ""))",
      R"(RegisterXSClass(Item2, "urn:sample", "Item2", "Item", false, ocDefault))",
      R"(RegisterXSClass(Item, "urn:sample", "Item", "", false, ocDefault))",
      R"(RegisterXSClass(Carga2, "urn:sample", "Carga2", "Carga", false, ocDefault))",
      R"(RegisterExternalPropName(Carga2, "Itens", "[ArrayItemName="Item"]"))",
      R"(RegisterExternalPropName(Carga2, "Numeros", "[ArrayItemName="int"]"))",
      R"(RegisterExternalPropName(Carga2, "Outros", "[ArrayItemName="Item"]"))",
      R"(RegisterXSClass(Carga, "urn:sample", "Carga", "", false, ocDefault))",
      R"(RegisterXSInfo(Codigo, "urn:sample", "Codigo", ""))",
  };
  EXPECT_EQ(soap::RegistrationLog().lines("FrameSample"), expected);
  EXPECT_EQ(soap::RegistrationLog().lines(), expected);

  const auto &types = soap::RemotableTypeRegistry();
  // Both classes registered for the element name Carga come back, in registration order: Carga2
  // through its external name, then Carga itself.
  EXPECT_EQ(types.classesFor("urn:sample", "Carga"),
            (std::vector<const soap::ClassInfo *>{&Carga2::SoapInfo, &Carga::SoapInfo}));
  EXPECT_EQ(types.xmlType(Item2::SoapInfo), types.xmlType(Item::SoapInfo));
  // Asked through the element class, the array item name is the one logged for Carga2's Outros.
  EXPECT_EQ(types.arrayItemName(Carga::SoapInfo, "Outros"), "Item");
  // Limpar has no method-info line; its action comes from the default pattern, with
  // %operationName% replaced by "Limpar".
  EXPECT_EQ(soap::InvokableRegistry().soapAction("IFrameSample", "Limpar"), "urn:sample/IFrameSample/Limpar");
  EXPECT_EQ(soap::InvokableRegistry().paramInfo("IFrameSample", "Enviar", "EnviarResult")->ns, "urn:sample");
}

// Counter trace: 0, -1 and -2 across two loads, with the log unchanged by the second; two unloads
// bring it back to 0, while the registries still hold one interface and four classes.
TEST_F(Registration, OnlyTheFirstInitializationRegistersAndFinalizationRemovesNothing) {
  EXPECT_EQ(FrameSample::InitializationCounter(), 0);
  FrameSample::Initialization();
  const std::size_t made = soap::RegistrationLog().size();
  EXPECT_EQ(FrameSample::InitializationCounter(), -1);
  FrameSample::Initialization();
  EXPECT_EQ(FrameSample::InitializationCounter(), -2);
  EXPECT_EQ(soap::RegistrationLog().size(), made);
  FrameSample::Finalization();
  FrameSample::Finalization();
  EXPECT_EQ(FrameSample::InitializationCounter(), 0);
  EXPECT_EQ(soap::InvokableRegistry().interfaceCount(), 1u);
  EXPECT_EQ(soap::RemotableTypeRegistry().classCount(), 4u);
}

TEST_F(Registration, UnitsRunInLinkOrderAndTheRegistriesGoWithTheLastUnload) {
  std::vector<std::string_view> names;
  for (const auto &u : binding::Units())
    names.push_back(u.name);
  EXPECT_EQ(names, (std::vector<std::string_view>{"WSIntegracaoRavex", "WSIntegracaoSafeTrace", "WS_CEP", "WSCargas",
                                                  "WSNFe", "WSCTe", "WSMDFe", "InvoiceCareServices1", "WS_MDE",
                                                  "U_RoterizacaoVisilogWS", "WS_PamCard", "UDeDadosParaJSON",
                                                  "U_AverbacaoSeguroATM"}));

  binding::InitializeUnits();
  std::vector<std::string> sources;
  // Consecutive records from one source collapse into one entry (A, A, B gives A, B), so equality
  // with built shows each unit registers in one block, in Units() order.
  for (const auto &r : soap::RegistrationLog().records())
    if (sources.empty() || sources.back() != r.source)
      sources.push_back(r.source);
  std::vector<std::string> built;
  for (const auto &u : binding::Units())
    if (u.initialization && u.name != "UDeDadosParaJSON") // the field map builds lists, registers nothing
      built.emplace_back(u.name);
  EXPECT_EQ(sources, built);
  for (const auto &u : binding::Units()) {
    if (u.counter) {
      EXPECT_EQ(u.counter(), -1) << u.name;
    }
  }

  // The second load only moves the counters; the first unload keeps registries and log, and only
  // the second, matching the two loads, removes the registries and brings every counter back to 0.
  const std::size_t made = soap::RegistrationLog().size();
  binding::InitializeUnits(); // a second load registers nothing
  EXPECT_EQ(soap::RegistrationLog().size(), made);
  binding::FinalizeUnits();
  EXPECT_TRUE(soap::RegistriesExist());
  EXPECT_EQ(soap::RegistrationLog().size(), made);
  binding::FinalizeUnits();
  EXPECT_FALSE(soap::RegistriesExist());
  for (const auto &u : binding::Units()) {
    if (u.counter) {
      EXPECT_EQ(u.counter(), 0) << u.name;
    }
  }

  // The new registries start a new log, and the new load fills it with the same number of records
  // as before.
  binding::FinalizeUnits(); // an unload without a load changes nothing
  binding::InitializeUnits(); // a new load registers again into new registries
  EXPECT_EQ(soap::RegistrationLog().size(), made);
  binding::FinalizeUnits();
  EXPECT_FALSE(soap::RegistriesExist());
}

} // namespace
