// Freight-card partner binding: its classes, interface description and registrations.
#include "services/partners/WS_PamCard.h"

#include "services/soap/Registration.h"

// Each R entry is one registration call with its arguments, made in this order, ten calls in all.
// Flag names become numbers in the call: the registration test expects optional_unqualified as 9
// and unqualified as 8. ArrayItemName "fields" gives each fieldTO item of the result and of
// requestTO.fields the element name "fields".
#define WS_PamCard_REGISTRATIONS(R)                                                                               \
  R(Interface, WSTransacional, WS_PamCard_NAMESPACE, "")                                                          \
  R(DefaultSOAPAction, WSTransacional, "")                                                                        \
  R(InvokeOptions, WSTransacional, ioDocument)                                                                    \
  R(MethodInfo, WSTransacional, execute, "", R"([ReturnName="return"])", optional_unqualified)                    \
  R(ParamInfo, WSTransacional, execute, arg0, "", "", unqualified)                                                \
  R(ParamInfo, WSTransacional, execute, return, "", R"([ArrayItemName="fields"])", unqualified)                   \
  R(XSInfo, responseTO, WS_PamCard_NAMESPACE, "")                                                                 \
  R(XSClass, requestTO, WS_PamCard_NAMESPACE, "")                                                                 \
  R(ExternalPropName, requestTO, fields, R"([ArrayItemName="fields"])")                                           \
  R(XSClass, fieldTO, WS_PamCard_NAMESPACE, "")

#define SOAP_UNIT WS_PamCard
namespace WS_PamCard {
// Defines the type and interface descriptors from the same lists the header declares them with, so
// both sides expand from one source.
SOAP_DEFINE_TYPES(WS_PamCard_TYPES)
SOAP_DEFINE_INTERFACES(WS_PamCard_INTERFACES)

namespace {
// Initialization lowers it by one and Finalization raises it by one. The registration test reads
// -1 once the unit is loaded and -2 after a second initialization.
int InitCounter = 0;
// File-local, so only this unit's Initialization reads the table.
SOAP_REGISTRATION_TABLE(kRegistrations, WS_PamCard_REGISTRATIONS)
} // namespace

// The unit name keys the registration log, so tests count and list this unit's calls by
// "WS_PamCard". A second call leaves the log unchanged.
void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "WS_PamCard"); }
// The registration test shows that finalization removes no registration; it only moves the counter
// back.
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
} // namespace WS_PamCard
