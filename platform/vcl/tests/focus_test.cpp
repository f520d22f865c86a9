// The exit-check protocol, key preview, Enter navigation, popup-menu shortcuts and speed buttons.
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Vcl.h"
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace vcl;

namespace {

// A small filter form: two code fields with exit checks, a memo, a toolbar button that does not take
// the focus, and a guard that defocuses first the way the print form does.
class FilterForm : public TForm {
public:
  explicit FilterForm(QObject *owner) : TForm(owner) {
    setName("F_Filtro");
    setClientSize(300, 200);
    setKeyPreview(true);
    edtAgente = new TEdit(this, "edtAgente");
    edtAgente->setBounds(10, 10, 80, 21);
    edtCliente = new TEdit(this, "edtCliente");
    edtCliente->setBounds(10, 40, 80, 21);
    mEmpresa = new TMemo(this, "mEmpresa");
    mEmpresa->setBounds(10, 70, 80, 60);
    mEmpresa->setWantReturns(false);
    B_Visualiza = new TSpeedButton(this, "B_Visualiza");
    B_Visualiza->setCaption("&Visualiza");
    B_Visualiza->setBounds(200, 10, 65, 26);
    edtAgente->OnExit = [this](TObject *) { check(edtAgente, "Agente não encontrado. Por favor, verifique!"); };
    edtCliente->OnExit = [this](TObject *) { check(edtCliente, "Cliente não encontrado. Por Favor, verifique!"); };
    OnKeyPress = [this](TObject *, Char &key) {
      if (key != u'\r')
        return;
      if (dynamic_cast<TMemo *>(ActiveControl()))
        return;
      key = 0;
      SelectNext(ActiveControl(), true);
    };
    B_Visualiza->OnClick = [this](TObject *) {
      if (!DefocusControl())
        return;
      ++reports;
    };
  }

  void check(TEdit *e, const char *message) {
    ++checks;
    if (e->Text() == "" || e->Text() == "0")
      return;
    if (e->Text() != "1") {
      MessageDlg(message, mtError, {mbOK});
      e->setText("");
      e->SetFocus();
      rtl::Abort();
    }
  }

  TEdit *edtAgente, *edtCliente;
  TMemo *mEmpresa;
  TSpeedButton *B_Visualiza;
  int checks = 0, reports = 0;
};

class FocusTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcltest::app();
    form = create<FilterForm>(&Application());
    vcltest::showActive(form);
    ASSERT_TRUE(form->isActiveWindow());
  }
  void TearDown() override { Free(form); }
  FilterForm *form = nullptr;
  MessageRecorder boxes;
};

TEST_F(FocusTest, FirstControlHasTheFocusAfterShow) {
  EXPECT_EQ(form->ActiveControl(), form->edtAgente);
  EXPECT_TRUE(form->edtAgente->hasFocus());
}

TEST_F(FocusTest, FailedExitCheckKeepsTheFocusInTheField) {
  QTest::keyClicks(form->edtAgente, "99");
  QTest::keyClick(form->edtAgente, Qt::Key_Tab);
  EXPECT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Agente não encontrado. Por favor, verifique!");
  EXPECT_EQ(QApplication::focusWidget(), form->edtAgente);
  EXPECT_EQ(form->edtAgente->Text(), "");
  // The field that briefly got the focus ran no check of its own.
  EXPECT_EQ(form->checks, 1);
  // A valid code passes on.
  QTest::keyClicks(form->edtAgente, "1");
  QTest::keyClick(form->edtAgente, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), form->edtCliente);
  EXPECT_EQ(boxes.count(), 1u);
}

TEST_F(FocusTest, GuardSeesTheFailedCheckAndRunsNothing) {
  QTest::keyClicks(form->edtAgente, "77");
  // A speed button never takes the focus: the field still has it when the handler runs.
  QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
  EXPECT_EQ(form->reports, 0);
  EXPECT_EQ(boxes.count(), 1u);
  EXPECT_EQ(QApplication::focusWidget(), form->edtAgente);
  // Now valid: the guard runs, and the form has no active control afterwards.
  QTest::keyClicks(form->edtAgente, "1");
  form->B_Visualiza->click();
  EXPECT_EQ(form->reports, 1);
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(boxes.count(), 1u);
  // With nothing focused the guard has nothing to check.
  form->B_Visualiza->click();
  EXPECT_EQ(form->reports, 2);
}

// Answers the real box that is up, if any, with OK (or its only kind of button), counting the boxes.
auto answerer(int &boxes) {
  return [&boxes] {
    if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
      ++boxes;
      box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok)->click() : box->buttons().front()->click();
    }
  };
}

// The stand-in host answers real boxes: the protocol must hold when a modal box runs inside it.
TEST(FocusRealBox, FailedCheckWithARealBoxKeepsTheFocus) {
  vcltest::app();
  auto *form = create<FilterForm>(&Application());
  vcltest::showActive(form);
  int boxes = 0;
  auto answer = answerer(boxes);
  QTest::keyClicks(form->edtAgente, "42");
  QTimer::singleShot(0, answer);
  QTest::keyClick(form->edtAgente, Qt::Key_Tab);
  vcltest::pump();
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(form->checks, 1);
  EXPECT_EQ(form->ActiveControl(), form->edtAgente);
  QTest::keyClicks(form->edtAgente, "43");
  QTimer::singleShot(0, answer);
  form->B_Visualiza->click();
  vcltest::pump();
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(form->reports, 0);
  EXPECT_EQ(form->ActiveControl(), form->edtAgente);
  EXPECT_EQ(form->checks, 2);
  Free(form);
}

// After a real box the form stays inactive until something activates it again, and Qt moves the focus
// inside an inactive window without focus events. Each way the box comes up and each way of leaving the
// field must still run the field's check on the first exit after the box.
TEST(FocusRealBox, FirstExitAfterTheBoxRunsTheCheck) {
  enum class Box { ExitCheck, Guard, Handler };
  struct Case {
    const char *name;
    Box box;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *next; // where the focus goes once the check has passed
  };
  const Case cases[] = {
      {"check by Tab, then Tab", Box::ExitCheck, Qt::Key_Tab, Qt::NoModifier, "edtCliente"},
      {"check by Tab, then Shift+Tab", Box::ExitCheck, Qt::Key_Tab, Qt::ShiftModifier, "mEmpresa"},
      {"check by Tab, then Enter", Box::ExitCheck, Qt::Key_Return, Qt::NoModifier, "edtCliente"},
      {"check by the guard, then Tab", Box::Guard, Qt::Key_Tab, Qt::NoModifier, "edtCliente"},
      {"check by the guard, then Shift+Tab", Box::Guard, Qt::Key_Tab, Qt::ShiftModifier, "mEmpresa"},
      {"box of the click handler, then Tab", Box::Handler, Qt::Key_Tab, Qt::NoModifier, "edtCliente"},
  };
  vcltest::app();
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    auto *form = create<FilterForm>(&Application());
    vcltest::showActive(form);
    int boxes = 0;
    auto answer = answerer(boxes);
    QTimer::singleShot(0, answer);
    switch (c.box) {
    case Box::ExitCheck:
      QTest::keyClicks(form->edtAgente, "99");
      QTest::keyClick(form->edtAgente, Qt::Key_Tab);
      break;
    case Box::Guard:
      QTest::keyClicks(form->edtAgente, "99");
      form->B_Visualiza->click();
      break;
    case Box::Handler:
      // The check passes; the handler itself refuses and puts the focus back into the emptied field.
      QTest::keyClicks(form->edtAgente, "1");
      form->B_Visualiza->OnClick = [form](TObject *) {
        if (!form->DefocusControl())
          return;
        MessageDlg("Empresa (99) não encontrada!", mtError, {mbOK});
        form->edtAgente->setText("");
        form->edtAgente->SetFocus();
        rtl::Abort();
      };
      form->B_Visualiza->click();
      break;
    }
    vcltest::pump();
    ASSERT_EQ(boxes, 1);
    ASSERT_EQ(form->checks, 1);
    ASSERT_EQ(form->ActiveControl(), form->edtAgente);
    EXPECT_EQ(form->edtAgente->Text(), "");
    QTest::keyClick(form->edtAgente, c.key, c.modifiers);
    EXPECT_EQ(form->checks, 2);
    ASSERT_NE(form->ActiveControl(), nullptr);
    EXPECT_EQ(form->ActiveControl()->objectName().toStdString(), c.next);
    EXPECT_EQ(boxes, 1);
    Free(form);
  }
}

TEST_F(FocusTest, SpeedButtonsNeverTakeTheFocus) {
  EXPECT_EQ(form->B_Visualiza->focusPolicy(), Qt::NoFocus);
  form->edtCliente->SetFocus();
  QTest::mouseClick(form->B_Visualiza, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), nullptr); // the guard took it off
  EXPECT_EQ(form->B_Visualiza->text(), "&Visualiza");
}

TEST_F(FocusTest, EnterMovesToTheNextFieldButNotOutOfTheMemo) {
  QTest::keyClick(form->edtAgente, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->edtCliente);
  QTest::keyClick(form->edtCliente, Qt::Key_Enter); // keypad Enter is the same key
  EXPECT_EQ(QApplication::focusWidget(), form->mEmpresa);
  QTest::keyClicks(form->mEmpresa, "3");
  QTest::keyClick(form->mEmpresa, Qt::Key_Return);
  QTest::keyClicks(form->mEmpresa, "1");
  EXPECT_EQ(QApplication::focusWidget(), form->mEmpresa);
  EXPECT_EQ(form->mEmpresa->Text(), "31"); // no line break either
  // From the last control Enter wraps to the first.
  form->mEmpresa->setFocus();
  form->SelectNext(form->mEmpresa);
  EXPECT_EQ(QApplication::focusWidget(), form->edtAgente);
  // Enter from a field whose check fails stays there.
  QTest::keyClicks(form->edtAgente, "5");
  QTest::keyClick(form->edtAgente, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), form->edtAgente);
  EXPECT_EQ(boxes.count(), 1u);
}

TEST_F(FocusTest, CtrlEnterBreaksTheLineInEveryMemo) {
  auto *notes = new TMemo(form, "mNotas"); // Enter breaks lines here
  notes->setBounds(100, 70, 80, 60);
  auto *shown = new TMemo(form, "mLeitura");
  shown->setBounds(190, 70, 80, 60);
  shown->setReadOnly(true);
  shown->setText("fixo");
  notes->show(); // added after the form was shown
  shown->show();
  struct Case {
    TMemo *memo;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *text;
  };
  const Case cases[] = {
      {form->mEmpresa, Qt::Key_Return, Qt::ControlModifier, "3\r\n1"},
      {form->mEmpresa, Qt::Key_Enter, Qt::ControlModifier | Qt::KeypadModifier, "3\r\n1"},
      {form->mEmpresa, Qt::Key_Return, Qt::NoModifier, "31"},
      {notes, Qt::Key_Return, Qt::ControlModifier, "3\r\n1"},
      {notes, Qt::Key_Return, Qt::NoModifier, "3\r\n1"},
      {shown, Qt::Key_Return, Qt::ControlModifier, "fixo"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.memo->objectName().toStdString() + " " + std::to_string(c.key) + " " +
                 std::to_string(c.modifiers.toInt()));
    if (!c.memo->ReadOnly())
      c.memo->Clear();
    c.memo->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), c.memo);
    if (!c.memo->ReadOnly())
      QTest::keyClicks(c.memo, "3");
    QTest::keyClick(c.memo, c.key, c.modifiers);
    if (!c.memo->ReadOnly())
      QTest::keyClicks(c.memo, "1");
    EXPECT_EQ(c.memo->Text(), c.text);
    EXPECT_EQ(QApplication::focusWidget(), c.memo); // the form's Enter navigation left it alone
  }
  EXPECT_EQ(form->mEmpresa->Lines(), (std::vector<std::string>{"31"}));

  // A handler that takes the key away also takes the line break.
  form->mEmpresa->Clear();
  form->mEmpresa->setFocus();
  form->mEmpresa->OnKeyPress = [](TObject *, Char &key) {
    if (key == u'\r')
      key = 0;
  };
  QTest::keyClick(form->mEmpresa, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(form->mEmpresa->Text(), "");
}

TEST_F(FocusTest, SetActiveControlReportsTheFailedCheck) {
  QTest::keyClicks(form->edtAgente, "8");
  EXPECT_FALSE(form->setActiveControl(form->edtCliente));
  EXPECT_EQ(QApplication::focusWidget(), form->edtAgente);
  EXPECT_TRUE(form->setActiveControl(form->edtCliente));
  EXPECT_EQ(form->ActiveControl(), form->edtCliente);
}

// An exit check is a running handler however the focus leaves the field, so that a LibExit called
// inside its box waits for it.
TEST_F(FocusTest, ExitChecksCountAsRunningHandlers) {
  struct Way {
    const char *name;
    std::function<void(FilterForm &)> leave;
  } ways[] = {
      {"Tab", [](FilterForm &f) { QTest::keyClick(f.edtAgente, Qt::Key_Tab); }},
      {"mouse click", [](FilterForm &f) { QTest::mouseClick(f.edtCliente, Qt::LeftButton); }},
      {"QWidget::setFocus", [](FilterForm &f) { f.edtCliente->setFocus(Qt::OtherFocusReason); }},
      {"SetFocus", [](FilterForm &f) { f.edtCliente->SetFocus(); }},
      {"ActiveControl", [](FilterForm &f) { f.setActiveControl(f.edtCliente); }},
  };
  for (const Way &way : ways) {
    ASSERT_TRUE(form->setActiveControl(form->edtAgente)) << way.name;
    int during = -1;
    form->edtAgente->OnExit = [&](TObject *) { during = RunningHandlers(); };
    way.leave(*form);
    EXPECT_EQ(QApplication::focusWidget(), form->edtCliente) << way.name;
    EXPECT_GT(during, 0) << way.name;
    EXPECT_EQ(RunningHandlers(), 0) << way.name;
  }
}

TEST_F(FocusTest, KeyPreviewSeesKeysBeforeTheControl) {
  std::vector<std::string> order;
  form->OnKeyDown = [&](TObject *s, Word &key, TShiftState) {
    order.push_back(s == form ? "form down" : "?");
    if (key == VK_F3)
      key = 0;
  };
  form->edtCliente->OnKeyDown = [&](TObject *s, Word &, TShiftState) {
    order.push_back(s == form->edtCliente ? "edit down" : "?");
  };
  form->edtCliente->OnKeyPress = [&](TObject *, Char &key) {
    order.push_back("edit press");
    if (key == u'a')
      key = u'b'; // a handler may replace the character
  };
  form->edtCliente->SetFocus();
  QTest::keyClick(form->edtCliente, Qt::Key_A);
  QTest::keyClick(form->edtCliente, Qt::Key_F3);
  EXPECT_EQ(order, (std::vector<std::string>{"form down", "edit down", "edit press", "form down"}));
  EXPECT_EQ(form->edtCliente->Text(), "b");
}

TEST_F(FocusTest, PopupShortcutsNearestControlFirst) {
  auto *formMenu = new TPopupMenu(form, "PopupMenu1");
  int formHits = 0, editHits = 0;
  formMenu->Add("Sair1", "&Sair", "Esc")->OnClick = [&](TObject *) { ++formHits; };
  form->setPopupMenu(formMenu);
  auto *editMenu = new TPopupMenu(form, "PopupMenu2");
  editMenu->Add("Localizar1", "Localizar", "Esc")->OnClick = [&](TObject *) { ++editHits; };
  form->edtCliente->setPopupMenu(editMenu);
  QTest::keyClick(form->edtAgente, Qt::Key_Escape);
  EXPECT_EQ(formHits, 1);
  form->edtCliente->SetFocus();
  QTest::keyClick(form->edtCliente, Qt::Key_Escape);
  EXPECT_EQ(editHits, 1);
  EXPECT_EQ(formHits, 1);
  EXPECT_EQ(form->edtCliente->contextMenuPolicy(), Qt::CustomContextMenu);
}

} // namespace
