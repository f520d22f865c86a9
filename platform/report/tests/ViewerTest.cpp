// The page viewer: pages from printing to the screen, paging within bounds, zoom, printing.
#include "platform/report/Pipeline.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/Viewer.h"
#include "platform/report/tests/PdfProbe.h"
#include "platform/vcl/PrintDialog.h"

#include <QDir>
#include <QScrollBar>

#include <gtest/gtest.h>

using namespace report;

namespace {

// Three rows whose detail band is tall enough that each row prints on its own page, as the three
// pages the tests expect show. The large font gives the grabbed page ink to measure.
struct ThreePages {
  ThreePages() : rows("Linhas", {"N"}) {
    for (int i = 1; i <= 3; ++i) rows.addRow({rtl::Variant(int32_t(i))});
    r.pipeline = &rows;
    r.detailBand().height = 250;
    auto &n = r.detailBand().add<DBText>("n", "N");
    n.setBounds(10, 10, 30, 10);
    n.font.size = 24;
  }
  MemoryPipeline rows;
  Report r{"ppRelatorio"};
};

TEST(Viewer, ShowsThePagesTheReportPrintsToTheScreenAndPagesWithinThem) {
  ThreePages t;
  Viewer v;
  v.resize(800, 600);
  v.setReport(&t.r);
  int changes = 0;
  v.onPageChange = [&] { ++changes; };
  // Before the report prints, the bound viewer has no pages and shows page 0. print() on the
  // screen device fills it and calls onPageChange once.
  EXPECT_EQ(v.pageCount(), 0);
  EXPECT_EQ(v.absolutePageNo(), 0);
  ASSERT_TRUE(t.r.print()); // device Screen
  EXPECT_EQ(v.pageCount(), 3);
  EXPECT_EQ(v.absolutePageNo(), 1);
  EXPECT_EQ(v.status(), "Página 1 de 3");
  EXPECT_EQ(changes, 1);
  v.nextPage();
  v.nextPage();
  v.nextPage(); // past the end: stays on the last
  EXPECT_EQ(v.absolutePageNo(), 3);
  EXPECT_EQ(v.status(), "Página 3 de 3");
  // gotoPage clamps to the range: 99 lands on the last page and -4 on the first.
  v.gotoPage(99);
  EXPECT_EQ(v.absolutePageNo(), 3);
  v.gotoPage(-4);
  EXPECT_EQ(v.absolutePageNo(), 1);
  v.priorPage();
  EXPECT_EQ(v.absolutePageNo(), 1);
  v.lastPage();
  EXPECT_EQ(v.absolutePageNo(), 3);
  v.firstPage();
  EXPECT_EQ(v.absolutePageNo(), 1);

  // The viewer is grabbed while it shows page 1 and saved in the test output folder; an ink ratio
  // above 0.01 means the page was drawn.
  const QString file = QDir(report::testing::outputDir("report")).filePath("viewer-page1.png");
  v.grab().save(file);
  EXPECT_GT(report::testing::inkRatio(QImage(file)), 0.01);
}

TEST(Viewer, ZoomScalesThePageAndKeepsIt) {
  ThreePages t;
  Viewer v;
  v.resize(900, 700);
  v.setReport(&t.r);
  t.r.print();
  v.gotoPage(2);
  v.setZoomPercentage(100);
  // At 100% a millimetre is 96 / 25.4 ≈ 3.78 pixels, so a 210 mm page is 793.7 pixels wide. Adding
  // 60 gives 853.7, which rounds to 854 for the widget width.
  EXPECT_NEAR(v.pixelsPerMm(), 96 / 25.4, 1e-9);
  EXPECT_EQ(v.widget()->width(), int(210 * 96 / 25.4 + 60 + 0.5));
  v.setZoomPercentage(50);
  EXPECT_NEAR(v.pixelsPerMm(), 0.5 * 96 / 25.4, 1e-9);
  // WholePage fits the page's height in the viewport, allowing one pixel for rounding, and
  // PageWidth fits its width to within 40 pixels. Neither change moves the viewer off page 2.
  v.setZoomSetting(ZoomSetting::WholePage);
  EXPECT_LE(v.widget()->height(), v.maximumViewportSize().height() + 1);
  v.setZoomSetting(ZoomSetting::PageWidth);
  EXPECT_LE(v.widget()->width(), v.maximumViewportSize().width());
  EXPECT_GT(v.widget()->width(), v.maximumViewportSize().width() - 40);
  EXPECT_EQ(v.absolutePageNo(), 2);
}

TEST(Viewer, PrintingGoesToThePrinterAndLeavesTheScreenAsItWas) {
  ThreePages t;
  Viewer v;
  v.setReport(&t.r);
  t.r.print();
  v.gotoPage(3);
  vcl::PrintDialogRecorder dialog;
  const QString pdf = QDir(report::testing::outputDir("report")).filePath("viewer-print.pdf");
  dialog.printToFile(pdf.toStdString());
  // Printing through the viewer shows the dialog once and writes all three pages to the PDF. It
  // leaves the report on the screen device and the viewer on page 3; after the dialog is rejected,
  // print() returns false.
  ASSERT_TRUE(v.print());
  EXPECT_EQ(dialog.count(), 1u);
  EXPECT_EQ(t.r.device, Device::Screen);
  EXPECT_EQ(v.absolutePageNo(), 3);
  EXPECT_EQ(report::testing::readPdf(pdf.toStdString()).size(), 3u);
  dialog.reject();
  EXPECT_FALSE(v.print());
  // A viewer that goes away unbinds itself.
  {
    Viewer other;
    other.setReport(&t.r);
    EXPECT_EQ(t.r.screen(), &other);
  }
  EXPECT_EQ(t.r.screen(), nullptr);
}

} // namespace
