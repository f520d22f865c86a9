// With every unit loaded in link order, as in a plug-in: the registry holds, for one namespace and XML name,
// the classes of every freight-platform binding that uses the type, in the units' order.
#include "services/cargas/WSCargas.h"
#include "services/fiscal/WSMDFe.h"
#include "services/fiscal/WSNFe.h"
#include "services/freight/Catalogue.h"
#include "services/soap/BindingUnits.h"

#include "platform/soap/Registries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

class AllUnits : public ::testing::Test {
protected:
  void SetUp() override {
    soap::ReleaseRegistries();
    binding::InitializeUnits();
  }
  void TearDown() override { binding::FinalizeUnits(); }
};

// How many of the bindings that use a catalogued type are part of this build.
std::size_t BuiltBindingsUsing(std::string_view key) {
  const freight::Type *t = freight::FindKey(key);
  std::size_t n = 0;
  for (freight::Binding b : freight::kBindings) {
    const binding::TBindingUnit *u = binding::FindUnit(freight::UnitName(b));
    n += t->usedBy(b) && u && u->initialization;
  }
  return n;
}

using Classes = std::vector<const soap::ClassInfo *>;

TEST_F(AllUnits, OneXmlTypeHoldsTheClassesOfEveryBindingInLinkOrder) {
  const soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  const std::string vud = SOAP_NS_WCF_DATA_CONTRACT("VUD.WebService");
  const Classes got = types.classesFor(vud, "RetornoOfboolean");
  ASSERT_EQ(got.size(), 2 * BuiltBindingsUsing("VUD_RetornoOfboolean"));
  ASSERT_GE(got.size(), 6u);
  // Load management first, the invoice binding next, the cargo-manifest binding last; each type class
  // before its element class.
  EXPECT_EQ(Classes(got.begin(), got.begin() + 4),
            (Classes{&WSCargas::RetornoOfboolean2::SoapInfo, &WSCargas::RetornoOfboolean::SoapInfo,
                     &WSNFe::RetornoOfboolean2::SoapInfo, &WSNFe::RetornoOfboolean::SoapInfo}));
  EXPECT_EQ(Classes(got.end() - 2, got.end()),
            (Classes{&WSMDFe::RetornoOfboolean2::SoapInfo, &WSMDFe::RetornoOfboolean::SoapInfo}));
}

// Each binding's own names for one XML type: the invoice and cargo-manifest bindings name the two Empresa
// contracts the other way round.
TEST_F(AllUnits, TheSameXmlTypeUnderEachBindingsNames) {
  const soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  const std::string odv = SOAP_NS_WCF_DATA_CONTRACT("Dominio.ObjetosDeValor");
  const Classes got = types.classesFor(odv, "Empresa");
  ASSERT_EQ(got.size(), 2 * BuiltBindingsUsing("ObjetosDeValor_Empresa"));
  EXPECT_EQ(Classes(got.begin(), got.begin() + 4),
            (Classes{&WSCargas::Empresa4::SoapInfo, &WSCargas::Empresa2::SoapInfo, &WSNFe::Empresa4::SoapInfo,
                     &WSNFe::Empresa2::SoapInfo}));
  EXPECT_EQ(Classes(got.end() - 2, got.end()), (Classes{&WSMDFe::Empresa3::SoapInfo, &WSMDFe::Empresa::SoapInfo}));
  // A type only the invoice binding uses.
  EXPECT_EQ(types.classesFor(SOAP_NS_WCF_DATA_CONTRACT("Dominio.ObjetosDeValor.Embarcador.NFe"), "CanhotoNotaFiscal"),
            (Classes{&WSNFe::CanhotoNotaFiscal2::SoapInfo, &WSNFe::CanhotoNotaFiscal::SoapInfo}));
}

TEST_F(AllUnits, TheFiscalUnitsRegisterBetweenLoadManagementAndThePartners) {
  std::vector<std::string> order;
  for (const soap::RegistrationRecord &r : soap::RegistrationLog().records())
    if (order.empty() || order.back() != r.source)
      order.push_back(r.source);
  auto at = [&](std::string_view unit) { return std::find(order.begin(), order.end(), unit) - order.begin(); };
  EXPECT_LT(at("WSCargas"), at("WSNFe"));
  EXPECT_LT(at("WSNFe"), at("WSMDFe"));
  EXPECT_LT(at("WSMDFe"), at("InvoiceCareServices1"));
  EXPECT_EQ(std::count(order.begin(), order.end(), "WSNFe"), 1);
  EXPECT_EQ(std::count(order.begin(), order.end(), "WSMDFe"), 1);
}

} // namespace
