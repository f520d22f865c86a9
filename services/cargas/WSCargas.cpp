// Load-management binding: the definitions of its data contracts, arrays and enumerations.
#include "services/cargas/WSCargas.h"

#define SOAP_UNIT WSCargas
namespace WSCargas {
FREIGHT_DEFINE_TYPES(FREIGHT_TYPES_WSCargas)
FREIGHT_DEFINE_TYPES(CARGAS_OWN_TYPES)
} // namespace WSCargas
#undef SOAP_UNIT
