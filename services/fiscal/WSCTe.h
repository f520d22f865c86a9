// Transport-document binding (unit WSCTe): the service interface ICTe and the freight-platform contracts,
// arrays and enumerations it carries, under this binding's names.
#pragma once

#include "services/freight/FreightTypes.h"
#include "services/soap/Interface.h"
#include "services/soap/Registration.h"

#include <array>
#include <span>

#include "services/fiscal/lists/WSCTeInterface.def"

#define SOAP_UNIT WSCTe
namespace WSCTe {
FREIGHT_DECLARE_TYPES(FREIGHT_TYPES_WSCTe)
SOAP_DECLARE_INTERFACES(WSCTe_INTERFACES)

void Initialization();
void Finalization();
int InitializationCounter();
// The unit's registration steps, in order, for checks.
std::span<const binding::Step> Registrations();
// The type registrations at the end of Registrations(), in their four batches.
std::array<std::span<const binding::Step>, 4> TypeBatches();
} // namespace WSCTe
#undef SOAP_UNIT
