// Load-management binding: the definitions of the shared freight-platform types under this binding's names,
// in a unit of their own so that the binding's two halves compile in parallel.
#include "services/cargas/WSCargas.h"

#define SOAP_UNIT WSCargas
namespace WSCargas {
FREIGHT_DEFINE_TYPES(FREIGHT_TYPES_WSCargas)
} // namespace WSCargas
#undef SOAP_UNIT
