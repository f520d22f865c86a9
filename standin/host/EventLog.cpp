// Event filter on the whole application: every top-level window of any plug-in passes through it.
#include "standin/host/EventLog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QWidget>

#include <ostream>

namespace standin::host {

// Escapes only quote, backslash, CR, LF and tab, so one value always stays on one line. For
// example, the text say "hi" followed by a line feed becomes "say \"hi\"\n", quotes included.
std::string quoted(const std::string &text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
    case '"': out += "\\\""; break;
    case '\\': out += "\\\\"; break;
    case '\n': out += "\\n"; break;
    case '\r': out += "\\r"; break;
    case '\t': out += "\\t"; break;
    default: out += c;
    }
  }
  return out + "\"";
}

namespace {

// Maps the icon to the word the log prints; NoIcon and any other value print "none".
const char *iconName(QMessageBox::Icon icon) {
  switch (icon) {
  case QMessageBox::Warning: return "warning";
  case QMessageBox::Critical: return "error";
  case QMessageBox::Information: return "information";
  case QMessageBox::Question: return "confirmation";
  default: return "none";
  }
}

// Falls back to the class name when the component name is empty, so an unnamed QDialog is logged
// as QDialog.
std::string windowName(QWidget *w) {
  std::string n = w->objectName().toStdString();
  return n.empty() ? std::string(w->metaObject()->className()) : n;
}

} // namespace

// Returns "" for anything that is not a QMessageBox. Button texts are joined with | in the order
// buttons() returns them, for example OK|Cancel.
std::string describeMessageBox(QWidget *w) {
  auto *box = qobject_cast<QMessageBox *>(w);
  if (!box) return {};
  std::string buttons;
  for (QAbstractButton *b : box->buttons()) {
    if (!buttons.empty()) buttons += "|";
    buttons += b->text().toStdString();
  }
  return std::string("message-box icon=") + iconName(box->icon()) + " caption=" + quoted(box->windowTitle().toStdString()) +
         " text=" + quoted(box->text().toStdString()) + " buttons=" + quoted(buttons);
}

EventLog::EventLog(std::ostream &out) : out_(out) {}

void EventLog::line(const std::string &text) {
  out_ << text << std::endl;
}

// A message box logs its description instead of window-shown and is never tracked, so it gets no
// window-freed line.
void EventLog::windowShown(QWidget *w) {
  if (qobject_cast<QMessageBox *>(w)) {
    line(describeMessageBox(w));
    return;
  }
  line("window-shown " + windowName(w) + " caption=" + quoted(w->windowTitle().toStdString()) +
       (w->isModal() ? " modal" : ""));
  track(w);
}

void EventLog::track(QWidget *w) {
  // The insert fails for a window that is already tracked. Each window therefore gets one
  // destroyed connection and one window-freed line, however often it is shown or scanned.
  if (!tracked_.insert(w).second) return;
  const std::string name = windowName(w);
  // The name is captured by value now, so the line needs nothing from the object being destroyed.
  // With this as the context object, the connection ends if the log goes first.
  QObject::connect(w, &QObject::destroyed, this, [this, name](QObject *o) {
    // Erasing lets a later object at the same address be tracked again.
    tracked_.erase(o);
    line("window-freed " + name);
  });
}

// Picks up named windows that are not shown yet. Unnamed windows are tracked only through
// windowShown.
void EventLog::scan() {
  for (QWidget *w : QApplication::topLevelWidgets())
    if (!w->objectName().isEmpty() && !qobject_cast<QMessageBox *>(w) && w->windowType() != Qt::ToolTip &&
        w->windowType() != Qt::Popup)
      track(w);
}

bool EventLog::eventFilter(QObject *watched, QEvent *event) {
  // Only Show and Hide are looked at. The filter always returns false, so every event still
  // reaches its target.
  if (event->type() != QEvent::Show && event->type() != QEvent::Hide) return false;
  auto *w = qobject_cast<QWidget *>(watched);
  if (!w || !w->isWindow() || w->windowType() == Qt::ToolTip || w->windowType() == Qt::Popup) return false;
  if (event->type() == QEvent::Show) windowShown(w);
  else if (!qobject_cast<QMessageBox *>(w)) line("window-hidden " + windowName(w));
  return false;
}

} // namespace standin::host
