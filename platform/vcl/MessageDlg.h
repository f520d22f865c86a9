// Standard message boxes: their captions and button texts follow a table the translators set; they are
// shown through one presenter, the real one a QMessageBox, the test one a recorder that never blocks.
//
// The real box is a QMessageBox with objectName "MessageDlg" and the dynamic property "dlgType"
// ("mtWarning", "mtError", "mtInformation", "mtConfirmation", "mtCustom"); each button's objectName
// is its kind ("mbOK", "mbYes", ...) and its text the table's. A driver sharing the QApplication finds it
// as QApplication::activeModalWidget() and reads icon(), windowTitle(), text() and buttons().
#pragma once

#include "platform/vcl/Types.h"

#include <array>
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace vcl {

enum class TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
using enum TMsgDlgType;

enum TMsgDlgBtn : unsigned {
  mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp, mbCount_
};

class TMsgDlgButtons {
public:
  constexpr TMsgDlgButtons() = default;
  constexpr TMsgDlgButtons(std::initializer_list<TMsgDlgBtn> l) {
    for (auto b : l)
      bits_ |= 1u << b;
  }
  constexpr bool contains(TMsgDlgBtn b) const { return bits_ & (1u << b); }
  constexpr bool empty() const { return bits_ == 0; }
  std::vector<TMsgDlgBtn> list() const; // in the order the box shows them

private:
  unsigned bits_ = 0;
};
inline constexpr TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline constexpr TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline constexpr TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline constexpr TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// The texts of the standard boxes. English by default; a translator replaces them for the plug-in.
struct MsgDlgTexts {
  std::string Warning = "Warning";
  std::string Error = "Error";
  std::string Information = "Information";
  std::string Confirm = "Confirm";
  std::array<std::string, mbCount_> Buttons = {"&Yes",   "&No",        "OK",          "Cancel",
                                               "&Abort", "&Retry",     "&Ignore",     "&All",
                                               "N&o to All", "Yes to &All", "&Help"};
};
const MsgDlgTexts &msgDlgTexts();
void setMsgDlgTexts(const MsgDlgTexts &texts);
std::string msgDlgCaption(TMsgDlgType type); // caption for a type; the application title for mtCustom
TModalResult modalResultOf(TMsgDlgBtn b);
std::string buttonName(TMsgDlgBtn b);  // "mbOK"
std::string dlgTypeName(TMsgDlgType t); // "mtWarning"

// One box as it is shown.
struct MessageBoxRequest {
  TMsgDlgType type = mtInformation;
  std::string caption;
  std::string text;
  std::vector<TMsgDlgBtn> buttons;
  std::vector<std::string> buttonTexts;
  TMsgDlgBtn defaultButton = mbOK;
  TMsgDlgBtn cancelButton = mbOK;
};

class MessagePresenter {
public:
  virtual ~MessagePresenter() = default;
  // Shows the box and returns the modal result of the button chosen.
  virtual TModalResult present(const MessageBoxRequest &request) = 0;
};

// The presenter in use (the QMessageBox one unless a test installed another). Returns the previous one.
MessagePresenter *setMessagePresenter(MessagePresenter *presenter);
MessagePresenter &messagePresenter();

// Installs itself on construction and restores the previous presenter when destroyed. Records every box
// and answers with the queued buttons, then with each box's default button.
class MessageRecorder : public MessagePresenter {
public:
  MessageRecorder();
  ~MessageRecorder() override;
  MessageRecorder(const MessageRecorder &) = delete;
  MessageRecorder &operator=(const MessageRecorder &) = delete;

  TModalResult present(const MessageBoxRequest &request) override;
  void answer(TMsgDlgBtn b) { answers_.push_back(b); }
  const std::vector<MessageBoxRequest> &shown() const { return shown_; }
  size_t count() const { return shown_.size(); }
  const MessageBoxRequest &last() const { return shown_.back(); }
  void clear() { shown_.clear(); }
  // Runs during each box, as a modal box would let events run (tests check state while a box is up).
  std::function<void(const MessageBoxRequest &)> onShow;

private:
  MessagePresenter *previous_;
  std::vector<MessageBoxRequest> shown_;
  std::deque<TMsgDlgBtn> answers_;
};

// The standard boxes. The default button is OK, else Yes, else the first; Esc means Cancel, else No.
TModalResult MessageDlg(const std::string &msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpCtx = 0);
void ShowMessage(const std::string &msg);

// Box with an own caption and flags, the way a caller of the system's message box asks for one.
enum : unsigned {
  MB_OK = 0x0,
  MB_OKCANCEL = 0x1,
  MB_ABORTRETRYIGNORE = 0x2,
  MB_YESNOCANCEL = 0x3,
  MB_YESNO = 0x4,
  MB_RETRYCANCEL = 0x5,
  MB_ICONERROR = 0x10,
  MB_ICONSTOP = 0x10,
  MB_ICONQUESTION = 0x20,
  MB_ICONWARNING = 0x30,
  MB_ICONEXCLAMATION = 0x30,
  MB_ICONINFORMATION = 0x40,
  MB_DEFBUTTON2 = 0x100,
  MB_DEFBUTTON3 = 0x200,
};
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };
int MessageBox(const std::string &text, const std::string &caption, unsigned flags);

} // namespace vcl
