// PDF files drawn with the standard faces: the same page as Qt's writer (texts and ink within
// 0.2 mm), every Portuguese character kept, embedded fonts where the standard faces fall short.
#include "platform/report/DirectPdf.h"
#include "platform/report/Error.h"
#include "platform/report/Printing.h"
#include "platform/report/tests/PageItems.h"
#include "platform/report/tests/PdfProbe.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace report;
using namespace report::testing;

namespace {

// How far a word's box or a piece of ink may land from where Qt's writer put it.
constexpr double kTolerance = 0.2; // mm
constexpr int kDpi = 300;
// 0.2 mm at 300 dpi, plus one pixel for the raster's rounding.
constexpr int kInkRadius = int(kTolerance * kDpi / 25.4) + 1;

// A page with every item kind the engine draws, in the faces, sizes and alignments of the layouts.
Page everyItemPage() {
  Page p;
  p.number = 1;
  p.size = QSizeF(210, 297);
  // Items are appended in order, so later ones are painted over earlier ones: the pictures go over
  // the rectangles added before them.
  auto add = [&](PageItem item) { p.items.push_back(std::move(item)); };
  add(text(10, 10, 60, "Vencimento do título", face(6)));
  add(text(10, 14, 60, "1.234,56", face(9, true), TextAlign::Right));
  add(text(80, 10, 80, "Recibo do Pagador", face(12), TextAlign::Center));
  add(text(10, 20, 120, "Instruções de cobrança após o vencimento cobrar mora diária", face(7), TextAlign::Justify));
  add(text(10, 26, 60, "Título itálico", face(10, false, true)));
  add(text(80, 26, 60, "Negrito e itálico", face(10, true, true)));
  // A 20 mm box for a longer text, so the text is cut at the box's edge.
  add(text(10, 38, 20, "Texto cortado no limite da caixa", face(8)));
  // Accented letters, ordinal indicators and the section sign, which the standard faces must
  // cover.
  add(text(10, 44, 190, "ÁÀÂÃÉÊÍÓÔÕÚÜÇ áàâãéêíóôõúüç ºª §", face(10)));
  // Typographic quotes, dashes, the euro sign, parentheses and a backslash. In a PDF literal
  // string, parentheses and backslashes need escaping.
  add(text(10, 50, 190, "“aspas” – travessão — 50% (parênteses) \\barra €", face(10)));
  add(text(10, 56, 100, "Cinza claro", face(8), TextAlign::Left, QColor(128, 128, 128)));
  add(LineItem{QPointF(10, 62), QPointF(200, 62), 0.1, Qt::black});
  add(LineItem{QPointF(10, 64), QPointF(200, 64), 0.5, Qt::black});
  add(LineItem{QPointF(100, 66), QPointF(100, 90), 0.26, Qt::black});
  // An invalid QColor() means no fill or no outline.
  add(RectItem{QRectF(10, 70, 30, 8), QColor(238, 238, 238), QColor(), 0, false});
  add(RectItem{QRectF(50, 70, 30, 8), QColor(), Qt::black, 0.3, false});
  add(RectItem{QRectF(110, 70, 30, 8), Qt::white, QColor(0, 0, 200), 0.5, true});
  for (int i = 0; i < 30; ++i) // bars of a bar code
    add(RectItem{QRectF(10 + i * 0.9 + (i % 3) * 0.1, 80, i % 2 ? 0.3 : 0.6, 12), Qt::black, QColor(), 0, false});
  add(CheckBoxItem{QRectF(150, 70, 4, 4), true, Qt::black});
  add(CheckBoxItem{QRectF(160, 70, 4, 4), false, Qt::black});
  add(RectItem{QRectF(150, 96, 30, 10), QColor(0, 0, 200), QColor(), 0, false});
  // This picture lies over the blue rectangle just added. The test below expects red on its left
  // half and blue showing through on its right half.
  add(ImageItem{QRectF(150, 96, 30, 10), QRectF(150, 96, 30, 10), picture(QColor(200, 0, 0), true)});
  // The two rectangles are 40 and 30 mm wide. The test below expects no green at x = 45 mm, which
  // is inside the first rectangle and past the second.
  add(ImageItem{QRectF(10, 96, 40, 10), QRectF(10, 96, 30, 10), picture(QColor(0, 160, 0))});
  return p;
}

// The other standard families: their glyphs come from whatever the reader substitutes, so only their
// word boxes are compared.
Page otherFamiliesPage() {
  Page p;
  p.number = 2;
  p.size = QSizeF(210, 297);
  p.items.push_back(text(10, 32, 60, "Serifada Times", face(11, false, false, "Times New Roman")));
  p.items.push_back(text(80, 32, 60, "Courier 0123", face(11, false, false, "Courier New"), TextAlign::Right));
  return p;
}

QString mm(QPoint p) { return QString("(%1, %2) mm").arg(p.x() * 25.4 / kDpi, 0, 'f', 2).arg(p.y() * 25.4 / kDpi, 0, 'f', 2); }

void expectSameInk(const QImage &qt, const QImage &direct) {
  // Ink is compared both ways within kInkRadius, which is int(0.2 × 300 / 25.4) + 1 = 3 pixels.
  // Qt's ink missing from the direct page counts as lost, and the other way round as added.
  const InkApart lost = inkApart(qt, direct, kInkRadius), added = inkApart(direct, qt, kInkRadius);
  EXPECT_EQ(lost.count, 0) << "first at " << mm(lost.first).toStdString();
  EXPECT_EQ(added.count, 0) << "first at " << mm(added.first).toStdString();
}

class DirectPdf : public ::testing::Test {
protected:
  std::string path(const char *name) const { return QDir(dir_).filePath(name).toStdString(); }
  std::string writeStandard(const std::vector<Page> &pages, const char *name) const {
    // The standard-face writer returns the bytes in memory. They are saved to a file so the PDF
    // probes can read them.
    const std::string bytes = standardFacePdf(pages, "Título");
    const std::string file = path(name);
    QFile f(QString::fromStdString(file));
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes.data(), qint64(bytes.size()));
    return file;
  }
  QString dir_ = outputDir("direct-pdf");
};

TEST_F(DirectPdf, TextsAndInkLandWhereQtsWriterPutsThem) {
  const std::vector<Page> pages{everyItemPage(), otherFamiliesPage()};
  // The comparison needs pages the standard faces can draw; otherwise the test stops here.
  ASSERT_TRUE(standardFacesCover(pages));
  const std::string qt = path("qt.pdf");
  writePdf(pages, qt, "Título");
  const std::string direct = writeStandard(pages, "standard.pdf");

  // Page sizes are compared in millimetres, and every text's placement must match Qt's within 0.2
  // mm. Any difference is listed by placementDifferences.
  const auto qtPages = readPdf(qt), directPages = readPdf(direct);
  ASSERT_EQ(directPages.size(), 2u);
  EXPECT_NEAR(directPages[0].width, 210, 0.2);
  EXPECT_NEAR(directPages[0].height, 297, 0.2);
  EXPECT_EQ(placementDifferences(qtPages, directPages, kTolerance).join('\n').toStdString(), "");

  // Both files are rasterised at 300 dpi, but only the first pages' ink is compared. The second
  // page's other families depend on glyphs the reader substitutes.
  const QStringList a = rasterise(qt, dir_, "qt", kDpi), b = rasterise(direct, dir_, "standard", kDpi);
  ASSERT_EQ(a.size(), 2);
  ASSERT_EQ(b.size(), 2);
  const QImage ia(a[0]), ib(b[0]);
  ASSERT_EQ(ia.size(), ib.size());
  expectSameInk(ia, ib);
  // The pictures: opaque red where the logo is, the blue beneath showing through its transparent half;
  // the green picture is cut at its component's bounds.
  auto at = [&](double xMm, double yMm) { return ib.pixelColor(int(xMm * kDpi / 25.4), int(yMm * kDpi / 25.4)); };
  EXPECT_GT(at(155, 101).red(), 150);
  EXPECT_LT(at(155, 101).blue(), 60);
  EXPECT_GT(at(175, 101).blue(), 150);
  EXPECT_LT(at(175, 101).red(), 60);
  EXPECT_GT(at(20, 101).green(), 120);
  EXPECT_LT(at(20, 101).red(), 60);
  // Past the clip the sheet is white, so red stays high there.
  EXPECT_GT(at(45, 101).red(), 240); // beyond the clip
}

// What a clipped text or a picture restores of the drawing state must not stay behind: a justified
// line's word spacing, or the colour before it, carried on to the plain texts that follow.
TEST_F(DirectPdf, TextsAfterAClipOrAPictureKeepTheirOwnSpacingAndColour) {
  // Each case is a short run of items in which the first ones leave drawing state that could leak
  // into the texts after them.
  struct Case {
    const char *name;
    const char *file;
    std::vector<PageItem> items;
  };
  const QColor grey(128, 128, 128);
  const Case cases[] = {
      {"justified, clipped, plain", "after_clip",
       {text(10, 10, 150, "Após o vencimento cobrar mora diária de", face(7), TextAlign::Justify),
        text(10, 14, 30, "00020126580014br.gov.bcb.pix0136123e4567", face(7)),
        text(10, 18, 150, "Ficha de Compensação", face(8)), text(10, 22, 150, "cheque pelo banco", face(7))}},
      {"justified, picture, plain", "after_picture",
       {text(10, 10, 150, "Após o vencimento cobrar mora diária de", face(7), TextAlign::Justify),
        ImageItem{QRectF(10, 14, 30, 10), QRectF(10, 14, 30, 10), picture(QColor(0, 160, 0))},
        text(10, 26, 150, "Ficha de Compensação", face(8)), text(10, 30, 150, "cheque pelo banco", face(7))}},
      {"grey, clipped black, grey", "colour_after_clip",
       {text(10, 10, 150, "Local de pagamento", face(7), TextAlign::Left, grey),
        text(10, 14, 20, "Texto cortado no limite da caixa", face(8)),
        text(10, 18, 150, "Data do documento", face(7), TextAlign::Left, grey)}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Page p;
    p.number = 1;
    p.size = QSizeF(210, 297);
    p.items = c.items;
    const std::vector<Page> pages{p};
    ASSERT_TRUE(standardFacesCover(pages));
    const std::string qt = path((std::string("qt_") + c.file + ".pdf").c_str());
    writePdf(pages, qt, "Título");
    const std::string direct = writeStandard(pages, (std::string("standard_") + c.file + ".pdf").c_str());
    EXPECT_EQ(placementDifferences(readPdf(qt), readPdf(direct), kTolerance).join('\n').toStdString(), "");
    const QStringList a = rasterise(qt, dir_, QString("qt_") + c.file, kDpi),
                      b = rasterise(direct, dir_, QString("standard_") + c.file, kDpi);
    ASSERT_EQ(a.size(), 1);
    ASSERT_EQ(b.size(), 1);
    expectSameInk(QImage(a[0]), QImage(b[0]));
  }
}

TEST_F(DirectPdf, StandardFacesAreNotEmbeddedAndEveryPortugueseCharacterReadsBack) {
  const std::vector<Page> pages{everyItemPage(), otherFamiliesPage()};
  const std::string file = writeStandard(pages, "faces.pdf");
  // No font is embedded, because every face on these pages maps to a standard one.
  EXPECT_TRUE(embeddedPdfFonts(file).isEmpty());
  QStringList fonts = pdfFonts(file);
  fonts.sort();
  // Sorted, the list must hold exactly these: four Helvetica styles for the default face, plus
  // Times-Roman and Courier for the two other families.
  EXPECT_EQ(fonts.join(' ').toStdString(), "Courier Helvetica Helvetica-Bold Helvetica-BoldOblique Helvetica-Oblique "
                                           "Times-Roman");
  // All texts of the first page are joined, so both Portuguese lines must read back character for
  // character.
  const QString all = readPdf(file).at(0).joined();
  EXPECT_TRUE(all.contains("ÁÀÂÃÉÊÍÓÔÕÚÜÇ áàâãéêíóôõúüç ºª §")) << all.toStdString();
  EXPECT_TRUE(all.contains("“aspas” – travessão — 50% (parênteses) \\barra €")) << all.toStdString();
}

// Characters outside Windows Latin 1, and faces or effects the standard faces do not have: the
// file is written with embedded fonts, and every character is there.
TEST_F(DirectPdf, WhatTheStandardFacesCannotShowFallsBackToEmbeddedFonts) {
  struct Case {
    const char *name;
    QString text;
    const char *font;
    const char *family; // the face the font resolves to under the tree's font configuration
    bool underline;
    QColor color;
    bool covered;
  };
  const Case cases[] = {
      {"latin 1", "Ação nº 5 – “ok” €", "Arial", "Liberation Sans", false, Qt::black, true},
      {"greek", "Ω ohm", "Arial", "Liberation Sans", false, Qt::black, false},
      {"polish", "Łódź", "Arial", "Liberation Sans", false, Qt::black, false},
      {"arrow", "a → b", "Arial", "Liberation Sans", false, Qt::black, false},
      {"control", QString("tab\there"), "Arial", "Liberation Sans", false, Qt::black, false},
      {"underline", "sublinhado", "Arial", "Liberation Sans", true, Qt::black, false},
      {"other face", "DejaVu", "DejaVu Sans", "DejaVu Sans", false, Qt::black, false},
      {"translucent", "meio", "Arial", "Liberation Sans", false, QColor(0, 0, 0, 128), false},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Font f;
    f.name = c.font;
    f.size = 10;
    f.underline = c.underline;
    // Checks the case's own premise: each font must resolve to the expected family, since the
    // covered value depends on it.
    ASSERT_EQ(FontFace::get(f).familyName().toStdString(), c.family);
    Page p;
    p.size = QSizeF(210, 297);
    p.items.push_back(text(10, 10, 100, c.text, FontFace::get(f), TextAlign::Left, c.color));
    const std::vector<Page> pages{p};
    // covered says whether the standard faces suffice. The next check requires embedded fonts in
    // exactly the cases where they do not.
    EXPECT_EQ(standardFacesCover(pages), c.covered);
    const std::string file = path("fallback.pdf");
    writeDirectPdf(pages, file);
    EXPECT_EQ(embeddedPdfFonts(file).isEmpty(), c.covered) << pdfFonts(file).join(' ').toStdString();
    // The case with a tab is left out of the read-back; every other text must read back unchanged.
    if (!c.text.contains('\t')) {
      EXPECT_EQ(readPdf(file).at(0).joined(), c.text);
    }
  }
}

// A title with bytes that are not UTF-8: each reads as one replacement character, through either writer.
TEST_F(DirectPdf, ATitleThatIsNotUtf8IsWrittenWithOneReplacementPerByte) {
  const std::vector<Page> pages{everyItemPage()};
  // The literal is split after \xFD so that "30" is not taken as more hex digits of that escape.
  const std::string title = "Cobrança ap\xFE\xFF\xFF\xFD" "30 \xC0\xAF \xED\xA0\x80 \x80";
  const QString r(QChar(0xFFFD));
  // The expected title has one replacement character for each invalid byte, in groups of four,
  // two, three and one.
  const QString expected = "Cobrança ap" + r + r + r + r + "30 " + r + r + " " + r + r + r + " " + r;
  const std::string direct = path("title.pdf"), qt = path("title-qt.pdf");
  writeDirectPdf(pages, direct, title);
  writePdf(pages, qt, title);
  // A title with bad bytes does not by itself make the direct writer embed fonts.
  EXPECT_TRUE(embeddedPdfFonts(direct).isEmpty());
  EXPECT_EQ(pdfTitle(direct), expected);
  EXPECT_EQ(pdfTitle(qt), expected);
}

TEST_F(DirectPdf, RefusesNoPagesAndNamesAFileItCannotWrite) {
  // An empty page list is an error for both the in-memory writer and the file writer, and no file
  // is left behind.
  EXPECT_THROW(standardFacePdf({}), Error);
  EXPECT_THROW(writeDirectPdf({}, path("nada.pdf")), Error);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(path("nada.pdf"))));
  const std::vector<Page> pages{everyItemPage()};
  try {
    // A path in a folder that does not exist: the error's text must contain the path.
    writeDirectPdf(pages, "/nao/existe/saida.pdf");
    FAIL() << "no error";
  } catch (const Error &e) {
    EXPECT_NE(std::string(e.what()).find("/nao/existe/saida.pdf"), std::string::npos) << e.what();
  }
}

// Several pages share the document's fonts and pictures; each page keeps its own content.
TEST_F(DirectPdf, EveryPageIsWritten) {
  std::vector<Page> pages;
  for (int i = 1; i <= 3; ++i) {
    Page p = everyItemPage();
    p.number = i;
    // Each page gets its own number text, so the pages' contents can be told apart.
    p.items.push_back(text(10, 280, 50, QString("Página %1").arg(i), face(8)));
    pages.push_back(std::move(p));
  }
  const std::string file = writeStandard(pages, "pages.pdf");
  const auto read = readPdf(file);
  ASSERT_EQ(read.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(read[i].find(QString::number(i + 1)).has_value());
    // Looks for another page's number: "2" on page 1, "3" on page 2 and "1" on page 3.
    EXPECT_FALSE(read[i].find(QString::number((i + 1) % 3 + 1)).has_value());
  }
}

} // namespace
