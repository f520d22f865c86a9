// The print form under offscreen Qt: the busy guard with the exit-check protocol, Enter navigation,
// the translations of the tool bar and the message boxes, the preview helper, and its pictures.
#include "framework/C_Print_Form5.h"
#include "framework/U_Preview.h"
#include "platform/vcl/tests/TestApp.h"
#include "platform/bde/TDataSource.h"
#include "platform/bde/TQuery.h"
#include "platform/bde/tests/FakeSession.h"
#include "platform/grid/Grid.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Report.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/MessageDlg.h"
#include "shell/U_Datamodule_Library.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <cstdlib>

#include <functional>
#include <memory>
#include <vector>

using namespace vcl;
using bde::test::FakeResult;
using bde::test::FakeValue;

namespace {

// A report screen in miniature: an agent code with an exit check, a customer code, a memo that takes
// no returns and a grid, and one handler bound to both buttons that tells them apart by Sender.
class TF_RTeste : public TF_Print_Form5 {
public:
  explicit TF_RTeste(QObject *owner) : TF_Print_Form5(owner) {
    setName("F_RTeste");
    setClassName("TF_RTeste");
    setCaption("VEN999 - Relatório de Teste");
    setClientSize(481, 260);
    edtAgente = new TEdit(this, "edtAgente");
    edtAgente->setBounds(10, 50, 80, 21);
    edtAgente->OnExit = [this](TObject *) { edtAgenteExit(); };
    edtCliente = new TEdit(this, "edtCliente");
    edtCliente->setBounds(10, 80, 80, 21);
    mEmpresa = new TMemo(this, "mEmpresa");
    mEmpresa->setBounds(10, 110, 80, 60);
    mEmpresa->setWantReturns(false);
    Q_Lista = std::make_unique<bde::TQuery>("Data_Base");
    Q_Lista->SQL().Add("select CODIGO, NOME, UF from t");
    DS_Lista = std::make_unique<bde::TDataSource>(Q_Lista.get());
    cxGrid1 = new grid::TcxGrid(this, "cxGrid1");
    cxGrid1->setBounds(100, 50, 370, 200);
    for (const char *field : {"CODIGO", "NOME", "UF"})
      cxGrid1->View()->CreateColumn(std::string("col") + field)->setFieldName(field);
    cxGrid1->View()->setDataSource(DS_Lista.get());
    B_Imprime->OnClick = [this](TObject *Sender) { B_VisualizaClick(Sender); };
  }
  ~TF_RTeste() override { cxGrid1->View()->setDataSource(nullptr); }

  void edtAgenteExit() {
    if (edtAgente->Text().empty() || edtAgente->Text() == "0") {
      edtAgente->setText("0");
      return;
    }
    if (edtAgente->Text() != "1") {
      MessageDlg("Agente não encontrado. Por favor, verifique!", mtError, {mbOK});
      edtAgente->setText("");
      edtAgente->SetFocus();
      rtl::Abort();
    }
  }

  void B_VisualizaClick(TObject *Sender) override {
    TF_Print_Form5::B_VisualizaClick(Sender);
    senders.push_back(Sender);
    if (onRun)
      onRun();
  }

  TEdit *edtAgente, *edtCliente;
  TMemo *mEmpresa;
  grid::TcxGrid *cxGrid1;
  std::unique_ptr<bde::TQuery> Q_Lista;
  std::unique_ptr<bde::TDataSource> DS_Lista;
  std::vector<TObject *> senders;
  std::function<void()> onRun;
};

// The plug-in's data module on a fake server, as after DBSync, with the test's report screen shown.
class PrintForm : public ::testing::Test {
protected:
  void SetUp() override {
    vcltest::app();
    Application().createForm(DataModule_Library);
    DataModule_Library->Database1->SetHandle(server.api());
    FakeResult rows;
    rows.columns = {"CODIGO", "NOME", "UF"};
    rows.rows = {{FakeValue::Int(1), FakeValue::Text("Ana"), FakeValue::Text("SP")},
                 {FakeValue::Int(2), FakeValue::Text("Rui"), FakeValue::Text("MG")}};
    server.on("from t", rows);
    previousHandler = Application().OnException();
    Application().setOnException([this](TObject *, const std::exception &E) { errors.push_back(E.what()); });
    form = create<TF_RTeste>(&Application());
    form->Q_Lista->Open();
    vcltest::showActive(form);
    ASSERT_TRUE(form->isActiveWindow());
  }
  void TearDown() override {
    Free(form);
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(1);
    FreeAndNil(DataModule_Library);
    Application().setOnException(previousHandler);
  }
  void setLanguage(int language) { DataModule_Library->siLangDispatcher_Main->setActiveLanguage(language); }

  bde::test::FakeServer server;
  MessageRecorder boxes;
  TExceptionEvent previousHandler;
  std::vector<std::string> errors;
  TF_RTeste *form = nullptr;
};

TEST_F(PrintForm, FailedExitCheckEndsTheClickBeforeTheHandler) {
  ASSERT_EQ(QApplication::focusWidget(), form->edtAgente);
  QTest::keyClicks(form->edtAgente, "99");
  QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Agente não encontrado. Por favor, verifique!");
  EXPECT_EQ(QApplication::focusWidget(), form->edtAgente);
  EXPECT_EQ(form->edtAgente->Text(), "");
  EXPECT_TRUE(form->senders.empty());
  EXPECT_TRUE(errors.empty()); // the silent abort reaches no error window

  // Corrected, the same click runs the handler with the focus taken off the field.
  QTest::keyClicks(form->edtAgente, "1");
  QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
  ASSERT_EQ(form->senders.size(), 1u);
  EXPECT_EQ(form->senders[0], form->B_Visualiza);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(boxes.count(), 1u);
}

TEST_F(PrintForm, SenderIsTheButtonClicked) {
  QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
  QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
  ASSERT_EQ(form->senders.size(), 2u);
  EXPECT_EQ(form->senders[0], form->B_Imprime);
  EXPECT_EQ(form->senders[1], form->B_Visualiza);
}

TEST_F(PrintForm, ClickWhileAHandlerRunsIsDropped) {
  int nested = 0;
  form->onRun = [&] {
    if (nested++)
      return;
    // What a user can still click while a report generates or a dialog lets events run.
    QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
    QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
  };
  QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
  EXPECT_EQ(form->senders.size(), 1u);
  EXPECT_EQ(boxes.count(), 0u);
  EXPECT_TRUE(errors.empty());
  // Once the handler has ended the buttons work again.
  QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
  EXPECT_EQ(form->senders.size(), 2u);
}

TEST_F(PrintForm, FailingHandlerLeavesTheButtonsUsable) {
  form->onRun = [] { throw rtl::Exception("ORA-03113: end-of-file on communication channel"); };
  QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "ORA-03113: end-of-file on communication channel");
  QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
  QTest::mouseClick(form->B_Imprime, Qt::LeftButton);
  EXPECT_EQ(form->senders.size(), 3u);
  EXPECT_EQ(errors.size(), 3u);
}

TEST_F(PrintForm, EnterMovesOnExceptInMemoAndGrid) {
  QTest::keyClicks(form->edtAgente, "1");
  QTest::keyClick(form->edtAgente, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->edtCliente);
  QTest::keyClick(form->edtCliente, Qt::Key_Enter);
  EXPECT_EQ(QApplication::focusWidget(), form->mEmpresa);

  QTest::keyClicks(form->mEmpresa, "3");
  QTest::keyClick(form->mEmpresa, Qt::Key_Return);
  QTest::keyClicks(form->mEmpresa, "1");
  EXPECT_EQ(QApplication::focusWidget(), form->mEmpresa);
  EXPECT_EQ(form->mEmpresa->Text(), "31");

  grid::TcxGridDBTableView *view = form->cxGrid1->View();
  form->cxGrid1->SetFocus();
  view->setFocusedColumn(view->Columns(1));
  QTest::keyClick(form->cxGrid1, Qt::Key_Return);
  EXPECT_EQ(view->focusedColumnIndex(), 2);
  QTest::keyClick(form->cxGrid1, Qt::Key_Return); // on the last column: back to the first
  EXPECT_EQ(view->focusedColumnIndex(), 0);
  EXPECT_EQ(QApplication::focusWidget(), form->cxGrid1);

  // Enter from a field whose check fails stays in the field, with the field's message once.
  form->edtAgente->SetFocus();
  form->edtAgente->setText("7");
  QTest::keyClick(form->edtAgente, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->edtAgente);
  EXPECT_EQ(boxes.count(), 1u);
}

TEST_F(PrintForm, ExitButtonClosesTheForm) {
  QTest::mouseClick(form->B_Sair, Qt::LeftButton);
  EXPECT_FALSE(form->isVisible());
}

TEST_F(PrintForm, StoredToolBar) {
  // Left to right, hidden buttons taking no room; none of them takes the focus.
  std::vector<TSpeedButton *> shown = {form->B_Visualiza, form->B_Imprime, form->B_Sair};
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i]->size(), QSize(65, 26));
    EXPECT_EQ(shown[i]->x(), int(i) * 65);
    EXPECT_EQ(shown[i]->focusPolicy(), Qt::NoFocus);
  }
  EXPECT_GE(form->ToolButton1->x(), form->B_Sair->x() + 65);
  EXPECT_FALSE(form->B_Exportar->isVisible());
  EXPECT_FALSE(form->B_Envia->isVisible());
  EXPECT_EQ(form->PrintDialog1->Options, unsigned(poPageNums));
  EXPECT_EQ(form->B_Visualiza->toolTip(), "Exibir o relatório em vídeo");
}

// The offscreen platform draws no window frame: the picture gets a title bar with the caption.
void savePictureWithCaption(QWidget *w, const QString &fileName) {
  const char *dir = std::getenv("CURVA_TEST_OUTPUT");
  if (!dir)
    return;
  const QPixmap client = w->grab();
  const int bar = 24;
  QImage image(client.width(), client.height() + bar, QImage::Format_RGB32);
  image.fill(QColor(0, 84, 153));
  QPainter p(&image);
  p.setPen(Qt::white);
  QFont font = w->font();
  font.setPointSize(9);
  p.setFont(font);
  p.drawText(QRect(8, 0, client.width() - 16, bar), Qt::AlignVCenter | Qt::AlignLeft, w->windowTitle());
  p.drawPixmap(0, bar, client);
  p.end();
  QDir().mkpath(dir);
  image.save(QString(dir) + "/" + fileName);
}

struct LanguageCase {
  int language;
  const char *caption, *visualiza, *visualizaHint, *imprime, *sair, *sairHint;
  const char *confirm, *yes, *no;
};

TEST_F(PrintForm, ToolBarAndMessageBoxesFollowTheLanguage) {
  const LanguageCase cases[] = {
      {2, "Reporte", "&Ver", "Vea el informe en video", "&Imprime", "&Salir", "Cierre la ventana", "Confirmar", "&Sí",
       "&No"},
      {3, "Report", "&View", "View the report on video", "&Print", "E&xit", "Close the window", "Confirm", "&Yes",
       "&No"},
      {1, "Relatorio", "&Visualiza", "Exibir o relatório em vídeo", "&Imprime", "&Sair", "Fechar a janela", "Confirm",
       "&Yes", "&No"},
  };
  TF_Print_Form5 *plain = create<TF_Print_Form5>(&Application());
  for (const LanguageCase &c : cases) {
    SCOPED_TRACE(c.language);
    setLanguage(c.language);
    for (TF_Print_Form5 *f : {plain, static_cast<TF_Print_Form5 *>(form)}) {
      EXPECT_EQ(f->B_Visualiza->Caption(), c.visualiza);
      EXPECT_EQ(f->B_Visualiza->Hint(), c.visualizaHint);
      EXPECT_EQ(f->B_Visualiza->toolTip().toStdString(), c.visualizaHint);
      EXPECT_EQ(f->B_Imprime->Caption(), c.imprime);
      EXPECT_EQ(f->B_Sair->Caption(), c.sair);
      EXPECT_EQ(f->B_Sair->Hint(), c.sairHint);
      EXPECT_EQ(f->B_Exportar->Caption(), "E&xportar"); // not in the table
    }
    EXPECT_EQ(plain->Caption(), c.caption);
    EXPECT_EQ(form->Caption(), "VEN999 - Relatório de Teste"); // a report screen keeps its own caption

    // A form created now starts in the active language.
    TF_Print_Form5 *fresh = create<TF_Print_Form5>(&Application());
    EXPECT_EQ(fresh->B_Visualiza->Caption(), c.visualiza);
    Free(fresh);

    MessageDlg("Confirma a operação?", mtConfirmation, mbYesNo);
    ASSERT_GE(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().caption, c.confirm);
    EXPECT_EQ(boxes.last().buttonTexts, (std::vector<std::string>{c.yes, c.no}));

    vcltest::showActive(plain);
    // The offscreen cursor stays where the window opens: draw no button as hovered.
    for (QWidget *w : plain->findChildren<QWidget *>())
      w->setAttribute(Qt::WA_UnderMouse, false);
    savePictureWithCaption(plain, QString("print_form_lang%1.png").arg(c.language));
    plain->Hide();
  }
  Free(plain);
}

TEST_F(PrintForm, PreviewShowsTheReportModallyAndReleasesTheWindow) {
  report::MemoryPipeline rows("Linhas", {"N"});
  rows.addRow({rtl::Variant(int32_t(7))});
  report::Report rep("ppRelatorio");
  rep.pipeline = &rows;
  rep.detailBand().height = 20;
  rep.detailBand().add<report::DBText>("n", "N").setBounds(10, 5, 40, 8);
  QPointer<TF_Preview> shown;
  bool modal = false;
  ModalHook old = setModalHook([&](TForm &f) {
    vcltest::pump();
    shown = dynamic_cast<TF_Preview *>(&f);
    modal = f.Modal();
    if (shown) {
      EXPECT_EQ(shown->ppViewer1->pageCount(), 1);
    }
    f.Close();
  });
  form->Preview(form->B_Visualiza, rep);
  setModalHook(std::move(old));
  EXPECT_TRUE(modal);
  ASSERT_FALSE(shown.isNull());
  EXPECT_EQ(F_Preview, nullptr);
  vcltest::pump();
  EXPECT_TRUE(shown.isNull()); // released once Execute returned
}

// Without the data module (a form created before it or outside a plug-in) the translator is not
// linked until someone links it.
TEST(PrintFormAlone, TranslatorLinksToAnyDispatcher) {
  vcltest::app();
  ASSERT_EQ(DataModule_Library, nullptr);
  TF_Print_Form5 *f = create<TF_Print_Form5>(&Application());
  EXPECT_EQ(f->siLang_F_Print_Form5->Dispatcher(), nullptr);
  lang::TsiLangDispatcher dispatcher(nullptr, "siLangDispatcher_Teste");
  dispatcher.setActiveLanguage(2);
  f->siLang_F_Print_Form5->setDispatcher(&dispatcher);
  EXPECT_EQ(f->B_Visualiza->Caption(), "&Ver");
  EXPECT_EQ(f->Caption(), "Reporte");
  dispatcher.setActiveLanguage(1);
  Free(f);
}

} // namespace
