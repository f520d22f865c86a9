// Meat-traceability partner binding: its interface description and registrations.
#include "services/partners/WSIntegracaoSafeTrace.h"

#include "services/soap/Registration.h"

// Document-style invocation with an empty default SOAPAction. The data-module bindings instead
// send their namespace followed by "#%operationName%".
#define WSIntegracaoSafeTrace_REGISTRATIONS(R)                                                                    \
  R(Interface, LeitorCarnesWS, WSIntegracaoSafeTrace_NAMESPACE, "UTF-8")                                          \
  R(DefaultSOAPAction, LeitorCarnesWS, "")                                                                        \
  R(InvokeOptions, LeitorCarnesWS, ioDocument)

// The header undefines SOAP_UNIT after its declarations, so it must be set again before the
// definition macros below use it.
#define SOAP_UNIT WSIntegracaoSafeTrace
namespace WSIntegracaoSafeTrace {
SOAP_DEFINE_TYPES(WSIntegracaoSafeTrace_TYPES)
SOAP_DEFINE_INTERFACES(WSIntegracaoSafeTrace_INTERFACES)

namespace {
// Passed to both RunInitialization and RunFinalization; InitializationCounter only reads it.
int InitCounter = 0;
SOAP_REGISTRATION_TABLE(kRegistrations, WSIntegracaoSafeTrace_REGISTRATIONS)
} // namespace

void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "WSIntegracaoSafeTrace"); }
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
} // namespace WSIntegracaoSafeTrace
