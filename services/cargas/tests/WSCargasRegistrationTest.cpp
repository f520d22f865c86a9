// What the load-management unit registers at load: its interface and operations by the freight platform's
// conventions, and every type under its namespace, XML name and item names.
#include "services/cargas/WSCargas.h"
#include "services/cargas/tests/ItemNames.def"
#include "services/freight/BindingCheck.h"
#include "services/freight/Conventions.h"

#include "platform/soap/Registries.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>

namespace {

using soap::RegistrationOp;

class WSCargasUnit : public ::testing::Test {
protected:
  void SetUp() override {
    // The registries are emptied before the unit initializes. In the other order the release would
    // discard what the unit had just registered, and a lookup could also find entries left by an
    // earlier test.
    soap::ReleaseRegistries();
    WSCargas::Initialization();
  }
  void TearDown() override { WSCargas::Finalization(); }
};

TEST_F(WSCargasUnit, RegistrationCounts) {
  // Counts are kept per registration operation for the unit named "WSCargas". Each check below
  // pins the number of steps of one kind that the unit's initialization ran.
  const soap::RegistrationCounts c = soap::RegistrationLog().counts("WSCargas");
  EXPECT_EQ(c[RegistrationOp::RegisterInterface], 1u);
  EXPECT_EQ(c[RegistrationOp::RegisterDefaultSOAPAction], 1u);
  EXPECT_EQ(c[RegistrationOp::RegisterInvokeOptions], 1u);
  // There is one method registration per declared operation, so this figure must equal the 101
  // methods of ICargas::SoapInfo checked below.
  EXPECT_EQ(c[RegistrationOp::RegisterMethodInfo], 101u);
  // Each method entry carries its result among its parameters. So 101 results plus the 86
  // parameters counted in ParameterRegistrationsOfNote give 101 + 86 = 187.
  EXPECT_EQ(c[RegistrationOp::RegisterParamInfo], 187u);
  // The types test lists 234 contracts, and each registers a type class and an element class: 2 ×
  // 234 = 468.
  EXPECT_EQ(c[RegistrationOp::RegisterXSClass], 468u);
  // These are array and enumeration registrations together: the types test counts 89 arrays and 91
  // enumerations, and 89 + 91 = 180.
  EXPECT_EQ(c[RegistrationOp::RegisterXSInfo], 180u);
  // This is one item-name registration per array member. It agrees with the 117 array members of
  // the types test and the 117 rows of CARGAS_ITEM_NAMES.
  EXPECT_EQ(c[RegistrationOp::RegisterExternalPropName], 117u);
  EXPECT_EQ(WSCargas::ICargas::SoapInfo.methods.size(), 101u);
}

TEST_F(WSCargasUnit, InterfaceFollowsTheConventions) {
  // The interface is looked up in the registry by name. ASSERT stops the test if it is missing,
  // before the dereferences below.
  const soap::InterfaceEntry *e = soap::InvokableRegistry().find("ICargas");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->info->guid, soap::TGUID::Parse("{84AE44A1-D31A-3469-0250-07F89224BC94}"));
  EXPECT_EQ(e->ns, FREIGHT_SERVICE_NAMESPACE);
  EXPECT_EQ(e->encoding, "utf-8");
  EXPECT_EQ(e->style, soap::InvokeStyle::Document);
  // The SOAP action is the freight namespace followed by "ICargas/" and the operation name.
  EXPECT_EQ(e->soapAction("FecharCarga"), FREIGHT_SERVICE_NAMESPACE "ICargas/FecharCarga");
  // Operations are registered in declaration order, and GerarEncaixeRetira is declared first.
  EXPECT_EQ(WSCargas::ICargas::SoapInfo.methods.front().name, "GerarEncaixeRetira");
  // Each operation's method, parameters by the rule in parameter order, and result.
  EXPECT_EQ(freight::CheckInterface(WSCargas::ICargas::SoapInfo), std::vector<std::string>{});
}

TEST_F(WSCargasUnit, ParameterRegistrationsOfNote) {
  const soap::InterfaceEntry *e = soap::InvokableRegistry().find("ICargas");
  ASSERT_TRUE(e);
  // The lambda maps an operation name to its registered entry by position. It relies on the
  // registry's method entries being in the same order as SoapInfo.methods; an unknown name throws,
  // which fails the test.
  auto method = [&](std::string_view name) -> const soap::MethodEntry & {
    const auto &methods = WSCargas::ICargas::SoapInfo.methods;
    for (std::size_t i = 0; i < methods.size(); ++i)
      if (methods[i].name == name)
        return *e->methods[i];
    throw std::logic_error(std::string(name));
  };
  EXPECT_EQ(method("InformarSeparacaoMercadoria").params.size(), 1u); // the result only
  // A parameter can be left without a registration of its own, and then findParam returns null.
  // The same name is registered in one operation here but not in the other.
  EXPECT_EQ(method("CriarFaixaTemperatura").findParam("faixaInicial"), nullptr);
  ASSERT_NE(method("AtualizarFaixaTemperatura").findParam("faixaInicial"), nullptr);
  // Flags 4 is the value the transport-document test treats as nillable.
  EXPECT_EQ(method("AtualizarFaixaTemperatura").findParam("faixaInicial")->flags, 4u);
  const soap::ParamEntry *forma = method("AverbarCarga").findParam("forma");
  ASSERT_TRUE(forma);
  // The enumeration parameter has flags 0, meaning it is not nillable, and it carries the
  // enumerations' data-contract namespace.
  EXPECT_EQ(forma->flags, 0u);
  EXPECT_EQ(forma->namespaceText, "[Namespace=\"" SOAP_NS_WCF_DATA_CONTRACT("Dominio.Enumeradores") "\"]");
  EXPECT_EQ(method("AverbarCarga").findParam("novoValorMercadoria"), nullptr);
  EXPECT_EQ(method("GerarEncaixeRetira").findParam("carregamentoIntegracao")->namespaceText,
            "[Namespace=\"" SOAP_NS_WCF_DATA_CONTRACT("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira") "\"]");
  EXPECT_EQ(method("GerarCarregamento").findParam("carregamento")->namespaceText,
            "[Namespace=\"" SOAP_NS_WCF_DATA_CONTRACT("Dominio.ObjetosDeValor.Embarcador.Carga") "\"]");
  EXPECT_EQ(method("BuscarDocumentacao").findParam("protocolo")->namespaceText,
            "[Namespace=\"" SOAP_NS_WCF_DATA_CONTRACT("Dominio.ObjetosDeValor.Embarcador.Documentos") "\"]");
  // An integer array parameter gets the serialization-arrays namespace with item name "int".
  EXPECT_EQ(method("AgruparCargas").params.front().namespaceText,
            "[Namespace=\"" SOAP_NS_WCF_SERIALIZATION_ARRAYS "\", ArrayItemName=\"int\"]");
  // Each method's last parameter entry is its result, so subtracting one per method leaves only
  // the registered input parameters.
  int registered = 0;
  for (const auto &m : e->methods)
    registered += static_cast<int>(m->params.size()) - 1;
  EXPECT_EQ(registered, 86);
}

TEST_F(WSCargasUnit, SharedTypesRegisterAsTheCatalogueSays) {
  const std::vector<std::string> none;
  // CheckRegistrations returns one message per disagreement with the shared catalogue. An empty
  // vector means every shared type matched, and on failure gtest prints the messages.
  EXPECT_EQ(freight::CheckRegistrations(freight::Binding::Cargas, WSCargas::Registrations()), none);
}

// A type class before its element class; the item names of a class directly after it.
TEST_F(WSCargasUnit, ClassesBeforeElementsAndItemNamesAfterTheirClass) {
  const auto steps = WSCargas::Registrations();
  // This maps each class to the index of its registration step. It is used to prove a parent was
  // registered before its child.
  std::map<const soap::TypeInfo *, std::size_t> at;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const binding::Step &s = steps[i];
    if (s.op == RegistrationOp::RegisterXSClass) {
      at[s.type] = i;
      // Every RegisterXSClass step's type is read as a ClassInfo. An element class has its type
      // class as parent, and a type class has no parent.
      const auto *parent = static_cast<const soap::ClassInfo *>(s.type)->parent;
      if (parent) {
        // ASSERT ends this test at the first element class registered before its type class. s.b
        // names the class.
        ASSERT_TRUE(at.count(parent)) << s.b;
      }
    }
    if (s.op == RegistrationOp::RegisterExternalPropName) {
      // An item-name step must follow its class's registration, or another item name of the same
      // class. Both steps name the same type.
      const binding::Step &before = steps[i - 1];
      EXPECT_TRUE(before.type == s.type) << s.a;
      EXPECT_TRUE(before.op == RegistrationOp::RegisterXSClass || before.op == RegistrationOp::RegisterExternalPropName);
    }
  }
}

using freight::IsElementClass;

// The types follow the interface's registrations in seven consecutive runs, each with its figures (arrays,
// enumerations, type classes, element classes, item names) and its first and last type.
TEST_F(WSCargasUnit, TypesRegisterInSevenRuns) {
  struct Expected {
    freight::KindCounts figures;
    const char *first;
    bool firstIsElement;
    const char *last;
  };
  // The figures are arrays, enumerations, type classes, element classes and item names. Their
  // column sums are 89, 91, 234, 234 and 117, matching the unit's totals.
  const Expected expected[] = {
      {{42, 48, 5, 5, 0}, "ArrayOfDocumentacao", false, "Proprietario"},
      {{3, 0, 52, 45, 16}, "TipoComunicacaoRastreador2", false, "AlteracaoPedido"},
      {{0, 0, 50, 50, 22}, "RetornoOfPaginacaoOfProtocolosVQbIXuKl51p1vPsU2", false, "BookingPortageRoutingInformation"},
      {{2, 42, 28, 28, 9}, "BookingPortageFreight2", false, "StatusPedidoEmbarcador"},
      {{25, 1, 41, 33, 30}, "StatusEXP", false, "ModalAereoManuseio"},
      {{12, 0, 46, 42, 33}, "NotaFiscal6", false, "FreteValor"},
      {{5, 0, 12, 31, 7}, "ISS2", false, "Carregamento2"},
  };
  const auto steps = WSCargas::Registrations();
  const auto runs = WSCargas::TypeBatches();
  // The types start right after the interface's steps: its three single registrations, 101 methods
  // and 187 parameters, 291 steps in all.
  EXPECT_EQ(runs[0].data(), steps.data() + 3 + 101 + 187);
  for (std::size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i + 1));
    const std::span<const binding::Step> r = runs[i];
    ASSERT_FALSE(r.empty());
    if (i > 0) {
      // Each run must begin where the previous one ends, so the runs are contiguous with no steps
      // between them.
      EXPECT_EQ(r.data(), runs[i - 1].data() + runs[i - 1].size());
    }
    EXPECT_EQ(freight::CountKinds(r), expected[i].figures);
    EXPECT_EQ(r.front().b, expected[i].first);
    // No run opens with an element class, so a run never splits a type class from its element
    // class.
    EXPECT_EQ(IsElementClass(r.front()), expected[i].firstIsElement);
    EXPECT_EQ(r.back().b, expected[i].last);
  }
  // Element classes directly after their type class (and its item names).
  std::size_t joined = 0;
  for (std::size_t k = 1; k < steps.size(); ++k) {
    if (!IsElementClass(steps[k]))
      continue;
    // This walks back over any item names of the preceding class to reach the step that registered
    // a class. k starts at 1 so that k - 1 is valid.
    std::size_t j = k - 1;
    while (steps[j].op == RegistrationOp::RegisterExternalPropName)
      --j;
    if (static_cast<const soap::ClassInfo *>(steps[k].type)->parent == steps[j].type)
      ++joined;
  }
  // 166 of the 234 element classes sit right after their own type class and its item names. The
  // other 68 are registered elsewhere, after it.
  EXPECT_EQ(joined, 166u);
  // The last run ends at the end of the table, so nothing is registered after the types.
  EXPECT_EQ(runs[6].data() + runs[6].size(), steps.data() + steps.size());
}

// The item names registered are those of the binding's registration list, member for member.
TEST_F(WSCargasUnit, ItemNamesOfEveryArrayMember) {
  const soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  std::set<std::pair<std::string, std::string>> listed;
// Each row of the list records its (class, member) pair and checks the item name that the registry
// gives for that member.
#define ITEM_ROW(Class, Member, Item)                                                                             \
  listed.insert({#Class, #Member});                                                                               \
  EXPECT_EQ(types.arrayItemName(WSCargas::Class::SoapInfo, #Member), std::string(#Item)) << #Class "." #Member;
  CARGAS_ITEM_NAMES(ITEM_ROW)
  EXPECT_EQ(listed.size(), 117u);
  std::set<std::pair<std::string, std::string>> registered;
  for (const auto &p : types.externalPropNames())
    registered.insert({std::string(p->cls->name), p->member});
  // Set equality also catches any item name that the registry holds but the list lacks.
  EXPECT_EQ(registered, listed);
}

TEST_F(WSCargasUnit, TypesOfOneXmlNameInSeveralNamespaces) {
  const soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  const std::string encaixe = SOAP_NS_WCF_DATA_CONTRACT("Dominio.ObjetosDeValor.WebService.Carregamento.EncaixeRetira");
  const std::string carga = SOAP_NS_WCF_DATA_CONTRACT("Dominio.ObjetosDeValor.Embarcador.Carga");
  // Two classes share each namespace and XML name here: Carregamento4 and Carregamento under the
  // pickup namespace, and Carregamento3 and Carregamento2 under the load namespace.
  EXPECT_EQ(types.xmlType(WSCargas::Carregamento4::SoapInfo), (soap::XmlName{encaixe, "Carregamento"}));
  EXPECT_EQ(types.xmlType(WSCargas::Carregamento::SoapInfo), (soap::XmlName{encaixe, "Carregamento"}));
  EXPECT_EQ(types.xmlType(WSCargas::Carregamento3::SoapInfo), (soap::XmlName{carga, "Carregamento"}));
  EXPECT_EQ(types.xmlType(WSCargas::Carregamento2::SoapInfo), (soap::XmlName{carga, "Carregamento"}));
  // The enumeration's type information is reached through SoapEnumInfo on a value of the enum
  // type.
  EXPECT_EQ(types.xmlType(*WSCargas::SoapEnumInfo(WSCargas::UnidadeMedida2{})),
            (soap::XmlName{SOAP_NS_WCF_DATA_CONTRACT("Dominio.Enumeradores"), "UnidadeMedida"}));
  EXPECT_EQ(types.xmlType(WSCargas::UnidadeMedida3::SoapInfo),
            (soap::XmlName{SOAP_NS_WCF_DATA_CONTRACT("Dominio.ObjetosDeValor.Embarcador.CTe"), "UnidadeMedida"}));
  EXPECT_EQ(types.xmlType(WSCargas::ArrayOfanyType::SoapInfo)->ns, SOAP_NS_WCF_SERIALIZATION_ARRAYS);
  // The array member has item name "anyType", matching the element type of ArrayOfanyType in the
  // serialization-arrays namespace.
  EXPECT_EQ(types.arrayItemName(WSCargas::Cliente2::SoapInfo, "Cidades"), "anyType");
  const std::string_view pedidos[] = {"Pedido5", "Pedido6", "Pedido7", "Pedido8"};
  std::set<std::string> namespaces;
  for (std::string_view p : pedidos)
    for (const auto &entry : types.entries())
      if (entry->name == p && entry->type->kind == soap::TypeKind::Class)
        namespaces.insert(entry->uri);
  // The URIs of the class entries named Pedido5 to Pedido8 are gathered, and four distinct URIs
  // are expected for the four names.
  EXPECT_EQ(namespaces.size(), 4u);
}

} // namespace
