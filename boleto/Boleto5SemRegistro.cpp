// The layout of collection without registration as differences from the general one.
#include "boleto/Boleto5SemRegistro.h"

namespace boleto {

namespace {

using enum TipoElemento;
// Mudanca stores alignment as an int, with -1 meaning keep, so the enum values are converted once
// here.
constexpr int Centro = static_cast<int>(report::TextAlign::Center);
constexpr int Direita = static_cast<int>(report::TextAlign::Right);

// Drops the CIP heading and value in all three copies and the beneficiary address line in all
// three. It also drops the receipt's "Recibo do Pagador" heading and digitable line, whose place
// lblReciboSacado takes. Names must match the general table exactly, including "txtCip2".
const char *const kOmitidos[] = {"QRLabel1", "QRLabel2", "QRLabel3", "txtCIP", "txtCip2", "txtCIP3",
                                 "txtEnderecoCedente", "txtEnderecoCedente2", "txtEnderecoCedente3",
                                 "lblReciboPagador", "txtLinhaDigitavel"};

// Tops given here are final positions, not offsets. The beneficiary name's top is therefore set
// per copy (71, 68, 72) instead of through BOLETO_MUDANCA_3.
const Mudanca kMudancas[] = {
    BOLETO_MUDANCA_3("lblNomeCedente", .legenda = "Cedente"),
    {.nome = "txtNomeCedente", .legenda = "NOME DO CEDENTE", .left = 8, .top = 71, .width = 502},
    {.nome = "txtNomeCedente2", .legenda = "NOME DO CEDENTE", .left = 8, .top = 68, .width = 502},
    {.nome = "txtNomeCedente3", .legenda = "NOME DO CEDENTE", .left = 8, .top = 72, .width = 502},
    BOLETO_MUDANCA_3("lblSacado", .legenda = "Sacado"),
    BOLETO_MUDANCA_3("txtSacadoNome", .legenda = "NOME DO SACADO"),
    BOLETO_MUDANCA_3("lblDataDocumento", .legenda = "Data de Emissão"),
    BOLETO_MUDANCA_3("lblAgenciaCodigoCedente", .legenda = "Agência/Código Cedente"),
    BOLETO_MUDANCA_3("lblSacadoCPFCGC", .legenda = "CPF/CNPJ do Sacado"),
    BOLETO_MUDANCA_3("lblInstrucoes",
                .legenda = "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)"),
    {.nome = "lblRecebidoComChequeC", .legenda = "banco sacado."},
    {.nome = "QRLabel8", .legenda = "Cedente"},
    {.nome = "QRLabel9", .legenda = "Agência/Código Cedente"},
    {.nome = "QRLabel10", .legenda = "Sacado"},
    {.nome = "lblReciboSacado", .legenda = "Recibo do Sacado", .left = 406, .top = 17, .width = 300, .height = 18,
     .fonte = 12, .alinhamento = Direita},
    // An instalment box takes the left of the due-date column.
    BOLETO_MUDANCA_3("lblDataVencimento", .left = 608, .width = 98),
    BOLETO_MUDANCA_3("txtDataVencimento", .left = 608, .width = 98, .alinhamento = Centro),
    // No CIP: the bank-use boxes take its room.
    BOLETO_MUDANCA_3("lblUsoBanco", .width = 129),
    BOLETO_MUDANCA_3("txtUsoBanco", .width = 129),
    {.nome = "QRShape1", .top = 383},
    {.nome = "imgCodigoBarras3", .width = 389},
};

// Added with proprios set, so these keep their table tops in every copy. The receipt-only
// beneficiary address lines at 86 and 100 sit in the room left when the shift moves the boxes from
// top 84 down by 30. The Logo rows name their bank code in the caption, as the general logo spots
// do.
const Elemento kExtras[] = {
    {Logo, {"imgNomeBanco", "imgNomeBanco2", "imgNomeBanco03"}, "399", 2, 1, 132, 32},
    {Logo, {"imgNomeBancoReal", "imgNomeBancoReal2", "imgNomeBancoReal3"}, "356", 2, 1, 132, 32},
    {Valor, {"QRLabel5", nullptr, nullptr}, "CNR - COBRANÇA NÃO REGISTRADA", 225, 0, 481, 18, 12, false, report::TextAlign::Right},
    {Titulo, {"lblParcela", "lblParcela2", "lblParcela3"}, "Parcela", 516, 36, 90, 25},
    {Valor, {"txtParcela", "txtParcela2", "txtParcela3"}, "Parcela", 519, 46, 86, 14, 9, true, report::TextAlign::Center},
    {Valor, {"txtCedenteRuaNumeroComplementoBairro", nullptr, nullptr}, "Endereço do cedente", 8, 86, 502, 12},
    {Valor, {"txtCedenteCEPEstado", nullptr, nullptr}, "CEP - Estado", 8, 100, 502, 12},
    {Titulo, {"lbUsoBanco", nullptr, nullptr}, "Para Uso do Banco", 516, 86, 190, 28},
};

// With the general per-bank spots off, these are the delivery copy's only logo spots, for banks
// 399 and 356.
const Elemento kExtrasEntrega[] = {
    {Logo, {"imgNomeBancoEntrega", nullptr, nullptr}, "399", 3, 3, 133, 32},
    {Logo, {"imgNomeBancoEntregaReal", nullptr, nullptr}, "356", 3, 3, 133, 32},
};

// The receipt band grows from 367 to 388 to hold the shifted boxes. For example, lblDataDocumento
// at top 84 prints at 114 on the receipt, while lblNomeCedente at 61 stays. The compensation event
// is not bound.
Variante Diferencas() {
  Variante v;
  v.alturaRecibo = 388;
  v.omitidos = kOmitidos;
  v.mudancas = kMudancas;
  v.extras = kExtras;
  v.extrasEntrega = kExtrasEntrega;
  v.logosDosBancos = false;
  // The beneficiary's address lines push the rest of the payer's receipt down.
  v.reciboDeslocarAPartirDe = 84;
  v.reciboDeslocamento = 30;
  v.eventoCompensacao = false;
  return v;
}

} // namespace

// The variant is built before the base constructor runs Construir, and VisualizarPaginaInteira is
// cleared once the layout exists.
TBoletoSemRegistro::TBoletoSemRegistro() : TBoleto(Diferencas(), "TBoletoSemRegistro") {
  VisualizarPaginaInteira = false;
}

} // namespace boleto
