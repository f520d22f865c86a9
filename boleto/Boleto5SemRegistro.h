// The slip layout of bank 399's collection without registration: the older wording, an instalment box
// and the beneficiary's address in the payer's receipt.
#pragma once

#include "boleto/Boleto5.h"

namespace boleto {

class TBoletoSemRegistro : public TBoleto {
public:
  TBoletoSemRegistro();
};

} // namespace boleto
