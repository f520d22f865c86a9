// Standard message boxes: captions and buttons from the text table, the recorder and the real box.
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

using namespace vcl;

namespace {

// No answer is queued here, so the recorder answers with the box's default button. Buttons appear
// in a fixed order, not the order the set lists them.
TEST(MessageDlg, CaptionsAndButtonsComeFromTheTable) {
  vcltest::app();
  MessageRecorder boxes;
  struct Case {
    TMsgDlgType type;
    TMsgDlgButtons buttons;
    std::string caption;
    std::vector<std::string> texts;
    TModalResult answer;
  } cases[] = {
      {mtConfirmation, mbYesNo, "Confirm", {"&Yes", "&No"}, mrYes},
      {mtWarning, {mbOK}, "Warning", {"OK"}, mrOk},
      {mtError, {mbOK, mbCancel}, "Error", {"OK", "Cancel"}, mrOk},
      {mtInformation, {mbOK}, "Information", {"OK"}, mrOk},
      {mtConfirmation, mbYesNoCancel, "Confirm", {"&Yes", "&No", "Cancel"}, mrYes},
      {mtWarning, mbAbortRetryIgnore, "Warning", {"&Abort", "&Retry", "&Ignore"}, mrAbort},
      {mtConfirmation, {mbYesToAll, mbNoToAll, mbAll, mbHelp}, "Confirm", {"&All", "N&o to All", "Yes to &All", "&Help"},
       mrAll},
  };
  // Each box is checked through the recorder's last entry: its caption comes from the type and its
  // button texts from the table.
  for (const auto &c : cases) {
    EXPECT_EQ(MessageDlg("texto", c.type, c.buttons), c.answer);
    EXPECT_EQ(boxes.last().caption, c.caption);
    EXPECT_EQ(boxes.last().buttonTexts, c.texts);
    EXPECT_EQ(boxes.last().text, "texto");
  }
}

TEST(MessageDlg, TranslatedTableAndQueuedAnswers) {
  vcltest::app();
  MessageRecorder boxes;
  // The table is saved and restored at the end so later tests see the usual texts. Fields left
  // unset keep their defaults, as "&No" shows.
  const MsgDlgTexts saved = msgDlgTexts();
  MsgDlgTexts es;
  es.Confirm = "Confirmar";
  es.Buttons[mbYes] = "&Sí";
  setMsgDlgTexts(es);
  // Queues the answer for the next box only, overriding its default button.
  boxes.answer(mbNo);
  EXPECT_EQ(MessageDlg("¿Seguro?", mtConfirmation, mbYesNo), mrNo);
  EXPECT_EQ(boxes.last().caption, "Confirmar");
  EXPECT_EQ(boxes.last().buttonTexts, (std::vector<std::string>{"&Sí", "&No"}));
  EXPECT_EQ(boxes.last().defaultButton, mbYes);
  EXPECT_EQ(boxes.last().cancelButton, mbNo);
  setMsgDlgTexts(saved);
}

TEST(MessageDlg, MessageBoxWithOwnCaptionAndFlags) {
  vcltest::app();
  MessageRecorder boxes;
  // The MB_ flags choose the type and buttons, the caption is used as given, and the result comes
  // back as an ID code.
  EXPECT_EQ(MessageBox("O cliente informado não foi encontrado!", "VEN015", MB_ICONINFORMATION | MB_OK), IDOK);
  EXPECT_EQ(boxes.last().caption, "VEN015");
  EXPECT_EQ(boxes.last().type, mtInformation);
  boxes.answer(mbNo);
  EXPECT_EQ(MessageBox("Sobrescrever?", ".:: Advertência ::.", MB_ICONWARNING | MB_YESNO), IDNO);
  EXPECT_EQ(boxes.last().type, mtWarning);
  // MB_DEFBUTTON2 makes No the default, and the recorder answers with the default, hence IDNO.
  EXPECT_EQ(MessageBox("?", "c", MB_YESNO | MB_DEFBUTTON2), IDNO);
  ShowMessage("oi");
  EXPECT_EQ(boxes.last().type, mtCustom);
}

// The real box, read and answered the way the stand-in host's driver does it.
TEST(MessageDlg, RealBoxCanBeReadAndAnsweredByADriver) {
  vcltest::app();
  QString seenTitle, seenText, seenType, seenButtons;
  QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
  // MessageDlg runs the box's own loop, so this zero-delay timer fires while the box is the active
  // modal widget.
  QTimer::singleShot(0, [&] {
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->objectName(), "MessageDlg");
    seenTitle = box->windowTitle();
    seenText = box->text();
    seenIcon = box->icon();
    seenType = box->property("dlgType").toString();
    QPushButton *no = nullptr;
    for (QAbstractButton *b : box->buttons()) {
      seenButtons += b->objectName() + "=" + b->text() + ";";
      // Buttons are named after their TMsgDlgBtn values, so a driver can find one without
      // depending on translated texts.
      if (b->objectName() == "mbNo")
        no = qobject_cast<QPushButton *>(b);
    }
    ASSERT_NE(no, nullptr);
    no->click();
  });
  EXPECT_EQ(MessageDlg("Deseja sobrescrever o arquivo existente?", mtConfirmation, mbYesNo), mrNo);
  EXPECT_EQ(seenTitle, "Confirm");
  EXPECT_EQ(seenText, "Deseja sobrescrever o arquivo existente?");
  EXPECT_EQ(seenIcon, QMessageBox::Question);
  EXPECT_EQ(seenType, "mtConfirmation");
  EXPECT_TRUE(seenButtons.contains("mbYes=&Yes;")) << seenButtons.toStdString();
  EXPECT_TRUE(seenButtons.contains("mbNo=&No;")) << seenButtons.toStdString();
}

// Code inside a box's loop may free the window that was active when the box opened; the box lives on
// until it is answered.
TEST(MessageDlg, ABoxOutlivesTheWindowThatWasActiveWhenItOpened) {
  vcltest::app();
  QPointer<TForm> form = new TForm(nullptr);
  vcltest::showActive(form);
  bool boxAlive = false;
  QTimer::singleShot(0, [&] {
    // Frees the active window from inside the box's loop. Pumping runs any deferred deletion, and
    // the box must still be the active modal widget afterwards.
    Free(form);
    vcltest::pump();
    auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
    boxAlive = box != nullptr;
    if (box) box->buttons().front()->click();
  });
  EXPECT_EQ(MessageDlg("Relatório executado", mtInformation, {mbOK}), mrOk);
  EXPECT_TRUE(form.isNull());
  EXPECT_TRUE(boxAlive);
}

} // namespace
