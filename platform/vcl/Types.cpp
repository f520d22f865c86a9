// Translation of Qt key events into virtual key codes and shift states.
#include "platform/vcl/Types.h"

#include <QKeyEvent>

namespace vcl {

// Letters become upper-case ASCII codes and digits ASCII digits, since Qt's key values in each
// range are consecutive. F1 to F12 become offsets from VK_F1, so Key_F3 gives VK_F1 + 2, which is
// VK_F3. Any key outside these ranges and the switch gives 0.
Word virtualKey(const QKeyEvent &e) {
  const int k = e.key();
  if (k >= Qt::Key_A && k <= Qt::Key_Z)
    return Word('A' + (k - Qt::Key_A));
  if (k >= Qt::Key_0 && k <= Qt::Key_9)
    return Word('0' + (k - Qt::Key_0));
  if (k >= Qt::Key_F1 && k <= Qt::Key_F12)
    return Word(VK_F1 + (k - Qt::Key_F1));
  switch (k) {
  case Qt::Key_Backspace: return VK_BACK;
  case Qt::Key_Tab:
  // Shift+Tab arrives as Backtab; it still maps to VK_TAB, and the shift is reported by
  // shiftState.
  case Qt::Key_Backtab: return VK_TAB;
  case Qt::Key_Return:
  // The keypad's Enter and the main Return key give the same code.
  case Qt::Key_Enter: return VK_RETURN;
  case Qt::Key_Shift: return VK_SHIFT;
  case Qt::Key_Control: return VK_CONTROL;
  case Qt::Key_Alt: return VK_MENU;
  case Qt::Key_Escape: return VK_ESCAPE;
  case Qt::Key_Space: return VK_SPACE;
  case Qt::Key_PageUp: return VK_PRIOR;
  case Qt::Key_PageDown: return VK_NEXT;
  case Qt::Key_End: return VK_END;
  case Qt::Key_Home: return VK_HOME;
  case Qt::Key_Left: return VK_LEFT;
  case Qt::Key_Up: return VK_UP;
  case Qt::Key_Right: return VK_RIGHT;
  case Qt::Key_Down: return VK_DOWN;
  case Qt::Key_Insert: return VK_INSERT;
  case Qt::Key_Delete: return VK_DELETE;
  default: return 0;
  }
}

// Only Shift, Ctrl and Alt are kept, so the result is a mix of the three flags, 0 to 7. Meta and
// keypad modifiers are dropped.
TShiftState shiftState(const QKeyEvent &e) {
  TShiftState s = 0;
  const auto m = e.modifiers();
  if (m & Qt::ShiftModifier)
    s |= ssShift;
  if (m & Qt::ControlModifier)
    s |= ssCtrl;
  if (m & Qt::AltModifier)
    s |= ssAlt;
  return s;
}

} // namespace vcl
