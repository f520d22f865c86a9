// The slip layout of bank 021: one logo per copy, no bank-name labels, and the ASBACE key below the
// instructions.
#pragma once

#include "boleto/Boleto5.h"

namespace boleto {

class TBoleto021 : public TBoleto {
public:
  TBoleto021();
};

} // namespace boleto
