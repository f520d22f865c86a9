// The slip fillers: write a title's data into a freshly built layout, one filler per layout.
#pragma once

#include "boleto/Tipos.h"

#include <string>
#include <string_view>

namespace boleto {

class TBoleto;
class TPessoa;
class TTitulo;

// Each refuses a title it cannot print (no rule class for its bank, a blank or invalid nosso número,
// more instruction lines than the memo holds) before anything of the layout is written. The title
// is read only, except that its bar code rewrites ChaveASBACE.
void PreencherBoleto(TTitulo &ATitulo, TBoleto &ABoleto);
void PreencherBoleto021(TTitulo &ATitulo, TBoleto &ABoleto);
void PreencherBoleto104(TTitulo &ATitulo, TBoleto &ABoleto);
void PreencherBoletoSemRegistro(TTitulo &ATitulo, TBoleto &ABoleto);

// "#,##0.00" with the plug-in's separators, from whole cents (halves away from zero).
std::string FormatarValorBoleto(Currency valor);
// A party's taxpayer number as a slip prints it: "CPF: " or "CNPJ: " with its mask, other kinds as stored.
std::string InscricaoBoleto(const TPessoa &APessoa);

} // namespace boleto
