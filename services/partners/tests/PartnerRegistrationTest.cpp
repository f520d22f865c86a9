// What the partner and data-module units register at load: counts per unit and in total, every call
// exactly, and the wire facts a serializer reads back (actions, style, encodings, names, flags).
#include "platform/soap/Registries.h"
#include "services/partners/InvoiceCareServices1.h"
#include "services/partners/U_AverbacaoSeguroATM.h"
#include "services/partners/U_RoterizacaoVisilogWS.h"
#include "services/partners/WSIntegracaoSafeTrace.h"
#include "services/partners/WS_CEP.h"
#include "services/partners/WS_MDE.h"
#include "services/partners/WS_PamCard.h"
#include "services/partners/tests/UnitsLoaded.h"
#include "services/soap/BindingUnits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using soap::RegistrationOp;

// The tests rely on every binding unit being initialized once before they run. The log already
// holds their calls, and WS_PamCard's counter reads -1.
class PartnerUnits : public partners_test::UnitsLoaded {};

// The expected number of calls of each registration operation for one unit, in the order the test
// checks them.
struct UnitCounts {
  const char *unit;
  std::size_t interfaces, actions, options, methods, params, classes, infos, itemNames;
};

TEST_F(PartnerUnits, RegistrationCountsPerUnitAndInTotal) {
  const UnitCounts expected[] = {
      {"WSIntegracaoRavex", 3, 3, 1, 0, 0, 35, 16, 6},
      {"WSIntegracaoSafeTrace", 1, 1, 1, 0, 0, 0, 0, 0}, {"WS_CEP", 1, 1, 0, 0, 0, 1, 1, 0},
      {"InvoiceCareServices1", 1, 1, 1, 0, 0, 0, 2, 0},  {"WS_MDE", 1, 1, 0, 0, 0, 1, 1, 0},
      {"U_RoterizacaoVisilogWS", 1, 1, 1, 0, 0, 0, 0, 0}, {"WS_PamCard", 1, 1, 1, 1, 2, 2, 1, 1},
      {"U_AverbacaoSeguroATM", 1, 1, 0, 0, 0, 0, 0, 0},
      // The freight-platform bindings, registered among them in link order.
      {"WSCargas", 1, 1, 1, 101, 187, 468, 180, 117},
      {"WSNFe", 1, 1, 1, 34, 82, 174, 80, 32},
      {"WSCTe", 1, 1, 1, 42, 110, 238, 111, 53},
      {"WSMDFe", 1, 1, 1, 11, 28, 94, 49, 21},
  };
  soap::RegistrationCounts total;
  for (const UnitCounts &u : expected) {
    const soap::RegistrationCounts c = soap::RegistrationLog().counts(u.unit);
    EXPECT_EQ(c[RegistrationOp::RegisterInterface], u.interfaces) << u.unit;
    EXPECT_EQ(c[RegistrationOp::RegisterDefaultSOAPAction], u.actions) << u.unit;
    EXPECT_EQ(c[RegistrationOp::RegisterInvokeOptions], u.options) << u.unit;
    EXPECT_EQ(c[RegistrationOp::RegisterMethodInfo], u.methods) << u.unit;
    EXPECT_EQ(c[RegistrationOp::RegisterParamInfo], u.params) << u.unit;
    EXPECT_EQ(c[RegistrationOp::RegisterXSClass], u.classes) << u.unit;
    EXPECT_EQ(c[RegistrationOp::RegisterXSInfo], u.infos) << u.unit;
    EXPECT_EQ(c[RegistrationOp::RegisterExternalPropName], u.itemNames) << u.unit;
    for (std::size_t i = 0; i < soap::kRegistrationOpCount; ++i)
      total.calls[i] += c.calls[i];
  }
  // Summing the listed units must give the whole log, so no unit outside this list registered
  // anything.
  EXPECT_EQ(total, soap::RegistrationLog().counts()); // nothing else registered
  // 95 is the eight partner units, for example WS_PamCard's 10 and WSIntegracaoRavex's 64. The
  // other terms are the four freight-platform units, 1056 + 405 + 557 + 206, for 2319 calls.
  EXPECT_EQ(total.total(), 95u + 1056u + 405u + 557u + 206u);
  // The partner units register 10 interfaces, 3 of them from WSIntegracaoRavex. The four platform
  // units add one each.
  EXPECT_EQ(soap::InvokableRegistry().interfaceCount(), 10u + 1u + 1u + 1u + 1u);
  EXPECT_EQ(soap::RemotableTypeRegistry().classCount(), 39u + 468u + 174u + 238u + 94u);
  EXPECT_EQ(soap::RemotableTypeRegistry().typeInfoCount(), 21u + 180u + 80u + 111u + 49u);
  EXPECT_EQ(soap::RemotableTypeRegistry().externalPropNameCount(), 7u + 117u + 32u + 53u + 21u);
  // Every binding of the program: its 14 interfaces, 1,013 classes, 441 arrays, enumerations and aliases and
  // 230 item names.
  EXPECT_EQ(binding::RegistrationSummary(), "interfaces=14 classes=1013 types=441 itemnames=230 calls=2319");
}

// WSIntegracaoRavex is left out of the exact lines checked here; its calls are checked only as
// counts above.
TEST_F(PartnerUnits, EveryCallIsMadeInTheUnitsOrderWithItsArguments) {
  const std::vector<std::string> expected = {
      // WSIntegracaoSafeTrace
      R"(RegisterInterface(LeitorCarnesWS, "http://safetrace.partner.invalid/", "UTF-8", "", ""))",
      R"(RegisterDefaultSOAPAction(LeitorCarnesWS, ""))",
      R"(RegisterInvokeOptions(LeitorCarnesWS, ioDocument))",
      // WS_CEP
      R"(RegisterInterface(ISDMCep, "urn:U_SDM-ISDMCep", "utf-8", "", ""))",
      R"(RegisterDefaultSOAPAction(ISDMCep, "urn:U_SDM-ISDMCep#%operationName%"))",
      R"(RegisterXSClass(CepStruct, "urn:ActionWebService", "CepStruct", "", false, ocDefault))",
      R"(RegisterXSInfo(CepStructArray, "urn:ActionWebService", "CepStructArray", ""))",
      // InvoiceCareServices1
      R"(RegisterInterface(InvoiceCareServicesSoap, "http://tempuri.org/", "utf-8", "", ""))",
      R"(RegisterDefaultSOAPAction(InvoiceCareServicesSoap, "http://tempuri.org/%operationName%"))",
      R"(RegisterInvokeOptions(InvoiceCareServicesSoap, ioDocument))",
      R"(RegisterXSInfo(ObterDadosNFeResult, "http://tempuri.org/", "ObterDadosNFeResult", ""))",
      R"(RegisterXSInfo(ObterListagemNFeResult, "http://tempuri.org/", "ObterListagemNFeResult", ""))",
      // WS_MDE
      R"(RegisterInterface(ISDM, "urn:U_SDM-ISDM", "utf-8", "", ""))",
      R"(RegisterDefaultSOAPAction(ISDM, "urn:U_SDM-ISDM#%operationName%"))",
      R"(RegisterXSClass(NFeStruct, "urn:U_SDM", "NFeStruct", "", false, ocDefault))",
      R"(RegisterXSInfo(NFeStructArray, "urn:U_SDM", "NFeStructArray", ""))",
      // U_RoterizacaoVisilogWS
      R"(RegisterInterface(VisiLog_Rotas_PRO_WSSoap, "http://tempuri.org/", "utf-8", "", ""))",
      R"(RegisterDefaultSOAPAction(VisiLog_Rotas_PRO_WSSoap, "http://tempuri.org/%operationName%"))",
      R"(RegisterInvokeOptions(VisiLog_Rotas_PRO_WSSoap, ioDocument))",
      // WS_PamCard
      R"(RegisterInterface(WSTransacional, "http://pamcard.partner.invalid", "", "", ""))",
      R"(RegisterDefaultSOAPAction(WSTransacional, ""))",
      R"(RegisterInvokeOptions(WSTransacional, ioDocument))",
      R"(RegisterMethodInfo(WSTransacional, "execute", "", "[ReturnName="return"]", 9))",
      R"(RegisterParamInfo(WSTransacional, "execute", "arg0", "", "", 8))",
      R"(RegisterParamInfo(WSTransacional, "execute", "return", "", "[ArrayItemName="fields"]", 8))",
      R"(RegisterXSInfo(responseTO, "http://pamcard.partner.invalid", "responseTO", ""))",
      R"(RegisterXSClass(requestTO, "http://pamcard.partner.invalid", "requestTO", "", false, ocDefault))",
      R"(RegisterExternalPropName(requestTO, "fields", "[ArrayItemName="fields"]"))",
      R"(RegisterXSClass(fieldTO, "http://pamcard.partner.invalid", "fieldTO", "", false, ocDefault))",
      // U_AverbacaoSeguroATM
      R"(RegisterInterface(ATMWebSvrPortType, "urn:ATMWebSvr", "ISO-8859-1", "", ""))",
      R"(RegisterDefaultSOAPAction(ATMWebSvrPortType, "urn:ATMWebSvr#%operationName%"))",
  };
  // The expected lines are grouped by unit in this same order, so each unit's calls are appended
  // in turn.
  std::vector<std::string> made;
  for (const char *unit : {"WSIntegracaoSafeTrace", "WS_CEP", "InvoiceCareServices1", "WS_MDE", "U_RoterizacaoVisilogWS",
                           "WS_PamCard", "U_AverbacaoSeguroATM"}) {
    const std::vector<std::string> lines = soap::RegistrationLog().lines(unit);
    made.insert(made.end(), lines.begin(), lines.end());
  }
  EXPECT_EQ(made, expected);
}

// A %operationName% default action yields the operation's own name, and an empty default yields an
// empty action. Interfaces that registered ioDocument use document style, and those that
// registered no invoke option use rpc.
TEST_F(PartnerUnits, InterfacesCarryTheirActionStyleAndEncoding) {
  struct Case {
    const char *intf, *op, *action, *encoding;
    soap::InvokeStyle style;
  } cases[] = {
      {"LeitorCarnesWS", "xml", "", "UTF-8", soap::InvokeStyle::Document},
      {"InvoiceCareServicesSoap", "ObterDadosNFe", "http://tempuri.org/ObterDadosNFe", "utf-8",
       soap::InvokeStyle::Document},
      {"VisiLog_Rotas_PRO_WSSoap", "getRotasPer", "http://tempuri.org/getRotasPer", "utf-8",
       soap::InvokeStyle::Document},
      {"WSTransacional", "execute", "", "", soap::InvokeStyle::Document},
      {"ATMWebSvrPortType", "averbaATM", "urn:ATMWebSvr#averbaATM", "ISO-8859-1", soap::InvokeStyle::Rpc},
      {"ISDM", "ConsultaNotasDestinadas", "urn:U_SDM-ISDM#ConsultaNotasDestinadas", "utf-8", soap::InvokeStyle::Rpc},
      {"ISDMCep", "ConsultaCep", "urn:U_SDM-ISDMCep#ConsultaCep", "utf-8", soap::InvokeStyle::Rpc},
      {"ISDMCep", "AS_Execute", "urn:U_SDM-ISDMCep#AS_Execute", "utf-8", soap::InvokeStyle::Rpc},
  };
  const soap::TInvokableClassRegistry &reg = soap::InvokableRegistry();
  for (const Case &c : cases) {
    EXPECT_EQ(reg.soapAction(c.intf, c.op), c.action) << c.intf;
    EXPECT_EQ(reg.style(c.intf), c.style) << c.intf;
    EXPECT_EQ(reg.find(c.intf)->encoding, c.encoding) << c.intf;
    EXPECT_EQ(reg.find(c.intf)->xmlName(), c.intf);
  }
  // Operation information only where registered: the run time's defaults everywhere else.
  EXPECT_EQ(reg.methodInfo("ISDM", "XmlArmazenado"), nullptr);
  EXPECT_EQ(reg.methodInfo("InvoiceCareServicesSoap", "ObterDadosNFe"), nullptr);
}

TEST_F(PartnerUnits, FreightCardTransactionWireInformation) {
  const soap::TInvokableClassRegistry &reg = soap::InvokableRegistry();
  const soap::MethodEntry *execute = reg.methodInfo("WSTransacional", "execute");
  ASSERT_NE(execute, nullptr);
  EXPECT_EQ(execute->returnName, "return");
  // The flags come from optional_unqualified in the table, the 9 seen in the call log.
  EXPECT_EQ(execute->flags, soap::Presence::Optional | soap::Presence::Unqualified);
  const soap::ParamEntry *arg0 = reg.paramInfo("WSTransacional", "execute", "arg0");
  ASSERT_NE(arg0, nullptr);
  EXPECT_EQ(arg0->flags, soap::Presence::Unqualified);
  EXPECT_EQ(arg0->ns, "");
  const soap::ParamEntry *result = reg.paramInfo("WSTransacional", "execute", "return");
  ASSERT_NE(result, nullptr);
  EXPECT_EQ(result->arrayItemName, "fields");
  EXPECT_EQ(result->flags, soap::Presence::Unqualified);

  const soap::TRemotableTypeRegistry &types = soap::RemotableTypeRegistry();
  using namespace WS_PamCard;
  // Each type's XML name is the partner namespace plus its own name. Its external name is empty
  // because registration passes "".
  for (const soap::TypeInfo *t : {static_cast<const soap::TypeInfo *>(&requestTO::SoapInfo),
                                  static_cast<const soap::TypeInfo *>(&fieldTO::SoapInfo),
                                  static_cast<const soap::TypeInfo *>(&responseTO::SoapInfo)}) {
    EXPECT_EQ(types.xmlType(*t), (soap::XmlName{WS_PamCard_NAMESPACE, std::string(t->name)}));
    EXPECT_TRUE(types.find(*t)->extName.empty());
  }
  EXPECT_EQ(types.arrayItemName(requestTO::SoapInfo, "fields"), "fields");
  // A member with no external property name yields no item name at all, rather than an empty one.
  EXPECT_EQ(types.arrayItemName(requestTO::SoapInfo, "context"), std::nullopt);
  EXPECT_EQ(types.xmlType(WS_MDE::NFeStruct::SoapInfo), (soap::XmlName{"urn:U_SDM", "NFeStruct"}));
  EXPECT_EQ(types.xmlType(WS_CEP::CepStructArray::SoapInfo), (soap::XmlName{"urn:ActionWebService", "CepStructArray"}));
  EXPECT_EQ(types.xmlType(InvoiceCareServices1::ObterDadosNFeResult::SoapInfo)->name, "ObterDadosNFeResult");
}

TEST_F(PartnerUnits, NoTwoTypesOfAUnitShareANameWhateverTheCase) {
  std::map<std::string, std::set<std::string>> byUnit;
  for (const auto &r : soap::RegistrationLog().records()) {
    if (r.op != RegistrationOp::RegisterXSClass && r.op != RegistrationOp::RegisterXSInfo)
      continue;
    // Names are lowered byte by byte, so two type names that differ only in ASCII case collide
    // within one unit.
    std::string lower = r.subject;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    // A failed insert means a second type of the same unit has the same lowered name.
    EXPECT_TRUE(byUnit[r.source].insert(lower).second) << r.source << ": " << r.subject;
  }
}

// A second round of initialization on every unit adds nothing to the log. WS_PamCard's counter
// moves -1, -2, and back to -1 after one round of finalization.
TEST_F(PartnerUnits, ASecondInitializationOfAUnitRegistersNothing) {
  const std::size_t made = soap::RegistrationLog().size();
  for (const auto &u : binding::Units())
    if (u.initialization)
      u.initialization();
  EXPECT_EQ(soap::RegistrationLog().size(), made);
  EXPECT_EQ(WS_PamCard::InitializationCounter(), -2);
  for (const auto &u : binding::Units())
    if (u.finalization)
      u.finalization();
  EXPECT_EQ(WS_PamCard::InitializationCounter(), -1);
  EXPECT_EQ(soap::RegistrationLog().size(), made); // finalization unregisters nothing
}

} // namespace
