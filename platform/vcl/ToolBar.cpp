// Tool bar layout and divider painting.
#include "platform/vcl/ToolBar.h"

#include <QChildEvent>
#include <QPainter>
#include <QTimer>

namespace vcl {

TToolBar::TToolBar(QWidget *parent, std::string_view name) : TWinControl<QWidget>(parent, name) {}

void TToolBar::arrange() {
  // Moving children sends events that can lead back here, so the flag stops a nested arrangement.
  if (arranging_)
    return;
  arranging_ = true;
  int x = 0;
  // children() keeps the order the children were added in, so the controls run left to right in
  // creation order, each at y 0 and at the sum of the widths before it. Example: widths 65, 65,
  // hidden, hidden, 65 and a divider give x 0, 65, 130 and 195. Sizes are never changed.
  for (QObject *o : children()) {
    auto *w = qobject_cast<QWidget *>(o);
    // Child windows and hidden children take no room.
    if (!w || w->isWindow() || w->isHidden())
      continue;
    w->move(x, 0);
    x += w->width();
  }
  arranging_ = false;
}

bool TToolBar::event(QEvent *e) {
  switch (e->type()) {
  case QEvent::ChildAdded: {
    QObject *c = static_cast<QChildEvent *>(e)->child();
    // Only widget children are watched and placed; other QObject children are ignored.
    if (c->isWidgetType()) {
      c->installEventFilter(this);
      // The child is still being built: place it once it is complete.
      QTimer::singleShot(0, this, [this] { arrange(); });
    }
    break;
  }
  case QEvent::ChildRemoved:
  case QEvent::Show:
  // Removing a child closes its gap; Show and Resize place everything again.
  case QEvent::Resize: arrange(); break;
  default: break;
  }
  // The base class handles every event as well, whatever was done above.
  return TWinControl<QWidget>::event(e);
}

bool TToolBar::eventFilter(QObject *o, QEvent *e) {
  // Only events from current children count; a widget moved to another parent is ignored.
  if (o->parent() == this) {
    switch (e->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent: arrange(); break;
    default: break;
    }
  }
  // Returning false leaves every event to the child's own handling.
  return false;
}

TToolButton::TToolButton(QWidget *parent, std::string_view name, TToolButtonStyle style)
    : TWinControl<QWidget>(parent, name), style_(style) {
  setFocusPolicy(Qt::NoFocus);
  // 8 pixels wide and as tall as the parent, or 22 without one.
  resize(8, parent ? parent->height() : 22);
}

void TToolButton::setStyle(TToolButtonStyle s) {
  style_ = s;
  update();
}

void TToolButton::paintEvent(QPaintEvent *) {
  // Only dividers draw; separators and plain buttons paint nothing here.
  if (style_ != tbsDivider)
    return;
  QPainter p(this);
  // A dark line and a light one just right of it give a grooved look, inset 2 pixels at the top
  // and bottom. Example: width 8 and height 22 give lines at x 3 and 4, running from y 2 to y 19.
  const int x = width() / 2 - 1;
  p.setPen(palette().color(QPalette::Dark));
  p.drawLine(x, 2, x, height() - 3);
  p.setPen(palette().color(QPalette::Light));
  p.drawLine(x + 1, 2, x + 1, height() - 3);
}

} // namespace vcl
