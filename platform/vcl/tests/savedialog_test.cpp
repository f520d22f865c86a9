// The save dialog through its recorder and through the real dialog answered by a driver.
#include "platform/vcl/SaveDialog.h"
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

#include <QFileDialog>
#include <QTimer>

using namespace vcl;

namespace {

// The first answer has no extension, so DefaultExt is appended: "/tmp/relatorio" becomes
// "/tmp/relatorio.xlsx". The second answer already ends in ".pdf" and is kept. The third call
// finds no answer left, returns false and leaves FileName as it was. It is still recorded as
// shown.
TEST(SaveDialog, RecorderAnswersThenCancelsAndTheDefaultExtensionIsAdded) {
  vcltest::app();
  TSaveDialog d(nullptr, "SaveDialog1");
  d.DefaultExt = "xlsx";
  SaveDialogRecorder rec;
  rec.answer("/tmp/relatorio");
  rec.answer("/tmp/relatorio.pdf");
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, "/tmp/relatorio.xlsx");
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(d.FileName, "/tmp/relatorio.pdf");
  EXPECT_FALSE(d.Execute());
  EXPECT_EQ(d.FileName, "/tmp/relatorio.pdf");
  EXPECT_EQ(rec.shown(), (std::vector<std::string>{"SaveDialog1", "SaveDialog1", "SaveDialog1"}));
}

TEST(SaveDialog, RealDialogCanBeAnsweredByADriver) {
  vcltest::app();
  TSaveDialog d(nullptr, "SaveDialog1");
  d.DefaultExt = "xlsx";
  d.Filter = "Excel|*.xlsx";
  QString seenName;
  // The timer fires inside the modal loop started by Execute, so the file dialog is the active
  // modal widget.
  QTimer::singleShot(0, [&] {
    auto *dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    ASSERT_NE(dlg, nullptr);
    seenName = dlg->objectName();
    // The name is given without an extension, so Execute is expected to add "xlsx" from
    // DefaultExt.
    dlg->selectFile("/tmp/vcl-export");
    static_cast<QDialog *>(dlg)->accept(); // QFileDialog's own accept() is protected
  });
  EXPECT_TRUE(d.Execute());
  EXPECT_EQ(seenName, "SaveDialog1");
  EXPECT_EQ(d.FileName, "/tmp/vcl-export.xlsx");
}

} // namespace
