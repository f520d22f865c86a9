// Fill for the binding's own contracts of the load-management binding (CargasFill.h).
#include "services/cargas/tests/CargasFill.h"

#define SOAP_UNIT WSCargas
namespace WSCargas {
CARGAS_OWN_TYPES(FREIGHT_NONE3, FREIGHT_NONE3, CARGAS_FILL_DEFINE)
} // namespace WSCargas
#undef SOAP_UNIT
