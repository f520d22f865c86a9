// Common control behaviour: focus events and the exit-check protocol, key dispatch, alignment, tab order.
#include "platform/vcl/Control.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Menus.h"

#include <QApplication>
#include <QVariant>

#include <algorithm>
#include <map>

namespace vcl {

// ---- text properties -------------------------------------------------------------------------------

bool Published::setPublishedText(std::string_view, const std::string &) { return false; }
std::optional<std::string> Published::publishedText(std::string_view) const { return std::nullopt; }

// Components that do not derive from Published fail the cast and report false. A caller can
// therefore set properties by name without knowing a component's type.
bool SetTextProperty(QObject *component, std::string_view property, const std::string &value) {
  auto *p = dynamic_cast<Published *>(component);
  return p && p->setPublishedText(property, value);
}

std::optional<std::string> GetTextProperty(const QObject *component, std::string_view property) {
  auto *p = dynamic_cast<const Published *>(component);
  if (!p)
    return std::nullopt;
  return p->publishedText(property);
}

// ---- fonts and colours -----------------------------------------------------------------------------

namespace {
QString fontFamily(const std::string &name) {
  // The stored descriptions name the system's fonts; Liberation Sans has the metrics of their twin.
  static const std::map<std::string, std::string> map = {
      {"MS Sans Serif", "Liberation Sans"}, {"Tahoma", "Liberation Sans"}, {"Arial", "Liberation Sans"},
      {"Verdana", "Liberation Sans"},       {"Courier New", "Liberation Mono"}, {"Times New Roman", "Liberation Serif"}};
  auto it = map.find(name);
  // Names missing from the table pass through unchanged, so any installed family can still be
  // named directly.
  return QString::fromStdString(it == map.end() ? name : it->second);
}
} // namespace

void applyFont(QWidget *w, const TFontSpec &font) {
  QFont f(fontFamily(font.Name));
  f.setPointSize(font.Size);
  f.setBold(font.Bold);
  f.setItalic(font.Italic);
  w->setFont(f);
  applyFontColor(w, font.Color);
}

void applyFontColor(QWidget *w, const QColor &color) {
  // Enabled states only: a disabled control keeps the style's greyed text, whatever its font colour.
  QPalette p = w->palette();
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
    p.setColor(group, QPalette::WindowText, color);
    p.setColor(group, QPalette::Text, color);
    p.setColor(group, QPalette::ButtonText, color);
  }
  w->setPalette(p);
}

// Window covers plain widgets and Button covers button faces. Without auto-fill the Window colour
// would not be painted behind the widget.
void applyColor(QWidget *w, const QColor &color) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, color);
  p.setColor(QPalette::Button, color);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// "&&" becomes one '&' and any other '&' is dropped. For example, "&Save && Exit" gives "Save &
// Exit", and a lone trailing "&" vanishes.
std::string stripAccelerator(const std::string &caption) {
  std::string out;
  out.reserve(caption.size());
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += caption[i];
  }
  return out;
}

// ---- focus suppression and the exit check ----------------------------------------------------------

namespace {
// Scopes nest, so this works as a stack. One window may appear several times, once for each nested
// scope.
std::vector<QWidget *> g_suppressed; // windows whose focus events are ignored; nullptr = all
// The count only ever grows. Callers read it before and after a focus move and compare, to learn
// whether a check in between failed.
unsigned g_exitFailures = 0;
} // namespace

SuppressFocusEvents::SuppressFocusEvents(QWidget *window) : window_(window) { g_suppressed.push_back(window); }
SuppressFocusEvents::~SuppressFocusEvents() {
  // The search runs from the back, so the innermost entry for this window is removed and an outer
  // scope for the same window stays active. next(it).base() turns the reverse iterator into a
  // forward one pointing at that same element.
  auto it = std::find(g_suppressed.rbegin(), g_suppressed.rend(), window_);
  if (it != g_suppressed.rend())
    g_suppressed.erase(std::next(it).base());
}
bool SuppressFocusEvents::active(const QWidget *w) {
  const QWidget *win = w ? w->window() : nullptr;
  for (QWidget *s : g_suppressed)
    if (s == nullptr || s == win)
      return true;
  return false;
}

unsigned exitCheckFailures() { return g_exitFailures; }

namespace {
// The exit checks now running, innermost last, and whether each has put the focus back on its control.
struct RunningCheck {
  const TControlBase *control;
  bool focusPutBack = false;
};
// Each entry lives exactly as long as its CheckFrame, so the vector's back is always the innermost
// running check.
std::vector<RunningCheck> g_runningChecks;

struct CheckFrame {
  explicit CheckFrame(const TControlBase *c) { g_runningChecks.push_back({c}); }
  ~CheckFrame() { g_runningChecks.pop_back(); }
  bool focusPutBack() const { return g_runningChecks.back().focusPutBack; }
  CheckFrame(const CheckFrame &) = delete;
  CheckFrame &operator=(const CheckFrame &) = delete;
};

// Notes a focus move made inside a check onto the control that is being left.
void noteFocusInsideCheck(QWidget *target) {
  // Only the innermost check is compared. A move inside a nested check never marks an outer one.
  if (!g_runningChecks.empty() && controlOf(target) == g_runningChecks.back().control)
    g_runningChecks.back().focusPutBack = true;
}

// The exit protocol of runExitCheck; putBack tells whether the check put the focus back on its control.
bool exitCheck(TControlBase &control, bool &putBack) {
  // A handler may destroy the control while it runs. The QPointer then becomes null, and each
  // later use checks it.
  QPointer<QWidget> w = control.widget();
  bool ok = true;
  putBack = false;
  {
    // A check is a handler like any other: a box it shows runs a loop in which the host may call LibExit.
    detail::HandlerScope running;
    CheckFrame frame(&control);
    {
      // Focus moves made by the handler itself, such as showing a box or refocusing a field, must
      // not start nested enter or exit checks in this window.
      SuppressFocusEvents quiet(w->window());
      try {
        control.DoExit();
      } catch (...) {
        ok = false;
        Application().handleException(w.data());
      }
      if (!ok) {
        ++g_exitFailures;
        // The focus goes back only to a control that still exists and can take it, so a handler
        // that disabled or hid it is not overridden.
        if (w && w->isEnabled() && w->isVisibleTo(w->window()))
          w->setFocus(Qt::OtherFocusReason);
      }
      // This is read inside the scope because the frame's destructor pops the entry that holds the
      // flag.
      putBack = frame.focusPutBack();
    }
    // A check that let the exit pass but put the focus back on its control enters it again, as a person's
    // return to the field would: a numeric edit selects its whole text, so that a new code replaces it.
    if (ok && putBack && w && w->window()->focusWidget() && controlOf(w->window()->focusWidget()) == &control)
      guarded(w.data(), [&] { control.DoEnter(); });
  }
  return ok;
}
} // namespace

// Callers that do not need the put-back result use this wrapper; moveFocus uses exitCheck directly
// to learn it.
bool runExitCheck(TControlBase &control) {
  bool putBack;
  return exitCheck(control, putBack);
}

// The walk stops at the window boundary, so a widget never maps to a control of an enclosing
// window. A window that is itself a control is returned for its own widgets.
TControlBase *controlOf(QWidget *w) {
  for (QWidget *p = w; p; p = p->parentWidget()) {
    if (auto *c = dynamic_cast<TControlBase *>(p))
      return c;
    if (p->isWindow())
      break;
  }
  return nullptr;
}

namespace detail {

// There are three paths. Inside a suppressed window the focus moves silently. In an inactive
// window the exit and enter steps run by hand. Otherwise Qt's own focus events run the check
// during setFocus.
bool moveFocus(QWidget *target, Qt::FocusReason reason) {
  if (!target)
    return false;
  QWidget *win = target->window();
  QWidget *cur = win->focusWidget();
  const unsigned before = g_exitFailures;
  if (SuppressFocusEvents::active(target)) {
    // Inside a check (or while its focus is put back) a move runs no further checks.
    noteFocusInsideCheck(target);
    target->setFocus(reason);
    return true;
  }
  // A window keeps a focus widget even while inactive, but that widget then lacks hasFocus. This
  // is how an inactive window is detected.
  if (cur && cur != target && !cur->hasFocus()) {
    // The window is not active: Qt delivers no focus events, so run the protocol by hand.
    if (auto *c = controlOf(cur); c && c != dynamic_cast<TControlBase *>(win)) {
      bool putBack;
      if (!exitCheck(*c, putBack))
        return false;
      // The check kept the focus on its control: the move ends there, as Qt's own does in an active window.
      if (putBack)
        return true;
    }
    {
      // Suppression keeps any focus event this setFocus does deliver from running DoEnter, so
      // enter runs once, by the explicit call below.
      SuppressFocusEvents quiet(win);
      target->setFocus(reason);
    }
    if (auto *c = controlOf(target); c && c != dynamic_cast<TControlBase *>(win))
      guarded(target, [&] { c->DoEnter(); });
    return true;
  }
  target->setFocus(reason);
  // In an active window setFocus delivers the focus-out synchronously, so a failed check has
  // already raised the count by the time it returns.
  return before == g_exitFailures;
}

namespace {

// Keys map to the characters a key-press handler expects. Ctrl+A gives 1 and Ctrl+Z gives 26. Text
// that is not a single printable character gives 0, which means no character event.
Char keyChar(const QKeyEvent &e) {
  switch (e.key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter: return u'\r';
  case Qt::Key_Escape: return 27;
  case Qt::Key_Backspace: return 8;
  case Qt::Key_Tab: return 9;
  default: break;
  }
  if ((e.modifiers() & Qt::ControlModifier) && e.key() >= Qt::Key_A && e.key() <= Qt::Key_Z)
    return Char(e.key() - Qt::Key_A + 1);
  const QString t = e.text();
  if (t.size() == 1 && (t.at(0).isPrint()))
    return t.at(0).unicode();
  return 0;
}

// This is set only while a replaced character is being re-sent. It makes that event bypass
// dispatch and reach the widget's own handling.
bool g_resending = false;

} // namespace

bool dispatchKeyPress(TForm *form, TControlBase *control, QWidget *target, QKeyEvent *e) {
  if (g_resending)
    return false;
  Word key = virtualKey(*e);
  const TShiftState shift = shiftState(*e);
  QPointer<QWidget> guard = target;
  bool swallowed = false;
  guarded(target, [&] {
    if (key) {
      // Handlers take key by reference. A form handler that sets it to 0 keeps the control's
      // handlers and hook from running.
      if (form && form->KeyPreview() && form->OnKeyDown)
        form->OnKeyDown(form, key, shift);
      if (key && control && control != form) {
        if (control->OnKeyDown)
          control->OnKeyDown(control->widget(), key, shift);
        if (key)
          control->KeyDown(key, shift);
      }
      // A key zeroed by any handler ends dispatch before the character events, and the widget
      // never sees the press.
      if (!key) {
        swallowed = true;
        return;
      }
    }
    const Char original = keyChar(*e);
    Char ch = original;
    if (!ch)
      return;
    if (form && form->KeyPreview() && form->OnKeyPress)
      form->OnKeyPress(form, ch);
    if (ch && control && control != form) {
      if (control->OnKeyPress)
        control->OnKeyPress(control->widget(), ch);
      if (ch)
        control->KeyPress(ch);
    }
    if (!ch) {
      swallowed = true;
    } else if (ch != original && guard) {
      // A handler replaced the character: type the new one instead.
      const QString text(QChar(static_cast<char16_t>(ch)));
      // An ASCII character uses its upper-case code as the key, so a replacement 'a' is sent as
      // Key_A (0x41); other characters are sent as Key_unknown. Ctrl is dropped so the widget
      // types the text instead of treating it as a shortcut.
      const int code = ch < 0x80 ? int(QChar(ch).toUpper().unicode()) : int(Qt::Key_unknown);
      QKeyEvent replaced(QEvent::KeyPress, code, e->modifiers() & ~Qt::ControlModifier, text);
      // The re-sent event comes back through the control's keyPressEvent into this function. The
      // flag makes it return false there, so the widget inserts the text.
      g_resending = true;
      QCoreApplication::sendEvent(guard.data(), &replaced);
      g_resending = false;
      swallowed = true;
    }
  });
  return swallowed;
}

bool dispatchKeyRelease(TForm *form, TControlBase *control, QKeyEvent *e) {
  Word key = virtualKey(*e);
  if (!key)
    return false;
  const TShiftState shift = shiftState(*e);
  guarded(control ? control->widget() : form, [&] {
    if (form && form->KeyPreview() && form->OnKeyUp)
      form->OnKeyUp(form, key, shift);
    if (key && control && control != form && control->OnKeyUp)
      control->OnKeyUp(control->widget(), key, shift);
  });
  // The release counts as swallowed only when a handler zeroed the key.
  return key == 0;
}

} // namespace detail

// ---- TControlBase ----------------------------------------------------------------------------------

std::string TControlBase::Name() const { return widget()->objectName().toStdString(); }

void TControlBase::setName(std::string_view name) {
  // A string_view need not be null-terminated, so the size is passed explicitly.
  widget()->setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

void TControlBase::setHint(const std::string &hint) {
  hint_ = hint;
  // The hint is kept even while hidden, so that turning ShowHint back on restores the tooltip.
  widget()->setToolTip(showHint_ ? QString::fromStdString(hint) : QString());
}

void TControlBase::setShowHint(bool v) {
  showHint_ = v;
  setHint(hint_);
}

void TControlBase::setBounds(int left, int top, int width, int height) {
  widget()->setGeometry(left, top, width, height);
}
int TControlBase::Left() const { return widget()->x(); }
int TControlBase::Top() const { return widget()->y(); }
int TControlBase::Width() const { return widget()->width(); }
int TControlBase::Height() const { return widget()->height(); }

namespace {
const char *const kAlignProperty = "vclAlign";

// Keeps the aligned children of one parent in place when the parent or one of them changes.
class AlignManager : public QObject {
public:
  // There is one manager per parent, found again by this object name in setAlign. As a QObject
  // child of the parent it is deleted with the parent.
  explicit AlignManager(QWidget *parent) : QObject(parent), parent_(parent) {
    setObjectName("vcl_align");
    parent->installEventFilter(this);
  }
  void track(QWidget *child) { child->installEventFilter(this); }

protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    switch (e->type()) {
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
      // Only events of the parent, or of a child with a non-zero align value, trigger a relayout;
      // other children move freely.
      if (o == parent_ || o->property(kAlignProperty).toInt() != 0)
        realign(parent_);
      break;
    default: break;
    }
    return false;
  }

private:
  QWidget *parent_;
};

// The setGeometry calls made by realign cause Resize events that the filter would route back into
// realign. This flag stops that re-entry.
bool g_aligning = false;
} // namespace

TAlign TControlBase::Align() const { return static_cast<TAlign>(widget()->property(kAlignProperty).toInt()); }

void TControlBase::setAlign(TAlign a) {
  QWidget *w = widget();
  w->setProperty(kAlignProperty, static_cast<int>(a));
  QWidget *p = w->parentWidget();
  if (!p || w->isWindow())
    return;
  auto *m = p->findChild<AlignManager *>("vcl_align", Qt::FindDirectChildrenOnly);
  if (!m)
    m = new AlignManager(p);
  m->track(w);
  realign(p);
}

// Edges are taken in a fixed order: top, bottom, left, right, then client fills the rest. For
// example, with a 200x100 content rect, a top child 20 high and a left child 50 wide, they get
// (0,0,200,20) and (0,20,50,80), and a client child gets (50,20,150,80).
void realign(QWidget *parent) {
  if (g_aligning || !parent)
    return;
  g_aligning = true;
  QRect r = parent->contentsRect();
  // The buckets are indexed by the align value; values outside 1 to 5 are left where they are.
  std::vector<QWidget *> by[6];
  for (QObject *o : parent->children()) {
    auto *w = qobject_cast<QWidget *>(o);
    if (!w || w->isWindow() || w->isHidden())
      continue;
    const int a = w->property(kAlignProperty).toInt();
    if (a > 0 && a < 6)
      by[a].push_back(w);
  }
  auto sortBy = [](std::vector<QWidget *> &v, auto key) {
    std::stable_sort(v.begin(), v.end(), [&](QWidget *a, QWidget *b) { return key(a) < key(b); });
  };
  sortBy(by[int(alTop)], [](QWidget *w) { return w->y(); });
  // Bottom and right children are sorted by descending outer edge, so the one nearest the parent's
  // edge is placed first and stays outermost.
  sortBy(by[int(alBottom)], [](QWidget *w) { return -(w->y() + w->height()); });
  sortBy(by[int(alLeft)], [](QWidget *w) { return w->x(); });
  sortBy(by[int(alRight)], [](QWidget *w) { return -(w->x() + w->width()); });
  for (QWidget *w : by[int(alTop)]) {
    w->setGeometry(r.left(), r.top(), r.width(), w->height());
    r.setTop(r.top() + w->height());
  }
  for (QWidget *w : by[int(alBottom)]) {
    // QRect::bottom() is inclusive, hence the +1 to reach the first row of the child.
    w->setGeometry(r.left(), r.bottom() + 1 - w->height(), r.width(), w->height());
    r.setBottom(r.bottom() - w->height());
  }
  for (QWidget *w : by[int(alLeft)]) {
    // Once the top and bottom children use up more than the height, the remaining height is
    // negative and is clamped to 0.
    w->setGeometry(r.left(), r.top(), w->width(), std::max(0, r.height()));
    r.setLeft(r.left() + w->width());
  }
  for (QWidget *w : by[int(alRight)]) {
    w->setGeometry(r.right() + 1 - w->width(), r.top(), w->width(), std::max(0, r.height()));
    r.setRight(r.right() - w->width());
  }
  for (QWidget *w : by[int(alClient)])
    w->setGeometry(r.left(), r.top(), std::max(0, r.width()), std::max(0, r.height()));
  g_aligning = false;
}

bool TControlBase::TabStop() const { return widget()->focusPolicy() & Qt::TabFocus; }

// Turning TabStop off keeps click focus, except on a control that never takes focus.
void TControlBase::setTabStop(bool v) {
  QWidget *w = widget();
  if (v)
    w->setFocusPolicy(Qt::StrongFocus);
  else if (w->focusPolicy() != Qt::NoFocus)
    w->setFocusPolicy(Qt::ClickFocus);
}

void TControlBase::setTabIndex(int order) { tabOrder_ = order; }

// The second test keeps a control counted as focused while its window is inactive, since Qt then
// clears hasFocus but keeps the window's focus widget.
bool TControlBase::Focused() const { return widget()->hasFocus() || widget()->window()->focusWidget() == widget(); }

bool TControlBase::CanFocus() const {
  const QWidget *w = widget();
  return w->focusPolicy() != Qt::NoFocus && w->isEnabled() && w->isVisible();
}

bool TControlBase::SetFocus() { return detail::moveFocus(widget(), Qt::OtherFocusReason); }

namespace {
const char *const kPopupProperty = "vclPopupMenu";
}

TPopupMenu *TControlBase::PopupMenu() const {
  return dynamic_cast<TPopupMenu *>(widget()->property(kPopupProperty).value<QObject *>());
}

void TControlBase::setPopupMenu(TPopupMenu *menu) { attachPopupMenu(widget(), menu); }

void TControlBase::Click() { fire(OnClick, widget()); }

bool TControlBase::setPublishedText(std::string_view property, const std::string &value) {
  if (property == "Hint") {
    setHint(value);
    return true;
  }
  return false;
}

std::optional<std::string> TControlBase::publishedText(std::string_view property) const {
  if (property == "Hint")
    return hint_;
  if (property == "Name")
    return Name();
  return std::nullopt;
}

void TControlBase::DoEnter() {
  if (OnEnter)
    OnEnter(widget());
}

void TControlBase::DoExit() {
  if (OnExit)
    OnExit(widget());
}

void TControlBase::KeyDown(Word &, TShiftState) {}
void TControlBase::KeyPress(Char &) {}

void TControlBase::controlFocusIn(QFocusEvent *e) {
  QWidget *w = widget();
  // Window activation and closing popups return the focus without a user move, so they run no
  // enter event.
  if (SuppressFocusEvents::active(w) || e->reason() == Qt::ActiveWindowFocusReason ||
      e->reason() == Qt::PopupFocusReason)
    return;
  guarded(w, [&] { DoEnter(); });
}

void TControlBase::controlFocusOut(QFocusEvent *e) {
  QWidget *w = widget();
  if (SuppressFocusEvents::active(w))
    return;
  switch (e->reason()) {
  case Qt::ActiveWindowFocusReason:
  case Qt::PopupFocusReason:
  case Qt::MenuBarFocusReason: return;
  default: break;
  }
  // A focus-out caused by hiding or closing the window runs no exit check.
  if (!w->window()->isVisible())
    return;
  runExitCheck(*this);
}

bool TControlBase::controlKeyPress(QKeyEvent *e) {
  // On a form the form's event filter has dispatched the key already (it sees keys first).
  if (GetParentForm(widget()))
    return false;
  return detail::dispatchKeyPress(nullptr, this, widget(), e);
}

bool TControlBase::controlKeyRelease(QKeyEvent *e) {
  if (GetParentForm(widget()))
    return false;
  return detail::dispatchKeyRelease(nullptr, this, e);
}

// ---- tab order -------------------------------------------------------------------------------------

void SetTabOrder(std::initializer_list<QWidget *> widgets) {
  QWidget *prev = nullptr;
  for (QWidget *w : widgets) {
    if (prev && w)
      QWidget::setTabOrder(prev, w);
    prev = w;
  }
}

namespace {
// Siblings keep creation order, then those with a TabIndex are moved in ascending order. For
// example, A, B, C with C at index 0 gives C, A, B, and an index past the end clamps to the end.
// Tab-focusable widgets without a focus proxy are leaves; all other widgets are descended into.
void collectTabOrder(QWidget *container, std::vector<QWidget *> &out) {
  std::vector<QWidget *> kids;
  for (QObject *o : container->children()) {
    auto *w = qobject_cast<QWidget *>(o);
    if (w && !w->isWindow())
      kids.push_back(w);
  }
  // Controls with an explicit TabOrder move to that position among their siblings.
  std::vector<std::pair<int, QWidget *>> explicitOrder;
  for (QWidget *w : kids)
    if (auto *c = dynamic_cast<TControlBase *>(w); c && c->TabIndex() >= 0)
      explicitOrder.emplace_back(c->TabIndex(), w);
  std::stable_sort(explicitOrder.begin(), explicitOrder.end(),
                   [](const auto &a, const auto &b) { return a.first < b.first; });
  for (auto &[order, w] : explicitOrder) {
    kids.erase(std::find(kids.begin(), kids.end(), w));
    kids.insert(kids.begin() + std::min<size_t>(size_t(order), kids.size()), w);
  }
  for (QWidget *w : kids) {
    if ((w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
      out.push_back(w);
    else
      collectTabOrder(w, out);
  }
}
} // namespace

std::vector<QWidget *> tabOrderList(QWidget *window) {
  std::vector<QWidget *> out;
  if (window)
    collectTabOrder(window, out);
  return out;
}

} // namespace vcl
