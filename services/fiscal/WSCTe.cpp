// Transport-document binding: the definitions of its classes and interface, and its registrations at load:
// the interface with its operations, then the types in four consecutive batches.
#include "services/fiscal/WSCTe.h"

#include "services/fiscal/lists/WSCTeTypes.def"
#include "services/freight/Conventions.h"
#include "services/soap/Registration.h"

// The interface's steps come first, then the four type batches in order. TypeBatches depends on
// the batches being the last steps of the table.
#define WSCTe_REGISTRATIONS(R)                                                                                    \
  ICTe_REGISTRATIONS                                                                                              \
  FREIGHT_BATCH_STEPS(WSCTe_TYPES_1)                                                                            \
  FREIGHT_BATCH_STEPS(WSCTe_TYPES_2)                                                                            \
  FREIGHT_BATCH_STEPS(WSCTe_TYPES_3)                                                                            \
  FREIGHT_BATCH_STEPS(WSCTe_TYPES_4)

#define SOAP_UNIT WSCTe
namespace WSCTe {
FREIGHT_DEFINE_TYPES(FREIGHT_TYPES_WSCTe)
SOAP_DEFINE_INTERFACES(WSCTe_INTERFACES)

namespace {
// Initialization and Finalization both pass this counter to RunInitialization and RunFinalization.
// InitializationCounter reports its value.
int InitCounter = 0;
SOAP_REGISTRATION_TABLE(kRegistrations, WSCTe_REGISTRATIONS)
constexpr std::size_t kBatchSizes[] = {FREIGHT_BATCH_SIZE(WSCTe_TYPES_1), FREIGHT_BATCH_SIZE(WSCTe_TYPES_2),
                                       FREIGHT_BATCH_SIZE(WSCTe_TYPES_3), FREIGHT_BATCH_SIZE(WSCTe_TYPES_4)};
} // namespace

void Initialization() { binding::RunInitialization(InitCounter, kRegistrations, "WSCTe"); }
void Finalization() { binding::RunFinalization(InitCounter); }
int InitializationCounter() { return InitCounter; }
std::span<const binding::Step> Registrations() { return kRegistrations; }

// The batches are cut from the end of the table backwards. With sizes 108, 109, 127 and 58 in a
// 557-step table, the last batch starts at 499, the third at 372, the second at 263 and the first
// at 155.
std::array<std::span<const binding::Step>, 4> TypeBatches() {
  std::array<std::span<const binding::Step>, 4> batches;
  std::size_t end = std::size(kRegistrations);
  // `i-- > 0` counts down from 3 to 0 without wrapping the unsigned index.
  for (std::size_t i = batches.size(); i-- > 0;) {
    end -= kBatchSizes[i];
    batches[i] = std::span<const binding::Step>(kRegistrations).subspan(end, kBatchSizes[i]);
  }
  return batches;
}
} // namespace WSCTe
#undef SOAP_UNIT
