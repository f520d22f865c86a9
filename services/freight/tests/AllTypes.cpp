// The definitions of every catalogued freight type.
#include "services/freight/tests/AllTypes.h"

#define SOAP_UNIT FreightAll
namespace FreightAll {
FREIGHT_DEFINE_TYPES(ALL_FREIGHT_TYPES)
} // namespace FreightAll
#undef SOAP_UNIT
