// The trip-monitoring partner binding: its three interfaces, what it registers at load, and its data
// classes (presence, what a serializer writes, ownership down the trip tree, the shared schema document).
#include "platform/soap/Members.h"
#include "platform/soap/Registries.h"
#include "services/partners/WSIntegracaoRavex.h"
#include "services/partners/tests/UnitsLoaded.h"
#include "services/soap/BindingUnits.h"
#include "services/soap/tests/DataProbe.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using namespace WSIntegracaoRavex;
using binding::testing::FreeOrder;
using binding::testing::Id;
using binding::testing::OperationNames;
using binding::testing::Written;
using soap::RegistrationOp;

// The namespace macro held as a std::string, so it can be joined into expected registration lines
// and compared with registry entries.
const std::string kNs = WSIntegracaoRavex_NAMESPACE;

// These three accessors return the static descriptors of the three interfaces; later tests take
// their addresses to loop over all of them.
const soap::InterfaceInfo &Soap() { return SiviraFullWebServiceSoap::SoapInfo; }
const soap::InterfaceInfo &HttpGet() { return SiviraFullWebServiceHttpGet::SoapInfo; }
const soap::InterfaceInfo &HttpPost() { return SiviraFullWebServiceHttpPost::SoapInfo; }

// Both HTTP interfaces are compared against this one vector, so the two must declare the same 11
// operations in the same order. Each name also appears in the SOAP list, in the same relative
// order.
const std::vector<std::string> kHttpOperations = {
    "sgrCancelaProgramacao", "sgrRetornaReservasCliente", "Autenticar",           "GravarLog",
    "RetornarViagemDevolucao", "CancelarViagem",          "RetornarAnomalias",    "RetornarNFsEntregues",
    "RetornarStatusVeiculo", "ConsultarPlacaDisponivel",  "CancelarViagemPlanejada"};

// The identifiers are pinned as literal text from toString(), so a change to any GUID or to the
// string format fails here. Operation lists are compared as ordered vectors, so reordering a
// declaration fails too, not only adding or dropping one.
TEST(TripMonitoringInterfaces, IdentifiersAndOperationsInDeclarationOrder) {
  EXPECT_EQ(Soap().guid.toString(), "{E24CA0A5-92F0-51BF-1AA6-0E95E3A55D99}");
  EXPECT_EQ(HttpGet().guid.toString(), "{B967EE7D-5068-8102-A688-E873E4CF59D9}");
  EXPECT_EQ(HttpPost().guid.toString(), "{6C49A10C-1583-6431-6EDC-3E776CC236E0}");
  // 27 operations, the same 27 that the operation count in the login test adds up.
  EXPECT_EQ(OperationNames(Soap()),
            (std::vector<std::string>{
                "sgrImportarProgramacao", "sgrAdicionarProgramacao", "sgrCancelaProgramacao", "sgrEditarProgramacao",
                "sgrRetornaReservasCliente", "Autenticar", "ImportarViagem", "ImportarVendedor", "ImportarGerente",
                "ImportarSupervisor", "ImportarPromotor", "ImportarMotorista", "GravarLog", "ImportarCliente",
                "ImportarTransportadora", "ImportarProduto", "RetornarViagemDevolucao", "CancelarViagem",
                "ConsultaIndicadores", "ImportarRoteiroViagem", "RetornarAnomalias", "RetornarNFsEntregues",
                "RetornarStatusVeiculo", "ConsultarPlacaDisponivel", "ImportarViagemFaturada",
                "ImportarViagemPlanejada", "CancelarViagemPlanejada"}));
  EXPECT_EQ(OperationNames(HttpGet()), kHttpOperations);
  EXPECT_EQ(OperationNames(HttpPost()), kHttpOperations);
  // Operations that take a contract, and ConsultaIndicadores, exist only in the SOAP interface.
  for (const char *op : {"ConsultaIndicadores", "ImportarViagem", "sgrImportarProgramacao", "ImportarRoteiroViagem"}) {
    // The loop relies on findMethod returning nullptr for a name the interface does not declare,
    // both for its presence check and its absence checks.
    EXPECT_NE(Soap().findMethod(op), nullptr) << op;
    EXPECT_EQ(HttpGet().findMethod(op), nullptr) << op;
    EXPECT_EQ(HttpPost().findMethod(op), nullptr) << op;
  }
}

// Results are compared by descriptor address, not by name. For every shared operation, the SOAP
// side answers the class with the 2 suffix and both HTTP sides answer the unsuffixed class;
// GravarLog answers nothing anywhere.
TEST(TripMonitoringInterfaces, TheSoapInterfaceAnswersTypeClassesTheHttpOnesElementClasses) {
  // A null result pointer stands for an operation with no result.
  struct Case {
    const char *op;
    const soap::TypeInfo *soapResult, *httpResult;
  } cases[] = {
      {"Autenticar", &Retorno2::SoapInfo, &Retorno::SoapInfo},
      {"CancelarViagem", &Retorno2::SoapInfo, &Retorno::SoapInfo},
      {"CancelarViagemPlanejada", &Retorno2::SoapInfo, &Retorno::SoapInfo},
      {"RetornarStatusVeiculo", &StatusVeiculo2::SoapInfo, &StatusVeiculo::SoapInfo},
      {"ConsultarPlacaDisponivel", &StatusVeiculo2::SoapInfo, &StatusVeiculo::SoapInfo},
      {"sgrCancelaProgramacao", &sgrCancelaProgramacaoResult2::SoapInfo, &sgrCancelaProgramacaoResult::SoapInfo},
      {"sgrRetornaReservasCliente", &sgrRetornaReservasClienteResult2::SoapInfo,
       &sgrRetornaReservasClienteResult::SoapInfo},
      {"RetornarAnomalias", &ArrayOfAnomalia2::SoapInfo, &ArrayOfAnomalia::SoapInfo},
      {"RetornarNFsEntregues", &ArrayOfNotaEntregue2::SoapInfo, &ArrayOfNotaEntregue::SoapInfo},
      {"RetornarViagemDevolucao", &ArrayOfRetornoDevolucao2::SoapInfo, &ArrayOfRetornoDevolucao::SoapInfo},
      {"GravarLog", nullptr, nullptr},
  };
  // findMethod's return is dereferenced without a check, so every op listed here must exist in all
  // three interfaces or the test crashes instead of failing.
  for (const Case &c : cases) {
    EXPECT_EQ(Soap().findMethod(c.op)->result, c.soapResult) << c.op;
    EXPECT_EQ(HttpGet().findMethod(c.op)->result, c.httpResult) << c.op;
    EXPECT_EQ(HttpPost().findMethod(c.op)->result, c.httpResult) << c.op;
  }
  // SOAP-only operations: sgrImportarProgramacao and sgrAdicionarProgramacao share one result
  // class, while sgrEditarProgramacao has its own.
  EXPECT_EQ(Soap().findMethod("sgrImportarProgramacao")->result, &sgrAdicionarProgramacaoResult::SoapInfo);
  EXPECT_EQ(Soap().findMethod("sgrAdicionarProgramacao")->result, &sgrAdicionarProgramacaoResult::SoapInfo);
  EXPECT_EQ(Soap().findMethod("sgrEditarProgramacao")->result, &sgrEditarProgramacaoResult::SoapInfo);
  EXPECT_EQ(Soap().findMethod("ConsultaIndicadores")->result, &ArrayOfIndicadores::SoapInfo);
}

// Types are checked only for the SOAP interface. On the HTTP side every parameter is a string, so,
// for example, IdUnidade is xsd Int on SOAP but String over HTTP.
TEST(TripMonitoringInterfaces, ParameterNamesAndTypes) {
  struct Case {
    const char *op, *param;
    const soap::TypeInfo *type;
  } soapCases[] = {
      {"sgrRetornaReservasCliente", "IdUnidade", &soap::xsd::Int},
      {"sgrRetornaReservasCliente", "dtInicial", &soap::TXSDateTime::SoapInfo},
      {"sgrRetornaReservasCliente", "dtFinal", &soap::TXSDateTime::SoapInfo},
      {"sgrImportarProgramacao", "programacao", &programacao::SoapInfo},
      {"ImportarVendedor", "Vendedor", &Pessoa::SoapInfo},
      {"ImportarPromotor", "Promotor", &Pessoa::SoapInfo},
      {"ImportarRoteiroViagem", "Roteiro", &RoteiroViagem::SoapInfo},
      {"RetornarViagemDevolucao", "viagemFechadas", &soap::xsd::Boolean},
      {"RetornarViagemDevolucao", "viagensCanceladas", &soap::xsd::Boolean},
      {"RetornarViagemDevolucao", "periodoHoras", &soap::xsd::Int},
      {"CancelarViagem", "IdViagem", &soap::xsd::Int},
      {"CancelarViagem", "Cnpj", &soap::xsd::String},
      {"ConsultaIndicadores", "InicioPeriodo", &soap::TXSDateTime::SoapInfo},
      {"ConsultaIndicadores", "CNPJTransportadora", &soap::xsd::String},
  };
  // ASSERT_NE ends the test at the first unknown parameter, because the next line dereferences p.
  for (const Case &c : soapCases) {
    const soap::ParamInfo *p = Soap().findMethod(c.op)->findParam(c.param);
    ASSERT_NE(p, nullptr) << c.op << "." << c.param;
    EXPECT_EQ(p->type, c.type) << c.op << "." << c.param;
  }
  // The same names in the HTTP interfaces, all of them strings.
  for (const soap::InterfaceInfo *i : {&HttpGet(), &HttpPost()})
    for (const auto &m : i->methods)
      for (const auto &p : m.params) {
        // These checks hold for every parameter of every HTTP method, whatever its SOAP type.
        EXPECT_EQ(p.type, &soap::xsd::String) << i->name << "." << m.name << "." << p.name;
        EXPECT_EQ(p.mode, soap::ParamMode::In);
      }
  // The names are collected in declaration order, so the comparison pins both the set and the
  // order, with Login and Senha first.
  std::vector<std::string> names;
  for (const auto &p : HttpGet().findMethod("sgrCancelaProgramacao")->params)
    names.emplace_back(p.name);
  EXPECT_EQ(names, (std::vector<std::string>{"Login", "Senha", "CNPJUnidade", "IdUnidade", "cdProgramacao",
                                             "cdMotivoCancelaProg", "dsDetalhamentoCancela", "dsEmail"}));
  EXPECT_EQ(Soap().findMethod("RetornarNFsEntregues")->params.size(), 5u); // no viagensCanceladas
  // Autenticar takes only the two leading credentials.
  EXPECT_EQ(Soap().findMethod("Autenticar")->params.size(), 2u);
}

// Every operation of the three interfaces carries the account's login and password first; both are
// marked secret so that no trace or log of a call can show them, and nothing else is.
TEST(TripMonitoringInterfaces, LoginAndPasswordLeadEveryOperationAndAreSecret) {
  // Counted across all three interfaces. The final check expects 27 + 11 + 11 = 49, so adding or
  // removing an operation in any interface changes the total.
  int operations = 0;
  for (const soap::InterfaceInfo *i : {&Soap(), &HttpGet(), &HttpPost()})
    for (const auto &m : i->methods) {
      ++operations;
      // Asserted before params[0] and params[1] are read, so a method with fewer than two
      // parameters ends the test instead of indexing out of range.
      ASSERT_GE(m.params.size(), 2u) << i->name << "." << m.name;
      EXPECT_EQ(m.params[0].name, "Login") << i->name << "." << m.name;
      EXPECT_EQ(m.params[1].name, "Senha") << i->name << "." << m.name;
      for (std::size_t k = 0; k < m.params.size(); ++k) {
        // k < 2 is true only for positions 0 and 1. For CancelarViagem, IdViagem at position 2 and
        // Cnpj after it must come out not secret.
        EXPECT_EQ(m.params[k].secret, k < 2) << i->name << "." << m.name << "." << m.params[k].name;
        EXPECT_EQ(m.params[k].mode, soap::ParamMode::In);
      }
    }
  EXPECT_EQ(operations, 27 + 11 + 11);
}

// Adds nothing to partners_test::UnitsLoaded. The TEST_F cases below read the registration log and
// the registries and expect this unit's entries to be there already.
class TripMonitoringUnit : public partners_test::UnitsLoaded {};

// 3 + 3 + 1 = 7 interface registrations and 35 + 16 + 6 = 57 type registrations make the 64 log
// lines. Method and parameter info are never registered, so the later test sees null info for
// every operation.
TEST_F(TripMonitoringUnit, RegistersThreeInterfacesThenFiftySevenTypes) {
  const soap::RegistrationCounts c = soap::RegistrationLog().counts("WSIntegracaoRavex");
  EXPECT_EQ(c[RegistrationOp::RegisterInterface], 3u);
  EXPECT_EQ(c[RegistrationOp::RegisterDefaultSOAPAction], 3u);
  EXPECT_EQ(c[RegistrationOp::RegisterInvokeOptions], 1u);
  EXPECT_EQ(c[RegistrationOp::RegisterMethodInfo], 0u);
  EXPECT_EQ(c[RegistrationOp::RegisterParamInfo], 0u);
  EXPECT_EQ(c[RegistrationOp::RegisterXSClass], 35u);
  EXPECT_EQ(c[RegistrationOp::RegisterXSInfo], 16u);
  EXPECT_EQ(c[RegistrationOp::RegisterExternalPropName], 6u);
  EXPECT_EQ(c.total(), 7u + 57u);

  // The log keeps registration order. The first seven lines are grouped per interface: SOAP gets
  // interface, default action and invoke options, while GET and POST get only interface and an
  // empty action.
  const std::vector<std::string> lines = soap::RegistrationLog().lines("WSIntegracaoRavex");
  ASSERT_EQ(lines.size(), 64u);
  // Only the first seven lines are copied, so the comparison covers the interface registrations
  // and none of the type ones.
  const std::vector<std::string> interfaces(lines.begin(), lines.begin() + 7);
  EXPECT_EQ(interfaces,
            (std::vector<std::string>{
                "RegisterInterface(SiviraFullWebServiceSoap, \"" + kNs + "\", \"utf-8\", \"\", \"\")",
                "RegisterDefaultSOAPAction(SiviraFullWebServiceSoap, \"" + kNs + "/%operationName%\")",
                "RegisterInvokeOptions(SiviraFullWebServiceSoap, ioDocument)",
                "RegisterInterface(SiviraFullWebServiceHttpGet, \"" + kNs + "\", \"utf-8\", \"\", \"\")",
                "RegisterDefaultSOAPAction(SiviraFullWebServiceHttpGet, \"\")",
                "RegisterInterface(SiviraFullWebServiceHttpPost, \"" + kNs + "\", \"utf-8\", \"\", \"\")",
                "RegisterDefaultSOAPAction(SiviraFullWebServiceHttpPost, \"\")"}));
  // The first, the item names around the middle and the last of the type registrations.
  EXPECT_EQ(lines[7], "RegisterXSClass(sgrRetornaReservasClienteResult2, \"" + kNs +
                          "\", \"sgrRetornaReservasClienteResult2\", \"sgrRetornaReservasClienteResult\", false, "
                          "ocDefault)");
  // Index 7 + 6 is the seventh type registration and 7 + 24 the twenty-fifth. Inserting a type
  // registration before either shifts these lines and fails the check.
  EXPECT_EQ(lines[7 + 6], "RegisterExternalPropName(sgrRetornaReservasCliente, \"Table\", "
                          "\"[ArrayItemName=\"Table1\"]\")");
  EXPECT_EQ(lines[7 + 24], "RegisterExternalPropName(Anomalia, \"ItensDevolvidos\", "
                           "\"[ArrayItemName=\"ItemAnomalia\"]\")");
  EXPECT_EQ(lines[63], "RegisterXSClass(Produto, \"" + kNs + "\", \"Produto\", \"\", false, ocDefault)");
  // Every registration of the unit is in the partner's service namespace.
  for (const auto &r : soap::RegistrationLog().records())
    if (r.source == "WSIntegracaoRavex" &&
        (r.op == RegistrationOp::RegisterXSClass || r.op == RegistrationOp::RegisterXSInfo)) {
      // Only class and info records are checked, because a property-name record carries the class
      // name as its first argument, as the lines above show.
      EXPECT_EQ(r.args.at(0), "\"" + kNs + "\"") << r.text();
    }
}

TEST_F(TripMonitoringUnit, ActionsStyleAndTheRunTimesDefaultsForEveryOperation) {
  const soap::TInvokableClassRegistry &reg = soap::InvokableRegistry();
  // The %operationName% template registered for the SOAP interface expands to the namespace, a
  // slash and the operation name, for example kNs + "/Autenticar".
  EXPECT_EQ(reg.soapAction("SiviraFullWebServiceSoap", "Autenticar"), kNs + "/Autenticar");
  EXPECT_EQ(reg.soapAction("SiviraFullWebServiceSoap", "sgrRetornaReservasCliente"), kNs + "/sgrRetornaReservasCliente");
  EXPECT_EQ(reg.style("SiviraFullWebServiceSoap"), soap::InvokeStyle::Document);
  // The HTTP interfaces registered an empty default action and no invoke options, and they report
  // an empty action and Rpc style.
  for (const char *http : {"SiviraFullWebServiceHttpGet", "SiviraFullWebServiceHttpPost"}) {
    EXPECT_EQ(reg.soapAction(http, "Autenticar"), "") << http;
    EXPECT_EQ(reg.style(http), soap::InvokeStyle::Rpc) << http;
  }
  for (const soap::InterfaceInfo *i : {&Soap(), &HttpGet(), &HttpPost()}) {
    // Asserted because the entry is dereferenced right after; each interface must be found by its
    // descriptor.
    const soap::InterfaceEntry *e = reg.find(*i);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ns, kNs);
    EXPECT_EQ(e->encoding, "utf-8");
    EXPECT_TRUE(e->doc.empty());
    EXPECT_EQ(e->xmlName(), i->name);
    for (const auto &m : i->methods) {
      // Null for every operation and parameter, which matches the zero method-info and param-info
      // counts in the registration test.
      EXPECT_EQ(reg.methodInfo(i->name, m.name), nullptr) << i->name << "." << m.name;
      for (const auto &p : m.params)
        EXPECT_EQ(reg.paramInfo(i->name, m.name, p.name), nullptr) << i->name << "." << m.name << "." << p.name;
    }
  }
}

TEST_F(TripMonitoringUnit, XmlNamesAndItemNames) {
  const soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  struct Named {
    const soap::TypeInfo *type;
    const char *xmlName;
  } named[] = {
      {&sgrRetornaReservasClienteResult2::SoapInfo, "sgrRetornaReservasClienteResult"},
      {&ReturnDataset2::SoapInfo, "ReturnDataset"},
      {&Retorno2::SoapInfo, "Retorno"},
      {&sgrCancelaProgramacaoResult2::SoapInfo, "sgrCancelaProgramacaoResult"},
      {&ArrayOfAnomalia2::SoapInfo, "ArrayOfAnomalia"},
      {&StatusVeiculo2::SoapInfo, "StatusVeiculo"},
      {&ArrayOfNotaEntregue2::SoapInfo, "ArrayOfNotaEntregue"},
      {&ArrayOfRetornoDevolucao2::SoapInfo, "ArrayOfRetornoDevolucao"},
      // Under their own names:
      {&Retorno::SoapInfo, "Retorno"},
      {&ReturnDataset::SoapInfo, "ReturnDataset"},
      {&Viagem::SoapInfo, "Viagem"},
      {&ArrayOfTable1::SoapInfo, "ArrayOfTable1"},
      {&Table1::SoapInfo, "Table1"},
  };
  // xmlType yields a namespace and name pair. The classes with the 2 suffix answer to the
  // unsuffixed name, so Retorno2 and Retorno both come out as {kNs, "Retorno"}.
  for (const Named &n : named)
    EXPECT_EQ(types.xmlType(*n.type), (soap::XmlName{kNs, n.xmlName})) << n.type->name;
  // The bool adds as 0 or 1. The expected 8 equals the number of classes listed first above that
  // answer to a name other than their own.
  int renamed = 0;
  for (const auto &e : types.entries())
    renamed += e->uri == kNs && !e->extName.empty();
  EXPECT_EQ(renamed, 8);
  // Both dataset classes answer to one XML name, in registration order.
  EXPECT_EQ(types.classesFor(kNs, "ReturnDataset"),
            (std::vector<const soap::ClassInfo *>{&ReturnDataset::SoapInfo, &ReturnDataset2::SoapInfo}));
  // Lookup keeps registration order, so ReturnDataset comes before ReturnDataset2 but Retorno2
  // comes before Retorno. Reordering registrations changes which class is found first for the
  // name.
  EXPECT_EQ(types.classesFor(kNs, "Retorno"),
            (std::vector<const soap::ClassInfo *>{&Retorno2::SoapInfo, &Retorno::SoapInfo}));

  // Inside this test the local struct Item hides the partner class of the same name, so that class
  // would need qualifying here. A nullopt itemName means no item name is registered for the
  // member.
  struct Item {
    const soap::ClassInfo *cls;
    const char *member;
    std::optional<std::string> itemName;
  } items[] = {
      {&sgrRetornaReservasCliente::SoapInfo, "Table", "Table1"},
      {&programacao::SoapInfo, "destinatarios", "DestinatarioProgramacao"},
      {&Anomalia::SoapInfo, "ItensDevolvidos", "ItemAnomalia"},
      {&RoteiroViagem::SoapInfo, "Coordenadas", "CoordenadaRoteiro"},
      {&ViagemPlanejada::SoapInfo, "Entregas", "EntregaPlanejada"},
      {&RetornoDevolucao::SoapInfo, "ItensDevolvidos", "ItemDevolucao"},
      {&Viagem::SoapInfo, "Entregas", std::nullopt},
      {&Entrega::SoapInfo, "NotasFiscais", std::nullopt},
      {&NotaFiscal::SoapInfo, "Itens", std::nullopt},
  };
  // The six members with an item name match the six RegisterExternalPropName registrations counted
  // earlier. The three nullopt rows confirm that other array members get none.
  for (const Item &i : items)
    EXPECT_EQ(types.arrayItemName(*i.cls, i.member), i.itemName) << i.cls->name << "." << i.member;
}

// 31 classes, each checked below to have no parent. The four element classes that derive from
// Retorno2, StatusVeiculo2 and the two result classes are left out and checked on their own.
const soap::ClassInfo *const kTypeClasses[] = {
    &Retorno2::SoapInfo, &StatusVeiculo2::SoapInfo, &sgrAdicionarProgramacaoResult::SoapInfo,
    &sgrEditarProgramacaoResult::SoapInfo, &ReturnDataset::SoapInfo, &ReturnDataset2::SoapInfo,
    &sgrCancelaProgramacaoResult2::SoapInfo, &sgrRetornaReservasClienteResult2::SoapInfo,
    &sgrRetornaReservasCliente::SoapInfo, &Table1::SoapInfo, &programacao::SoapInfo,
    &DestinatarioProgramacao::SoapInfo, &Viagem::SoapInfo, &Entrega::SoapInfo, &NotaFiscal::SoapInfo,
    &Item::SoapInfo, &ViagemPlanejada::SoapInfo, &EntregaPlanejada::SoapInfo, &RoteiroViagem::SoapInfo,
    &CoordenadaRoteiro::SoapInfo, &Pessoa::SoapInfo, &Motorista::SoapInfo, &Cliente::SoapInfo,
    &Transportadora::SoapInfo, &Produto::SoapInfo, &Anomalia::SoapInfo, &ItemAnomalia::SoapInfo,
    &RetornoDevolucao::SoapInfo, &ItemDevolucao::SoapInfo, &NotaEntregue::SoapInfo, &Indicadores::SoapInfo,
};

// Each member is tallied by presence, and per-kind rules are checked: strings and arrays must be
// Optional, and XML documents must be Reference.
TEST(TripMonitoringContracts, PresenceOfEveryMember) {
  std::map<uint32_t, int> byPresence;
  int members = 0;
  for (const soap::ClassInfo *c : kTypeClasses) {
    EXPECT_EQ(c->parent, nullptr) << c->name;
    for (const auto &m : c->members) {
      ++byPresence[m.presence];
      ++members;
      // Strings and arrays are optional; objects held by reference are the two schemas.
      if (m.type == &soap::xsd::String || m.type->kind == soap::TypeKind::Array) {
        EXPECT_EQ(m.presence, soap::Presence::Optional) << c->name << "." << m.name;
      }
      if (m.type->kind == soap::TypeKind::XmlDocument) {
        EXPECT_EQ(m.presence, soap::Presence::Reference) << c->name << "." << m.name;
      }
    }
  }
  // The buckets sum to 200 + 51 + 93 + 2 = 346, the member total checked next. A member added to
  // any listed class shifts one bucket and the total.
  EXPECT_EQ(byPresence[soap::Presence::Optional], 200);
  EXPECT_EQ(byPresence[soap::Presence::Nillable], 51);
  EXPECT_EQ(byPresence[soap::Presence::None], 93);
  EXPECT_EQ(byPresence[soap::Presence::Reference], 2);
  EXPECT_EQ(members, 346);
  // The element classes add nothing to their type classes.
  for (const auto &[element, type] : {std::pair{&Retorno::SoapInfo, &Retorno2::SoapInfo},
                                      {&StatusVeiculo::SoapInfo, &StatusVeiculo2::SoapInfo},
                                      {&sgrCancelaProgramacaoResult::SoapInfo, &sgrCancelaProgramacaoResult2::SoapInfo},
                                      {&sgrRetornaReservasClienteResult::SoapInfo,
                                       &sgrRetornaReservasClienteResult2::SoapInfo}}) {
    // An element class adds no members of its own and writes what it inherits; the Retorno object
    // further down writes Id and Mensagem through its parent.
    EXPECT_EQ(element->parent, type);
    EXPECT_TRUE(element->members.empty());
  }
  // Classes without owned members keep the base class's destructor.
  for (const soap::ClassInfo *c : {&Retorno2::SoapInfo, &StatusVeiculo2::SoapInfo,
                                   &sgrCancelaProgramacaoResult2::SoapInfo, &Pessoa::SoapInfo,
                                   &Transportadora::SoapInfo})
    EXPECT_FALSE(c->ownDestructor) << c->name;
  // ReturnDataset holds the schema document and Item holds the Quantidade and ValidoAte objects,
  // which the free-order test below sees freed before the Item itself.
  EXPECT_TRUE(ReturnDataset::SoapInfo.ownDestructor);
  EXPECT_TRUE(Item::SoapInfo.ownDestructor);
}

TEST(TripMonitoringContracts, FreshObjectsWriteOnlyWhatIsAlwaysWritten) {
  Retorno2 r;
  // A fresh Retorno2 writes only Id, an always-written scalar that starts at 0; setting
  // Identificador adds it after Id.
  EXPECT_EQ(Written(r), (std::vector<std::string>{"Id"}));
  EXPECT_EQ(r.Id(), 0);
  r.SetIdentificador("V-1");
  EXPECT_EQ(Written(r), (std::vector<std::string>{"Id", "Identificador"}));
  Retorno element; // the element class writes its type class's members
  element.SetMensagem("ok");
  EXPECT_EQ(Written(element), (std::vector<std::string>{"Id", "Mensagem"}));
  // Each fresh result writes exactly one always-written member and no optional ones.
  EXPECT_EQ(Written(sgrCancelaProgramacaoResult2()), (std::vector<std::string>{"Codigo"}));
  EXPECT_EQ(Written(sgrAdicionarProgramacaoResult()), (std::vector<std::string>{"ReturnID"}));
  EXPECT_EQ(Written(sgrEditarProgramacaoResult()), (std::vector<std::string>{"ReturnID"}));
  EXPECT_EQ(Written(StatusVeiculo2()), (std::vector<std::string>{"CodigoStatus"}));

  Table1 row;
  // A fresh row writes only its four date members.
  EXPECT_EQ(Written(row), (std::vector<std::string>{"DTINCL", "DTPREVORIG", "DTPREVCHEGADA", "DTULTPOS"}));
  row.SetNRCONTROLEPROGRAMACAO6("6");
  row.SetDSMOT("Motorista");
  // The setters ran with NRCONTROLEPROGRAMACAO6 before DSMOT, yet DSMOT is written first, so
  // written order follows the member list and not the order of the calls.
  EXPECT_EQ(Written(row), (std::vector<std::string>{"DSMOT", "NRCONTROLEPROGRAMACAO6", "DTINCL", "DTPREVORIG",
                                                    "DTPREVCHEGADA", "DTULTPOS"}));
  // Read from the descriptor in member order; the expected list holds exactly five controls, 1 to
  // 4 and then 6.
  std::vector<std::string> controls;
  for (const auto &m : Table1::SoapInfo.members)
    if (std::string(m.name).starts_with("NRCONTROLEPROGRAMACAO"))
      controls.emplace_back(m.name);
  EXPECT_EQ(controls, (std::vector<std::string>{"NRCONTROLEPROGRAMACAO1", "NRCONTROLEPROGRAMACAO2",
                                                "NRCONTROLEPROGRAMACAO3", "NRCONTROLEPROGRAMACAO4",
                                                "NRCONTROLEPROGRAMACAO6"}));
  // A nillable member holding nothing is written as nil; an unflagged one as an empty element.
  programacao p;
  const auto written = soap::MembersToWrite(p);
  // Asserted before indexing. Only the first two of the four entries have their names and states
  // pinned; the other two are only counted.
  ASSERT_EQ(written.size(), 4u);
  EXPECT_EQ(written[0].info->name, "vlPeso");
  EXPECT_EQ(written[0].state, soap::WriteState::Nil);
  EXPECT_EQ(written[1].info->name, "dtPrevIniCarreg");
  EXPECT_EQ(written[1].state, soap::WriteState::Empty);
}

TEST(TripMonitoringContracts, WireNamesAndScalarWidths) {
  // Returns nullptr when no member has that name. The EXPECT_EQ lines dereference the result
  // directly, so a renamed member crashes them, while the EXPECT_NE lines report it as a failure.
  const auto member = [](const soap::ClassInfo &c, std::string_view name) -> const soap::MemberInfo * {
    for (const auto &m : c.members)
      if (m.name == name)
        return &m;
    return nullptr;
  };
  // Sequencia is an unsigned byte on Item but a short on Entrega and NotaFiscal.
  EXPECT_EQ(member(Item::SoapInfo, "Sequencia")->type, &soap::xsd::UnsignedByte);
  EXPECT_EQ(member(Entrega::SoapInfo, "Sequencia")->type, &soap::xsd::Short);
  EXPECT_EQ(member(NotaFiscal::SoapInfo, "Sequencia")->type, &soap::xsd::Short);
  // These names are pinned exactly as spelled in the descriptors; a different spelling would not
  // match the member sent on the wire.
  EXPECT_NE(member(CoordenadaRoteiro::SoapInfo, "Orderm"), nullptr);
  EXPECT_NE(member(ItemDevolucao::SoapInfo, "CubagemDevolida"), nullptr);
  EXPECT_NE(member(programacao::SoapInfo, "nrCGCCPFLocalCarregamento"), nullptr);
  EXPECT_NE(member(DestinatarioProgramacao::SoapInfo, "flTrocaNota"), nullptr);
  // The edit result holds ReturnDataset2 and the add result holds ReturnDataset, and the schema
  // member of ReturnDataset2 is an XML document.
  EXPECT_EQ(member(ReturnDataset2::SoapInfo, "schema")->type, &soap::TXMLDocument::SoapInfo);
  EXPECT_EQ(member(sgrEditarProgramacaoResult::SoapInfo, "ReturnDataset")->type, &ReturnDataset2::SoapInfo);
  EXPECT_EQ(member(sgrAdicionarProgramacaoResult::SoapInfo, "ReturnDataset")->type, &ReturnDataset::SoapInfo);
  Item item;
  // 255 is the largest unsigned byte and -32768 the smallest short; both must survive a set and
  // get without wrapping.
  item.SetSequencia(255);
  EXPECT_EQ(item.Sequencia(), 255);
  Entrega entrega;
  entrega.SetSequencia(-32768);
  EXPECT_EQ(entrega.Sequencia(), -32768);
}

// A Viagem frees, for each delivery in order, the delivery's invoices (each first its items, then its
// six objects), then the delivery's seven objects; then its own eight objects, then itself.
TEST(TripMonitoringContracts, DestroyingATripFreesItsTreeInOrder) {
  // FreeOrder collects freed objects in ctx.freed. The test builds expected in the order the tree
  // must free them, and Id turns a pointer into the integer that gets recorded.
  FreeOrder ctx;
  auto viagem = std::make_unique<Viagem>();
  std::vector<std::uintptr_t> expected;
  const auto dateTime = [] { return std::make_unique<soap::TXSDateTime>(); };
  const auto decimal = [] { return std::make_unique<soap::TXSDecimal>(); };
  ArrayOfEntrega entregas;
  for (int e = 0; e < 2; ++e) {
    auto entrega = std::make_unique<Entrega>();
    ArrayOfNotaFiscal notas;
    for (int n = 0; n < 2; ++n) {
      auto nota = std::make_unique<NotaFiscal>();
      ArrayOfItem itens;
      for (int i = 0; i < 2; ++i) {
        auto item = std::make_unique<Item>();
        std::vector<std::uintptr_t> own;
        // A setter returns what it replaced. On a fresh object that is nullptr for single objects
        // and an empty array for arrays, so nothing is leaked by ignoring it.
        EXPECT_EQ(item->SetQuantidade(decimal()), nullptr);
        own.push_back(Id(item->Quantidade()));
        EXPECT_EQ(item->SetValidoAte(dateTime()), nullptr);
        own.push_back(Id(item->ValidoAte()));
        // An item's owned objects go into expected ahead of the item itself, in the order their
        // setters ran.
        expected.insert(expected.end(), own.begin(), own.end());
        expected.push_back(Id(item.get()));
        itens.push_back(std::move(item));
      }
      EXPECT_TRUE(nota->SetItens(std::move(itens)).empty());
      EXPECT_EQ(nota->SetEstimativaInicio(dateTime()), nullptr);
      EXPECT_EQ(nota->SetPeso(decimal()), nullptr);
      EXPECT_EQ(nota->SetValor(decimal()), nullptr);
      // These three are pushed after the note's items, which the inner loop already recorded, and
      // before the note, so a note's items are freed first.
      expected.push_back(Id(nota->EstimativaInicio()));
      expected.push_back(Id(nota->Peso()));
      expected.push_back(Id(nota->Valor()));
      expected.push_back(Id(nota.get()));
      notas.push_back(std::move(nota));
    }
    EXPECT_TRUE(entrega->SetNotasFiscais(std::move(notas)).empty());
    EXPECT_EQ(entrega->SetLatitude(decimal()), nullptr);
    EXPECT_EQ(entrega->SetEstimativaFim(dateTime()), nullptr);
    EXPECT_EQ(entrega->SetValor(decimal()), nullptr);
    expected.push_back(Id(entrega->Latitude()));
    expected.push_back(Id(entrega->EstimativaFim()));
    expected.push_back(Id(entrega->Valor()));
    // Each of the two deliveries contributes 2 × 10 entries for its notes, then 3 objects and
    // itself. Two deliveries plus the trip's 3 objects and itself give 2 × 24 + 4 = 52 ids.
    expected.push_back(Id(entrega.get()));
    entregas.push_back(std::move(entrega));
  }
  EXPECT_TRUE(viagem->SetEntregas(std::move(entregas)).empty());
  EXPECT_EQ(viagem->SetEstimativaInicio(dateTime()), nullptr);
  EXPECT_EQ(viagem->SetCubagem(decimal()), nullptr);
  EXPECT_EQ(viagem->SetInicioPreFrio(dateTime()), nullptr);
  expected.push_back(Id(viagem->EstimativaInicio()));
  expected.push_back(Id(viagem->Cubagem()));
  expected.push_back(Id(viagem->InicioPreFrio()));
  expected.push_back(Id(viagem.get()));
  EXPECT_EQ(Written(*viagem).front(), "EstimativaInicio"); // no string set: the first always-written member
  // Destroying the root starts the whole cascade; the comparison checks all 52 ids in sequence.
  viagem.reset();
  EXPECT_EQ(ctx.freed, expected);
}

TEST(TripMonitoringContracts, TheDatasetsDocumentOutlivesItsHolderWhileAnotherReferenceHoldsIt) {
  soap::IXMLDocument schema = soap::LoadXMLData(
      R"(<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema" id="NewDataSet"><xs:element name="Table1"/></xs:schema>)");
  // Only the local handle owns the document at this point.
  EXPECT_EQ(schema.use_count(), 1);
  {
    sgrAdicionarProgramacaoResult adicionado;
    auto first = std::make_unique<ReturnDataset>();
    // Each Setschema adds a reference, so with both datasets alive the count is 3: the local
    // handle plus one per dataset.
    first->Setschema(schema);
    EXPECT_EQ(adicionado.SetReturnDataset(std::move(first)), nullptr);
    sgrEditarProgramacaoResult editado;
    auto second = std::make_unique<ReturnDataset2>();
    second->Setschema(schema); // the two classes share one document
    EXPECT_EQ(editado.SetReturnDataset(std::move(second)), nullptr);
    EXPECT_EQ(schema.use_count(), 3);
    // Both datasets point at one document, not at copies.
    EXPECT_EQ(adicionado.ReturnDataset()->schema().get(), editado.ReturnDataset()->schema().get());
    const auto written = soap::MembersToWrite(*adicionado.ReturnDataset());
    ASSERT_EQ(written.size(), 1u);
    // A dataset holding a document writes it as a value. The empty dataset below writes Empty
    // instead.
    EXPECT_EQ(written[0].state, soap::WriteState::Value);
  }
  // Both holders are gone; the document lives on with the last reference.
  EXPECT_EQ(schema.use_count(), 1);
  // The root element name comes out as "schema" without its xs prefix, and the text still holds
  // the Table1 element.
  EXPECT_EQ(schema->DocumentElementName(), "schema");
  EXPECT_NE(schema->XML().find("Table1"), std::string::npos);

  // A dataset without a document frees only itself; one whose reference goes first keeps nothing alive.
  FreeOrder ctx;
  auto empty = std::make_unique<ReturnDataset2>();
  EXPECT_EQ(soap::MembersToWrite(*empty).at(0).state, soap::WriteState::Empty);
  // The id is taken before reset, since the pointer is gone afterwards.
  const auto self = Id(empty.get());
  empty.reset();
  // Only the dataset is recorded as freed; it had no document to release.
  EXPECT_EQ(ctx.freed, (std::vector<std::uintptr_t>{self}));
  // A weak_ptr watches without owning, so expired() shows whether the holder's destruction dropped
  // the last reference to a document that only the holder owned.
  std::weak_ptr<soap::TXMLDocument> watch;
  {
    ReturnDataset holder;
    holder.Setschema(soap::LoadXMLData("<a/>"));
    watch = holder.schema();
    EXPECT_FALSE(watch.expired());
  }
  EXPECT_TRUE(watch.expired());
}

TEST(TripMonitoringContracts, ResultsAndRequestsOwnTheirObjects) {
  FreeOrder ctx;
  // The element class owns the reservations object, which owns the rows array, which owns each
  // row's DTINCL.
  auto result = std::make_unique<sgrRetornaReservasClienteResult>(); // the element class
  auto reservas = std::make_unique<sgrRetornaReservasCliente>();
  ArrayOfTable1 rows;
  rows.push_back(std::make_unique<Table1>());
  EXPECT_EQ(rows.back()->SetDTINCL(std::make_unique<soap::TXSDateTime>()), nullptr);
  // The ids are captured before the arrays and objects are moved into their holders. The expected
  // order runs innermost first: date, row, reservations, result.
  const std::vector<std::uintptr_t> expected = {Id(rows.back()->DTINCL()), Id(rows.back().get()), Id(reservas.get()),
                                                Id(result.get())};
  EXPECT_TRUE(reservas->SetTable(std::move(rows)).empty());
  EXPECT_EQ(result->SetsgrRetornaReservasCliente(std::move(reservas)), nullptr);
  // A fresh element result with only its object member set writes just that member.
  EXPECT_EQ(Written(*result), (std::vector<std::string>{"sgrRetornaReservasCliente"}));
  result.reset();
  EXPECT_EQ(ctx.freed, expected);

  // A setter hands back what it replaces, unfreed.
  programacao p;
  ArrayOfDestinatarioProgramacao first;
  first.push_back(std::make_unique<DestinatarioProgramacao>());
  const DestinatarioProgramacao *kept = first.back().get();
  EXPECT_TRUE(p.Setdestinatarios(std::move(first)).empty());
  // The replaced array comes back with the same pointer, and this test now holds it while p holds
  // the new empty array.
  ArrayOfDestinatarioProgramacao back = p.Setdestinatarios(ArrayOfDestinatarioProgramacao{});
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].get(), kept);
  // Setting an empty array still marks the member as specified.
  EXPECT_TRUE(p.destinatarios_Specified());
}

} // namespace
