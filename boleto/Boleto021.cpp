// Bank 021's layout as differences from the general one.
#include "boleto/Boleto021.h"

namespace boleto {

namespace {

using enum TipoElemento;

const char *const kOmitidos[] = {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"};

// The memos give up their last lines' room to the key line below them.
const Mudanca kMudancas[] = {
    {.nome = "txtInstrucoes", .height = 95},
    {.nome = "txtInstrucoes2", .height = 96},
    {.nome = "txtInstrucoes3", .height = 95},
};

const Elemento kExtras[] = {
    {Logo, {"imgNomeBancoBanestes1", "imgNomeBancoBanestes2", "imgNomeBancoBanestes3"}, "021", 2, 1, 132, 32},
    {Valor, {"txtChaveASBACE1", nullptr, nullptr}, "CHAVE ASBACE", 5, 240, 504, 9, 6, true},
    {Valor, {nullptr, "txtChaveASBACE2", nullptr}, "CHAVE ASBACE", 5, 236, 504, 9, 6, true},
    {Valor, {nullptr, nullptr, "txtChaveASBACE3"}, "CHAVE ASBACE", 5, 239, 504, 9, 6, true},
};

const Elemento kExtrasEntrega[] = {
    {Logo, {"imgNomeBancoEntregaBanestes", nullptr, nullptr}, "021", 3, 3, 133, 32},
};

Variante Diferencas() {
  Variante v;
  v.omitidos = kOmitidos;
  v.mudancas = kMudancas;
  v.extras = kExtras;
  v.extrasEntrega = kExtrasEntrega;
  v.logosDosBancos = false;
  return v;
}

} // namespace

TBoleto021::TBoleto021() : TBoleto(Diferencas(), "TBoleto021") {}

} // namespace boleto
