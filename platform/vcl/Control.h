// Controls: common events and properties of every widget of a form, the exit-check protocol, alignment
// inside a parent, tab order and the text properties that translators set by name.
#pragma once

#include "platform/vcl/Application.h"
#include "platform/vcl/Types.h"

#include <QColor>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vcl {

class TPopupMenu;

// Text properties that can be read and written by name ("Caption", "Hint", "Text").
class Published {
public:
  virtual ~Published() = default;
  virtual bool setPublishedText(std::string_view property, const std::string &value);
  virtual std::optional<std::string> publishedText(std::string_view property) const;
};

// Sets or reads a text property of any component; false / nullopt when it has no such property.
bool SetTextProperty(QObject *component, std::string_view property, const std::string &value);
std::optional<std::string> GetTextProperty(const QObject *component, std::string_view property);

// Font as a form description states it ("MS Sans Serif", 8 points, bold, navy).
struct TFontSpec {
  std::string Name = "MS Sans Serif";
  int Size = 8;
  bool Bold = false;
  bool Italic = false;
  QColor Color = Qt::black;
};
void applyFont(QWidget *w, const TFontSpec &font);
void applyFontColor(QWidget *w, const QColor &color); // text of the enabled states; disabled text stays greyed
void applyColor(QWidget *w, const QColor &color); // background colour, painted

// Colours of the form descriptions.
inline const QColor clWhite{255, 255, 255};
inline const QColor clBlack{0, 0, 0};
inline const QColor clNavy{0, 0, 128};
inline const QColor clBtnFace{240, 240, 240};
inline const QColor clBtnShadow{160, 160, 160};
inline const QColor clWindow{255, 255, 255};
inline const QColor clGray{128, 128, 128};

// Events and properties common to every control. A widget class gets them through TWinControl<W>.
class TControlBase : public Published {
public:
  TNotifyEvent OnEnter, OnExit, OnClick, OnDblClick;
  TKeyEvent OnKeyDown, OnKeyUp;
  TKeyPressEvent OnKeyPress;
  int Tag = 0;

  virtual QWidget *widget() = 0;
  const QWidget *widget() const { return const_cast<TControlBase *>(this)->widget(); }

  std::string Name() const;
  void setName(std::string_view name);

  std::string Hint() const { return hint_; }
  void setHint(const std::string &hint);
  bool ShowHint() const { return showHint_; }
  void setShowHint(bool v);

  void setBounds(int left, int top, int width, int height);
  int Left() const;
  int Top() const;
  int Width() const;
  int Height() const;

  // Background colour and font as the form description gives them.
  void setColor(const QColor &c) { applyColor(widget(), c); }
  void setFontSpec(const TFontSpec &f) { applyFont(widget(), f); }

  TAlign Align() const;
  void setAlign(TAlign a);

  // Focus taking: TabStop false keeps the control out of Tab and Enter navigation.
  bool TabStop() const;
  void setTabStop(bool v);
  // Position among the siblings in tab order; -1 keeps creation order.
  int TabIndex() const { return tabOrder_; }
  void setTabIndex(int order); // (TabOrder; QWidget::setTabOrder takes the plain name)

  bool Focused() const;
  bool CanFocus() const;
  // Moves the focus here; false when the control that had it failed its exit check.
  bool SetFocus();

  TPopupMenu *PopupMenu() const;
  void setPopupMenu(TPopupMenu *menu);

  // Runs OnClick through the slot wrapper.
  virtual void Click();

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;

  // Hooks for derived controls, run after the handlers: DoExit throws (rtl::EAbort) to refuse the exit.
  virtual void DoEnter();
  virtual void DoExit();
  virtual void KeyDown(Word &Key, TShiftState Shift);
  virtual void KeyPress(Char &Key);

protected:
  void controlFocusIn(QFocusEvent *e);
  void controlFocusOut(QFocusEvent *e);
  bool controlKeyPress(QKeyEvent *e); // true when swallowed
  bool controlKeyRelease(QKeyEvent *e);

private:
  std::string hint_;
  bool showHint_ = true;
  int tabOrder_ = -1;
};

template <class W> class TWinControl : public W, public TControlBase {
public:
  explicit TWinControl(QWidget *parent, std::string_view name = {}) : W(parent) {
    if (!name.empty())
      setName(name);
  }
  QWidget *widget() override { return this; }

protected:
  void focusInEvent(QFocusEvent *e) override {
    W::focusInEvent(e);
    controlFocusIn(e);
  }
  void focusOutEvent(QFocusEvent *e) override {
    W::focusOutEvent(e);
    controlFocusOut(e);
  }
  void keyPressEvent(QKeyEvent *e) override {
    if (!controlKeyPress(e))
      W::keyPressEvent(e);
  }
  void keyReleaseEvent(QKeyEvent *e) override {
    if (!controlKeyRelease(e))
      W::keyReleaseEvent(e);
  }
  void mouseDoubleClickEvent(QMouseEvent *e) override {
    W::mouseDoubleClickEvent(e);
    fire(OnDblClick, this);
  }
};

// The control a widget belongs to: itself or the nearest enclosing control (inner editors of combos).
TControlBase *controlOf(QWidget *w);

// The exit-check protocol. A control's exit check runs when it loses the focus inside its window.
// A failed check (any exception; the silent abort is not reported) puts the focus back into the control.
// Returns false when the check failed.
bool runExitCheck(TControlBase &control);
// Number of failed exit checks so far; lets whoever moved the focus see that the move was refused.
unsigned exitCheckFailures();

// While alive, focus changes run no exit or enter events (used while the protocol restores the focus).
// Only the given window is affected (every window with nullptr).
class SuppressFocusEvents {
public:
  explicit SuppressFocusEvents(QWidget *window = nullptr);
  ~SuppressFocusEvents();
  SuppressFocusEvents(const SuppressFocusEvents &) = delete;
  SuppressFocusEvents &operator=(const SuppressFocusEvents &) = delete;
  static bool active(const QWidget *w);

private:
  QWidget *window_;
};

// Sets the tab order of widgets explicitly, in the order given.
void SetTabOrder(std::initializer_list<QWidget *> widgets);
// The focusable controls of a window in tab order (creation order, or the TabOrder of siblings;
// containers are entered in their place).
std::vector<QWidget *> tabOrderList(QWidget *window);

// Lays out the aligned children of parent (also done on every resize of the parent).
void realign(QWidget *parent);

class TForm;
namespace detail {
// Runs the key events of one key press: the form's first when it previews keys (form may be nullptr),
// then the control's handlers and hooks. True when the key was swallowed; a character that a handler
// replaced is sent on to target in place of the original one.
bool dispatchKeyPress(TForm *form, TControlBase *control, QWidget *target, QKeyEvent *e);
bool dispatchKeyRelease(TForm *form, TControlBase *control, QKeyEvent *e);
// Moves the focus to target the way a user would, running the exit check of the control that has it
// also when the window is not active (Qt sends no focus events then). False when that check failed.
bool moveFocus(QWidget *target, Qt::FocusReason reason);
} // namespace detail

// Strips the accelerator marks of a caption for display where Qt shows no mnemonic ("&&" -> "&").
std::string stripAccelerator(const std::string &caption);

} // namespace vcl
