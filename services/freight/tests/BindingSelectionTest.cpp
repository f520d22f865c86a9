// One binding's catalogued types expanded from its selection list and registered through the shared steps:
// the cargo-manifest binding's, the smallest, against its figures and the catalogue.
#include "services/freight/BindingCheck.h"
#include "services/freight/FreightTypes.h"

#include "platform/soap/Registries.h"

#include <gtest/gtest.h>

#include <algorithm>

// SOAP_UNIT is defined around the namespace for the type and registration macros, and undefined
// after it so the rest of the file does not expand with it.
#define SOAP_UNIT FreightMDFe
namespace FreightMDFe {
// Declaration, definition and the registration table all come from the one selection list, in the
// same namespace.
FREIGHT_DECLARE_TYPES(FREIGHT_TYPES_WSMDFe)
FREIGHT_DEFINE_TYPES(FREIGHT_TYPES_WSMDFe)
#define FreightMDFe_REGISTRATIONS(R) FREIGHT_TYPE_STEPS(FREIGHT_TYPES_WSMDFe)
SOAP_REGISTRATION_TABLE(kRegistrations, FreightMDFe_REGISTRATIONS)
} // namespace FreightMDFe
#undef SOAP_UNIT

namespace {

TEST(FreightBindingSelection, CargoManifestTypesRegisterWithTheirFigures) {
  int classes = 0, infos = 0, itemNames = 0;
  for (const binding::Step &s : FreightMDFe::kRegistrations) {
    classes += s.op == soap::RegistrationOp::RegisterXSClass;
    infos += s.op == soap::RegistrationOp::RegisterXSInfo;
    itemNames += s.op == soap::RegistrationOp::RegisterExternalPropName;
  }
  // Each contract gives two RegisterXSClass steps, its type class and its element class, so 47
  // contracts give 94; enumerations and arrays give one RegisterXSInfo each. 94 + 49 + 21 = 164,
  // so the size check below leaves room for no other kind of step.
  EXPECT_EQ(classes, 47 + 47);
  EXPECT_EQ(infos, 17 + 32);
  EXPECT_EQ(itemNames, 21);
  EXPECT_EQ(std::size(FreightMDFe::kRegistrations), 164u);
  const std::vector<std::string> none;
  // CheckRegistrations returns one text per problem; comparing with an empty vector prints any
  // problems it finds.
  EXPECT_EQ(freight::CheckRegistrations(freight::Binding::MDFe, FreightMDFe::kRegistrations), none);
}

TEST(FreightBindingSelection, TheRegistryAcceptsEveryStep) {
  // The registry is global and shared with other tests, so the item names are counted relative to
  // the count before Perform.
  const std::size_t before = soap::RemotableTypeRegistry().externalPropNameCount();
  binding::Perform(FreightMDFe::kRegistrations, "FreightMDFe");
  EXPECT_EQ(soap::RemotableTypeRegistry().externalPropNameCount(), before + 21);
  const soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  // The two Empresa contracts, in the reverse assignment from the invoice binding.
  EXPECT_EQ(types.xmlType(FreightMDFe::Empresa3::SoapInfo)->ns, SOAP_NS_WCF_DATA_CONTRACT("Dominio.ObjetosDeValor"));
  EXPECT_EQ(types.xmlType(FreightMDFe::Empresa4::SoapInfo)->ns,
            SOAP_NS_WCF_DATA_CONTRACT("Dominio.ObjetosDeValor.Embarcador.Pessoas"));
  EXPECT_EQ(types.xmlType(FreightMDFe::Empresa2::SoapInfo)->name, "Empresa");
  EXPECT_EQ(types.arrayItemName(FreightMDFe::Veiculo2::SoapInfo, "Reboques"), "Veiculo");
  EXPECT_EQ(types.arrayItemName(FreightMDFe::MDFe2::SoapInfo, "ProtocolosDeCTe"), "int");
}

// The check finds what a binding gets wrong.
TEST(FreightBindingSelection, CheckReportsWrongRegistrations) {
  // A mutable copy, so the edits below leave the static table unchanged for the other tests.
  std::vector<binding::Step> steps(std::begin(FreightMDFe::kRegistrations), std::end(FreightMDFe::kRegistrations));
  auto find = [&](soap::RegistrationOp op, std::string_view name) {
    return std::find_if(steps.begin(), steps.end(), [&](const binding::Step &s) {
      // ExternalPropName steps are matched by a, which holds the member name here; other steps are
      // matched by b, the class name.
      return s.op == op && (op == soap::RegistrationOp::RegisterExternalPropName ? s.a : s.b) == name;
    });
  };
  auto empresa = find(soap::RegistrationOp::RegisterXSClass, "Empresa4");
  ASSERT_NE(empresa, steps.end());
  empresa->a = SOAP_NS_WCF_DATA_CONTRACT("Dominio.ObjetosDeValor"); // the other Empresa's namespace
  auto item = find(soap::RegistrationOp::RegisterExternalPropName, "Reboques");
  ASSERT_NE(item, steps.end());
  steps.erase(item);
  const std::vector<std::string> problems = freight::CheckRegistrations(freight::Binding::MDFe, steps);
  // One problem for each edit: the item-name problem comes first and the class problem second.
  ASSERT_EQ(problems.size(), 2u);
  EXPECT_NE(problems[1].find("Pessoas_Empresa as Empresa4: not registered"), std::string::npos) << problems[1];
  EXPECT_NE(problems[0].find("Frota_Veiculo as Veiculo2: expected item name [ArrayItemName=\"Veiculo\"] of Reboques"),
            std::string::npos)
      << problems[0];
}

} // namespace
