// Every catalogued freight type expanded into one namespace, as a binding would, for the tests.
#pragma once

#include "services/freight/FreightTypes.h"
#include "services/freight/tests/AllTypes.def"

#define SOAP_UNIT FreightAll
namespace FreightAll {
FREIGHT_DECLARE_TYPES(ALL_FREIGHT_TYPES)
} // namespace FreightAll
#undef SOAP_UNIT
