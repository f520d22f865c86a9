// Trip-monitoring partner binding: its data classes, interface descriptions and registrations.
#include "services/partners/WSIntegracaoRavex.h"

#include "services/soap/Registration.h"

// The SOAP interface in document style with the namespace's action template; the two HTTP interfaces
// with an empty action and no options. No operation or parameter has a registration of its own.
#define WSIntegracaoRavex_REGISTRATIONS(R)                                                                        \
  R(Interface, SiviraFullWebServiceSoap, WSIntegracaoRavex_NAMESPACE, "utf-8")                                    \
  R(DefaultSOAPAction, SiviraFullWebServiceSoap, WSIntegracaoRavex_NAMESPACE "/%operationName%")                  \
  R(InvokeOptions, SiviraFullWebServiceSoap, ioDocument)                                                          \
  R(Interface, SiviraFullWebServiceHttpGet, WSIntegracaoRavex_NAMESPACE, "utf-8")                                 \
  R(DefaultSOAPAction, SiviraFullWebServiceHttpGet, "")                                                           \
  R(Interface, SiviraFullWebServiceHttpPost, WSIntegracaoRavex_NAMESPACE, "utf-8")                                \
  R(DefaultSOAPAction, SiviraFullWebServiceHttpPost, "")                                                          \
  WSIntegracaoRavex_TYPE_REGISTRATIONS(R)

#define SOAP_UNIT WSIntegracaoRavex
namespace WSIntegracaoRavex {
SOAP_DEFINE_TYPES(WSIntegracaoRavex_TYPES)
SOAP_DEFINE_INTERFACES(WSIntegracaoRavex_INTERFACES)

namespace {
int InitCounter = 0;
SOAP_REGISTRATION_TABLE(kRegistrations, WSIntegracaoRavex_REGISTRATIONS)
} // namespace

void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "WSIntegracaoRavex"); }
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
} // namespace WSIntegracaoRavex
