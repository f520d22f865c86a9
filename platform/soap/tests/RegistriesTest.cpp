// The interface and remotable type registries: what each registration records, the queries, the
// built-ins, the shared log and the refusal of registrations that cannot be recorded.
#include "platform/soap/Errors.h"
#include "platform/soap/ExtraInfo.h"
#include "platform/soap/Registries.h"
#include "platform/soap/XSBuiltins.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

#include <gtest/gtest.h>

namespace {

using namespace soap;

// An array of int with no length or objectAt callbacks. The registries read only the description
// and never walk a value.
constinit const ArrayInfo kArrayOfint{{TypeKind::Array, "ArrayOfint"}, &xsd::Int, nullptr, nullptr};
// Two optional members. "Itens" later gets an ArrayItemName and "Nome" never does.
constinit const MemberInfo kSampleMembers[] = {{"Itens", &kArrayOfint, Presence::Optional | Presence::Nillable},
                                               {"Nome", &xsd::String, Presence::Optional}};
// A type class named apart from its XML name, and its element class.
constinit const ClassInfo kSample{{TypeKind::Class, "Sample2"}, nullptr, kSampleMembers, nullptr, nullptr, false};
// kSample is the parent here, which is how arrayItemName for kSampleElement reaches what was
// registered for kSample.
constinit const ClassInfo kSampleElement{{TypeKind::Class, "Sample"}, &kSample, {}, nullptr, nullptr, false};
// An enumeration with no values; registering it needs only the description.
constinit const EnumInfo kSituacao{{TypeKind::Enumeration, "Situacao"}, {}};

// "senha" is marked secret and never gets a parameter registration, so paramInfo for it is
// expected to stay null.
constinit const ParamInfo kConsultarParams[] = {{"chave", &xsd::String}, {"senha", &xsd::String, ParamMode::In, true}};
constinit const MethodInfo kMethods[] = {{"Consultar", &kArrayOfint, kConsultarParams}, {"Limpar", nullptr, {}}};
// kServico and kOutro share the same methods and differ only in name and GUID, so both can be
// registered side by side.
constinit const InterfaceInfo kServico{"IServico", TGUID::Parse("{01234567-89AB-CDEF-0123-456789ABCDEF}"), kMethods};
constinit const InterfaceInfo kOutro{"IOutro", TGUID::Parse("{11234567-89AB-CDEF-0123-456789ABCDEF}"), kMethods};

// Releasing before and after each test keeps registrations and log records from carrying over to
// the next test.
class Registries : public ::testing::Test {
protected:
  void SetUp() override { ReleaseRegistries(); }
  void TearDown() override { ReleaseRegistries(); }
};

TEST_F(Registries, AreCreatedTogetherWithTheBuiltInTypes) {
  // The registries do not exist until the first accessor creates them.
  EXPECT_FALSE(RegistriesExist());
  TRemotableTypeRegistry &types = RemotableTypeRegistry();
  EXPECT_TRUE(RegistriesExist());
  EXPECT_EQ(types.xmlType(xsd::Int), (XmlName{"http://www.w3.org/2001/XMLSchema", "int"}));
  EXPECT_EQ(types.xmlType(xsd::WideString)->name, "string");
  EXPECT_EQ(types.xmlType(TXSDecimal::SoapInfo)->name, "decimal");
  EXPECT_EQ(types.xmlType(TXSDateTime::SoapInfo)->name, "dateTime");
  EXPECT_EQ(types.xmlType(xsd::Variant)->name, "anyType");
  EXPECT_TRUE(types.find(TXSDecimal::SoapInfo)->isScalar);
  // Without the argument, the count leaves out the built-ins. With true it counts TXSDecimal and
  // TXSDateTime as classes and the nine xsd scalars as type infos: 11 built-ins = 2 + 9.
  EXPECT_EQ(types.classCount(), 0u);
  EXPECT_EQ(types.classCount(true), 2u);
  EXPECT_EQ(types.typeInfoCount(true), 9u);
  EXPECT_EQ(RegistrationLog().size(), 0u); // built-ins are not calls of a binding
  EXPECT_EQ(InvokableRegistry().interfaceCount(), 0u);

  // Registered only to show that ReleaseRegistries drops binding registrations, while the
  // recreated registries hold the built-ins again.
  types.RegisterXSClass(kSample, "urn:t", "Sample2", "Sample");
  ReleaseRegistries();
  EXPECT_EQ(RemotableTypeRegistry().find(kSample), nullptr);
  EXPECT_EQ(RemotableTypeRegistry().classCount(true), 2u);
}

TEST_F(Registries, RecordTheXmlTypeOfClassesArraysAndEnumerations) {
  TRemotableTypeRegistry &types = RemotableTypeRegistry();
  // The arguments are class, namespace, name and external name. "Sample2" is the class's own name
  // and "Sample" is its external name.
  types.RegisterXSClass(kSample, "urn:t", "Sample2", "Sample");
  // The bracketed text gives member "Itens" its array item name.
  types.RegisterExternalPropName(kSample, "Itens", R"([ArrayItemName="int"])");
  types.RegisterXSInfo(kArrayOfint, "urn:arrays", "ArrayOfint", "");
  types.RegisterXSClass(kSampleElement, "urn:t", "Sample", "");
  types.RegisterXSInfo(kSituacao, "urn:t", "Situacao", "");

  EXPECT_EQ(types.xmlType(kSample), (XmlName{"urn:t", "Sample"})); // ExtName wins over the class name
  EXPECT_EQ(types.xmlType(kSampleElement), (XmlName{"urn:t", "Sample"}));
  EXPECT_EQ(types.find(kSample)->name, "Sample2");
  EXPECT_EQ(types.find(kSample)->extName, "Sample");
  // Both classes map to the same XML type, so classesFor lists both, in the order they were
  // registered.
  EXPECT_EQ(types.classesFor("urn:t", "Sample"), (std::vector<const ClassInfo *>{&kSample, &kSampleElement}));
  EXPECT_TRUE(types.classesFor("urn:other", "Sample").empty());
  EXPECT_EQ(types.entriesFor("urn:arrays", "ArrayOfint").size(), 1u);
  EXPECT_EQ(types.arrayItemName(kSample, "Itens"), "int");
  EXPECT_EQ(types.arrayItemName(kSampleElement, "Itens"), "int"); // found through the type class
  // A member with no external registration gives nullopt, not an empty string.
  EXPECT_EQ(types.arrayItemName(kSample, "Nome"), std::nullopt);
  EXPECT_EQ(types.classCount(), 2u);
  EXPECT_EQ(types.typeInfoCount(), 2u);
  EXPECT_EQ(types.externalPropNameCount(), 1u);

  // Each call is logged with the arguments left out filled in: false and ocDefault for
  // RegisterXSClass.
  EXPECT_EQ(RegistrationLog().lines(), (std::vector<std::string>{
                                           R"(RegisterXSClass(Sample2, "urn:t", "Sample2", "Sample", false, ocDefault))",
                                           R"(RegisterExternalPropName(Sample2, "Itens", "[ArrayItemName="int"]"))",
                                           R"(RegisterXSInfo(ArrayOfint, "urn:arrays", "ArrayOfint", ""))",
                                           R"(RegisterXSClass(Sample, "urn:t", "Sample", "", false, ocDefault))",
                                           R"(RegisterXSInfo(Situacao, "urn:t", "Situacao", ""))",
                                       }));
}

TEST_F(Registries, RefuseTypeRegistrationsTheyCannotRecord) {
  TRemotableTypeRegistry &types = RemotableTypeRegistry();
  types.RegisterXSClass(kSample, "urn:t", "Sample2", "Sample");
  types.RegisterExternalPropName(kSample, "Itens", R"([ArrayItemName="int"])");
  // The log size before the refused calls. Each refusal must leave no record.
  const std::size_t logged = RegistrationLog().size();

  // A second registration of the same class is refused, even under different names.
  EXPECT_THROW(types.RegisterXSClass(kSample, "urn:t", "Sample2", ""), ERegistryError);
  // kSampleElement is a class description, and RegisterXSInfo refuses it here.
  EXPECT_THROW(types.RegisterXSInfo(kSampleElement, "urn:t", "Sample", ""), ERegistryError);
  EXPECT_THROW(types.RegisterXSInfo(xsd::Int, "urn:t", "int", ""), ERegistryError); // a built-in
  // A second external registration for a member that already has one is refused.
  EXPECT_THROW(types.RegisterExternalPropName(kSample, "Itens", R"([ArrayItemName="x"])"), ERegistryError);
  // The member name must exist in the class description.
  EXPECT_THROW(types.RegisterExternalPropName(kSample, "Ausente", R"([ArrayItemName="x"])"), ERegistryError);
  // Namespace is not a key accepted for a member.
  EXPECT_THROW(types.RegisterExternalPropName(kSample, "Nome", R"([Namespace="x"])"), ERegistryError);
  // The text must be enclosed in brackets.
  EXPECT_THROW(types.RegisterExternalPropName(kSample, "Nome", R"(ArrayItemName="x")"), ERegistryError);
  // After all the refusals the log and the earlier registrations are unchanged.
  EXPECT_EQ(RegistrationLog().size(), logged);
  EXPECT_EQ(types.xmlType(kSample)->name, "Sample");
  EXPECT_EQ(types.arrayItemName(kSample, "Nome"), std::nullopt);
}

TEST_F(Registries, RecordInterfacesActionsStyleAndOperationInformation) {
  TInvokableClassRegistry &reg = InvokableRegistry();
  // Registered with the namespace, encoding and two empty strings.
  reg.RegisterInterface(kServico, "urn:t", "utf-8", "", "");
  // Until a default action template is registered, soapAction is empty.
  EXPECT_EQ(reg.soapAction("IServico", "Consultar"), ""); // no template yet
  // Style stays Rpc until RegisterInvokeOptions sets ioDocument.
  EXPECT_EQ(reg.style("IServico"), InvokeStyle::Rpc);
  // %operationName% is replaced by the method's name, giving "urn:t#Consultar".
  reg.RegisterDefaultSOAPAction(kServico, "urn:t#%operationName%");
  reg.RegisterInvokeOptions(kServico, ioDocument);
  // methodInfo stays null for a method until RegisterMethodInfo is called for it.
  EXPECT_EQ(reg.methodInfo("IServico", "Consultar"), nullptr);
  // The flags are Optional (1) | Nillable (4) = 5, as checked below.
  reg.RegisterMethodInfo(kServico, "Consultar", "", R"([ReturnName="ConsultarResult"])", Presence::Optional | Presence::Nillable);
  reg.RegisterParamInfo(kServico, "Consultar", "chave", "", R"([Namespace="urn:t"])", Presence::Nillable);
  // A parameter named after the method's ReturnName describes the result. It is accepted only
  // because the ReturnName was registered just above.
  reg.RegisterParamInfo(kServico, "Consultar", "ConsultarResult", "", R"([Namespace="urn:arrays", ArrayItemName="int"])",
                        Presence::Nillable);
  reg.RegisterInterface(kOutro, "urn:o", "", "", "");
  // An empty template leaves every action of IOutro empty.
  reg.RegisterDefaultSOAPAction(kOutro, "");

  const InterfaceEntry *e = reg.find("IServico");
  ASSERT_NE(e, nullptr);
  // Lookup by description and lookup by name return the same entry.
  EXPECT_EQ(reg.find(kServico), e);
  EXPECT_EQ(e->ns, "urn:t");
  EXPECT_EQ(e->encoding, "utf-8");
  EXPECT_EQ(e->xmlName(), "IServico");
  EXPECT_EQ(reg.interfaceCount(), 2u);
  EXPECT_EQ(reg.soapAction("IServico", "Consultar"), "urn:t#Consultar");
  // Limpar has no method registration, yet its action still comes from the interface's template.
  EXPECT_EQ(reg.soapAction("IServico", "Limpar"), "urn:t#Limpar");
  EXPECT_EQ(reg.soapAction("IOutro", "Limpar"), "");
  EXPECT_EQ(reg.style("IServico"), InvokeStyle::Document);
  EXPECT_EQ(reg.style("IOutro"), InvokeStyle::Rpc);

  const MethodEntry *m = reg.methodInfo("IServico", "Consultar");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->returnName, "ConsultarResult");
  EXPECT_EQ(m->wireName(), "Consultar");
  EXPECT_EQ(m->flags, 5u);
  // No RegisterMethodInfo call was made for Limpar, so it has no method entry.
  EXPECT_EQ(reg.methodInfo("IServico", "Limpar"), nullptr);
  const ParamEntry *chave = reg.paramInfo("IServico", "Consultar", "chave");
  ASSERT_NE(chave, nullptr);
  EXPECT_EQ(chave->ns, "urn:t");
  EXPECT_EQ(chave->arrayItemName, "");
  EXPECT_EQ(chave->flags, 4u);
  const ParamEntry *result = reg.paramInfo("IServico", "Consultar", "ConsultarResult");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->ns, "urn:arrays");
  EXPECT_EQ(result->arrayItemName, "int");
  // Listed in the method description but never registered, so paramInfo returns null.
  EXPECT_EQ(reg.paramInfo("IServico", "Consultar", "senha"), nullptr);

  // Presence flags are logged as their numeric value: Optional | Nillable as 5, Nillable alone as
  // 4.
  const std::vector<std::string> expected = {
      R"(RegisterInterface(IServico, "urn:t", "utf-8", "", ""))",
      R"(RegisterDefaultSOAPAction(IServico, "urn:t#%operationName%"))",
      R"(RegisterInvokeOptions(IServico, ioDocument))",
      R"(RegisterMethodInfo(IServico, "Consultar", "", "[ReturnName="ConsultarResult"]", 5))",
      R"(RegisterParamInfo(IServico, "Consultar", "chave", "", "[Namespace="urn:t"]", 4))",
      R"(RegisterParamInfo(IServico, "Consultar", "ConsultarResult", "", "[Namespace="urn:arrays", ArrayItemName="int"]", 4))",
      R"(RegisterInterface(IOutro, "urn:o", "", "", ""))",
      R"(RegisterDefaultSOAPAction(IOutro, ""))",
  };
  EXPECT_EQ(RegistrationLog().lines(), expected);
}

TEST_F(Registries, RefuseInterfaceRegistrationsTheyCannotRecord) {
  TInvokableClassRegistry &reg = InvokableRegistry();
  // Both are refused for an interface not yet registered.
  EXPECT_THROW(reg.RegisterDefaultSOAPAction(kServico, ""), ERegistryError); // not registered yet
  EXPECT_THROW(reg.RegisterInvokeOptions(kServico, ioDocument), ERegistryError);
  // Only namespace and encoding are given; the rest take their defaults.
  reg.RegisterInterface(kServico, "urn:t", "utf-8");
  const std::size_t logged = RegistrationLog().size();
  // Registering the same interface twice is refused.
  EXPECT_THROW(reg.RegisterInterface(kServico, "urn:t", "utf-8"), ERegistryError);
  // The method must exist in the interface description.
  EXPECT_THROW(reg.RegisterMethodInfo(kServico, "Ausente", "", "", 0), ERegistryError);
  // Namespace is not a key accepted for a method.
  EXPECT_THROW(reg.RegisterMethodInfo(kServico, "Consultar", "", R"([Namespace="x"])", 0), ERegistryError);
  // A text with no closing bracket is refused.
  EXPECT_THROW(reg.RegisterMethodInfo(kServico, "Consultar", "", R"([ReturnName="x")", 0), ERegistryError);
  EXPECT_THROW(reg.RegisterParamInfo(kServico, "Consultar", "Ausente", "", "", 0), ERegistryError);
  // The result parameter is refused until the method has a ReturnName.
  EXPECT_THROW(reg.RegisterParamInfo(kServico, "Consultar", "ConsultarResult", "", "", 0), ERegistryError); // no result name yet
  // ReturnName is not a key accepted for a parameter.
  EXPECT_THROW(reg.RegisterParamInfo(kServico, "Consultar", "chave", "", R"([ReturnName="x"])", 0), ERegistryError);
  EXPECT_EQ(RegistrationLog().size(), logged);
  EXPECT_EQ(reg.methodInfo("IServico", "Consultar"), nullptr);

  reg.RegisterMethodInfo(kServico, "Consultar", "", R"([ReturnName="ConsultarResult"])", 0);
  // A second method registration for the same operation is refused.
  EXPECT_THROW(reg.RegisterMethodInfo(kServico, "Consultar", "", "", 0), ERegistryError);
  reg.RegisterParamInfo(kServico, "Consultar", "chave", "", "", 0);
  // A second registration of the same parameter is refused.
  EXPECT_THROW(reg.RegisterParamInfo(kServico, "Consultar", "chave", "", "", 0), ERegistryError);

  // soapAction and style throw for an unknown interface or method, whereas methodInfo and
  // paramInfo return null.
  EXPECT_THROW(reg.soapAction("IAusente", "Consultar"), ERegistryError);
  EXPECT_THROW(reg.soapAction("IServico", "Ausente"), ERegistryError);
  EXPECT_THROW(reg.style("IAusente"), ERegistryError);
}

TEST_F(Registries, LogNamesTheSourceOfEachCallAndCountsPerOperation) {
  TRegistrationLog &log = RegistrationLog();
  // setSource tags every following record until it is changed again; "" clears it.
  log.setSource("A");
  InvokableRegistry().RegisterInterface(kServico, "urn:t");
  RemotableTypeRegistry().RegisterXSClass(kSample, "urn:t");
  log.setSource("B");
  InvokableRegistry().RegisterInterface(kOutro, "urn:o");
  log.setSource("");

  // Record 1 is the second call, the class registration, and its subject is the class's own name.
  EXPECT_EQ(log.records()[1].source, "A");
  EXPECT_EQ(log.records()[1].subject, "Sample2");
  EXPECT_EQ(log.counts("A")[RegistrationOp::RegisterInterface], 1u);
  EXPECT_EQ(log.counts("A")[RegistrationOp::RegisterXSClass], 1u);
  // counts(source) tallies one source per operation, and counts() with no argument tallies every
  // source.
  EXPECT_EQ(log.counts("B").total(), 1u);
  EXPECT_EQ(log.counts().total(), 3u);
  EXPECT_EQ(log.lines("B"), (std::vector<std::string>{R"(RegisterInterface(IOutro, "urn:o", "", "", ""))"}));
  // An empty Name stands for the type's own name.
  EXPECT_EQ(RemotableTypeRegistry().xmlType(kSample)->name, "Sample2");
}

TEST(ExtraInfo, ReadsTheBracketedKeyValueTexts) {
  // Empty text gives an empty result with no brackets needed.
  EXPECT_TRUE(ParseExtraInfo("", {"ReturnName"}).empty());
  EXPECT_EQ(ParseExtraInfo(R"([ReturnName="return"])", {"ReturnName"}),
            (ExtraInfo{{"ReturnName", "return"}}));
  EXPECT_EQ(ParseExtraInfo(R"([Namespace="http://x/y", ArrayItemName="int"])", {"Namespace", "ArrayItemName"}),
            (ExtraInfo{{"Namespace", "http://x/y"}, {"ArrayItemName", "int"}}));
  // An empty quoted value is kept as an empty entry, not dropped.
  EXPECT_EQ(ParseExtraInfo(R"([ArrayItemName=""])", {"ArrayItemName"}), (ExtraInfo{{"ArrayItemName", ""}}));
}

TEST(ExtraInfo, RefusesMalformedTexts) {
  // Refused shapes: unbalanced or empty brackets, no brackets, unquoted or unterminated values, a
  // missing '=' or comma, a trailing comma, a repeated key, a key outside the allowed list, an
  // empty key and a key with a character outside a name.
  for (const char *bad : {"[", "]", "[]", "ReturnName=\"x\"", "[ReturnName=x]", "[ReturnName=\"x]", "[ReturnName \"x\"]",
                          "[ReturnName=\"x\" ReturnName=\"y\"]", "[ReturnName=\"x\",]", "[ReturnName=\"x\", ReturnName=\"y\"]",
                          "[Namespace=\"x\"]", "[=\"x\"]", "[Return-Name=\"x\"]"}) {
    // Streaming bad names the offending text when an expectation is not met.
    EXPECT_THROW(ParseExtraInfo(bad, {"ReturnName"}), ERegistryError) << bad;
  }
}

} // namespace
