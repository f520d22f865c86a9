// Postal-code data-module server binding: its class, array, interface description and registrations.
#include "services/partners/WS_CEP.h"

#include "services/soap/Registration.h"

// No invoke option and no operation information: rpc style and the run time's defaults.
#define WS_CEP_REGISTRATIONS(R)                                                                                   \
  R(Interface, ISDMCep, WS_CEP_NAMESPACE, "utf-8")                                                                \
  R(DefaultSOAPAction, ISDMCep, WS_CEP_NAMESPACE "#%operationName%")                                              \
  R(XSClass, CepStruct, WS_CEP_TYPES_NAMESPACE, "")                                                               \
  R(XSInfo, CepStructArray, WS_CEP_TYPES_NAMESPACE, "")

#define SOAP_UNIT WS_CEP
namespace WS_CEP {
SOAP_DEFINE_TYPES(WS_CEP_TYPES)
SOAP_DEFINE_INTERFACES(WS_CEP_INTERFACES)

namespace {
int InitCounter = 0;
SOAP_REGISTRATION_TABLE(kRegistrations, WS_CEP_REGISTRATIONS)
} // namespace

void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "WS_CEP"); }
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
} // namespace WS_CEP
