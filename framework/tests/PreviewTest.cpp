// The preview window under offscreen Qt: rendering once per show, the paging keys, zoom, printing.
#include "framework/U_Preview.h"
#include "platform/vcl/tests/TestApp.h"
#include "platform/report/Pipeline.h"
#include "platform/report/tests/PdfProbe.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/PrintDialog.h"

#include <QDir>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

using rtl::Variant;

// Three pages, one number on each, and a count of the generations.
struct ThreePageReport {
  // Three rows, one per page, printed by a DBText in the detail band, which gives the three pages
  // the tests expect.
  ThreePageReport() : rows("Linhas", {"N"}) {
    for (int i = 1; i <= 3; ++i) rows.addRow({Variant(int32_t(i))});
    r.pipeline = &rows;
    r.detailBand().height = 270;
    auto &n = r.detailBand().add<report::DBText>("n", "N");
    n.setBounds(10, 10, 60, 12);
    n.font.size = 28;
    n.font.bold = true;
    // Runs on every generation, whether for the screen or a print, so generations counts both.
    // failNext is cleared before the throw so that the next try succeeds.
    r.onBeforePrint = [this](report::Report &) {
      ++generations;
      if (failNext) {
        failNext = false;
        throw rtl::Exception("falha ao gerar");
      }
    };
  }
  report::MemoryPipeline rows;
  report::Report r{"ppRelatorio"};
  int generations = 0;
  bool failNext = false;
};

// Runs steps while the window is modal, then closes it.
class ModalSteps {
public:
  // Keeps the hook it replaces and restores it on destruction, so a second ModalSteps in the same
  // test puts the first one back.
  explicit ModalSteps(std::function<void(TF_Preview &)> steps) {
    old_ = vcl::setModalHook([steps](vcl::TForm &form) {
      // Pumping first lets the window finish showing and rendering before the steps look at it,
      // and closing afterwards makes Execute return.
      vcltest::pump();
      steps(static_cast<TF_Preview &>(form));
      form.Close();
    });
  }
  ~ModalSteps() { vcl::setModalHook(std::move(old_)); }

private:
  vcl::ModalHook old_;
};

// Keys go to the page field, which handles both paging and scrolling. Pumping lets the viewer
// apply the move before the next check.
void key(TF_Preview &f, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QTest::keyClick(f.NumEdit1, k, m);
  vcltest::pump();
}

// Selects the entry whose text matches and calls the change handler itself. If no entry matches,
// the current selection is applied again.
void pickZoom(TF_Preview &f, const char *entry) {
  for (int i = 0; i < f.AdrockComboBox1->ItemCount(); ++i)
    if (f.AdrockComboBox1->itemText(i) == QString::fromUtf8(entry)) f.AdrockComboBox1->setItemIndex(i);
  f.AdrockComboBox1Change(f.AdrockComboBox1);
  vcltest::pump();
}

class Preview : public ::testing::Test {
protected:
  void SetUp() override {
    vcltest::app();
    // Created without an owner, so TearDown must free it.
    form = vcl::create<TF_Preview>(nullptr);
  }
  void TearDown() override { vcl::Free(form); }
  TF_Preview *form = nullptr;
  ThreePageReport rep;
};

TEST_F(Preview, RendersOncePerShowAndPagesWithTheKeys) {
  int scroll = 0;
  ModalSteps steps([&](TF_Preview &f) {
    QScrollBar *v = f.ppViewer1->verticalScrollBar();
    EXPECT_EQ(rep.generations, 1);
    EXPECT_EQ(f.ppViewer1->pageCount(), 3);
    EXPECT_EQ(f.NumEdit1->Value(), 1);
    EXPECT_EQ(f.L_Status->Caption(), "Página 1 de 3");
    EXPECT_EQ(f.AdrockComboBox1->Text(), "Largura da Página");
    // Entering the page field again does not render again.
    f.AdrockComboBox1->SetFocus();
    f.NumEdit1->SetFocus();
    f.NumEdit1Enter(f.NumEdit1);
    EXPECT_EQ(rep.generations, 1);

    // At 100 % the page is taller than the window: the scroll keys move the vertical bar.
    pickZoom(f, "100%");
    EXPECT_TRUE(f.NumEdit1->Focused());
    ASSERT_GT(v->maximum(), 200);
    // The moves below are counted in the scroll bar's own step, and Page Down within a page moves
    // ten of them.
    const int inc = v->singleStep();
    key(f, Qt::Key_Down);
    EXPECT_EQ(v->value(), inc);
    key(f, Qt::Key_Up);
    EXPECT_EQ(v->value(), 0);
    key(f, Qt::Key_PageDown);
    EXPECT_EQ(v->value(), 10 * inc);
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 1);
    key(f, Qt::Key_End);
    EXPECT_EQ(v->value(), v->maximum());
    key(f, Qt::Key_PageDown); // at the bottom: next page, at its top
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 2);
    EXPECT_EQ(f.NumEdit1->Value(), 2);
    EXPECT_EQ(v->value(), 0);
    key(f, Qt::Key_PageUp); // at the top: previous page, at its bottom
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 1);
    EXPECT_EQ(v->value(), v->maximum());
    key(f, Qt::Key_PageUp);
    EXPECT_EQ(v->value(), v->maximum() - 10 * inc);
    key(f, Qt::Key_Home);
    EXPECT_EQ(v->value(), 0);
    key(f, Qt::Key_PageUp); // top of the first page: stays there, goes to its bottom
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 1);
    EXPECT_EQ(v->value(), v->maximum());

    // Ctrl+End jumps to the last page.
    key(f, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 3);
    key(f, Qt::Key_End);
    key(f, Qt::Key_PageDown); // also on the last page: asks for the next, scrolls to the top
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 3);
    EXPECT_EQ(v->value(), 0);
    key(f, Qt::Key_End);
    key(f, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier); // not Ctrl alone: top of this page
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 3);
    EXPECT_EQ(v->value(), 0);
    key(f, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 1);

    // Typed pages, clamped to the pages that exist.
    f.NumEdit1->setText("2");
    // Return applies the typed page, clamped to the pages that exist: 99 becomes 3, 0 becomes 1,
    // and the field shows the clamped value.
    key(f, Qt::Key_Return);
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 2);
    f.NumEdit1->setText("99");
    key(f, Qt::Key_Return);
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 3);
    EXPECT_EQ(f.NumEdit1->Value(), 3);
    f.NumEdit1->setText("0");
    key(f, Qt::Key_Return);
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 1);
    EXPECT_EQ(f.NumEdit1->Value(), 1);

    // The paging buttons.
    f.SpeedButton6->Click();
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 3);
    f.SpeedButton4->Click();
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 2);
    f.SpeedButton5->Click();
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 3);
    f.SpeedButton3->Click();
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 1);
    scroll = v->maximum();

    vcltest::savePicture(&f, "preview-100.png");
    key(f, Qt::Key_Escape); // "Sair" closes the window
    EXPECT_EQ(f.ModalResult(), vcl::mrCancel);
  });
  // Execute shows the window modally, and the report's screen is released once it returns.
  form->Execute(rep.r);
  EXPECT_GT(scroll, 0);
  EXPECT_EQ(rep.r.screen(), nullptr);

  // Shown again: rendered again, once.
  ModalSteps again([&](TF_Preview &f) {
    EXPECT_EQ(rep.generations, 2);
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 1);
  });
  form->Execute(rep.r);
  EXPECT_EQ(rep.generations, 2);
}

TEST_F(Preview, ZoomEntriesSetTheViewerAndKeepThePage) {
  ModalSteps steps([&](TF_Preview &f) {
    f.ppViewer1->gotoPage(2);
    // 96 pixels per inch over 25,4 mm per inch is about 3,78 pixels per mm, which both Tamanho
    // Normal and 100% give. 10% and 150% scale that value.
    const double normal = 96 / 25.4;
    pickZoom(f, "Tamanho Normal");
    EXPECT_NEAR(f.ppViewer1->pixelsPerMm(), normal, 1e-9);
    pickZoom(f, "100%");
    EXPECT_NEAR(f.ppViewer1->pixelsPerMm(), normal, 1e-9);
    pickZoom(f, "10%");
    EXPECT_NEAR(f.ppViewer1->pixelsPerMm(), 0.1 * normal, 1e-9);
    pickZoom(f, "150%");
    EXPECT_NEAR(f.ppViewer1->pixelsPerMm(), 1.5 * normal, 1e-9);
    // A whole page leaves the vertical bar no range, and page width does the same for the
    // horizontal bar. Neither zoom change moves off page 2.
    pickZoom(f, "Página Inteira");
    EXPECT_EQ(f.ppViewer1->zoomSetting(), report::ZoomSetting::WholePage);
    EXPECT_EQ(f.ppViewer1->verticalScrollBar()->maximum(), 0);
    vcltest::savePicture(&f, "preview-whole-page.png");
    pickZoom(f, "Largura da Página");
    EXPECT_EQ(f.ppViewer1->zoomSetting(), report::ZoomSetting::PageWidth);
    EXPECT_EQ(f.ppViewer1->horizontalScrollBar()->maximum(), 0);
    EXPECT_EQ(f.ppViewer1->absolutePageNo(), 2);
    EXPECT_EQ(f.NumEdit1->Value(), 2);
    EXPECT_TRUE(f.NumEdit1->Focused());
  });
  form->Execute(rep.r);
}

TEST_F(Preview, PrintButtonAndShortcutPrintThroughTheDialog) {
  vcl::PrintDialogRecorder dialog;
  // The print dialog is answered by printing to this PDF, and its page count shows that all three
  // pages were printed.
  const QString pdf = QDir(report::testing::outputDir("framework")).filePath("preview-print.pdf");
  dialog.printToFile(pdf.toStdString());
  ModalSteps steps([&](TF_Preview &f) {
    f.B_Imprime->Click();
    EXPECT_EQ(dialog.count(), 1u);
    EXPECT_EQ(report::testing::readPdf(pdf.toStdString()).size(), 3u);
    key(f, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(dialog.count(), 2u);
    // Printing is a run of its own; the pages shown stay.
    EXPECT_EQ(rep.generations, 3);
    EXPECT_EQ(rep.r.device, report::Device::Screen);
    EXPECT_EQ(f.ppViewer1->pageCount(), 3);
  });
  form->Execute(rep.r);
}

TEST_F(Preview, ARenderingFailureGoesToTheErrorHandlerAndTheWindowStays) {
  std::vector<std::string> errors;
  // The application's handler is replaced to collect the messages and is restored at the end.
  vcl::TExceptionEvent old = vcl::Application().OnException();
  vcl::Application().setOnException([&](vcl::TObject *, const std::exception &e) { errors.push_back(e.what()); });
  // The first generation, on showing, throws.
  rep.failNext = true;
  ModalSteps steps([&](TF_Preview &f) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], "falha ao gerar");
    EXPECT_TRUE(f.Showing());
    EXPECT_EQ(f.ppViewer1->pageCount(), 0);
    // Entering the page field tries again.
    f.NumEdit1Enter(f.NumEdit1);
    EXPECT_EQ(f.ppViewer1->pageCount(), 3);
    // 2 is the failed try plus this one.
    EXPECT_EQ(rep.generations, 2);
  });
  form->Execute(rep.r);
  vcl::Application().setOnException(old);
}

} // namespace
