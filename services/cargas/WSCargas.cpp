// Load-management binding: the definitions of its own types and of its interface, and its registrations at
// load: the interface with its operations, then every type in seven consecutive runs (the shared types are
// defined in WSCargasShared.cpp).
#include "services/cargas/WSCargas.h"

#include "services/cargas/lists/Registrations.def"

#include "services/freight/Conventions.h"
#include "services/soap/Registration.h"

#define WSCargas_REGISTRATIONS(R)                                                                                 \
  ICargas_REGISTRATIONS                                                                                           \
  FREIGHT_BATCH_STEPS(CARGAS_TYPES_1)                                                                             \
  FREIGHT_BATCH_STEPS(CARGAS_TYPES_2)                                                                             \
  FREIGHT_BATCH_STEPS(CARGAS_TYPES_3)                                                                             \
  FREIGHT_BATCH_STEPS(CARGAS_TYPES_4)                                                                             \
  FREIGHT_BATCH_STEPS(CARGAS_TYPES_5)                                                                             \
  FREIGHT_BATCH_STEPS(CARGAS_TYPES_6)                                                                             \
  FREIGHT_BATCH_STEPS(CARGAS_TYPES_7)

#define SOAP_UNIT WSCargas
namespace WSCargas {
FREIGHT_DEFINE_TYPES(CARGAS_OWN_TYPES)
SOAP_DEFINE_INTERFACES(WSCargas_INTERFACES)

namespace {
int InitCounter = 0;
SOAP_REGISTRATION_TABLE(kRegistrations, WSCargas_REGISTRATIONS)
constexpr std::size_t kRunSizes[] = {FREIGHT_BATCH_SIZE(CARGAS_TYPES_1), FREIGHT_BATCH_SIZE(CARGAS_TYPES_2),
                                     FREIGHT_BATCH_SIZE(CARGAS_TYPES_3), FREIGHT_BATCH_SIZE(CARGAS_TYPES_4),
                                     FREIGHT_BATCH_SIZE(CARGAS_TYPES_5), FREIGHT_BATCH_SIZE(CARGAS_TYPES_6),
                                     FREIGHT_BATCH_SIZE(CARGAS_TYPES_7)};
} // namespace

void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "WSCargas"); }
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
std::span<const binding::Step> Registrations() { return kRegistrations; }

std::array<std::span<const binding::Step>, 7> TypeBatches() {
  std::array<std::span<const binding::Step>, 7> runs;
  std::size_t end = std::size(kRegistrations);
  for (std::size_t i = runs.size(); i-- > 0;) {
    end -= kRunSizes[i];
    runs[i] = std::span<const binding::Step>(kRegistrations).subspan(end, kRunSizes[i]);
  }
  return runs;
}
} // namespace WSCargas
#undef SOAP_UNIT
