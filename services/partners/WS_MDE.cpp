// Received-invoice data-module server binding: its class, array, interface description and registrations.
#include "services/partners/WS_MDE.h"

#include "services/soap/Registration.h"

// No invoke option and no operation information: rpc style and the run time's defaults.
#define WS_MDE_REGISTRATIONS(R)                                                                                   \
  R(Interface, ISDM, WS_MDE_NAMESPACE, "utf-8")                                                                   \
  R(DefaultSOAPAction, ISDM, WS_MDE_NAMESPACE "#%operationName%")                                                 \
  R(XSClass, NFeStruct, WS_MDE_TYPES_NAMESPACE, "")                                                               \
  R(XSInfo, NFeStructArray, WS_MDE_TYPES_NAMESPACE, "")

#define SOAP_UNIT WS_MDE
namespace WS_MDE {
SOAP_DEFINE_TYPES(WS_MDE_TYPES)
SOAP_DEFINE_INTERFACES(WS_MDE_INTERFACES)

namespace {
int InitCounter = 0;
SOAP_REGISTRATION_TABLE(kRegistrations, WS_MDE_REGISTRATIONS)
} // namespace

void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "WS_MDE"); }
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
} // namespace WS_MDE
