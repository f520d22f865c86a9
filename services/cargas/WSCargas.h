// Load-management binding (unit WSCargas): the service interface ICargas and its data contracts, arrays and
// enumerations, the shared freight-platform types under this binding's names and the types of its own.
#pragma once

#include <array>
#include <span>

#include "services/freight/FreightTypes.h"
#include "services/soap/Interface.h"
#include "services/soap/Registration.h"

#include "services/cargas/lists/Paths.def"
#include "services/cargas/lists/Enumerations.def"
#include "services/cargas/lists/Arrays.def"
#include "services/cargas/lists/Envelopes.def"
#include "services/cargas/lists/CargoBooking.def"
#include "services/cargas/lists/LoadSummary.def"
#include "services/cargas/lists/FleetCostCentre.def"
#include "services/cargas/lists/OrdersParties.def"
#include "services/cargas/lists/PartiesPlaces.def"
#include "services/cargas/lists/LoadsTollMaritime.def"
#include "services/cargas/lists/LoadDocuments.def"
#include "services/cargas/lists/PortsBookings.def"
#include "services/cargas/lists/ProtocolsLoading.def"
#include "services/cargas/lists/ProtocolEnvelopes.def"
#include "services/cargas/lists/LoadIntegration.def"
#include "services/cargas/lists/OwnTypes.def"
#include "services/cargas/lists/Interface.def"

#define SOAP_UNIT WSCargas
namespace WSCargas {
// The shared types first: they never name a type of this binding's own.
FREIGHT_DECLARE_TYPES(FREIGHT_TYPES_WSCargas)
FREIGHT_DECLARE_TYPES(CARGAS_OWN_TYPES)
SOAP_DECLARE_INTERFACES(WSCargas_INTERFACES)

void Initialization();
void Finalization();
int InitializationCounter();
// The unit's registration steps, in order, for checks.
std::span<const binding::Step> Registrations();
// The type registrations after the interface's, in the seven consecutive runs the unit makes them in.
std::array<std::span<const binding::Step>, 7> TypeBatches();
} // namespace WSCargas
#undef SOAP_UNIT
