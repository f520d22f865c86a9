// The slip layout of bank 104: its own logo, no CIP boxes, the digitable line in the middle of the
// payer's receipt and the bank's customer-service lines under it.
#pragma once

#include "boleto/Boleto5.h"

namespace boleto {

class TBoleto104 : public TBoleto {
public:
  TBoleto104();
};

} // namespace boleto
