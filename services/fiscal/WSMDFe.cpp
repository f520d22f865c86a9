// Cargo-manifest binding: the definitions of its classes and interface, and its registrations at load, all
// within the initialization: the interface with its operations, then every type.
#include "services/fiscal/WSMDFe.h"

#include "services/fiscal/lists/WSMDFeTypes.def"
#include "services/freight/Conventions.h"

#define WSMDFe_REGISTRATIONS(R) IMDFe_REGISTRATIONS FREIGHT_TYPE_STEPS(WSMDFe_TYPES)

#define SOAP_UNIT WSMDFe
namespace WSMDFe {
FREIGHT_DEFINE_TYPES(FREIGHT_TYPES_WSMDFe)
SOAP_DEFINE_INTERFACES(WSMDFe_INTERFACES)

namespace {
int InitCounter = 0;
SOAP_REGISTRATION_TABLE(kRegistrations, WSMDFe_REGISTRATIONS)
} // namespace

void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "WSMDFe"); }
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
std::span<const binding::Step> Registrations() { return kRegistrations; }
} // namespace WSMDFe
#undef SOAP_UNIT
