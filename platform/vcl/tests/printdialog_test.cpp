// The print dialog through its recorder and through the real dialog answered by a driver.
#include "platform/vcl/PrintDialog.h"
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

using namespace vcl;

namespace {

// The recorder takes the place of the dialog. The dialog's options, name and page limits reach it,
// and its queued answers come back into the dialog's fields and into the printer.
TEST(PrintDialog, RecorderAcceptsOrCancelsAndChoosesAFile) {
  vcltest::app();
  TPrintDialog d(nullptr, "PrintDialog1");
  d.Options = poPageNums | poPrintToFile;
  d.MinPage = 1;
  d.MaxPage = 9;
  {
    // The recorder is scoped to this block, so the presenter check after the block runs once the
    // recorder is gone.
    PrintDialogRecorder rec;
    rec.printToFile("/tmp/vcl-print.pdf");
    rec.pageRange(2, 3);
    QPrinter printer;
    // A file answer ending in .pdf is expected to switch the printer to PDF output. The page range
    // 2..3 is expected to set PrintRange to prPageNums with FromPage 2 and ToPage 3.
    EXPECT_TRUE(d.Execute(&printer));
    ASSERT_EQ(rec.count(), 1u);
    EXPECT_EQ(rec.shown()[0].name, "PrintDialog1");
    EXPECT_EQ(rec.shown()[0].options, unsigned(poPageNums | poPrintToFile));
    EXPECT_EQ(rec.shown()[0].maxPage, 9);
    EXPECT_TRUE(d.PrintToFile);
    EXPECT_EQ(d.FileName, "/tmp/vcl-print.pdf");
    EXPECT_EQ(printer.outputFormat(), QPrinter::PdfFormat);
    EXPECT_EQ(d.PrintRange, prPageNums);
    EXPECT_EQ(d.FromPage, 2);
    EXPECT_EQ(d.ToPage, 3);
    // After a rejection, Execute without a printer returns false.
    rec.reject();
    EXPECT_FALSE(d.Execute());
  }
  EXPECT_NE(&printDialogPresenter(), nullptr);
}

// The stand-in host answers the real dialog: it finds it by name and prints to a PDF file.
TEST(PrintDialog, RealDialogCanBeAnsweredByADriver) {
  vcltest::app();
  TPrintDialog d(nullptr, "PrintDialog1");
  d.Options = poPrintToFile | poPageNums;
  QString seenName;
  // A zero-delay timer fires only once an event loop runs, which here is the modal loop inside
  // Execute. That is why the active modal widget is the dialog. A failed ASSERT leaves only the
  // lambda.
  QTimer::singleShot(0, [&] {
    auto *dlg = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    seenName = dlg->objectName();
    EXPECT_TRUE(dlg->testOption(QAbstractPrintDialog::PrintToFile));
    EXPECT_TRUE(dlg->testOption(QAbstractPrintDialog::PrintPageRange));
    // The test expects this name back as FileName, with PrintToFile set after accept.
    dlg->setProperty("outputFileName", "/tmp/vcl-driver.pdf");
    dlg->accept();
  });
  QPrinter printer;
  EXPECT_TRUE(d.Execute(&printer));
  EXPECT_EQ(seenName, "PrintDialog1");
  EXPECT_EQ(d.FileName, "/tmp/vcl-driver.pdf");
  EXPECT_TRUE(d.PrintToFile);
}

} // namespace
