// Bank 104's layout as differences from the general one.
#include "boleto/Boleto104.h"

namespace boleto {

namespace {

using enum TipoElemento;
constexpr int Direita = static_cast<int>(report::TextAlign::Right);

const char *const kOmitidos[] = {"QRLabel1", "QRLabel2", "QRLabel3", "txtCIP", "txtCip2", "txtCIP3",
                                 "txtLinhaDigitavel", "lblReciboPagador"};

const Mudanca kMudancas[] = {
    BOLETO_MUDANCA_3("lblLocalPagamento", .legenda = "Local de Pagamento"),
    {.nome = "lblReciboSacado", .left = 581, .top = 1, .width = 124, .height = 14, .fonte = 9, .alinhamento = Direita},
    // The date and number columns, and the wallet and currency ones, move left into the CIP's room.
    BOLETO_MUDANCA_3("lblDataDocumento", .width = 109),
    BOLETO_MUDANCA_3("txtDataDocumento", .width = 109),
    BOLETO_MUDANCA_3("lblNumeroDocumento", .left = 113, .width = 114),
    BOLETO_MUDANCA_3("txtNumeroDocumento", .left = 113, .width = 114),
    BOLETO_MUDANCA_3("lblUsoBanco", .width = 109),
    BOLETO_MUDANCA_3("txtUsoBanco", .width = 109),
    BOLETO_MUDANCA_3("lblCarteira", .left = 113, .width = 57),
    BOLETO_MUDANCA_3("txtCarteira", .left = 113, .width = 57),
    BOLETO_MUDANCA_3("lblEspecieMoeda", .legenda = "Espécie Moeda", .left = 172, .width = 59),
    BOLETO_MUDANCA_3("txtEspecieMoeda", .left = 172, .width = 59),
    BOLETO_MUDANCA_3("lblQuantidadeMoeda", .legenda = "Quantidade Moeda "),
    BOLETO_MUDANCA_3("lblValorMoeda", .legenda = "xValor"),
    BOLETO_MUDANCA_3("lblValorDescontoAbatimento", .legenda = "(-) Desconto"),
    BOLETO_MUDANCA_3("lblOutrasDeducoes", .legenda = "(-) Outras Deduções/Abatimentos"),
    {.nome = "lblValorMoraMulta", .legenda = "(+) Mora/Multa/Juros"},
    {.nome = "lblMoraMulta2", .legenda = "(+) Mora/Multa/Juros"},
    {.nome = "lblMoraMulta3", .legenda = "(+) Mora/Multa/Juros"},
    BOLETO_MUDANCA_3("txtInstrucoes", .fonte = 6),
    {.nome = "QRShape1", .top = 380},
    {.nome = "imgCodigoBarras3", .left = 21, .top = 316, .width = 413, .height = 50},
};

const Elemento kExtras[] = {
    {Logo, {"imgNomeBanco", "imgNomeBanco2", "imgNomeBanco3"}, "104", 2, 1, 132, 32},
    {Valor, {"txtLinhaDigitavel4", nullptr, nullptr}, "00000.00000 00000.000000 00000.000000 0 00000000000000", 224, 16, 481, 19, 12, false, report::TextAlign::Center},
    {TipoElemento::Memo, {"QRMemo1", nullptr, nullptr},
     "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\n"
     "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\n"
     "Ouvidoria: 0800 725 7474 (reclamações não solucionadas e denúncias) - caixa.gov.br",
     43, 343, 633, 36, 7, false, report::TextAlign::Center},
};

const Elemento kExtrasEntrega[] = {
    {Logo, {"imgNomeBancoEntrega", nullptr, nullptr}, "104", 3, 3, 133, 32},
};

Variante Diferencas() {
  Variante v;
  v.alturaRecibo = 390;
  v.alturaCompensacao = 380;
  v.omitidos = kOmitidos;
  v.mudancas = kMudancas;
  v.extras = kExtras;
  v.extrasEntrega = kExtrasEntrega;
  v.logosDosBancos = false;
  return v;
}

} // namespace

TBoleto104::TBoleto104() : TBoleto(Diferencas(), "TBoleto104") {}

} // namespace boleto
