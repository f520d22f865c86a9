// Cargo-insurance endorsement partner binding: its interface description and registrations.
#include "services/partners/U_AverbacaoSeguroATM.h"

#include "services/soap/Registration.h"

// No invoke option: the interface keeps the rpc style.
#define U_AverbacaoSeguroATM_REGISTRATIONS(R)                                                                     \
  R(Interface, ATMWebSvrPortType, U_AverbacaoSeguroATM_NAMESPACE, "ISO-8859-1")                                   \
  R(DefaultSOAPAction, ATMWebSvrPortType, U_AverbacaoSeguroATM_NAMESPACE "#%operationName%")

#define SOAP_UNIT U_AverbacaoSeguroATM
namespace U_AverbacaoSeguroATM {
SOAP_DEFINE_TYPES(U_AverbacaoSeguroATM_TYPES)
SOAP_DEFINE_INTERFACES(U_AverbacaoSeguroATM_INTERFACES)

namespace {
int InitCounter = 0;
SOAP_REGISTRATION_TABLE(kRegistrations, U_AverbacaoSeguroATM_REGISTRATIONS)
} // namespace

void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "U_AverbacaoSeguroATM"); }
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
} // namespace U_AverbacaoSeguroATM
