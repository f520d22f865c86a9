// The general slip layout as tables: the delivery receipt, and the payer's receipt whose boxes the
// registration and compensation copies repeat under their own names. Every box draws its top and left
// rule, so moving a box in a variant moves its rules with it.
#include "boleto/Boleto5.h"

#include "boleto/LogotiposBanco.h"
#include "platform/report/Font.h"
#include "platform/report/Units.h"

#include <algorithm>
#include <cstring>

namespace boleto {

using report::px;
using enum TipoElemento;

namespace {

// Short aliases keep the table rows on one line; Left needs none because it is the default
// alignment of Elemento.
constexpr auto C = report::TextAlign::Center;
constexpr auto R = report::TextAlign::Right;
constexpr auto J = report::TextAlign::Justify;

// Boxes of the payer's receipt, repeated by the registration (suffix 2) and compensation (suffix 3)
// copies. A Titulo row is a box: its heading sits at the box's top, left + 1.
const Elemento kCopias[] = {
    // Bank line.
    {Valor, {"txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"}, "BANCO", 2, 9, 131, 18, 10, true, C},
    {Regua, {"", "", ""}, nullptr, 135, 2, 1, 33},
    {Valor, {"txtCodigoBanco", "txtCodigoBanco2", "txtCodigoBanco3"}, "000-0", 137, 5, 82, 28, 18, true, C},
    {Regua, {"", "", ""}, nullptr, 221, 2, 1, 33},
    {Valor, {"lblReciboPagador", nullptr, nullptr}, "Recibo do Pagador", 224, 0, 481, 15, 10, false, R},
    {Valor, {"lblReciboSacado", nullptr, nullptr}, "Recibo do Pagador", 224, 12, 481, 17, 11, false, R},
    {Valor, {"txtLinhaDigitavel", nullptr, nullptr}, "00000.00000 00000.000000 00000.000000 0 00000000000000", 224, 17, 481, 17, 11, false, R},
    {Valor, {nullptr, "lblFichaCaixa", nullptr}, "Ficha de Registro", 224, 13, 481, 19, 12, false, R},
    {Valor, {nullptr, nullptr, "txtLinhaDigitavel3"}, "00000.00000 00000.000000 00000.000000 0 00000000000000", 225, 16, 481, 19, 12, false, C},
    // Payment place and due date.
    {Titulo, {"lblLocalPagamento", "lblLocalPagamento2", "lblLocalPagamento3"}, "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)", 2, 36, 510, 25},
    {Valor, {"txtLocalPagamento", "txtLocalPagamento2", "txtLocalPagamento3"}, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", 4, 46, 506, 13},
    {Titulo, {"lblDataVencimento", "lblDataVencimento2", "lblDataVencimento3"}, "Vencimento", 516, 36, 190, 25},
    {Valor, {"txtDataVencimento", "txtDataVencimento2", "txtDataVencimento3"}, "Vencimento", 518, 46, 186, 14, 9, true, R},
    // Beneficiary.
    {Titulo, {"lblNomeCedente", "lblNomeCedente2", "lblNomeCedente3"}, "Beneficiário", 2, 61, 510, 23},
    {Valor, {"txtNomeCedente", "txtNomeCedente2", "txtNomeCedente3"}, "NOME DO BENEFICIÁRIO", 48, 61, 462, 12},
    {Valor, {"txtEnderecoCedente", "txtEnderecoCedente2", "txtEnderecoCedente3"}, "Endereço do beneficiário", 8, 74, 502, 9, 5},
    {Titulo, {"lblAgenciaCodigoCedente", "lblAgenciaCodigoCedente2", "lblAgenciaCodigoCedente3"}, "Agência/Código Beneficiario", 516, 61, 190, 23},
    {Valor, {"txtAgenciaCodigoCedente", "txtAgenciaCodigoCedente2", "txtAgenciaCodigoCedente3"}, "Agência/Código", 518, 71, 186, 12, 0, false, R},
    // Document line.
    {Titulo, {"lblDataDocumento", "lblDataDocumento2", "lblDataDocumento3"}, "Data do Documento", 2, 84, 129, 25},
    {Valor, {"txtDataDocumento", "txtDataDocumento2", "txtDataDocumento3"}, "Data documento", 2, 95, 129, 12, 0, false, C},
    {Titulo, {"lblNumeroDocumento", "lblNumeroDocumento2", "lblNumeroDocumento3"}, "Número do Documento", 132, 84, 95, 25},
    {Valor, {"txtNumeroDocumento", "txtNumeroDocumento2", "txtNumeroDocumento3"}, "Nr. documento", 132, 95, 95, 12, 0, false, C},
    {Titulo, {"lblEspecieDocumento", "lblEspecieDocumento2", "lblEspecieDocumento3"}, "Espécie Doc.", 234, 84, 69, 25},
    {Valor, {"txtEspecieDocumento", "txtEspecieDocumento2", "txtEspecieDocumento3"}, "Espécie", 234, 95, 69, 12, 0, false, C},
    {Titulo, {"lblAceite", "lblAceite2", "lblAceite3"}, "Aceite", 314, 84, 61, 25},
    {Valor, {"txtAceite", "txtAceite2", "txtAceite3"}, "Aceite", 314, 95, 61, 12, 0, false, C},
    {Titulo, {"lblDataProcessamento", "lblDataProcessamento2", "lblDataProcessamento3"}, "Data do Processamento", 386, 84, 117, 25},
    {Valor, {"txtDataProcessamento", "txtDataProcessamento2", "txtDataProcessamento3"}, "Data processamento", 386, 95, 117, 12, 0, false, C},
    {Titulo, {"lblNossoNumero", "lblNossoNumero2", "lblNossoNumero3"}, "Nosso Número", 516, 84, 190, 25},
    {Valor, {"txtNossoNumero", "txtNossoNumero2", "txtNossoNumero3"}, "Nosso número", 518, 95, 186, 12, 0, false, R},
    // Currency line.
    {Titulo, {"lblUsoBanco", "lblUsoBanco2", "lblUsoBanco3"}, "Uso do Banco", 2, 109, 91, 23},
    {Valor, {"txtUsoBanco", "txtUsoBanco2", "txtUsoBanco3"}, "Uso do banco", 2, 119, 91, 12, 0, false, C},
    {Titulo, {"QRLabel1", "QRLabel2", "QRLabel3"}, "CIP", 99, 109, 22, 23},
    {Valor, {"txtCIP", "txtCip2", "txtCIP3"}, "CIP", 99, 119, 22, 12, 0, false, C},
    {Titulo, {"lblCarteira", "lblCarteira2", "lblCarteira3"}, "Carteira", 132, 109, 45, 23},
    {Valor, {"txtCarteira", "txtCarteira2", "txtCarteira3"}, "Carteira", 132, 119, 45, 12, 0, false, C},
    {Titulo, {"lblEspecieMoeda", "lblEspecieMoeda2", "lblEspecieMoeda3"}, "Espécie", 184, 109, 47, 23},
    {Valor, {"txtEspecieMoeda", "txtEspecieMoeda2", "txtEspecieMoeda3"}, "R$", 184, 119, 47, 12, 0, false, C},
    {Titulo, {"lblQuantidadeMoeda", "lblQuantidadeMoeda2", "lblQuantidadeMoeda3"}, "Quantidade", 233, 109, 54, 23},
    {Valor, {"txtQuantidadeMoeda", "txtQuantidadeMoeda2", "txtQuantidadeMoeda3"}, "Quantidade", 233, 119, 54, 12, 0, false, C},
    {Titulo, {"lblValorMoeda", "lblValorMoeda2", "lblValorMoeda3"}, "Valor", 386, 109, 117, 23},
    {Valor, {"txtValorMoeda", "txtValorMoeda2", "txtValorMoeda3"}, "Valor", 386, 119, 117, 12, 0, false, C},
    {Titulo, {"lblValorDocumento", "lblValorDocumento2", "lblValorDocumento3"}, "(=) Valor do Documento", 516, 109, 190, 23},
    {Valor, {"txtValorDocumento", "txtValorDocumento2", "txtValorDocumento3"}, "Valor documento", 518, 119, 186, 13, 9, true, R},
    // Instructions and the amounts beside them.
    {Titulo, {"lblInstrucoes", "lblInstrucoes2", "lblInstrucoes3"}, "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)", 2, 132, 510, 121},
    {TipoElemento::Memo, {"txtInstrucoes", "txtInstrucoes2", "txtInstrucoes3"}, "Instruções", 7, 144, 502, 105, 7, false, J},
    {Titulo, {"lblValorDescontoAbatimento", "lblValorDescontoAbatimento2", "lblValorDescontoAbatimento3"}, "(-) Desconto/Abatimento", 516, 133, 190, 24},
    {Valor, {"txtValorDescontoAbatimento", "txtValorDescontoAbatimento2", "txtValorDescontoAbatimento3"}, "Desconto", 518, 143, 186, 12, 0, false, R},
    {Titulo, {"lblOutrasDeducoes", "lblOutrasDeducoes2", "lblOutrasDeducoes3"}, "(-) Outras Deduções", 516, 157, 190, 24},
    {Valor, {"txtValorDescontoAbatimentoB", "txtValorDescontoAbatimentoB2", "txtValorDescontoAbatimentoB3"}, "Deduções", 518, 167, 186, 12, 0, false, R},
    {Titulo, {"lblValorMoraMulta", "lblMoraMulta2", "lblMoraMulta3"}, "(+) Mora/Multa", 516, 181, 190, 25},
    {Valor, {"txtValorMoraMulta", "txtValorMoraMulta2", "txtValorMoraMulta3"}, "Mora", 518, 191, 186, 12, 0, false, R},
    {Titulo, {"lblOutrosAcrescimos", "lblOutrosAcrescimos2", "lblOutrosAcrescimos3"}, "(+) Outros Acréscimos", 516, 206, 190, 23},
    {Valor, {"txtValorMoraMultaB", "txtValorMoraMultaB2", "txtValorMoraMultaB3"}, "Acréscimos", 518, 216, 186, 12, 0, false, R},
    {Titulo, {"lblValorCobrado", "lblValorCobrado2", "lblValorCobrado3"}, "(=) Valor Cobrado", 516, 229, 190, 24},
    {Valor, {"txtValorCobrado", "txtValorCobrado2", "txtValorCobrado3"}, "Valor cobrado", 518, 239, 186, 12, 0, false, R},
    // Payer.
    {Titulo, {"lblSacado", "lblSacado2", "lblSacado3"}, "Pagador", 1, 253, 511, 45},
    {Valor, {"txtSacadoNome", "txtSacadoNome2", "txtSacadoNome3"}, "NOME DO PAGADOR", 32, 256, 478, 12},
    {Valor, {"txtSacadoRuaNumeroComplemento", "txtSacadoRuaNumeroComplemento2", "txtSacadoRuaNumeroComplemento3"}, "ENDEREÇO DO PAGADOR", 32, 270, 478, 12},
    {Valor, {"txtSacadoCEPBairroCidadeEstado", "txtSacadoCEPBairroCidadeEstado2", "txtSacadoCEPBairroCidadeEstado3"}, "CEP BAIRRO CIDADE ESTADO", 32, 284, 478, 12},
    {Titulo, {"lblSacadoCPFCGC", "lblSacadoCPFCGC2", "lblSacadoCPFCGC3"}, "CPF/CNPJ do Pagador", 516, 253, 190, 30},
    {Valor, {"txtSacadoCPFCGC", "txtSacadoCPFCGC2", "txtSacadoCPFCGC3"}, "CPF/CNPJ", 528, 264, 178, 12},
    {Titulo, {"lblCodigoBaixa", "lblCodigoBaixa2", "lblCodigoBaixa3"}, "Código de Baixa", 516, 283, 190, 28},
    {Valor, {"txtCodigoBaixa", "txtCodigoBaixa2", "txtCodigoBaixa3"}, "Código de baixa", 528, 293, 178, 12},
    // Guarantor, on the heading's line.
    {Titulo, {"lblSacadoAvalista", nullptr, "lblSacadoAvalista3"}, "Sacador / Avalista ", 1, 298, 511, 12},
    {Valor, {"txtSacadoAvalistaNome", nullptr, "txtSacadoAvalistaNome3"}, "SACADOR/AVALISTA", 70, 298, 309, 9, 6, true},
    {Valor, {"txtSacadoAvalistaCPFCGC", nullptr, "txtSacadoAvalistaCPFCGC3"}, "CPF/CNPJ", 381, 298, 129, 9, 6, true},
    // Cheque lines and mechanical authentication.
    {Valor, {"lblRecebidoComCheque", nullptr, nullptr}, "Recebimento através do cheque núm.                             do banco", 8, 312, 233, 8, 6},
    {Valor, {"lblRecebidoComChequeB", nullptr, nullptr}, "Esta quitação só terá validade após o pagamento do cheque pelo", 8, 320, 233, 8, 6},
    {Valor, {"lblRecebidoComChequeC", nullptr, nullptr}, "banco pagador.", 8, 328, 233, 8, 6},
    {Titulo, {"lblAutenticacaoMecanica", "lblAutenticacaoMecanica2", nullptr}, "Autenticação mecânica", 516, 311, 190, 0},
    {Titulo, {nullptr, nullptr, "lblAutenticacaoMecanica3"}, "Autenticação mecânica - Ficha de Compensação", 516, 311, 190, 0},
    {Barras, {nullptr, nullptr, "imgCodigoBarras3"}, nullptr, 0, 316, 415, 49},
    // Cutting lines (placed as given, whatever the copy's offset).
    {Corte, {"QRShape1", nullptr, nullptr}, nullptr, 0, 343, 721, 2},
    {Corte, {nullptr, "QRShape2", nullptr}, nullptr, 0, 333, 721, 2},
};

// The delivery receipt's components use only the first name slot, so Construir creates them
// through copy index 0 in the delivery band. Their positions are relative to that band, which is
// 187 pixels high.
const Elemento kEntrega[] = {
    {Valor, {"txtNomeBancoEntrega", nullptr, nullptr}, "BANCO", 3, 15, 133, 14, 9, true, C},
    {Regua, {"", nullptr, nullptr}, nullptr, 138, 3, 1, 34},
    {Valor, {"txtCodigoBancoEntrega", nullptr, nullptr}, "000-0", 141, 8, 80, 26, 16, true, C},
    {Regua, {"", nullptr, nullptr}, nullptr, 223, 3, 1, 34},
    {Valor, {"QRLabel7", nullptr, nullptr}, "Comprovante de Entrega", 226, 14, 480, 18, 11, false, R},
    {Titulo, {"QRLabel8", nullptr, nullptr}, "Beneficiário", 3, 39, 298, 24},
    {Valor, {"txtNomeCedenteEntrega", nullptr, nullptr}, "NOME DO BENEFICIÁRIO", 3, 49, 294, 12, 7},
    {Titulo, {"QRLabel9", nullptr, nullptr}, "Agência/Código Beneficiário", 304, 39, 135, 24},
    {Valor, {"txtAgenciaCodigoCedenteEntrega", nullptr, nullptr}, "Agência/Código", 304, 49, 135, 12, 7},
    {Titulo, {"QRLabel30", nullptr, nullptr}, "Motivos de não entrega(para uso da empresa entregadora)", 443, 39, 263, 24},
    {Titulo, {"QRLabel10", nullptr, nullptr}, "Pagador", 3, 63, 298, 24},
    {Valor, {"txtSacadoNomeEntrega", nullptr, nullptr}, "NOME DO PAGADOR", 3, 73, 294, 12, 7},
    {Titulo, {"QRLabel12", nullptr, nullptr}, "Nosso Número", 304, 63, 135, 24},
    {Valor, {"txtNossoNumeroEntrega", nullptr, nullptr}, "Nosso número", 304, 73, 135, 12, 7},
    {Valor, {"QRLabel31", nullptr, nullptr}, "(  ) Mudou-se", 445, 65, 75, 9, 5},
    {Valor, {"QRLabel32", nullptr, nullptr}, "(  ) Recusado", 445, 79, 75, 9, 5},
    {Valor, {"QRLabel33", nullptr, nullptr}, "(  ) Desconhecido", 445, 93, 75, 9, 5},
    {Valor, {"QRLabel34", nullptr, nullptr}, "(  ) Ausente", 521, 65, 94, 9, 5},
    {Valor, {"QRLabel35", nullptr, nullptr}, "(  ) Não Procurado", 521, 79, 94, 9, 5},
    {Valor, {"QRLabel36", nullptr, nullptr}, "(  ) Endereço insuficiente", 521, 93, 94, 9, 5},
    {Valor, {"QRLabel37", nullptr, nullptr}, "(  ) Não existe n. indicado", 616, 65, 90, 9, 5},
    {Valor, {"QRLabel38", nullptr, nullptr}, "(  ) Falecido", 616, 79, 90, 9, 5},
    {Valor, {"QRLabel39", nullptr, nullptr}, "(  ) Outros(anotar no verso)", 616, 93, 90, 9, 5},
    {Titulo, {"QRLabel14", nullptr, nullptr}, "Vencimento", 3, 87, 82, 25},
    {Valor, {"txtDataVencimentoEntrega", nullptr, nullptr}, "Vencimento", 3, 97, 80, 12, 7},
    {Titulo, {"QRLabel16", nullptr, nullptr}, "N. do Documento", 87, 87, 117, 25},
    {Valor, {"txtNumeroDocumentoEntrega", nullptr, nullptr}, "Nr. documento", 87, 97, 115, 12, 7},
    {Titulo, {"QRLabel18", nullptr, nullptr}, "Espécie Moeda", 206, 87, 96, 25},
    {Valor, {"txtEspecieMoedaEntrega", nullptr, nullptr}, "R$", 206, 97, 94, 12, 7, false, C},
    {Titulo, {"QRLabel19", nullptr, nullptr}, "Valor do Documento", 304, 87, 137, 25},
    {Valor, {"txtValorDocumentoEntrega", nullptr, nullptr}, "Valor documento", 304, 97, 135, 12, 7},
    {Titulo, {"QRLabel22", nullptr, nullptr}, "Recebi(emos) o bloqueto", 3, 112, 140, 24},
    {Titulo, {"QRLabel23", nullptr, nullptr}, "Data", 145, 112, 87, 24},
    {Titulo, {"QRLabel24", nullptr, nullptr}, "Assinatura", 234, 112, 206, 24},
    {Titulo, {"QRLabel25", nullptr, nullptr}, "Data", 442, 112, 88, 24},
    {Titulo, {"QRLabel26", nullptr, nullptr}, "Entregador", 532, 112, 174, 24},
    {Titulo, {"lblLocalPagamentoEntrega", nullptr, nullptr}, "Local de Pagamento", 3, 136, 613, 26},
    {Valor, {"txtLocalPagamentoEntrega", nullptr, nullptr}, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", 3, 146, 613, 12, 7},
    {Titulo, {"QRLabel28", nullptr, nullptr}, "Data Processamento", 619, 136, 87, 26},
    {Valor, {"txtDataProcessamentoEntrega", nullptr, nullptr}, "Data processamento", 619, 146, 87, 12, 7},
    {Corte, {"QRShape3", nullptr, nullptr}, nullptr, 0, 173, 721, 2},
};

// Where the logo spots of a copy lie.
constexpr int16_t kLogo[4][4] = {{3, 3, 133, 32}, {2, 1, 132, 32}, {2, 1, 132, 32}, {2, 1, 132, 32}};

// Holds the variant being applied and the element factory for one build. It lives only inside
// Construir, and every lookup it does runs against that variant's spans.
struct Construcao {
  TBoleto &layout;
  const Variante &v;

  // Exact, case-sensitive name match over the whole list. Each copy's name must therefore be
  // listed on its own, with its exact spelling (for example both "txtCIP" and "txtCip2").
  bool Omitido(const char *nome) const {
    return std::any_of(v.omitidos.begin(), v.omitidos.end(), [&](const char *o) { return std::strcmp(o, nome) == 0; });
  }
  // Linear scan that returns the first change with this name, so a later duplicate entry for the
  // same name is never applied.
  const Mudanca *MudancaDe(const char *nome) const {
    for (const Mudanca &m : v.mudancas)
      if (std::strcmp(m.nome, nome) == 0)
        return &m;
    return nullptr;
  }

  // Rules are drawn as report lines at 0.75 weight. The orientation comes from the shape of the
  // box: a 193×1 box is horizontal and a 1×25 box is vertical. A 1×1 box counts as horizontal.
  static void Regua(report::Band &banda, double l, double t, double w, double h) {
    auto &linha = banda.add<report::Line>();
    linha.setBounds(px(l), px(t), px(w), px(h));
    linha.orientation = w >= h ? report::Line::Orientation::Horizontal : report::Line::Orientation::Vertical;
    linha.weight = 0.75;
  }

  // Builds one component under the given name. A variant can address a single copy of a box
  // because omission and changes are looked up by that copy's name, not by the table row.
  void Criar(report::Band &banda, const Elemento &e, const char *nome, int dy) {
    // Omission is checked before changes, so a Mudanca for an omitted name never takes effect.
    if (Omitido(nome))
      return;
    Elemento x = e;
    const Mudanca *m = MudancaDe(nome);
    // Cutting lines keep the table's top in every copy. Other kinds are shifted by the copy's
    // offset first, so a Mudanca top set below replaces the shifted value instead of adding to it:
    // it is the final position.
    if (x.tipo != Corte)
      x.top = static_cast<int16_t>(x.top + dy);
    // Every field of a Mudanca is optional. A null caption, a negative size or alignment, or a
    // zero font leaves the table's value, so a change can never set a size to -1 or a font to 0.
    if (m) {
      if (m->legenda)
        x.legenda = m->legenda;
      if (m->left >= 0)
        x.left = m->left;
      if (m->top >= 0)
        x.top = m->top;
      if (m->width >= 0)
        x.width = m->width;
      if (m->height >= 0)
        x.height = m->height;
      if (m->fonte > 0)
        x.fonte = m->fonte;
      if (m->alinhamento >= 0)
        x.alinhamento = static_cast<report::TextAlign>(m->alinhamento);
    }
    switch (x.tipo) {
    case Titulo: {
      auto &l = banda.add<report::Label>(nome, x.legenda);
      // A heading is a fixed 8-pixel strip inset one pixel inside the box. The box height does not
      // size the label; it only sets how long the left rule is.
      l.setBounds(px(x.left + 1), px(x.top + 1), px(x.width - 2), px(8));
      l.font.size = x.fonte > 0 ? x.fonte : 6;
      l.wordWrap = true;
      l.transparent = false;
      // For lblDataVencimento (516, 36, 190×25) this draws a 193-wide top rule at (514, 35) and a
      // 25-high left rule from the same corner. A zero-height heading, such as the
      // mechanical-authentication line, draws no rules. A box starting at left 1 to 3 gets only
      // its top rule.
      if (x.height > 0) { // the box's rules: its top edge and, away from the page edge, its left edge
        Regua(banda, x.left - 2, x.top - 1, x.width + 3, 1);
        if (x.left > 3)
          Regua(banda, x.left - 2, x.top - 1, 1, x.height);
      }
      break;
    }
    case Valor: {
      auto &l = banda.add<report::Label>(nome, x.legenda);
      l.setBounds(px(x.left), px(x.top), px(x.width), px(x.height));
      // Default font sizes differ by kind: 6 for headings, 8 for values and 7 for the memo. Table
      // and change fonts override them only when positive.
      l.font.size = x.fonte > 0 ? x.fonte : 8;
      l.font.bold = x.negrito;
      l.alignment = x.alinhamento;
      l.wordWrap = true;
      l.transparent = false;
      break;
    }
    case TipoElemento::Memo: {
      auto &memo = banda.add<report::Memo>(nome);
      memo.setBounds(px(x.left), px(x.top), px(x.width), px(x.height));
      memo.font.size = x.fonte > 0 ? x.fonte : 7;
      memo.alignment = x.alinhamento;
      memo.transparent = false;
      // The memo's text is the caption, set after its bounds and font.
      memo.setText(x.legenda);
      break;
    }
    case TipoElemento::Regua:
      Regua(banda, x.left, x.top, x.width, x.height);
      break;
    case Corte: {
      auto &s = banda.add<report::Shape>(nome);
      s.setBounds(px(x.left), px(x.top), px(x.width), px(x.height));
      s.kind = report::Shape::Kind::HorizontalLine;
      s.penWeight = 1;
      break;
    }
    case Logo: {
      auto &img = banda.add<TLogoBanco>(nome);
      img.setBounds(px(x.left), px(x.top), px(x.width), px(x.height));
      img.stretch = true;
      // The logo spot's caption carries the bank code, not text; a null caption leaves Banco
      // empty.
      img.Banco = x.legenda ? x.legenda : "";
      img.visible = false; // the filler shows the bank's own
      break;
    }
    case Barras: {
      auto &b = banda.add<TBarrasCodigo>(nome);
      b.setBounds(px(x.left), px(x.top), px(x.width), px(x.height));
      break;
    }
    }
  }

  // The registration copy lies 3 to 4 pixels higher than the payer's receipt.
  static int Deslocamento(int copia, int top) {
    // Only the registration copy (index 1) moves, and only from the payment-place line down. For
    // example, a box at top 9 stays at 9, one at 84 moves to 81 and one at 298 moves to 294.
    if (copia != 1 || top < 36)
      return 0;
    return top >= 253 ? -4 : -3;
  }

  // A variant's own elements lie where it says; the shared ones follow the copy's offsets.
  void Copia(report::Band &banda, int copia, std::span<const Elemento> elementos, bool proprios) {
    for (const Elemento &e : elementos) {
      // The copy index selects the name slot: 0 for the payer's receipt or the delivery table, 1
      // for registration and 2 for compensation. A null slot leaves the row out of that copy.
      const char *nome = e.nomes[static_cast<size_t>(copia)];
      if (!nome)
        continue;
      int dy = Deslocamento(copia, e.top);
      // Only index-0 names of a shared table take the variant's extra shift, and only from the
      // threshold top on. With a threshold of 84 and a shift of 30, a box at top 95 lands at 125
      // and one at 61 stays at 61.
      if (!proprios && copia == 0 && v.reciboDeslocarAPartirDe > 0 && e.top >= v.reciboDeslocarAPartirDe)
        dy += v.reciboDeslocamento;
      Criar(banda, e, nome, proprios ? 0 : dy);
    }
  }

  // Creates one spot per bank in the logo list, placed with the copy's kLogo row and named by that
  // bank's entry for the copy. Nothing is created when the variant turns the per-bank spots off.
  void Logos(report::Band &banda, CopiaBoleto copia, bool abaixoDoNome) {
    if (!v.logosDosBancos)
      return;
    for (const LogoBanco &l : LogosBancos()) {
      // The plain logo of the delivery copy prints under the bank's name, every other over it.
      const bool abaixo = copia == cbEntrega && std::strcmp(l.codigo, "399") == 0;
      // The delivery band calls this twice: with true before its table, so the 399 spot is added
      // ahead of the bank-name label, and with false afterwards. The main copies call it once,
      // after their tables.
      if (abaixo != abaixoDoNome)
        continue;
      // kLogo is indexed by CopiaBoleto: row 0 is the delivery copy and rows 1 to 3 are the three
      // main copies.
      const int16_t *p = kLogo[copia];
      const Elemento e{Logo, {l.nomes[copia], nullptr, nullptr}, l.codigo, p[0], p[1], p[2], p[3]};
      Criar(banda, e, l.nomes[copia], 0);
    }
  }
};

} // namespace

// A loaded picture wins. Otherwise the fallback text, if any, is drawn through a temporary bold
// 10-point label. The label takes the spot's bounds as they are, without px conversion, since
// left/top/width/height are already in report units.
void TLogoBanco::render(report::RenderContext &ctx) {
  if (picture()) {
    report::Image::render(ctx);
    return;
  }
  if (TextoSemLogo.empty())
    return;
  report::Label nome("", TextoSemLogo);
  nome.setBounds(left, top, width, height);
  nome.font.size = 10;
  nome.font.bold = true;
  nome.alignment = report::TextAlign::Center;
  NomeBancoNumaLinha(nome);
  // Vertically centred, the line cut at the box's bottom.
  const double linha = report::FontFace::get(nome.font).height();
  // Example: a 32-high box and a 12-high line give an offset of 10 and a label height of 22. When
  // the line is taller than the box the offset is 0 and the label keeps the full box height.
  nome.top = top + std::max(0.0, (height - linha) / 2);
  nome.height = height - (nome.top - top);
  nome.render(ctx);
}

void NomeBancoNumaLinha(report::Label &rotulo) {
  rotulo.wordWrap = false;
  rotulo.autoSize = false;
  // The caption is measured in the label's own font against the label width. Only a caption wider
  // than the box switches to left alignment; otherwise the caller's alignment stays.
  if (report::FontFace::get(rotulo.font).width(QString::fromStdString(rotulo.caption)) > rotulo.width)
    rotulo.alignment = report::TextAlign::Left;
}

// Draws nothing for an empty pattern, and the word Erro in the box for the pattern "Erro".
void TBarrasCodigo::render(report::RenderContext &ctx) {
  if (Padrao.empty())
    return;
  if (Padrao == "Erro") {
    report::Label erro("", "Erro");
    erro.setBounds(left, top, width, height);
    erro.render(ctx);
    return;
  }
  double unidades = 0;
  // Each '1' counts 3 units and any other character counts 1. For example, "0110" totals 8 units,
  // so one unit is width/8.
  for (char c : Padrao)
    unidades += c == '1' ? 3 : 1;
  const double passo = width / unidades;
  double x = ctx.origin.x() + left;
  const double y = ctx.origin.y() + top;
  // Elements alternate bar and gap starting with a bar: even indices become filled black
  // rectangles and odd ones only advance x. For "0110" the bars are element 0 (1 unit) and element
  // 2 (3 units). Positions are offset by the render context's origin.
  for (size_t i = 0; i < Padrao.size(); ++i) {
    const double w = (Padrao[i] == '1' ? 3 : 1) * passo;
    if (i % 2 == 0)
      ctx.page->items.push_back(report::RectItem{QRectF(x, y, w, height), Qt::black, QColor(), 0, false});
    x += w;
  }
}

// The general layout is the variant with every default: band heights 367 and 378, per-bank logos
// and the compensation event.
TBoleto::TBoleto() : TBoleto(Variante{}, "TBoleto") {}
TBoleto::~TBoleto() = default;

// Page settings for portrait A4 (210×297) are set before Construir, so the bands are built on the
// final page.
TBoleto::TBoleto(const Variante &variante, std::string nomeClasse) : report::Report(std::move(nomeClasse)) {
  page.paperWidth = 210;
  page.paperHeight = 297;
  page.landscape = false;
  page.marginTop = 5;
  page.marginLeft = 10;
  page.marginRight = 10;
  page.marginBottom = 0;
  copies = 1;
  showPrintDialog = false;
  Construir(variante);
}

void TBoleto::Construir(const Variante &v) {
  // Band roles: the title band holds the delivery receipt, the detail band the payer's receipt, an
  // added detail band the registration copy, and the summary band the compensation copy.
  QRBandComprovanteEntrega = &titleBand();
  QRSubDetail1 = &detailBand();
  QRFichaRegistro = &addDetailBand();
  bandDetalhe = &summaryBand();
  QRBandComprovanteEntrega->height = px(187);
  QRSubDetail1->height = px(v.alturaRecibo);
  QRFichaRegistro->height = px(339);
  bandDetalhe->height = px(v.alturaCompensacao);

  Construcao c{*this, v};
  c.Logos(*QRBandComprovanteEntrega, cbEntrega, true);
  c.Copia(*QRBandComprovanteEntrega, 0, kEntrega, false);
  // Variant-specific elements are added after the shared table with proprios set, so they keep
  // their own tops and skip the receipt shift.
  c.Copia(*QRBandComprovanteEntrega, 0, v.extrasEntrega, true);
  c.Logos(*QRBandComprovanteEntrega, cbEntrega, false);
  // The array order matches the name slots 0 to 2 of the tables, and i + 1 gives the matching
  // CopiaBoleto for the logo rows.
  report::Band *copias[3] = {QRSubDetail1, QRFichaRegistro, bandDetalhe};
  for (int i = 0; i < 3; ++i) {
    c.Copia(*copias[i], i, kCopias, false);
    c.Copia(*copias[i], i, v.extras, true);
    c.Logos(*copias[i], static_cast<CopiaBoleto>(i + 1), false);
  }
  // Without the event, bandDetalheBeforePrint never runs, and the bar box stays visible whatever
  // its pattern.
  if (v.eventoCompensacao)
    bandDetalhe->onBeforePrint = [this](report::Band &b) { bandDetalheBeforePrint(b); };
}

// Hides the compensation copy's bar box when the filler left no pattern. Tem guards the lookup, so
// a layout that drops this name passes through untouched.
void TBoleto::bandDetalheBeforePrint(report::Band &) {
  // The bars are drawn from the pattern the filler set; a pattern-less code leaves the box empty.
  if (Tem("imgCodigoBarras3")) {
    TBarrasCodigo &b = Barras("imgCodigoBarras3");
    b.visible = !b.Padrao.empty();
  }
}

} // namespace boleto
