// Invoice-care partner binding: its aliases, interface description and registrations.
#include "services/partners/InvoiceCareServices1.h"

#include "services/soap/Registration.h"

// Registration list: the interface with its namespace and utf-8 encoding, a default SOAP action
// built by joining the namespace literal and the %operationName% placeholder, document-style
// invocation, and schema info for both string aliases.
#define InvoiceCareServices1_REGISTRATIONS(R)                                                                     \
  R(Interface, InvoiceCareServicesSoap, InvoiceCareServices1_NAMESPACE, "utf-8")                                  \
  R(DefaultSOAPAction, InvoiceCareServicesSoap, InvoiceCareServices1_NAMESPACE "%operationName%")                 \
  R(InvokeOptions, InvoiceCareServicesSoap, ioDocument)                                                           \
  R(XSInfo, ObterDadosNFeResult, InvoiceCareServices1_NAMESPACE, "")                                              \
  R(XSInfo, ObterListagemNFeResult, InvoiceCareServices1_NAMESPACE, "")

// Defined again here because the header undefines SOAP_UNIT at its end.
#define SOAP_UNIT InvoiceCareServices1
namespace InvoiceCareServices1 {
SOAP_DEFINE_TYPES(InvoiceCareServices1_TYPES)
SOAP_DEFINE_INTERFACES(InvoiceCareServices1_INTERFACES)

namespace {
// Shared load count, passed by reference to both RunInitialization and RunFinalization and read
// back by InitializationCounter.
int InitCounter = 0;
SOAP_REGISTRATION_TABLE(kRegistrations, InvoiceCareServices1_REGISTRATIONS)
} // namespace

void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "InvoiceCareServices1"); }
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
} // namespace InvoiceCareServices1
