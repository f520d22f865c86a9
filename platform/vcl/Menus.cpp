// Popup menus, menu items and shortcut matching.
#include "platform/vcl/Menus.h"

#include <QKeyEvent>
#include <QVariant>

namespace vcl {

namespace {
const char *const kPopupProperty = "vclPopupMenu";

QKeyCombination normalized(QKeyCombination k) {
  Qt::Key key = k.key();
  if (key == Qt::Key_Enter)
    key = Qt::Key_Return;
  return QKeyCombination(k.keyboardModifiers() & ~Qt::KeypadModifier, key);
}
} // namespace

QKeySequence ShortCut(Word key, TShiftState shift) {
  int qt = 0;
  if (key >= 'A' && key <= 'Z')
    qt = Qt::Key_A + (key - 'A');
  else if (key >= '0' && key <= '9')
    qt = Qt::Key_0 + (key - '0');
  else if (key >= VK_F1 && key <= VK_F12)
    qt = Qt::Key_F1 + (key - VK_F1);
  else {
    switch (key) {
    case VK_RETURN: qt = Qt::Key_Return; break;
    case VK_ESCAPE: qt = Qt::Key_Escape; break;
    case VK_BACK: qt = Qt::Key_Backspace; break;
    case VK_TAB: qt = Qt::Key_Tab; break;
    case VK_SPACE: qt = Qt::Key_Space; break;
    case VK_PRIOR: qt = Qt::Key_PageUp; break;
    case VK_NEXT: qt = Qt::Key_PageDown; break;
    case VK_HOME: qt = Qt::Key_Home; break;
    case VK_END: qt = Qt::Key_End; break;
    case VK_LEFT: qt = Qt::Key_Left; break;
    case VK_RIGHT: qt = Qt::Key_Right; break;
    case VK_UP: qt = Qt::Key_Up; break;
    case VK_DOWN: qt = Qt::Key_Down; break;
    case VK_INSERT: qt = Qt::Key_Insert; break;
    case VK_DELETE: qt = Qt::Key_Delete; break;
    default: return {};
    }
  }
  Qt::KeyboardModifiers m;
  if (shift & ssShift)
    m |= Qt::ShiftModifier;
  if (shift & ssCtrl)
    m |= Qt::ControlModifier;
  if (shift & ssAlt)
    m |= Qt::AltModifier;
  return QKeySequence(QKeyCombination(m, Qt::Key(qt)));
}

QKeySequence TextToShortCut(const std::string &text) {
  QString t = QString::fromStdString(text).trimmed();
  if (t.compare("Enter", Qt::CaseInsensitive) == 0)
    t = "Return";
  return QKeySequence::fromString(t, QKeySequence::PortableText);
}

bool matchesShortCut(const QKeySequence &shortcut, const QKeyEvent &e) {
  if (shortcut.isEmpty() || e.key() == 0 || e.key() == Qt::Key_unknown)
    return false;
  return normalized(shortcut[0]) == normalized(e.keyCombination());
}

TMenuItem::TMenuItem(QObject *owner, std::string_view name, const std::string &caption) : QAction(owner) {
  setName(name);
  setCaption(caption);
  connect(this, &QAction::triggered, this, [this] { Click(); });
}

void TMenuItem::setCaption(const std::string &caption) {
  caption_ = caption;
  // A separator has no text: the style would draw it as the separator's title.
  const bool separator = caption == "-";
  setSeparator(separator);
  setText(separator ? QString() : QString::fromStdString(caption));
}

void TMenuItem::setShortCut(const QKeySequence &s) {
  shortcut_ = s;
  // Shown in the menu only: the form dispatches item shortcuts itself, nearest control first.
  setShortcut(s);
  setShortcutContext(Qt::WidgetShortcut);
}

void TMenuItem::setHint(const std::string &h) {
  hint_ = h;
  setToolTip(QString::fromStdString(h));
}

void TMenuItem::Click() {
  if (isEnabled())
    fire(OnClick, this);
}

bool TMenuItem::setPublishedText(std::string_view property, const std::string &value) {
  if (property == "Caption")
    setCaption(value);
  else if (property == "Hint")
    setHint(value);
  else
    return false;
  return true;
}

std::optional<std::string> TMenuItem::publishedText(std::string_view property) const {
  if (property == "Caption")
    return caption_;
  if (property == "Hint")
    return hint_;
  return std::nullopt;
}

TPopupMenu::TPopupMenu(QWidget *parent, std::string_view name) : QMenu(parent) {
  setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

TMenuItem *TPopupMenu::Add(std::string_view name, const std::string &caption, const std::string &shortcut) {
  auto *item = new TMenuItem(this, name, caption);
  if (!shortcut.empty())
    item->setShortCut(shortcut);
  Add(item);
  return item;
}

void TPopupMenu::Add(TMenuItem *item) {
  if (item->parent() != this)
    item->setParent(this);
  addAction(item);
}

std::vector<TMenuItem *> TPopupMenu::Items() const {
  std::vector<TMenuItem *> out;
  for (QAction *a : actions())
    if (auto *m = dynamic_cast<TMenuItem *>(a))
      out.push_back(m);
  return out;
}

TMenuItem *TPopupMenu::findShortCut(const QKeyEvent &e) const {
  for (TMenuItem *m : Items())
    if (m->isVisible() && m->isEnabled() && !m->isSeparator() && matchesShortCut(m->ShortCutKey(), e))
      return m;
  return nullptr;
}

void TPopupMenu::Popup(int x, int y) { popup(QPoint(x, y)); }

void attachPopupMenu(QWidget *w, TPopupMenu *menu) {
  QObject::disconnect(w, &QWidget::customContextMenuRequested, nullptr, nullptr);
  w->setProperty(kPopupProperty, QVariant::fromValue<QObject *>(menu));
  if (!menu) {
    w->setContextMenuPolicy(Qt::DefaultContextMenu);
    return;
  }
  w->setContextMenuPolicy(Qt::CustomContextMenu);
  QPointer<TPopupMenu> m = menu;
  QObject::connect(w, &QWidget::customContextMenuRequested, w, [w, m](const QPoint &pos) {
    if (m)
      m->popup(w->mapToGlobal(pos));
  });
}

TPopupMenu *popupMenuOf(const QWidget *w) {
  return dynamic_cast<TPopupMenu *>(w->property(kPopupProperty).value<QObject *>());
}

} // namespace vcl
