// Invoice binding: the definitions of its classes and interface, and its registrations at load: the interface
// with its operations, then the types in three consecutive batches.
#include "services/fiscal/WSNFe.h"

#include "services/fiscal/lists/WSNFeTypes.def"
#include "services/freight/Conventions.h"

#define WSNFe_REGISTRATIONS(R)                                                                                    \
  INFe_REGISTRATIONS                                                                                              \
  FREIGHT_BATCH_STEPS(WSNFe_TYPES_1)                                                                              \
  FREIGHT_BATCH_STEPS(WSNFe_TYPES_2)                                                                              \
  FREIGHT_BATCH_STEPS(WSNFe_TYPES_3)

#define SOAP_UNIT WSNFe
namespace WSNFe {
FREIGHT_DEFINE_TYPES(FREIGHT_TYPES_WSNFe)
SOAP_DEFINE_INTERFACES(WSNFe_INTERFACES)

namespace {
int InitCounter = 0;
SOAP_REGISTRATION_TABLE(kRegistrations, WSNFe_REGISTRATIONS)

constexpr std::size_t kBatchSizes[] = {FREIGHT_BATCH_SIZE(WSNFe_TYPES_1), FREIGHT_BATCH_SIZE(WSNFe_TYPES_2),
                                       FREIGHT_BATCH_SIZE(WSNFe_TYPES_3)};
constexpr std::size_t kInterfaceSteps = std::size(kRegistrations) - kBatchSizes[0] - kBatchSizes[1] - kBatchSizes[2];
} // namespace

std::array<std::span<const binding::Step>, 3> TypeBatches() {
  const std::span<const binding::Step> all(kRegistrations);
  return {all.subspan(kInterfaceSteps, kBatchSizes[0]), all.subspan(kInterfaceSteps + kBatchSizes[0], kBatchSizes[1]),
          all.subspan(kInterfaceSteps + kBatchSizes[0] + kBatchSizes[1], kBatchSizes[2])};
}

// The batches lie one after the other in the table, after the interface's steps: running the table runs them in
// their order.
void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "WSNFe"); }
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
std::span<const binding::Step> Registrations() { return kRegistrations; }
} // namespace WSNFe
#undef SOAP_UNIT
