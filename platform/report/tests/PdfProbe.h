// Test support: reads PDF files back with poppler's tools (word boxes in mm, page rasters).
#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>
#include <string>
#include <vector>

namespace report::testing {

struct PdfWord {
  QString text;
  double xMin, yMin, xMax, yMax; // mm from the page's top left
};

struct PdfPage {
  double width = 0, height = 0; // mm
  std::vector<PdfWord> words;
  // The first word equal to text (after skip matches), if any.
  std::optional<PdfWord> find(const QString &text, int skip = 0) const;
  // The words of the page in reading order, joined by blanks.
  QString joined() const;
};

// pdftotext -bbox; throws std::runtime_error when the tool fails.
std::vector<PdfPage> readPdf(const std::string &path);

// pdftoppm -png at dpi into dir with the file prefix; returns the PNG files written, in page order.
QStringList rasterise(const std::string &pdf, const QString &dir, const QString &prefix, int dpi = 96);

// $CURVA_TEST_OUTPUT/<sub> (created), or a folder under the system temp folder without it.
QString outputDir(const QString &sub);

// Share of pixels that are not near white.
double inkRatio(const QImage &image);

} // namespace report::testing

namespace report::testing {
// Font names embedded in the PDF (pdffonts).
QStringList pdfFonts(const std::string &path);
} // namespace report::testing
