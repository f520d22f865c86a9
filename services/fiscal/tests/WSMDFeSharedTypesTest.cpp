// With every unit loaded in link order, as in a plug-in: the registry holds, for one namespace and XML name,
// the types of every freight-platform binding that uses the type, under that binding's names, in the units'
// order. Read from the registry and its log alone, so that it needs no binding's classes.
#include "services/freight/Catalogue.h"
#include "services/soap/BindingUnits.h"
#include "services/soap/Namespaces.h"

#include "platform/soap/Registries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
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

using Registered = std::vector<std::pair<std::string, std::string>>; // unit, the unit's name of the type

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// What the catalogue says each built binding registers for t, in link order.
Registered Expected(const freight::Type &t) {
  Registered out;
  for (const binding::TBindingUnit &u : binding::Units()) {
    if (!u.initialization)
      continue;
    for (freight::Binding b : freight::kBindings)
      if (freight::UnitName(b) == u.name && t.usedBy(b)) {
        out.emplace_back(std::string(u.name), std::string(t.in(b).type));
        if (t.kind == freight::Kind::Contract)
          out.emplace_back(std::string(u.name), std::string(t.in(b).element));
      }
  }
  return out;
}

TEST_F(AllUnits, EachXmlTypeHoldsTheTypesOfEveryBindingInLinkOrder) {
  // Who registered what under each namespace and XML name, from the log.
  std::map<std::pair<std::string, std::string>, Registered> logged;
  for (const soap::RegistrationRecord &r : soap::RegistrationLog().records())
    if (r.op == soap::RegistrationOp::RegisterXSClass || r.op == soap::RegistrationOp::RegisterXSInfo) {
      const std::string &ext = r.args[2];
      logged[{r.args[0], ext == "\"\"" ? r.args[1] : ext}].emplace_back(r.source, r.subject);
    }
  const soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  std::size_t checked = 0, withThree = 0;
  for (const freight::Type &t : freight::Types()) {
    SCOPED_TRACE(std::string(t.key));
    const Registered want = Expected(t);
    if (want.empty())
      continue;
    ++checked;
    const std::pair<std::string, std::string> key(Quoted(t.uri), Quoted(t.xmlName));
    EXPECT_EQ(logged[key], want);
    std::vector<std::string> inRegistry, wantNames;
    for (const soap::TypeEntry *e : types.entriesFor(t.uri, t.xmlName))
      inRegistry.push_back(e->name);
    for (const auto &[unit, name] : want)
      wantNames.push_back(name);
    EXPECT_EQ(inRegistry, wantNames);
    withThree += want.size() >= (t.kind == freight::Kind::Contract ? 6u : 3u);
  }
  EXPECT_GT(checked, 200u);
  EXPECT_GT(withThree, 50u); // the types that load management, invoices and cargo manifests share
}

// The classes of one XML type, read back as a serializer would: each binding's type class before its element
// class, and the two Empresa contracts named the other way round by the invoice and cargo-manifest bindings.
TEST_F(AllUnits, ClassesOfOneXmlTypeByBinding) {
  const soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  auto names = [&](std::string_view path, std::string_view xml) {
    std::vector<std::string> out;
    for (const soap::ClassInfo *c : types.classesFor(SOAP_NS_WCF_DATA_CONTRACT("") + std::string(path), xml))
      out.push_back(std::string(c->name));
    return out;
  };
  const auto retorno = names("VUD.WebService", "RetornoOfboolean");
  ASSERT_GE(retorno.size(), 6u);
  for (std::size_t i = 0; i < retorno.size(); i += 2)
    EXPECT_EQ(retorno[i] + " " + retorno[i + 1], "RetornoOfboolean2 RetornoOfboolean") << i;
  const auto empresa = names("Dominio.ObjetosDeValor", "Empresa");
  ASSERT_GE(empresa.size(), 6u);
  EXPECT_EQ(std::vector<std::string>(empresa.begin(), empresa.begin() + 4),
            (std::vector<std::string>{"Empresa4", "Empresa2", "Empresa4", "Empresa2"})); // load management, invoices
  EXPECT_EQ(std::vector<std::string>(empresa.end() - 2, empresa.end()),
            (std::vector<std::string>{"Empresa3", "Empresa"})); // cargo manifests
  EXPECT_EQ(names("Dominio.ObjetosDeValor.Embarcador.NFe", "CanhotoNotaFiscal"),
            (std::vector<std::string>{"CanhotoNotaFiscal2", "CanhotoNotaFiscal"})); // invoices alone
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
