// Band layout: groups, page breaks, sums, sub-reports, stretching and hidden bands, data texts.
#include "platform/report/Error.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/report/Units.h"
#include "platform/report/tests/PageProbe.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/TestClock.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace report;
using report::testing::findText;
using report::testing::texts;

namespace {

using rtl::Variant;

// Sales by region and salesman: three regions, each its own page.
std::unique_ptr<MemoryPipeline> salesRows() {
  // Rows come in region order Norte, Sul, Leste, and the pages come out in that same order, so the
  // group breaks on each change of REGIAO rather than sorting. The group sums are 100 + 50.5 =
  // 150.5, 1000 − 10.25 + 0 = 989.75 and 7, and the report total is 1147.25.
  auto p = std::make_unique<MemoryPipeline>("Vendas", std::vector<std::string>{"REGIAO", "VENDEDOR", "VALOR"});
  p->addRow({Variant("Norte"), Variant("Ana"), Variant(100.0)});
  p->addRow({Variant("Norte"), Variant("Bruno"), Variant(50.5)});
  p->addRow({Variant("Sul"), Variant("Carla"), Variant(1000.0)});
  p->addRow({Variant("Sul"), Variant("Davi"), Variant(-10.25)});
  p->addRow({Variant("Sul"), Variant("Elsa"), Variant(0.0)});
  p->addRow({Variant("Leste"), Variant("Fabio"), Variant(7.0)});
  return p;
}

// Zero-sized bounds plus autoSize let the label take its text's size. The reference returned
// points at the component that the band created and keeps.
Label &label(Band &b, const std::string &caption, double left, double top, double size = 8) {
  auto &l = b.add<Label>("", caption);
  l.setBounds(left, top, 0, 0);
  l.autoSize = true;
  l.font.size = size;
  return l;
}

TEST(Engine, GroupsOnNewPagesWithSumsAndASubReportPerGroup) {
  auto rows = salesRows();
  Report r("Vendas");
  // The report holds a bare pointer, so rows must stay alive through every generate() call below.
  r.pipeline = rows.get();
  r.headerBand().height = 10;
  label(r.headerBand(), "Vendas por região", 0, 0);
  Group &g = r.addGroup("REGIAO");
  // Each region starts a page of its own. The page header repeats on all three pages, as the
  // expected texts show.
  g.newPage = true;
  g.header().height = 6;
  label(g.header(), "Região:", 0, 0);
  g.header().add<DBText>("txtRegiao", "REGIAO").setBounds(20, 0, 40, 4);
  Band &detail = r.detailBand();
  detail.height = 5;
  detail.add<DBText>("txtVendedor", "VENDEDOR").setBounds(0, 0, 40, 4);
  auto &valor = detail.add<DBText>("txtValor", "VALOR");
  valor.setBounds(50, 0, 30, 4);
  // The part after ';' formats negatives. The output uses a decimal comma and a dot for thousands,
  // e.g. 1000 → "1.000,00".
  valor.displayFormat = "#,0.00;-#,0.00";
  valor.alignment = TextAlign::Right;

  // Group footer: the group's sum, its last salesman read by an event, then the sub-report of
  // targets that the group header loaded for this region.
  Band &gf = g.footer();
  gf.height = 16;
  auto &sum = gf.add<DBCalc>("calcGrupo", "VALOR");
  sum.setBounds(50, 0, 30, 4);
  sum.displayFormat = "#,0.00;-#,0.00";
  auto &last = gf.add<Label>("lblUltimo");
  last.setBounds(0, 0, 40, 4);
  // Captured by reference, so last and rows must outlive generate(). When the footer prints, the
  // pipeline still stands on the group's last row (Bruno, Elsa, Fabio), not on the next group's
  // first.
  gf.onBeforePrint = [&](Band &) { last.caption = "Último: " + rows->value("VENDEDOR").toString(); };
  auto &sub = gf.add<SubReport>("subMetas");
  sub.setBounds(5, 5, 100, 5);
  // A local pipeline that the group header's event empties and refills for each region. It must
  // outlive generate() because both the sub-report and the lambda refer to it.
  MemoryPipeline targets("Metas", {"META"});
  sub.report().pipeline = &targets;
  sub.report().titleBand().height = 4;
  label(sub.report().titleBand(), "Metas da região", 0, 0);
  sub.report().detailBand().height = 4;
  sub.report().detailBand().add<DBText>("txtMeta", "META").setBounds(0, 0, 40, 4);
  // The sub-report's box ends at 5 + 5 = 10, so "fim" sits 1 mm below it. It moves down by
  // whatever the sub-report grows beyond its 5 mm.
  label(gf, "fim", 0, 11); // below the sub-report: moves down by the sub-report's growth

  // The group header prints before its footer, so the targets are in place when the footer's
  // sub-report runs. Sul gets three rows and the other regions get one.
  g.header().onBeforePrint = [&](Band &) {
    targets.clear();
    std::string region = rows->value("REGIAO").toString();
    for (int i = 1; i <= (region == "Sul" ? 3 : 1); ++i) targets.addRow({Variant(region + " meta " + std::to_string(i))});
  };
  Band &summary = r.summaryBand();
  summary.height = 5;
  label(summary, "TOTAL", 0, 0);
  auto &total = summary.add<DBCalc>("calcTotal", "VALOR");
  total.setBounds(50, 0, 30, 4);
  total.displayFormat = "#,0.00;-#,0.00";
  auto &count = summary.add<DBCalc>("calcCount", "VALOR", DBCalc::Kind::Count);
  count.setBounds(90, 0, 10, 4);
  count.displayFormat = "0";

  // pages is a reference into the report; a later generate() of r would replace what it shows.
  const auto &pages = r.generate();
  ASSERT_EQ(pages.size(), 3u);
  // Within a band, texts come out in the order the components were added. That is why the sum
  // "150,50" precedes "Último: Bruno". The summary appears only on the last page.
  EXPECT_EQ(texts(pages[0]), (QStringList{"Vendas por região", "Região:", "Norte", "Ana", "100,00", "Bruno", "50,50",
                                          "150,50", "Último: Bruno", "Metas da região", "Norte meta 1", "fim"}));
  EXPECT_EQ(texts(pages[1]),
            (QStringList{"Vendas por região", "Região:", "Sul", "Carla", "1.000,00", "Davi", "-10,25", "Elsa", "0,00",
                         "989,75", "Último: Elsa", "Metas da região", "Sul meta 1", "Sul meta 2", "Sul meta 3", "fim"}));
  // "7,00" appears twice: first Fabio's row value, then the Leste group sum. The report summary
  // follows with the total and the count of all six rows.
  EXPECT_EQ(texts(pages[2]), (QStringList{"Vendas por região", "Região:", "Leste", "Fabio", "7,00", "7,00", "Último: Fabio",
                                          "Metas da região", "Leste meta 1", "fim", "TOTAL", "1.147,25", "6"}));

  // Positions: page header at the top margin, group header under it, rows 5 mm apart.
  const double top = r.page.marginTop, left = r.page.marginLeft;
  auto ana = findText(pages[0], "Ana");
  ASSERT_TRUE(ana);
  // The detail starts after the page header (10 mm) and the group header (6 mm).
  EXPECT_NEAR(ana->box.top(), top + 10 + 6, 1e-9);
  EXPECT_NEAR(ana->box.left(), left, 1e-9);
  EXPECT_NEAR(findText(pages[0], "Bruno")->box.top(), top + 10 + 6 + 5, 1e-9);
  // The footer starts after the two rows; "fim" lies 11 mm into it plus the sub-report's growth
  // (title and one row, 8 mm, against its 5 mm).
  const double footerTop = top + 10 + 6 + 10;
  EXPECT_NEAR(findText(pages[0], "150,50")->box.top(), footerTop, 1e-9);
  EXPECT_NEAR(findText(pages[0], "Metas da região")->box.top(), footerTop + 5, 1e-9);
  EXPECT_NEAR(findText(pages[0], "Metas da região")->box.left(), left + 5, 1e-9);
  // Traced: footerTop, plus the sub-report's top of 5, plus its printed 8 mm (title 4 + one row
  // 4), plus the 1 mm gap that "fim" kept below the sub-report's 10 mm bottom.
  EXPECT_NEAR(findText(pages[0], "fim")->box.top(), footerTop + 5 + 8 + (11 - 10), 1e-9);
  // On the third page the group's sum and the report's sum are separate figures.
  EXPECT_TRUE(findText(pages[2], "7,00", 1));
  // The total's alignment was never set; it does not take on the Right alignment given to
  // txtValor.
  EXPECT_EQ(findText(pages[2], "1.147,25")->align, TextAlign::Left);
}

TEST(Engine, RowsFlowOverPagesWithHeaderAndFooterOnEach) {
  MemoryPipeline rows("Linhas", {"N"});
  // 120 rows at 5 mm each cannot fit on one page, so they flow over several.
  for (int i = 1; i <= 120; ++i) rows.addRow({Variant(int32_t(i))});
  Report r;
  r.pipeline = &rows;
  r.page.marginTop = r.page.marginBottom = 10;
  r.headerBand().height = 20;
  label(r.headerBand(), "Cabeçalho", 0, 0);
  r.footerBand().height = 7;
  auto &pageNo = r.footerBand().add<SystemVariable>("pag", SystemVariable::Kind::PageNumber);
  pageNo.setBounds(0, 1, 20, 4);
  r.detailBand().height = 5;
  r.detailBand().add<DBText>("n", "N").setBounds(0, 0, 20, 4);

  // The detail area runs from 10 + 20 = 30 down to 297 − 10 − 7 = 280. That gives 250 / 5 = 50
  // rows a page, so the 120 rows split as 50, 50 and 20.
  const auto &pages = r.generate();
  // 297 - 20 margins - 20 header - 7 footer = 250 mm: 50 rows a page.
  ASSERT_EQ(pages.size(), 3u);
  for (size_t i = 0; i < pages.size(); ++i) {
    QStringList t = texts(pages[i]);
    EXPECT_EQ(t.first(), "Cabeçalho");
    // The footer's page number is the last text on each page and counts from 1.
    EXPECT_EQ(t.last(), QString::number(i + 1));
    // On the first page, row N = 1 also prints "1", so skip = 1 passes over it. Pages two and
    // three hold rows 51–120, which never print "2" or "3".
    auto footer = findText(pages[i], QString::number(i + 1), i == 0 ? 1 : 0);
    ASSERT_TRUE(footer) << i;
    // The footer band starts at 297 − 10 − 7 = 280, and the variable sits 1 mm into it.
    EXPECT_NEAR(footer->box.top(), 297 - 10 - 7 + 1, 1e-9);
  }
  // Index 0 is the page header, so the rows start at index 1.
  EXPECT_EQ(texts(pages[0])[1], "1");
  EXPECT_EQ(texts(pages[0])[50], "50");
  EXPECT_EQ(texts(pages[1])[1], "51");
  // The header, the footer and the remaining 20 rows.
  EXPECT_EQ(texts(pages[2]).size(), 2 + 20);
  // No row runs into the footer.
  for (const Page &p : pages) {
    for (const PageItem &item : p.items) {
      // The window top > 30 and top < 280 keeps row texts and leaves out the header and footer.
      // Each row's 5 mm must end by the footer's top.
      if (auto *t = std::get_if<TextItem>(&item); t && t->box.top() < 297 - 17 && t->box.top() > 30) {
        EXPECT_LE(t->box.top() + 5, 297 - 10 - 7 + 1e-9);
      }
    }
  }
}

TEST(Engine, HiddenBandsTakeNoRoomAndDetailBandsPrintOnceWithoutData) {
  // A slip-like layout: four copies stacked, the optional ones switched off by their events.
  Report r;
  r.page.marginTop = 5;
  // px() converts pixel sizes to the millimetres that bands use.
  r.titleBand().height = px(187);
  label(r.titleBand(), "Comprovante de Entrega", 0, 0);
  Band &recibo = r.detailBand();
  recibo.height = px(367);
  label(recibo, "Recibo do Pagador", 0, 0);
  Band &ficha = r.addDetailBand();
  ficha.height = px(339);
  label(ficha, "Ficha de Registro", 0, 0);
  r.summaryBand().height = px(378);
  label(r.summaryBand(), "Ficha de Compensação", 0, 0);

  auto &pages = r.generate();
  // 187 + 367 + 339 + 378 = 1271 px in all.
  ASSERT_EQ(pages.size(), 2u); // 187 + 367 + 339 + 378 px do not fit on one A4 sheet
  // One band is hidden from its own event, the other beforehand. Both ways must free their room.
  // With no pipeline, the two detail bands print once.
  r.titleBand().onBeforePrint = [](Band &b) { b.visible = false; };
  ficha.visible = false;
  const auto &one = r.generate();
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(texts(one[0]), (QStringList{"Recibo do Pagador", "Ficha de Compensação"}));
  EXPECT_NEAR(findText(one[0], "Recibo do Pagador")->box.top(), 5, 1e-9);
  // The summary follows the recibo at once, with no gap left for the hidden ficha.
  EXPECT_NEAR(findText(one[0], "Ficha de Compensação")->box.top(), 5 + px(367), 1e-9);
}

TEST(Engine, StretchingMemoGrowsItsBandAndFixedMemoShowsWholeLinesThatFit) {
  MemoryPipeline rows("Erros", {"DESCRICAO"});
  std::string longText;
  for (int i = 0; i < 40; ++i) longText += "palavra" + std::to_string(i) + " ";
  rows.addRow({Variant(longText)});
  rows.addRow({Variant("curto")});
  Report r;
  r.pipeline = &rows;
  Band &d = r.detailBand();
  // Memo and band start equally tall; stretch lets the memo, and with it the band, grow to fit the
  // wrapped text.
  d.height = 3.704;
  auto &memo = d.add<DBMemo>("memo", "DESCRICAO");
  memo.setBounds(40, 0, 60, 3.704);
  memo.font.size = 8;
  memo.stretch = true;
  const auto &pages = r.generate();
  ASSERT_EQ(pages.size(), 1u);
  QStringList t = texts(pages[0]);
  ASSERT_GT(t.size(), 3);
  EXPECT_EQ(t.last(), "curto");
  const FontFace &face = FontFace::get(memo.font);
  // Each wrapped line of the long text is its own item; only "curto" is not one of them.
  const int lines = int(t.size()) - 1;
  EXPECT_NEAR(findText(pages[0], "curto")->box.top(),
              r.page.marginTop + std::max(3.704, (lines - 1) * face.lineSpacing() + face.height()), 1e-9);
  for (const PageItem &item : pages[0].items) {
    if (auto *ti = std::get_if<TextItem>(&item)) {
      // No wrapped line may exceed the memo's 60 mm width.
      EXPECT_LE(ti->width, 60 + 1e-6) << ti->text.toStdString();
    }
  }

  // Fixed 105 px box at 7 pt: nine whole lines; a line limit cuts further.
  Report fixed;
  auto &instr = fixed.detailBand().add<Memo>("txtInstrucoes");
  instr.setBounds(px(7), px(144), px(502), px(105));
  instr.font.size = 7;
  instr.alignment = TextAlign::Justify;
  for (int i = 0; i < 12; ++i) instr.lines.push_back("Linha " + std::to_string(i + 1) + " de instruções ao caixa");
  // Of the twelve lines, only the nine that fit whole in the 105 px box print; no partial tenth
  // line appears.
  EXPECT_EQ(texts(fixed.generate()[0]).size(), 9);
  // maxLines caps the count below what the box would allow.
  instr.maxLines = 4;
  EXPECT_EQ(texts(fixed.generate()[0]).size(), 4);
}

TEST(Engine, JustifiedMemoSpreadsWrappedLinesButNotAParagraphsLast) {
  Report r;
  auto &m = r.detailBand().add<Memo>("m");
  m.setBounds(0, 0, 40, 30);
  m.alignment = TextAlign::Justify;
  // The '\n' ends the first paragraph. Its words wrap at 40 mm into several lines.
  m.setText("um texto bem comprido para quebrar em mais de uma linha no memo\nfim");
  const auto &page = r.generate()[0];
  std::vector<TextItem> lines;
  for (const PageItem &item : page.items)
    if (auto *t = std::get_if<TextItem>(&item)) lines.push_back(*t);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines.front().align, TextAlign::Justify);
  // The first paragraph's last line is the second-to-last item. Under Justify it still stays Left,
  // like the final "fim".
  EXPECT_EQ(lines[lines.size() - 2].align, TextAlign::Left); // end of the first paragraph
  EXPECT_EQ(lines.back().text, "fim");
  EXPECT_EQ(lines.back().align, TextAlign::Left);
}

TEST(Engine, FixedLabelsWrapAtSpacesAndAreCutAtTheirBox) {
  Report r;
  auto &l = r.detailBand().add<Label>("txtNome", "NOME MUITO COMPRIDO DO PAGADOR QUE NAO CABE");
  l.font.size = 8;
  l.wordWrap = true;
  // 5 mm is enough for the first wrapped line whole but only part of the second.
  l.setBounds(0, 0, 25, 5); // one whole line and part of the second
  const auto &page = r.generate()[0];
  QStringList t = texts(page);
  ASSERT_EQ(t.size(), 2);
  auto second = findText(page, t[1]);
  EXPECT_TRUE(second->clip);
  // The cut line is clipped at the band's bottom, marginTop + 5.
  EXPECT_NEAR(second->box.bottom(), r.page.marginTop + 5, 1e-9);
  EXPECT_FALSE(findText(page, t[0])->clip);

  // A fixed text wider than its box is cut at the side; an auto-sized one never.
  l.wordWrap = false;
  // Without wrapping, the whole caption is one item wider than 25 mm, so it is clipped. autoSize
  // widens the box instead.
  EXPECT_TRUE(findText(r.generate()[0], QString::fromStdString(l.caption))->clip);
  l.autoSize = true;
  EXPECT_FALSE(findText(r.generate()[0], QString::fromStdString(l.caption))->clip);
}

TEST(Engine, RightAlignedCaptionTooWideGrowsLeftwardsAsAnAutoSizedOne) {
  Report r;
  auto rows = std::make_unique<MemoryPipeline>("P", std::vector<std::string>{"TEXTO"});
  rows->addRow({Variant("Data Faturamento:")});
  r.pipeline = rows.get();
  Band &b = r.detailBand();
  b.height = 20;
  auto &caption = b.add<Label>("ppLabel7", "Data Faturamento:");
  caption.font.size = 7;
  caption.font.italic = true;
  caption.alignment = TextAlign::Right;
  // At 7 pt italic, "Data Faturamento:" is wider than this 12 mm box, as the ASSERT_GT below
  // confirms.
  caption.setBounds(0.306, 0, 12, 3);
  auto &field = b.add<DBText>("txtTexto", "TEXTO"); // a data text stays cut at its box
  field.font = caption.font;
  field.alignment = TextAlign::Right;
  field.setBounds(0.306, 5, 12, 3);
  auto &left = b.add<Label>("ppLeft", "Data Faturamento:"); // so does a caption that does not align right
  left.font = caption.font;
  left.setBounds(0.306, 10, 12, 3);

  // The box's right edge on the page, which a right-aligned caption must keep.
  const double right = r.page.marginLeft + 0.306 + 12;
  const Page page = r.generate()[0];
  std::vector<const TextItem *> items;
  for (const PageItem &item : page.items)
    if (auto *t = std::get_if<TextItem>(&item)) items.push_back(t);
  // Items come in the order added: caption, field, left.
  ASSERT_EQ(items.size(), 3u);
  const TextItem &grown = *items[0];
  ASSERT_GT(grown.width, 12.0);
  EXPECT_FALSE(grown.clip);
  // The too-wide right-aligned caption keeps its right edge and grows leftwards by its full text
  // width, unclipped.
  EXPECT_NEAR(grown.box.right(), right, 1e-9);
  EXPECT_NEAR(grown.box.left(), right - grown.width, 1e-9);
  // The DBText keeps its 12 mm box and is clipped, and so is the left-aligned label.
  EXPECT_TRUE(items[1]->clip);
  EXPECT_NEAR(items[1]->box.width(), 12, 1e-9);
  EXPECT_TRUE(items[2]->clip);

  // Where it prints is where the auto-sized caption prints: the same right edge, nothing cut.
  caption.autoSize = true;
  const Page autoSized = r.generate()[0];
  const TextItem *a = std::get_if<TextItem>(&autoSized.items[0]);
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->clip);
  // The auto-sized caption's left edge matches the one that grew on its own.
  EXPECT_NEAR(a->box.right() - a->width, grown.box.right() - grown.width, 1e-9);

  // A caption that fits keeps its box.
  caption.autoSize = false;
  caption.caption = "Data:";
  const TextItem *fits = std::get_if<TextItem>(&r.generate()[0].items[0]);
  ASSERT_NE(fits, nullptr);
  // "Data:" fits in 12 mm, so the box stays where it was set.
  EXPECT_NEAR(fits->box.left(), r.page.marginLeft + 0.306, 1e-9);
  EXPECT_FALSE(fits->clip);
}

// One row of the table: the value, the display picture, whether a zero result prints blank, and
// the exact text expected.
struct FormatCase {
  Variant value;
  std::string format;
  bool blankWhenZero;
  std::string expected;
};

TEST(Engine, DataTextsFormatByTheValuesType) {
  // Rules shown: decimal comma and dot grouping, a ';' section for negatives, dates as dd/mm/yyyy
  // by default, texts untouched by numeric pictures, and Null printing empty. Blank-when-zero
  // tests the formatted text: −0.004 under "#,0.00" shows zero and goes blank, while 0.006 rounds
  // to "0,01" and stays.
  const FormatCase cases[] = {
      {Variant(1234.5), "#,0.00;-#,0.00", false, "1.234,50"},
      {Variant(-1234.5), "#,0.00;-#,0.00", false, "-1.234,50"},
      {Variant(0.0), "#,0.00;-#,0.00", false, "0,00"},
      {Variant(0.0), "#,0.00%;-#,0.00%", true, ""},
      {Variant(int32_t(0)), "", true, ""},
      {Variant(12.5), "#,0.000%;-#,0.000%", false, "12,500%"},
      {Variant(45.678), "0.00 %", false, "45,68 %"},
      {Variant(int64_t(1234567)), "###,###,##0", false, "1.234.567"},
      {Variant(int32_t(42)), "", false, "42"},
      {Variant(2.5), "", false, "2,5"},
      {Variant::FromDate(rtl::EncodeDate(2024, 3, 15)), "", false, "15/03/2024"},
      {Variant::FromDate(rtl::EncodeDate(2024, 3, 15) + rtl::EncodeTime(10, 30, 0)), "dd/mm/yyyy hh:nn", false,
       "15/03/2024 10:30"},
      {Variant("00123"), "#,0.00", false, "00123"}, // texts print as they are
      {Variant::Null(), "#,0.00", false, ""},
      // Blank when zero goes by what shows, not by the raw value.
      {Variant(-0.004), "#,0.00;-#,0.00", true, ""},
      {Variant(0.004), "0.00", true, ""},
      {Variant(0.004), "0.00", false, "0,00"},
      {Variant(-0.004), "", true, "-0,004"},
      {Variant(0.006), "0.00", true, "0,01"},
      {Variant(-0.0), "", true, ""},
      {Variant(int64_t(0)), "0.00", true, ""},
  };
  // Only the picture is streamed on failure, and several cases share one, so a failing case may
  // need the value checked too.
  for (const FormatCase &c : cases) EXPECT_EQ(formatValue(c.value, c.format, c.blankWhenZero), c.expected) << c.format;
}

TEST(Engine, PrintDateAndPageNumberUseTheRunsClock) {
  // The expected texts show the print-date variables take this clock's fixed time rather than the
  // wall clock.
  rtl::TestClock clock{rtl::EncodeDate(2024, 3, 15) + rtl::EncodeTime(9, 5, 0)};
  Report r;
  auto &when = r.footerBand().add<SystemVariable>("data", SystemVariable::Kind::PrintDateTime);
  when.displayFormat = "dd/mm/yyyy hh:nn";
  r.footerBand().add<SystemVariable>("dia", SystemVariable::Kind::PrintDate);
  r.footerBand().height = 5;
  // PrintDate, with no displayFormat, shows only the date.
  EXPECT_EQ(texts(r.generate()[0]), (QStringList{"15/03/2024 09:05", "15/03/2024"}));
}

TEST(Engine, EmptyDataPrintsTitleAndSummaryOnly) {
  MemoryPipeline rows("Nada", {"X"});
  Report r;
  r.pipeline = &rows;
  r.titleBand().height = 5;
  label(r.titleBand(), "Título", 0, 0);
  r.detailBand().height = 5;
  r.detailBand().add<DBText>("x", "X");
  r.summaryBand().height = 5;
  auto &sum = r.summaryBand().add<DBCalc>("s", "X");
  sum.displayFormat = "0.00";
  // With no rows the detail never prints, but the title and summary do. The sum over nothing shows
  // "0,00", since blankWhenZero is left off.
  EXPECT_EQ(texts(r.generate()[0]), (QStringList{"Título", "0,00"}));
}

TEST(Engine, FailuresNameTheirCauseAndKeepThePreviousPages) {
  MemoryPipeline rows("Dados", {"A"});
  rows.addRow({Variant("x")});
  Report r("Relatorio");
  r.pipeline = &rows;
  r.detailBand().height = 5;
  auto &t = r.detailBand().add<DBText>("txt", "A");
  // A successful first run leaves pages that the failing run below must not wipe.
  ASSERT_EQ(r.generate().size(), 1u);
  // An unknown field makes generate() throw Error with the field's name in its message. r.pages()
  // still holds the earlier "x" page.
  t.field = "INEXISTENTE";
  try {
    r.generate();
    FAIL() << "no error";
  } catch (const Error &e) {
    EXPECT_NE(std::string(e.what()).find("INEXISTENTE"), std::string::npos) << e.what();
  }
  EXPECT_EQ(texts(r.pages()[0]), QStringList{"x"});

  // An event's failure reaches the caller too.
  t.field = "A";
  // An exception thrown inside an event reaches the caller with its own type, not wrapped in
  // Error.
  r.onBeforePrint = [](Report &) { throw rtl::Exception("falhou no evento"); };
  EXPECT_THROW(r.generate(), rtl::Exception);
  // Cleared so the margin check below is the only cause of failure.
  r.onBeforePrint = nullptr;

  // Left and right margins this wide make generate() throw Error.
  r.page.marginLeft = 150;
  r.page.marginRight = 80;
  EXPECT_THROW(r.generate(), Error);

  // Two values for a pipeline with one field.
  EXPECT_THROW(MemoryPipeline("P", {"A"}).addRow({Variant(1), Variant(2)}), Error);
  EXPECT_THROW(r.find<Label>("naoExiste"), Error);
  // Bytes that are no image, and a path that does not exist, both throw Error.
  EXPECT_THROW(Image().loadFromData({1, 2, 3}), Error);
  EXPECT_THROW(Image().loadFromFile("/nao/existe.png"), Error);
}

TEST(Engine, ComponentsAreFoundByNameAlsoInsideSubReports) {
  Report r;
  auto &sub = r.summaryBand().add<SubReport>("sub");
  auto &inner = sub.report().detailBand().add<Label>("ppLBL_Interno", "x");
  // find() also searches the reports inside SubReport components.
  EXPECT_EQ(&r.find<Label>("ppLBL_Interno"), &inner);
  EXPECT_EQ(&r.find<SubReport>("sub"), &sub);
  // A name that matches under another type counts as not found.
  EXPECT_THROW(r.find<DBText>("ppLBL_Interno"), Error); // right name, other kind
}

// Lookups give the first component of the name in print order, also after bands and components
// are added between lookups.
TEST(Engine, LookupsFollowComponentsAddedAfterThem) {
  Report r;
  auto &detail = r.detailBand().add<Label>("rotulo", "detalhe");
  EXPECT_EQ(&r.find<Label>("rotulo"), &detail);
  EXPECT_THROW(r.find<Label>("novo"), Error);
  auto &novo = r.summaryBand().add<Label>("novo", "x");
  EXPECT_EQ(&r.find<Label>("novo"), &novo);
  // The title band ranks before the detail band, so its "rotulo" now wins.
  auto &titulo = r.titleBand().add<Label>("rotulo", "titulo"); // the title band prints first
  EXPECT_EQ(&r.find<Label>("rotulo"), &titulo);
  auto &cabecalho = r.headerBand().add<Label>("rotulo", "cabecalho");
  // The page header ranks ahead even of the title band.
  EXPECT_EQ(&r.find<Label>("rotulo"), &cabecalho);
  // The detail band comes before the summary, so this later-added "novo" shadows the first one.
  auto &segundo = r.detailBand().add<Label>("novo", "depois"); // the summary's comes later
  EXPECT_EQ(&r.find<Label>("novo"), &segundo);
  auto &sub = r.titleBand().add<SubReport>("sub");
  auto &interno = sub.report().detailBand().add<Label>("interno", "y");
  EXPECT_EQ(&r.find<Label>("interno"), &interno);
  // The sub-report added to the title holds no "rotulo", so the header's stays first.
  EXPECT_EQ(&r.find<Label>("rotulo"), &cabecalho);
}

TEST(Engine, SumThatShowsAsZeroIsBlank) {
  MemoryPipeline rows("Valores", {"V"});
  // The sum is 0.001 − 0.005 = −0.004.
  rows.addRow({Variant(0.001)});
  rows.addRow({Variant(-0.005)});
  Report r;
  r.pipeline = &rows;
  // A zero-height detail prints no rows; only the summary shows.
  r.detailBand().height = 0;
  r.summaryBand().height = 5;
  auto &sum = r.summaryBand().add<DBCalc>("s", "V");
  sum.displayFormat = "#,0.00;-#,0.00";
  sum.blankWhenZero = true;
  auto &raw = r.summaryBand().add<DBCalc>("t", "V");
  raw.setBounds(50, 0, 30, 4);
  // As s has no setBounds, t is moved aside. s formats −0.004 to zero and prints blank; t without
  // a picture prints "-0,004", which is not zero.
  raw.blankWhenZero = true; // without a picture the sum shows as -0,004
  EXPECT_EQ(texts(r.generate()[0]), QStringList{"-0,004"});
}

// A sub-report over rows that has none prints neither title nor summary, and takes no room.
TEST(Engine, SubReportWithoutRowsPrintsNothing) {
  MemoryPipeline items("Itens", {"ITEM"});
  Report r;
  Band &s = r.summaryBand();
  s.height = 12;
  auto &sub = s.add<SubReport>("sub");
  // The sub-report's 4 mm box lies above "depois" at 6.
  sub.setBounds(0, 0, 100, 4);
  sub.report().pipeline = &items;
  sub.report().titleBand().height = 4;
  label(sub.report().titleBand(), "Itens:", 0, 0);
  sub.report().detailBand().height = 4;
  sub.report().detailBand().add<DBText>("txtItem", "ITEM").setBounds(0, 0, 40, 4);
  sub.report().summaryBand().height = 4;
  label(sub.report().summaryBand(), "Fim dos itens", 0, 0);
  label(s, "depois", 0, 6);

  auto empty = r.generate();
  EXPECT_EQ(texts(empty[0]), QStringList{"depois"});
  // An empty sub-report gives up its 4 mm, so "depois" moves from 6 to 6 − 4 = 2.
  EXPECT_NEAR(findText(empty[0], "depois")->box.top(), r.page.marginTop + 2, 1e-9);

  items.addRow({Variant("um")});
  // With one row, the title, the row and the summary all print, ahead of "depois".
  EXPECT_EQ(texts(r.generate()[0]), (QStringList{"Itens:", "um", "Fim dos itens", "depois"}));
}

// A split band cuts between a memo's lines; a fixed text that the cut would halve moves on whole.
TEST(Engine, SplitBandCutsBetweenMemoLines) {
  Report r;
  r.page.marginTop = r.page.marginBottom = 10;
  // The body runs from 10 to 70 mm.
  r.page.paperHeight = 80; // 60 mm of body
  Band &d = r.detailBand();
  d.height = 5;
  auto &memo = d.add<Memo>("memo");
  memo.setBounds(0, 0, 60, 5);
  memo.font.size = 10;
  memo.stretch = true;
  // Forty 10 pt lines cannot fit in a 60 mm body, so the stretched band must split over pages.
  for (int i = 1; i <= 40; ++i) memo.lines.push_back("l" + std::to_string(i));
  auto &side = d.add<Memo>("side");
  side.setBounds(70, 0, 60, 5);
  side.font.size = 8;
  side.stretch = true;
  for (int i = 1; i <= 40; ++i) side.lines.push_back("s" + std::to_string(i));
  const auto pages = r.generate();
  ASSERT_GE(pages.size(), 2u);
  QStringList all;
  for (const Page &p : pages) {
    for (const PageItem &item : p.items) {
      if (auto *t = std::get_if<TextItem>(&item)) {
        all << t->text;
        // No text may cross the top or bottom margin on any page.
        EXPECT_GE(t->box.top(), 10 - 1e-9) << t->text.toStdString();
        EXPECT_LE(t->box.bottom(), 70 + 1e-9) << t->text.toStdString();
      }
    }
  }
  all.sort();
  QStringList expected;
  for (int i = 1; i <= 40; ++i) expected << QString("l%1").arg(i) << QString("s%1").arg(i);
  expected.sort();
  // Sorting both lists checks that each line of both memos prints exactly once, none lost at a cut
  // and none repeated.
  EXPECT_EQ(all, expected);
  // The next page goes on at its top margin.
  double firstTop = 1e9;
  for (const PageItem &item : pages[1].items)
    if (auto *t = std::get_if<TextItem>(&item)) firstTop = std::min(firstTop, t->box.top());
  // The continued band begins at the next page's top margin, not at its old offset.
  EXPECT_NEAR(firstTop, 10, 1e-9);

  // A band that nothing in it can split still moves whole to a fresh page, without blank pages after.
  Report tall;
  // The same 60 mm body, against which the 90 mm band is too tall.
  tall.page = r.page;
  label(tall.detailBand(), "antes", 0, 0);
  tall.detailBand().height = 5;
  Band &big = tall.addDetailBand();
  big.height = 90;
  big.add<Shape>("caixa").setBounds(0, 0, 50, 90);
  const auto tallPages = tall.generate();
  // "antes" stays on page one. The unsplittable box moves whole to page two, and no extra pages
  // follow.
  ASSERT_EQ(tallPages.size(), 2u);
  EXPECT_EQ(report::testing::countItems<RectItem>(tallPages[0]), 0);
  EXPECT_EQ(report::testing::countItems<RectItem>(tallPages[1]), 1);
}

} // namespace
