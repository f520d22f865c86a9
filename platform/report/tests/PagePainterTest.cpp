// The page painter: the texts after a clipped one, which it draws between a save and a restore of the
// painter, keep their own colour on an image and through the PDF writer.
#include "platform/report/PagePainter.h"
#include "platform/report/Printing.h"
#include "platform/report/Units.h"
#include "platform/report/tests/PageItems.h"
#include "platform/report/tests/PdfProbe.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

using namespace report;
using namespace report::testing;

namespace {

constexpr int kDpi = 150;

// Pixels within box (mm) whose every channel is below 64: grey (128) and white count for nothing.
int blackPixels(const QImage &image, const QRectF &box) {
  const QImage img = image.convertToFormat(QImage::Format_RGB32);
  const double px = kDpi / kMmPerInch;
  int n = 0;
  for (int y = int(box.top() * px); y < int(box.bottom() * px) && y < img.height(); ++y)
    for (int x = int(box.left() * px); x < int(box.right() * px) && x < img.width(); ++x) {
      const QRgb c = img.pixel(x, y);
      n += qRed(c) < 64 && qGreen(c) < 64 && qBlue(c) < 64;
    }
  return n;
}

// The restore after a clipped text brings back the pen from before it: the next text of the clipped
// one's colour must set its pen again, whatever drew before (a box without an outline leaves no pen,
// a line its own colour). The image's painter comes from its caller without a pen, so that a picture
// before the clipped text leaves the same.
TEST(PagePainter, ATextAfterAClippedOneIsDrawnInItsOwnColour) {
  struct Case {
    const char *name;
    const char *file;
    PageItem before;
  };
  const Case cases[] = {
      {"box without an outline", "after_box", RectItem{QRectF(10, 4, 30, 8), QColor(), QColor(), 0, false}},
      {"filled box", "after_filled_box", RectItem{QRectF(10, 4, 30, 8), QColor(238, 238, 238), QColor(), 0, false}},
      {"grey line", "after_line", LineItem{QPointF(10, 8), QPointF(90, 8), 0.3, QColor(128, 128, 128)}},
      {"picture", "after_picture", ImageItem{QRectF(50, 4, 30, 8), QRectF(50, 4, 30, 8), picture(QColor(0, 160, 0))}},
  };
  const QString dir = outputDir("page-painter");
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Page page;
    page.number = 1;
    page.size = QSizeF(100, 40);
    const TextItem clipped = text(10, 14, 20, "Texto cortado na caixa", face(14));
    const TextItem plain = text(10, 26, 80, "Vencimento", face(20));
    ASSERT_TRUE(clipped.clip);
    page.items = {c.before, clipped, plain};

    const QRectF target = pageRectOnDevice(page, kDpi, kDpi);
    QImage image(target.size().toSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
      QPainter painter(&image);
      painter.setPen(Qt::NoPen);
      paintPage(painter, page, target);
    }
    image.save(QDir(dir).filePath(QString(c.file) + ".png"));
    EXPECT_GT(blackPixels(image, plain.box), 400) << "on the image"; // the word inks some 1,600

    const std::string pdf = QDir(dir).filePath(QString(c.file) + ".pdf").toStdString();
    writePdf({page}, pdf);
    const std::vector<PdfPage> read = readPdf(pdf);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_TRUE(read[0].find("Vencimento").has_value()) << read[0].joined().toStdString();
    const QStringList png = rasterise(pdf, dir, c.file, kDpi);
    ASSERT_EQ(png.size(), 1);
    EXPECT_GT(blackPixels(QImage(png[0]), plain.box), 400) << "in the PDF";
  }
}

} // namespace
