// Route-planning partner binding: its interface description and registrations.
#include "services/partners/U_RoterizacaoVisilogWS.h"

#include "services/soap/Registration.h"

// The action template puts %operationName% directly after the namespace with no separator, and the
// interface is registered with ioDocument invoke options.
#define U_RoterizacaoVisilogWS_REGISTRATIONS(R)                                                                   \
  R(Interface, VisiLog_Rotas_PRO_WSSoap, U_RoterizacaoVisilogWS_NAMESPACE, "utf-8")                               \
  R(DefaultSOAPAction, VisiLog_Rotas_PRO_WSSoap, U_RoterizacaoVisilogWS_NAMESPACE "%operationName%")              \
  R(InvokeOptions, VisiLog_Rotas_PRO_WSSoap, ioDocument)

#define SOAP_UNIT U_RoterizacaoVisilogWS
namespace U_RoterizacaoVisilogWS {
SOAP_DEFINE_TYPES(U_RoterizacaoVisilogWS_TYPES)
SOAP_DEFINE_INTERFACES(U_RoterizacaoVisilogWS_INTERFACES)

namespace {
// The unnamed namespace gives this counter internal linkage, keeping it apart from the same-named
// counters of the other bindings; Initialization, Finalization and InitializationCounter all use
// it.
int InitCounter = 0;
SOAP_REGISTRATION_TABLE(kRegistrations, U_RoterizacaoVisilogWS_REGISTRATIONS)
} // namespace

void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "U_RoterizacaoVisilogWS"); }
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
} // namespace U_RoterizacaoVisilogWS
