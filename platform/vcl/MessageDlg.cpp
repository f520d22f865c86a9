// Standard message boxes, their text table, the QMessageBox presenter and the recording presenter.
#include "platform/vcl/MessageDlg.h"

#include "platform/vcl/Application.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace vcl {

namespace {

// The table is a function-local static, so it is built on first use and msgDlgTexts,
// setMsgDlgTexts, makeRequest and the presenter all read and write the same single instance.
MsgDlgTexts &texts() {
  static MsgDlgTexts t;
  return t;
}

// Shows the box as a QMessageBox that a driver sharing the QApplication can read and answer.
class QtMessagePresenter : public MessagePresenter {
public:
  TModalResult present(const MessageBoxRequest &r) override {
    // Without a QApplication (none at all, or only a QCoreApplication) no widget can be shown, so
    // the box is written to stderr and answered at once with the result of its default button.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
      std::fprintf(stderr, "%s: %s\n", r.caption.c_str(), r.text.c_str());
      return modalResultOf(r.defaultButton);
    }
    // No parent: a window freed while its box runs (by code inside the box's loop) would delete the box
    // under that loop. The box stays application-modal all the same.
    QMessageBox box;
    box.setObjectName("MessageDlg");
    // Closing the box must not count as closing the application's last window, which would
    // otherwise make Qt quit.
    box.setAttribute(Qt::WA_QuitOnClose, false);
    box.setProperty("dlgType", QString::fromStdString(dlgTypeName(r.type)));
    box.setWindowTitle(QString::fromStdString(r.caption));
    box.setText(QString::fromStdString(r.text));
    // Plain text keeps Qt from guessing rich text, so a message containing tags or "<" shows
    // literally.
    box.setTextFormat(Qt::PlainText);
    switch (r.type) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    case mtCustom: box.setIcon(QMessageBox::NoIcon); break;
    }
    box.setWindowModality(Qt::ApplicationModal);
    // QMessageBox reports only the clicked QPushButton, so this list maps each pointer back to its
    // button kind after exec().
    std::vector<std::pair<QPushButton *, TMsgDlgBtn>> buttons;
    for (size_t i = 0; i < r.buttons.size(); ++i) {
      const TMsgDlgBtn b = r.buttons[i];
      // The role decides where the style places the button. Any kind not listed keeps ActionRole.
      QMessageBox::ButtonRole role = QMessageBox::ActionRole;
      switch (b) {
      case mbOK:
      case mbYes:
      case mbYesToAll:
      case mbAll:
      case mbRetry:
      case mbIgnore: role = QMessageBox::AcceptRole; break;
      case mbNo:
      case mbNoToAll: role = QMessageBox::RejectRole; break;
      case mbCancel:
      case mbAbort: role = QMessageBox::RejectRole; break;
      case mbHelp: role = QMessageBox::HelpRole; break;
      default: break;
      }
      // Texts are matched by position. A request with three buttons but two texts takes the third
      // button's text from the table.
      const std::string text = i < r.buttonTexts.size() ? r.buttonTexts[i] : msgDlgTexts().Buttons[b];
      QPushButton *pb = box.addButton(QString::fromStdString(text), role);
      pb->setObjectName(QString::fromStdString(buttonName(b)));
      // The name and the modalResult property let a driver pick and check a button without reading
      // its translated text.
      pb->setProperty("modalResult", modalResultOf(b));
      buttons.emplace_back(pb, b);
      // The default and escape buttons are set only if the request's defaultButton and
      // cancelButton are among the listed buttons.
      if (b == r.defaultButton)
        box.setDefaultButton(pb);
      if (b == r.cancelButton)
        box.setEscapeButton(pb);
    }
    // Blocks in a nested event loop until a button is clicked or the box is closed.
    box.exec();
    QAbstractButton *clicked = box.clickedButton();
    for (auto &[pb, b] : buttons)
      if (pb == clicked)
        return modalResultOf(b);
    // If the clicked button is none of ours, for example when the box was closed another way, the
    // result is that of the cancel button.
    return modalResultOf(r.cancelButton);
  }
};

QtMessagePresenter g_qtPresenter;
// The current presenter starts as the static Qt one, and setMessagePresenter swaps it.
MessagePresenter *g_presenter = &g_qtPresenter;

} // namespace

// Bits are scanned from mbYes upward, so the order follows the enum, not the order the set was
// written in. For {mbCancel, mbOK} the list is OK (2), then Cancel (3).
std::vector<TMsgDlgBtn> TMsgDlgButtons::list() const {
  std::vector<TMsgDlgBtn> out;
  for (unsigned b = 0; b < mbCount_; ++b)
    if (bits_ & (1u << b))
      out.push_back(TMsgDlgBtn(b));
  return out;
}

const MsgDlgTexts &msgDlgTexts() { return texts(); }
// Replaces the whole table. Boxes built afterwards use the new captions and button texts.
void setMsgDlgTexts(const MsgDlgTexts &t) { texts() = t; }

// mtCustom has no entry in the table and falls through to the application's title.
std::string msgDlgCaption(TMsgDlgType type) {
  switch (type) {
  case mtWarning: return texts().Warning;
  case mtError: return texts().Error;
  case mtInformation: return texts().Information;
  case mtConfirmation: return texts().Confirm;
  case mtCustom: break;
  }
  return Application().Title();
}

TModalResult modalResultOf(TMsgDlgBtn b) {
  switch (b) {
  case mbYes: return mrYes;
  case mbNo: return mrNo;
  case mbOK: return mrOk;
  case mbCancel: return mrCancel;
  case mbAbort: return mrAbort;
  case mbRetry: return mrRetry;
  case mbIgnore: return mrIgnore;
  case mbAll: return mrAll;
  case mbNoToAll: return mrNoToAll;
  case mbYesToAll: return mrYesToAll;
  default: return mrNone;
  }
}

// The array is indexed by enum value, so its order must match TMsgDlgBtn. mbCount_ and higher give
// an empty name.
std::string buttonName(TMsgDlgBtn b) {
  static const char *const names[] = {"mbYes",   "mbNo",  "mbOK",      "mbCancel",   "mbAbort", "mbRetry",
                                      "mbIgnore", "mbAll", "mbNoToAll", "mbYesToAll", "mbHelp"};
  return b < mbCount_ ? names[b] : "";
}

std::string dlgTypeName(TMsgDlgType t) {
  switch (t) {
  case mtWarning: return "mtWarning";
  case mtError: return "mtError";
  case mtInformation: return "mtInformation";
  case mtConfirmation: return "mtConfirmation";
  case mtCustom: return "mtCustom";
  }
  return "";
}

// Passing nullptr reinstalls the Qt presenter rather than leaving none, so messagePresenter()
// always has an object to return.
MessagePresenter *setMessagePresenter(MessagePresenter *presenter) {
  MessagePresenter *old = g_presenter;
  g_presenter = presenter ? presenter : &g_qtPresenter;
  return old;
}

MessagePresenter &messagePresenter() { return *g_presenter; }

// Installing in the initializer stores whatever was active before. Nested recorders therefore
// restore correctly only when they are destroyed in reverse order of construction.
MessageRecorder::MessageRecorder() : previous_(setMessagePresenter(this)) {}
MessageRecorder::~MessageRecorder() { setMessagePresenter(previous_); }

TModalResult MessageRecorder::present(const MessageBoxRequest &request) {
  // The request is recorded before onShow runs, so onShow already sees it in shown(). Queued
  // answers are used in FIFO order; after one answer(mbNo), the first box gives mrNo and the next
  // gives its default button's result.
  shown_.push_back(request);
  if (onShow)
    onShow(request);
  TMsgDlgBtn b = request.defaultButton;
  if (!answers_.empty()) {
    b = answers_.front();
    answers_.pop_front();
  }
  return modalResultOf(b);
}

namespace {
MessageBoxRequest makeRequest(const std::string &msg, TMsgDlgType type, TMsgDlgButtons buttons) {
  MessageBoxRequest r;
  r.type = type;
  r.caption = msgDlgCaption(type);
  r.text = msg;
  // An empty button set becomes a lone OK button.
  if (buttons.empty())
    buttons = {mbOK};
  r.buttons = buttons.list();
  for (TMsgDlgBtn b : r.buttons)
    r.buttonTexts.push_back(texts().Buttons[b]);
  // For {mbAbort, mbRetry, mbIgnore} there is neither OK nor Yes, so the default is the first in
  // enum order, Abort. With no Cancel or No, the cancel button is also Abort.
  r.defaultButton = buttons.contains(mbOK) ? mbOK : buttons.contains(mbYes) ? mbYes : r.buttons.front();
  r.cancelButton = buttons.contains(mbCancel) ? mbCancel : buttons.contains(mbNo) ? mbNo : r.defaultButton;
  return r;
}
} // namespace

TModalResult MessageDlg(const std::string &msg, TMsgDlgType type, TMsgDlgButtons buttons, int) {
  return messagePresenter().present(makeRequest(msg, type, buttons));
}

void ShowMessage(const std::string &msg) {
  // mtCustom makes the caption the application's title. The chosen result is not used.
  MessageBoxRequest r = makeRequest(msg, mtCustom, {mbOK});
  messagePresenter().present(r);
}

int MessageBox(const std::string &text, const std::string &caption, unsigned flags) {
  TMsgDlgButtons buttons;
  // The low four bits choose the button set and the next four the icon. Unknown values give OK
  // alone and mtCustom.
  switch (flags & 0xF) {
  case MB_OKCANCEL: buttons = {mbOK, mbCancel}; break;
  case MB_ABORTRETRYIGNORE: buttons = {mbAbort, mbRetry, mbIgnore}; break;
  case MB_YESNOCANCEL: buttons = {mbYes, mbNo, mbCancel}; break;
  case MB_YESNO: buttons = {mbYes, mbNo}; break;
  case MB_RETRYCANCEL: buttons = {mbRetry, mbCancel}; break;
  default: buttons = {mbOK}; break;
  }
  TMsgDlgType type = mtCustom;
  switch (flags & 0xF0) {
  case MB_ICONERROR: type = mtError; break;
  case MB_ICONQUESTION: type = mtConfirmation; break;
  case MB_ICONWARNING: type = mtWarning; break;
  case MB_ICONINFORMATION: type = mtInformation; break;
  default: break;
  }
  MessageBoxRequest r = makeRequest(text, type, buttons);
  // The caller's caption replaces the one chosen by type.
  r.caption = caption;
  // The system's box lists its buttons in its own order (Abort Retry Ignore, Retry Cancel).
  if ((flags & 0xF) == MB_ABORTRETRYIGNORE)
    r.buttons = {mbAbort, mbRetry, mbIgnore};
  else if ((flags & 0xF) == MB_RETRYCANCEL)
    r.buttons = {mbRetry, mbCancel};
  // The texts are positional, and the buttons may have just been reordered, so they are rebuilt
  // from the final order.
  r.buttonTexts.clear();
  for (TMsgDlgBtn b : r.buttons)
    r.buttonTexts.push_back(texts().Buttons[b]);
  // Unlike MessageDlg, the default is the first listed button. MB_DEFBUTTON2 or 3 moves it only
  // when that many buttons exist, and with both flags set the third wins. MB_YESNO|MB_DEFBUTTON2
  // makes No the default.
  r.defaultButton = r.buttons.front();
  if (flags & MB_DEFBUTTON2 && r.buttons.size() > 1)
    r.defaultButton = r.buttons[1];
  if (flags & MB_DEFBUTTON3 && r.buttons.size() > 2)
    r.defaultButton = r.buttons[2];
  // Results without a Win32-style ID, such as mrAll or mrNone, come back as IDCANCEL.
  switch (messagePresenter().present(r)) {
  case mrOk: return IDOK;
  case mrCancel: return IDCANCEL;
  case mrAbort: return IDABORT;
  case mrRetry: return IDRETRY;
  case mrIgnore: return IDIGNORE;
  case mrYes: return IDYES;
  case mrNo: return IDNO;
  default: return IDCANCEL;
  }
}

} // namespace vcl
