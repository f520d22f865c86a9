// Cargo-manifest binding (unit WSMDFe): the service interface IMDFe and the freight platform's contracts, arrays
// and enumerations that its operations carry, under this binding's names.
#pragma once

#include "services/freight/FreightTypes.h"
#include "services/soap/Interface.h"
#include "services/soap/Registration.h"

#include "services/fiscal/lists/WSMDFeInterface.def"

#include <span>

#define SOAP_UNIT WSMDFe
namespace WSMDFe {
FREIGHT_DECLARE_TYPES(FREIGHT_TYPES_WSMDFe)
SOAP_DECLARE_INTERFACES(WSMDFe_INTERFACES)

void Initialization();
void Finalization();
int InitializationCounter();
// The unit's registration steps, in order, for checks.
std::span<const binding::Step> Registrations();
} // namespace WSMDFe
#undef SOAP_UNIT
