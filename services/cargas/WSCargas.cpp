// Load-management binding: the definitions of its own types and of its interface, and its registrations at
// load: the interface with its operations, then every type (the shared ones are defined in WSCargasShared.cpp).
#include "services/cargas/WSCargas.h"

#include "services/freight/Conventions.h"
#include "services/soap/Registration.h"

// The types in the order of their declaration: the shared ones, then the binding's own.
#define WSCargas_REGISTRATIONS(R)                                                                                 \
  ICargas_REGISTRATIONS                                                                                           \
  FREIGHT_TYPE_STEPS(FREIGHT_TYPES_WSCargas)                                                                      \
  FREIGHT_TYPE_STEPS(CARGAS_OWN_TYPES)

#define SOAP_UNIT WSCargas
namespace WSCargas {
FREIGHT_DEFINE_TYPES(CARGAS_OWN_TYPES)
SOAP_DEFINE_INTERFACES(WSCargas_INTERFACES)

namespace {
int InitCounter = 0;
SOAP_REGISTRATION_TABLE(kRegistrations, WSCargas_REGISTRATIONS)
} // namespace

void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "WSCargas"); }
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
std::span<const binding::Step> Registrations() { return kRegistrations; }
} // namespace WSCargas
#undef SOAP_UNIT
