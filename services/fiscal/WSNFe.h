// Invoice binding (unit WSNFe): the service interface INFe and the freight platform's contracts, arrays and
// enumerations that its operations carry, under this binding's names.
#pragma once

#include "services/freight/FreightTypes.h"
#include "services/soap/Interface.h"
#include "services/soap/Registration.h"

#include "services/fiscal/lists/WSNFeInterface.def"

#include <array>
#include <span>

#define SOAP_UNIT WSNFe
namespace WSNFe {
FREIGHT_DECLARE_TYPES(FREIGHT_TYPES_WSNFe)
SOAP_DECLARE_INTERFACES(WSNFe_INTERFACES)

void Initialization();
void Finalization();
int InitializationCounter();
// The unit's registration steps, in order, for checks: the interface's, then the three type batches.
std::span<const binding::Step> Registrations();
std::array<std::span<const binding::Step>, 3> TypeBatches();
} // namespace WSNFe
#undef SOAP_UNIT
