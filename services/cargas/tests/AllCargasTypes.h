// Every type of the load-management binding, shared and own, as one selection list for the tests.
#pragma once

#include "services/cargas/WSCargas.h"

#define CARGAS_ALL_TYPES(ENUM, ARRAY, CONTRACT)                                                                   \
  FREIGHT_TYPES_WSCargas(ENUM, ARRAY, CONTRACT) CARGAS_OWN_TYPES(ENUM, ARRAY, CONTRACT)
