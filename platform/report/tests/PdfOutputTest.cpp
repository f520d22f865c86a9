// A report with every component kind written as PDF, read back with pdftotext and rasterised.
#include "platform/report/Error.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Units.h"
#include "platform/report/tests/PdfProbe.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/TestClock.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

using namespace report;
using namespace report::testing;
using rtl::Variant;

namespace {

constexpr double kTolerance = 0.5; // mm

std::vector<uint8_t> encode(const QImage &img, const char *format) {
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, format);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

QImage solid(QColor c, int w = 40, int h = 20) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(c);
  return img;
}

// Every kind of component, in every kind of band, over three groups on their own pages.
class EveryComponentReport {
public:
  EveryComponentReport() : rows("Produtos", {"GRUPO", "CODIGO", "NOME", "VALOR", "DATA", "FOTO"}), items("Itens", {"ITEM"}) {
    const auto jpeg = encode(solid(QColor(0, 0, 200)), "JPG");
    const double d = rtl::EncodeDate(2024, 3, 15);
    rows.addRow({Variant("A"), Variant(int32_t(7)), Variant("Picanha"), Variant(1234.5), Variant::FromDate(d),
                 Variant::FromBlob(jpeg)});
    rows.addRow({Variant("A"), Variant(int32_t(12)), Variant("Alcatra"), Variant(10.0), Variant::FromDate(d + 1),
                 Variant::FromBlob({})});
    rows.addRow({Variant("B"), Variant(int32_t(345)), Variant("Costela"), Variant(-99.9), Variant::FromDate(d + 2),
                 Variant::FromBlob(jpeg)});
    rows.addRow({Variant("C"), Variant(int32_t(8)), Variant("Cupim"), Variant(0.0), Variant::FromDate(d + 3),
                 Variant::Null()});

    r.pipeline = &rows;
    r.title = "Relatório de teste";
    r.page.marginTop = 10;
    r.page.marginBottom = 10;
    r.page.marginLeft = 15;
    r.page.marginRight = 15;

    Band &h = r.headerBand();
    h.height = 30;
    auto &logo = h.add<Image>("ppImage1");
    logo.setBounds(0, 0, 30, 15);
    logo.stretch = true;
    logoFile = QDir(outputDir("report")).filePath("logo.png");
    solid(QColor(200, 0, 0)).save(logoFile);
    logo.loadFromFile(logoFile.toStdString());
    auto &title = h.add<Label>("lblTitulo", "Relatório Geral");
    title.setBounds(100, 2, 80, 6);
    title.font.size = 14;
    title.font.bold = true;
    title.alignment = TextAlign::Right;
    auto &line = h.add<Line>("ln1");
    line.setBounds(0, 17, 180, 1);
    auto &box = h.add<Shape>("shpCodigo");
    box.setBounds(150, 20, 30, 8);
    box.brush = colorFromBgr(15658734);
    box.pen = QColor();
    auto &code = h.add<Label>("lblCodigo", "VEN999");
    code.setBounds(150, 21.5, 29, 5);
    code.font.size = 11;
    code.font.bold = true;
    code.alignment = TextAlign::Right;
    auto &on = h.add<CheckBox>("chkSim");
    on.setBounds(0, 21, 3, 3);
    on.checked = true;
    auto &onText = h.add<Label>("lblSim", "Marcado");
    onText.setBounds(4, 21, 0, 0);
    onText.autoSize = true;
    onText.font.size = 7;
    onText.font.italic = true;
    auto &off = h.add<CheckBox>("chkNao");
    off.setBounds(30, 21, 3, 3);
    auto &offText = h.add<Label>("lblNao", "Vazio");
    offText.setBounds(34, 21, 0, 0);
    offText.autoSize = true;
    offText.font.size = 7;

    Band &t = r.titleBand();
    t.height = 14;
    auto &memo = t.add<Memo>("memo");
    memo.setBounds(0, 0, 100, 12);
    memo.font.size = 8;
    memo.alignment = TextAlign::Justify;
    memo.maxLines = 3;
    memo.setText("Este relatório lista os produtos de cada grupo com os seus valores, a data da última venda e a "
                 "fotografia quando existe; os totais aparecem ao fim de cada grupo e ao fim do relatório. Cada "
                 "grupo começa numa página nova, com os itens do grupo logo abaixo da sua soma, e esta "
                 "linha a mais fica de fora pelo limite de linhas.");

    Group &g = r.addGroup("GRUPO");
    g.newPage = true;
    g.header().height = 8;
    auto &gl = g.header().add<Label>("lblGrupo", "Grupo:");
    gl.setBounds(0, 1, 0, 0);
    gl.autoSize = true;
    gl.font.bold = true;
    g.header().add<DBText>("txtGrupo", "GRUPO").setBounds(15, 1, 20, 5);
    g.header().onBeforePrint = [this](Band &) {
      items.clear();
      std::string grp = rows.value("GRUPO").toString();
      items.addRow({Variant("item " + grp + "1")});
      items.addRow({Variant("item " + grp + "2")});
    };

    Band &dt = r.detailBand();
    dt.height = 5;
    auto &cod = dt.add<DBText>("txtCodigo", "CODIGO");
    cod.setBounds(0, 0, 15, 4);
    cod.alignment = TextAlign::Right;
    dt.add<DBText>("txtNome", "NOME").setBounds(20, 0, 60, 4);
    auto &val = dt.add<DBText>("txtValor", "VALOR");
    val.setBounds(90, 0, 25, 4);
    val.alignment = TextAlign::Right;
    val.displayFormat = "#,0.00;-#,0.00";
    auto &date = dt.add<DBText>("txtData", "DATA");
    date.setBounds(120, 0, 25, 4);
    date.displayFormat = "dd/mm/yyyy";
    auto &foto = dt.add<DBImage>("imgFoto", "FOTO");
    foto.setBounds(150, 0, 8, 4);
    foto.stretch = true;

    Band &gf = g.footer();
    gf.height = 20;
    auto &gline = gf.add<Line>("lnGrupo");
    gline.setBounds(0, 0, 180, 1);
    gline.weight = 0.5;
    auto &soma = gf.add<Label>("lblSoma", "Soma");
    soma.setBounds(0, 1, 0, 0);
    soma.autoSize = true;
    auto &sum = gf.add<DBCalc>("calcGrupo", "VALOR");
    sum.setBounds(90, 1, 25, 4);
    sum.alignment = TextAlign::Right;
    sum.displayFormat = "#,0.00;-#,0.00";
    auto &sub = gf.add<SubReport>("subItens");
    sub.setBounds(10, 6, 100, 4);
    sub.report().pipeline = &items;
    sub.report().titleBand().height = 4;
    auto &st = sub.report().titleBand().add<Label>("lblItens", "Itens:");
    st.setBounds(0, 0, 0, 0);
    st.autoSize = true;
    sub.report().detailBand().height = 4;
    sub.report().detailBand().add<DBText>("txtItem", "ITEM").setBounds(5, 0, 40, 4);
    auto &end = gf.add<Label>("lblFim", "Fim");
    end.setBounds(0, 12, 0, 0);
    end.autoSize = true;

    Band &s = r.summaryBand();
    s.height = 6;
    auto &tot = s.add<Label>("lblTotal", "TOTAL");
    tot.setBounds(0, 1, 0, 0);
    tot.autoSize = true;
    tot.font.bold = true;
    auto &total = s.add<DBCalc>("calcTotal", "VALOR");
    total.setBounds(90, 1, 25, 4);
    total.alignment = TextAlign::Right;
    total.displayFormat = "#,0.00;-#,0.00";
    total.font.bold = true;

    Band &f = r.footerBand();
    f.height = 6;
    f.add<Line>("lnRodape").setBounds(0, 0, 180, 1);
    auto &em = f.add<Label>("lblEmissao", "Emissão:");
    em.setBounds(100, 1, 0, 0);
    em.autoSize = true;
    auto &when = f.add<SystemVariable>("varData", SystemVariable::Kind::PrintDateTime);
    when.setBounds(115, 1, 30, 4);
    when.displayFormat = "dd/mm/yyyy hh:nn";
    auto &pg = f.add<Label>("lblPag", "Pag.:");
    pg.setBounds(160, 1, 0, 0);
    pg.autoSize = true;
    auto &num = f.add<SystemVariable>("varPagina", SystemVariable::Kind::PageNumber);
    num.setBounds(170, 1, 10, 4);
    num.alignment = TextAlign::Right;
  }

  MemoryPipeline rows;
  MemoryPipeline items;
  Report r{"ppRelatorio"};
  QString logoFile;
};

class PdfOutput : public ::testing::Test {
protected:
  rtl::TestClock clock_{rtl::EncodeDate(2024, 3, 15) + rtl::EncodeTime(10, 30, 0)};
};

// The word nearest to where it is expected: words repeat on a page (dates, sums).
std::optional<PdfWord> nearest(const PdfPage &page, const QString &word, double x, double y, bool right) {
  std::optional<PdfWord> best;
  double bestDist = 1e9;
  for (const PdfWord &w : page.words) {
    if (w.text != word) continue;
    double d = std::abs((right ? w.xMax : w.xMin) - x) + std::abs(w.yMin - y);
    if (d < bestDist) {
      bestDist = d;
      best = w;
    }
  }
  return best;
}

void expectAt(const PdfPage &page, const QString &word, double left, double top) {
  auto w = nearest(page, word, left, top, false);
  ASSERT_TRUE(w) << word.toStdString() << " missing from: " << page.joined().toStdString();
  EXPECT_NEAR(w->xMin, left, kTolerance) << word.toStdString();
  EXPECT_NEAR(w->yMin, top, kTolerance) << word.toStdString();
}

void expectRightAt(const PdfPage &page, const QString &word, double right, double top) {
  auto w = nearest(page, word, right, top, true);
  ASSERT_TRUE(w) << word.toStdString() << " missing from: " << page.joined().toStdString();
  EXPECT_NEAR(w->xMax, right, kTolerance) << word.toStdString();
  EXPECT_NEAR(w->yMin, top, kTolerance) << word.toStdString();
}

QColor pixelAtMm(const QImage &img, double xMm, double yMm, int dpi) {
  return img.pixelColor(int(xMm * dpi / 25.4), int(yMm * dpi / 25.4));
}

TEST_F(PdfOutput, EveryComponentKindLandsWhereTheLayoutPutsIt) {
  EveryComponentReport rep;
  const QString dir = outputDir("report");
  const std::string pdf = QDir(dir).filePath("every-component.pdf").toStdString();
  rep.r.device = Device::PdfFile;
  rep.r.textFileName = pdf;
  ASSERT_TRUE(rep.r.print());

  const auto pages = readPdf(pdf);
  ASSERT_EQ(pages.size(), 3u); // one page per group
  for (const PdfPage &p : pages) {
    EXPECT_NEAR(p.width, 210, 0.1);
    EXPECT_NEAR(p.height, 297, 0.1);
  }
  const double L = 15, T = 10;
  for (int i = 0; i < 3; ++i) {
    const PdfPage &p = pages[i];
    // Page header and footer on every page; the page number right-aligned at 15 + 180.
    expectRightAt(p, "Geral", L + 180, T + 2);
    expectRightAt(p, "VEN999", L + 179, T + 21.5);
    expectAt(p, "Marcado", L + 4, T + 21);
    expectAt(p, "Vazio", L + 34, T + 21);
    expectAt(p, "Emissão:", L + 100, 297 - 10 - 6 + 1);
    expectAt(p, "15/03/2024", L + 115, 297 - 10 - 6 + 1);
    expectRightAt(p, QString::number(i + 1), L + 180, 297 - 10 - 6 + 1);
    // The time follows the date on the same line.
    auto time = p.find("10:30");
    ASSERT_TRUE(time);
    EXPECT_GT(time->xMin, nearest(p, "15/03/2024", L + 115, 282, false)->xMax);
    EXPECT_NEAR(time->yMin, 282, kTolerance);
  }

  // Page 1: title memo (three justified lines, the fourth cut by the line limit), group A.
  const PdfPage &p1 = pages[0];
  expectAt(p1, "Este", L, T + 30);
  EXPECT_FALSE(p1.joined().contains("limite de linhas"));
  const double groupTop = T + 30 + 14;
  expectAt(p1, "Grupo:", L, groupTop + 1);
  expectAt(p1, "A", L + 15, groupTop + 1);
  const double row1 = groupTop + 8;
  expectRightAt(p1, "7", L + 15, row1);
  expectAt(p1, "Picanha", L + 20, row1);
  expectRightAt(p1, "1.234,50", L + 115, row1);
  expectAt(p1, "15/03/2024", L + 120, row1);
  expectRightAt(p1, "12", L + 15, row1 + 5);
  expectRightAt(p1, "10,00", L + 115, row1 + 5);
  expectAt(p1, "16/03/2024", L + 120, row1 + 5);
  const double footer = row1 + 10;
  expectAt(p1, "Soma", L, footer + 1);
  expectRightAt(p1, "1.244,50", L + 115, footer + 1);
  expectAt(p1, "Itens:", L + 10, footer + 6);
  expectAt(p1, "item", L + 15, footer + 10);
  EXPECT_TRUE(p1.find("A1"));
  EXPECT_TRUE(p1.find("A2"));
  // Sub-report of 12 mm in a 4 mm slot: "Fim" moves down by 8 mm.
  expectAt(p1, "Fim", L, footer + 12 + 8);

  // Page 2 starts with its group right under the page header (the title band is page 1's only).
  const PdfPage &p2 = pages[1];
  EXPECT_FALSE(p2.find("Este"));
  expectAt(p2, "Grupo:", L, T + 30 + 1);
  expectRightAt(p2, "-99,90", L + 115, T + 30 + 8);
  expectRightAt(p2, "-99,90", L + 115, T + 30 + 8 + 5 + 1);

  // Page 3: the last group, then the report's total.
  const PdfPage &p3 = pages[2];
  expectRightAt(p3, "0,00", L + 115, T + 30 + 8);
  const double summaryTop = T + 30 + 8 + 5 + 20 + 8;
  expectAt(p3, "TOTAL", L, summaryTop + 1);
  expectRightAt(p3, "1.144,60", L + 115, summaryTop + 1);

  // Arial is drawn with its metric twin, embedded.
  const QStringList fonts = pdfFonts(pdf);
  ASSERT_FALSE(fonts.isEmpty());
  for (const QString &f : fonts) EXPECT_TRUE(f.contains("LiberationSans")) << f.toStdString();

  // Pages as pictures for a person to look at; the pictures and shapes are where they belong.
  const int dpi = 96;
  const QStringList png = rasterise(pdf, dir, "every-component", dpi);
  ASSERT_EQ(png.size(), 3);
  for (const QString &file : png) {
    QImage img(file);
    ASSERT_FALSE(img.isNull()) << file.toStdString();
    EXPECT_GT(inkRatio(img), 0.005) << file.toStdString();
  }
  QImage first(png[0]);
  QColor logo = pixelAtMm(first, L + 15, T + 7.5, dpi);
  EXPECT_GT(logo.red(), 150);
  EXPECT_LT(logo.green(), 60);
  QColor grey = pixelAtMm(first, L + 151, T + 27.5, dpi);
  EXPECT_NEAR(grey.red(), 238, 6);
  EXPECT_NEAR(grey.blue(), 238, 6);
  QColor photo = pixelAtMm(first, L + 154, row1 + 2, dpi);
  EXPECT_GT(photo.blue(), 150);
  EXPECT_LT(photo.red(), 60);
  QColor noPhoto = pixelAtMm(first, L + 154, row1 + 5 + 2, dpi);
  EXPECT_GT(noPhoto.red(), 240);
  EXPECT_GT(noPhoto.blue(), 240);
}

TEST_F(PdfOutput, UnwritableFileIsAnErrorNamingThePath) {
  EveryComponentReport rep;
  rep.r.device = Device::PdfFile;
  rep.r.textFileName = "/nao/existe/saida.pdf";
  try {
    rep.r.print();
    FAIL() << "no error";
  } catch (const Error &e) {
    EXPECT_NE(std::string(e.what()).find("/nao/existe/saida.pdf"), std::string::npos) << e.what();
  }
  rep.r.textFileName.clear();
  EXPECT_THROW(rep.r.print(), Error);
}

// Pages of custom size stay exact in files; landscape pages lie wide.
TEST_F(PdfOutput, PageSizesAndOrientation) {
  Report r;
  r.page.paperWidth = 210.079;
  r.page.paperHeight = 296.863;
  r.page.landscape = true;
  r.detailBand().height = 5;
  r.detailBand().add<Label>("l", "Paisagem").setBounds(0, 0, 30, 5);
  const std::string pdf = QDir(outputDir("report")).filePath("landscape.pdf").toStdString();
  writePdf(r.generate(), pdf);
  auto pages = readPdf(pdf);
  ASSERT_EQ(pages.size(), 1u);
  // PDF page boxes are whole points.
  EXPECT_NEAR(pages[0].width, 296.863, 0.2);
  EXPECT_NEAR(pages[0].height, 210.079, 0.2);
  expectAt(pages[0], "Paisagem", 6.35, 6.35);
}

// A memo taller than the printable height continues on the following pages: every line once, all
// of them between the page header and the page footer's top.
TEST_F(PdfOutput, StretchingMemoTallerThanAPageContinuesOnTheNextPages) {
  Report r;
  r.page.marginTop = r.page.marginBottom = 10;
  r.headerBand().height = 15;
  auto &head = r.headerBand().add<Label>("lblCabecalho", "Cabeçalho");
  head.setBounds(0, 0, 0, 0);
  head.autoSize = true;
  r.footerBand().height = 12;
  auto &foot = r.footerBand().add<Label>("lblRodape", "Rodapé");
  foot.setBounds(0, 2, 0, 0);
  foot.autoSize = true;
  Band &before = r.addDetailBand();
  before.height = 6;
  auto &b = before.add<Label>("lblAntes", "Antes");
  b.setBounds(0, 0, 0, 0);
  b.autoSize = true;
  Band &d = r.addDetailBand();
  d.height = 5;
  auto &memo = d.add<Memo>("memo");
  memo.setBounds(20, 0, 120, 5);
  memo.font.size = 10;
  memo.stretch = true;
  constexpr int kLines = 120;
  for (int i = 1; i <= kLines; ++i) memo.lines.push_back(QString("linha%1").arg(i, 3, 10, QChar('0')).toStdString());
  Band &after = r.addDetailBand();
  after.height = 6;
  auto &a = after.add<Label>("lblDepois", "Depois");
  a.setBounds(0, 0, 0, 0);
  a.autoSize = true;

  const std::string pdf = QDir(outputDir("report")).filePath("memo-split.pdf").toStdString();
  writePdf(r.generate(), pdf);
  const auto pages = readPdf(pdf);
  ASSERT_GE(pages.size(), 2u);
  const double bodyTop = 10 + 15, footerTop = 297 - 10 - 12;
  std::map<QString, int> seen;
  for (size_t i = 0; i < pages.size(); ++i) {
    const PdfPage &p = pages[i];
    EXPECT_TRUE(p.find("Cabeçalho")) << "page " << i + 1;
    auto f = p.find("Rodapé");
    ASSERT_TRUE(f) << "page " << i + 1;
    EXPECT_NEAR(f->yMin, footerTop + 2, kTolerance);
    for (const PdfWord &w : p.words) {
      if (!w.text.startsWith("linha")) continue;
      ++seen[w.text];
      EXPECT_GE(w.yMin, bodyTop - kTolerance) << w.text.toStdString() << " page " << i + 1;
      EXPECT_LE(w.yMax, footerTop + 0.1) << w.text.toStdString() << " page " << i + 1;
    }
  }
  for (int i = 1; i <= kLines; ++i) {
    const QString line = QString("linha%1").arg(i, 3, 10, QChar('0'));
    EXPECT_EQ(seen[line], 1) << line.toStdString();
  }
  EXPECT_EQ(seen.size(), size_t(kLines));
  // The band before stays on the first page; the one after follows the memo's last line.
  EXPECT_TRUE(pages.front().find("Antes"));
  auto last = pages.back().find("linha120");
  auto next = pages.back().find("Depois");
  ASSERT_TRUE(last);
  ASSERT_TRUE(next);
  EXPECT_GT(next->yMin, last->yMin);
  // The first page's memo starts under "Antes", not on a page of its own.
  EXPECT_TRUE(pages.front().find("linha001"));
}

} // namespace
