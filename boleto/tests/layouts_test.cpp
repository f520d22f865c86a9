// The four slip layouts: page set-up, bands, which components each variant has and where, and which
// combinations of copies fit one A4 page.
#include "boleto/Boleto021.h"
#include "boleto/Boleto104.h"
#include "boleto/Boleto5SemRegistro.h"
#include "boleto/ImpressaoBoleto.h"
#include "boleto/tests/Apoio.h"
#include "boleto/tests/TitulosBoleto.h"
#include "platform/report/Units.h"
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace boleto {
namespace {

using report::px;

// Maps an index to a layout: 1 gives TBoleto021, 2 gives TBoleto104, 3 gives TBoletoSemRegistro,
// and 0 or any other value gives the base TBoleto. The tests below loop i from 0 to 3 through this
// order, so the rows of their casos tables and the columns of each tem array must follow the same
// sequence.
std::unique_ptr<TBoleto> Criar(int i) {
  switch (i) {
  case 1:
    return std::make_unique<TBoleto021>();
  case 2:
    return std::make_unique<TBoleto104>();
  case 3:
    return std::make_unique<TBoletoSemRegistro>();
  default:
    return std::make_unique<TBoleto>();
  }
}

// SetUp calls vcltest::app() before every test in this fixture, ahead of any layout being
// constructed.
class Layouts : public ::testing::Test {
protected:
  void SetUp() override { vcltest::app(); }
};

// Every layout shares its margins (5 mm top, 10 mm left and right, none at the bottom), the 210 by
// 297 mm page and the same four bands. They differ only in the height of the receipt band
// (QRSubDetail1), the height of the compensation band (bandDetalhe) and the bar code's geometry.
TEST_F(Layouts, PageSetupAndBandsOfEachLayout) {
  struct Caso {
    const char *nome;
    int recibo, compensacao;
    double barrasLeft, barrasWidth, barrasHeight;
  };
  // The rows follow Criar's order. For example, TBoleto104 has a 390-pixel receipt and a 380-pixel
  // compensation band, and its bars start 21 pixels in and are 413 by 50. TBoletoSemRegistro keeps
  // the base heights except for a 388-pixel receipt and narrower 389-pixel bars.
  const Caso casos[] = {{"TBoleto", 367, 378, 0, 415, 49},
                        {"TBoleto021", 367, 378, 0, 415, 49},
                        {"TBoleto104", 390, 380, 21, 413, 50},
                        {"TBoletoSemRegistro", 388, 378, 0, 389, 49}};
  for (int i = 0; i < 4; ++i) {
    const Caso &c = casos[i];
    auto b = Criar(i);
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(b->name(), c.nome);
    EXPECT_DOUBLE_EQ(b->page.marginTop, 5);
    EXPECT_DOUBLE_EQ(b->page.marginLeft, 10);
    EXPECT_DOUBLE_EQ(b->page.marginRight, 10);
    EXPECT_DOUBLE_EQ(b->page.marginBottom, 0);
    EXPECT_DOUBLE_EQ(b->page.pageWidth(), 210);
    EXPECT_DOUBLE_EQ(b->page.pageHeight(), 297);
    // The bands are compared in print order: delivery receipt, receipt, registration slip, then
    // the compensation copy. The page-fit test below adds their heights in this same order.
    EXPECT_EQ(b->bands(), (std::vector<report::Band *>{b->QRBandComprovanteEntrega, b->QRSubDetail1,
                                                        b->QRFichaRegistro, b->bandDetalhe}));
    EXPECT_DOUBLE_EQ(b->QRBandComprovanteEntrega->height, px(187));
    EXPECT_DOUBLE_EQ(b->QRSubDetail1->height, px(c.recibo));
    EXPECT_DOUBLE_EQ(b->QRFichaRegistro->height, px(339));
    EXPECT_DOUBLE_EQ(b->bandDetalhe->height, px(c.compensacao));
    // The bar code is always 316 pixels down inside bandDetalhe. WhichCopyCombinationsFitOneA4Page
    // depends on this offset when it finds the bars on the generated page.
    const TBarrasCodigo &barras = b->Barras("imgCodigoBarras3");
    EXPECT_DOUBLE_EQ(barras.left, px(c.barrasLeft));
    EXPECT_DOUBLE_EQ(barras.top, px(316));
    EXPECT_DOUBLE_EQ(barras.width, px(c.barrasWidth));
    EXPECT_DOUBLE_EQ(barras.height, px(c.barrasHeight));
    EXPECT_EQ(barras.band(), b->bandDetalhe);
  }
}

// Which layout holds which component: 1 present, 0 absent (TBoleto, 021, 104, SemRegistro).
TEST_F(Layouts, EachVariantHasItsOwnComponents) {
  // The tem array is indexed by Criar's i. A row of all zeros, such as lblRecebidoComChequeC2,
  // checks that a similar name exists in no layout, so Tem must return false for it rather than
  // match loosely.
  struct Caso {
    const char *nome;
    std::array<bool, 4> tem;
  };
  const Caso casos[] = {
      {"txtNomeBanco", {1, 0, 1, 1}},
      {"txtNomeBancoEntrega", {1, 0, 1, 1}},
      {"imgNomeBancoSantander3", {1, 0, 0, 0}},
      {"imgNomeBancoEntregaSantander", {1, 0, 0, 0}},
      {"imgNomeBancoDaycoval1", {1, 0, 0, 0}},
      {"imgNomebancoFibra2", {1, 0, 0, 0}},
      {"imgNomeBanco03", {1, 0, 0, 1}},
      {"imgNomeBanco3", {0, 0, 1, 0}},
      {"imgNomeBancoReal3", {1, 0, 0, 1}},
      {"imgNomeBancoBanestes2", {0, 1, 0, 0}},
      {"imgNomeBancoEntregaBanestes", {0, 1, 0, 0}},
      {"txtChaveASBACE2", {0, 1, 0, 0}},
      {"txtCIP", {1, 1, 0, 0}},
      {"txtCip2", {1, 1, 0, 0}},
      {"QRLabel3", {1, 1, 0, 0}},
      {"txtLinhaDigitavel", {1, 1, 0, 0}},
      {"lblReciboPagador", {1, 1, 0, 0}},
      {"txtLinhaDigitavel4", {0, 0, 1, 0}},
      {"QRMemo1", {0, 0, 1, 0}},
      {"txtEnderecoCedente3", {1, 1, 1, 0}},
      {"txtParcela2", {0, 0, 0, 1}},
      {"QRLabel5", {0, 0, 0, 1}},
      {"lbUsoBanco", {0, 0, 0, 1}},
      {"txtCedenteCEPEstado", {0, 0, 0, 1}},
      {"lblFichaCaixa", {1, 1, 1, 1}},
      {"lblRecebidoComChequeC", {1, 1, 1, 1}},
      {"lblRecebidoComChequeC2", {0, 0, 0, 0}},
      {"txtSacadoAvalistaNome3", {1, 1, 1, 1}},
      {"txtSacadoAvalistaNome2", {0, 0, 0, 0}},
      {"QRShape3", {1, 1, 1, 1}},
  };
  // Each layout is built once and then asked about every name, so a failure message shows the
  // layout and the component together.
  for (int i = 0; i < 4; ++i) {
    auto b = Criar(i);
    for (const Caso &c : casos)
      EXPECT_EQ(b->Tem(c.nome), c.tem[static_cast<size_t>(i)]) << b->name() << " " << c.nome;
  }
}

// Checks stored values that differ between variants: base captions and fonts, TBoleto104's own
// captions and shifted positions, TBoleto021's shorter instructions memo, and TBoletoSemRegistro's
// older wording.
TEST_F(Layouts, StoredCaptionsPositionsAndFonts) {
  TBoleto b;
  const report::Memo &memo = b.Memo("txtInstrucoes");
  EXPECT_DOUBLE_EQ(memo.left, px(7));
  EXPECT_DOUBLE_EQ(memo.top, px(144));
  EXPECT_DOUBLE_EQ(memo.width, px(502));
  EXPECT_DOUBLE_EQ(memo.height, px(105));
  EXPECT_EQ(memo.font.size, 7);
  EXPECT_EQ(memo.alignment, report::TextAlign::Justify);
  EXPECT_EQ(b.Rotulo("txtCodigoBanco").font.size, 18);
  EXPECT_TRUE(b.Rotulo("txtCodigoBanco").font.bold);
  EXPECT_EQ(b.Rotulo("lblLocalPagamento").font.size, 6);
  EXPECT_EQ(b.Rotulo("txtNumeroDocumento").font.size, 8);
  EXPECT_EQ(b.Rotulo("txtLocalPagamentoEntrega").font.size, 7);
  EXPECT_EQ(b.Rotulo("lblAutenticacaoMecanica3").caption, "Autenticação mecânica - Ficha de Compensação");
  EXPECT_DOUBLE_EQ(b.Rotulo("lblAutenticacaoMecanica2").top, px(307 + 1));
  EXPECT_EQ(b.Rotulo("txtSacadoNome").caption, "NOME DO PAGADOR");
  EXPECT_DOUBLE_EQ(b.find<report::Shape>("QRShape1").top, px(343));
  EXPECT_DOUBLE_EQ(b.find<report::Shape>("QRShape2").top, px(333));
  EXPECT_DOUBLE_EQ(b.find<report::Shape>("QRShape3").top, px(173));
  EXPECT_FALSE(b.Rotulo("txtAceite").transparent);
  EXPECT_TRUE(b.Rotulo("txtAceite").wordWrap);

  TBoleto104 c;
  EXPECT_EQ(c.Rotulo("lblLocalPagamento2").caption, "Local de Pagamento");
  EXPECT_EQ(c.Rotulo("lblValorMoeda3").caption, "xValor");
  EXPECT_DOUBLE_EQ(c.Rotulo("txtNumeroDocumento").left, px(113));
  EXPECT_DOUBLE_EQ(c.Rotulo("txtEspecieMoeda3").left, px(172));
  EXPECT_EQ(c.Memo("txtInstrucoes2").font.size, 6);
  EXPECT_EQ(c.Memo("QRMemo1").lines.size(), 3u);
  EXPECT_DOUBLE_EQ(c.find<report::Shape>("QRShape1").top, px(380));

  TBoleto021 d;
  EXPECT_DOUBLE_EQ(d.Memo("txtInstrucoes").height, px(95));
  EXPECT_DOUBLE_EQ(d.Rotulo("txtChaveASBACE2").top, px(236));

  TBoletoSemRegistro e;
  EXPECT_EQ(e.Rotulo("lblNomeCedente").caption, "Cedente");
  EXPECT_EQ(e.Rotulo("lblSacado3").caption, "Sacado");
  EXPECT_EQ(e.Rotulo("lblRecebidoComChequeC").caption, "banco sacado.");
  // Only the first copy's txtNossoNumero moves 30 pixels lower in TBoletoSemRegistro. The second
  // copy keeps the base position.
  EXPECT_DOUBLE_EQ(e.Rotulo("txtNossoNumero").top, b.Rotulo("txtNossoNumero").top + px(30));
  EXPECT_DOUBLE_EQ(e.Rotulo("txtNossoNumero2").top, b.Rotulo("txtNossoNumero2").top);
  EXPECT_DOUBLE_EQ(e.find<report::Shape>("QRShape1").top, px(383));
  // TBoletoSemRegistro has no before-print handler on its compensation band, while the base layout
  // sets one.
  EXPECT_EQ(e.bandDetalhe->onBeforePrint, nullptr);
  EXPECT_NE(b.bandDetalhe->onBeforePrint, nullptr);
}

// The pages a layout takes with the optional copies on or off, and where the compensation copy with
// its bars lands. Usable height: 297 - 5 mm = 1103.6 pixels.
TEST_F(Layouts, WhichCopyCombinationsFitOneA4Page) {
  // Each case gives the bank code, the value of the title's fourth test field, whether the
  // optional delivery receipt and registration slip are printed, and the expected page count and
  // the page and top of the compensation copy.
  struct Caso {
    const char *banco;
    int registrada;
    bool entrega, registro;
    size_t paginas;
    int paginaCompensacao;
    double topoCompensacao; // pixels from the page's top edge
  };
  // 5 mm at 96 pixels per inch is 5 × 96 / 25.4 ≈ 18.9 pixels, so every band's top is offset by
  // this margin.
  constexpr double m = 5 * 96 / 25.4; // top margin in pixels
  // Band heights add up until the compensation band no longer fits in 1103.6 pixels. For example,
  // "237" with no options gives 367 + 378 = 745, which fits on one page. With both options it
  // gives 187 + 367 + 339 + 378 = 1271, which does not fit, so the compensation copy starts page 1
  // at the margin. The "399" rows, with 0 in the fourth field, expect the 388-pixel receipt of
  // TBoletoSemRegistro.
  const Caso casos[] = {
      {"237", 1, false, false, 1, 0, m + 367},
      {"237", 1, true, false, 1, 0, m + 187 + 367},
      {"237", 1, false, true, 1, 0, m + 367 + 339},
      {"237", 1, true, true, 2, 1, m},
      {"021", 1, true, false, 1, 0, m + 187 + 367},
      {"021", 1, true, true, 2, 1, m},
      {"104", 1, false, false, 1, 0, m + 390},
      {"104", 1, true, false, 1, 0, m + 187 + 390},
      {"104", 1, false, true, 2, 1, m}, // 390 + 339 + 380 = 1109 pixels
      {"399", 0, false, false, 1, 0, m + 388},
      {"399", 0, true, false, 1, 0, m + 187 + 388},
      {"399", 0, false, true, 2, 1, m}, // 388 + 339 + 378 = 1105 pixels
  };
  // Banks are registered once, before any CriarBoletoPreenchido call in the loop.
  vcltest::app();
  RegistrarBancos();
  for (const Caso &c : casos) {
    auto t = teste::TituloTeste({c.banco, c.banco, "", c.registrada});
    // The two options use separate enumerations, aSim/aNao and tSim/tNao, so each must be set with
    // its own values.
    t->ImprimeComprovanteEntrega = c.entrega ? aSim : aNao;
    t->ImprimeFichaRegistro = c.registro ? tSim : tNao;
    std::unique_ptr<TBoleto> b = CriarBoletoPreenchido(*t);
    SCOPED_TRACE(b->name() + (c.entrega ? " entrega" : "") + (c.registro ? " registro" : ""));
    // A reference to the generated pages is kept for the bar search below. The page count is
    // asserted first because indexing by paginaCompensacao relies on it.
    const std::vector<report::Page> &paginas = b->generate();
    ASSERT_EQ(paginas.size(), c.paginas);
    // LocalizarCompensacao reports the 0-based page and the top in pixels from the page's top
    // edge, matching topoCompensacao.
    const PosicaoCompensacao pos = LocalizarCompensacao(*b);
    EXPECT_EQ(pos.pagina, c.paginaCompensacao);
    EXPECT_NEAR(pos.topo, c.topoCompensacao, 1e-6);
    // The bars lie on that page, 316 pixels into the band.
    const report::Page &p = paginas[static_cast<size_t>(c.paginaCompensacao)];
    // Black filled rectangles on that page are taken to be bars. The count and the smallest top
    // are collected so that both how many bars there are and where they start can be checked.
    int barras = 0;
    double topo = 1e9;
    for (const report::PageItem &item : p.items)
      if (auto *r = std::get_if<report::RectItem>(&item); r && r->fill == QColor(Qt::black)) {
        ++barras;
        topo = std::min(topo, r->box.top());
      }
    EXPECT_EQ(barras, 114); // 4 start elements + 44 digits * 5 + 3 stop = 227, every other one a bar
    // Page items are placed in millimetres, so the top is converted to pixels with × 96 / 25.4
    // before it is compared with the band top plus 316.
    EXPECT_NEAR(topo * 96 / 25.4, c.topoCompensacao + 316, 1e-6);
  }
}

} // namespace
} // namespace boleto
