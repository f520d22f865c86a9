// Transport-document binding: the definitions of its classes and interface, and its registrations at load:
// the interface with its operations, then every type.
#include "services/fiscal/WSCTe.h"

#include "services/freight/Conventions.h"
#include "services/soap/Registration.h"

#define WSCTe_REGISTRATIONS(R)                                                                                    \
  ICTe_REGISTRATIONS                                                                                              \
  FREIGHT_TYPE_STEPS(FREIGHT_TYPES_WSCTe)

#define SOAP_UNIT WSCTe
namespace WSCTe {
FREIGHT_DEFINE_TYPES(FREIGHT_TYPES_WSCTe)
SOAP_DEFINE_INTERFACES(WSCTe_INTERFACES)

namespace {
int InitCounter = 0;
SOAP_REGISTRATION_TABLE(kRegistrations, WSCTe_REGISTRATIONS)
} // namespace

void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "WSCTe"); }
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
std::span<const binding::Step> Registrations() { return kRegistrations; }
} // namespace WSCTe
#undef SOAP_UNIT
