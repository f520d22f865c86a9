// Application cursor and clipboard over Qt's.
#include "platform/vcl/Screen.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QScreen>

namespace vcl {

namespace {
// Cursors not listed, crDefault and crArrow among them, map to the plain arrow.
Qt::CursorShape shapeOf(TCursor c) {
  switch (c) {
  case crHourGlass: return Qt::WaitCursor;
  case crSQLWait: return Qt::BusyCursor;
  case crHandPoint: return Qt::PointingHandCursor;
  case crIBeam: return Qt::IBeamCursor;
  default: return Qt::ArrowCursor;
  }
}
// False without an application object or with only a QCoreApplication. Every screen and clipboard
// call below checks it and then does nothing, or returns 0 or an empty string.
bool haveGui() { return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr; }
} // namespace

void TScreen::setCursor(TCursor c) {
  // The early return keeps Qt's override stack from growing. The three branches below rely on
  // cursor_ telling whether an override of ours is currently pushed.
  if (c == cursor_)
    return;
  if (haveGui()) {
    // Only ever one override of ours on Qt's stack, so that the host's own overrides stay intact.
    if (cursor_ == crDefault)
      QGuiApplication::setOverrideCursor(QCursor(shapeOf(c)));
    else if (c == crDefault)
      QGuiApplication::restoreOverrideCursor();
    else
      QGuiApplication::changeOverrideCursor(QCursor(shapeOf(c)));
  }
  // Stored even without a GUI, so Cursor() and ScopedCursor keep tracking the value in a headless
  // run.
  cursor_ = c;
}

int TScreen::Width() const {
  QScreen *s = haveGui() ? QGuiApplication::primaryScreen() : nullptr;
  // 0 when there is no GUI or no primary screen.
  return s ? s->geometry().width() : 0;
}

int TScreen::Height() const {
  QScreen *s = haveGui() ? QGuiApplication::primaryScreen() : nullptr;
  return s ? s->geometry().height() : 0;
}

// Made on first use and shared by the whole program, so its cursor state carries over from one
// caller to the next.
TScreen &Screen() {
  static TScreen s;
  return s;
}

std::string TClipboard::AsText() const {
  return haveGui() ? QGuiApplication::clipboard()->text().toStdString() : std::string();
}

void TClipboard::setAsText(const std::string &text) {
  if (haveGui())
    QGuiApplication::clipboard()->setText(QString::fromStdString(text));
}

void TClipboard::Clear() {
  if (haveGui())
    QGuiApplication::clipboard()->clear();
}

TClipboard &Clipboard() {
  static TClipboard c;
  return c;
}

} // namespace vcl
