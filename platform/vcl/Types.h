// Basic types of the component model: event signatures, key codes, shift states, modal results.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QObject;
class QKeyEvent;

namespace vcl {

// A component as an event's sender. Every component is a QObject whose objectName is its name.
using TObject = QObject;

using Word = uint16_t;
using Char = char16_t;

enum TShiftFlag : unsigned { ssShift = 1, ssAlt = 2, ssCtrl = 4 };
using TShiftState = unsigned;

using TNotifyEvent = std::function<void(TObject *Sender)>;
// Key may be set to 0 to swallow the key.
using TKeyEvent = std::function<void(TObject *Sender, Word &Key, TShiftState Shift)>;
// Key may be set to 0 to swallow the character or replaced by another one.
using TKeyPressEvent = std::function<void(TObject *Sender, Char &Key)>;

// Virtual key codes of the keys the forms handle.
enum : Word {
  VK_BACK = 0x08,
  VK_TAB = 0x09,
  VK_RETURN = 0x0D,
  VK_SHIFT = 0x10,
  VK_CONTROL = 0x11,
  VK_MENU = 0x12,
  VK_ESCAPE = 0x1B,
  VK_SPACE = 0x20,
  VK_PRIOR = 0x21,
  VK_NEXT = 0x22,
  VK_END = 0x23,
  VK_HOME = 0x24,
  VK_LEFT = 0x25,
  VK_UP = 0x26,
  VK_RIGHT = 0x27,
  VK_DOWN = 0x28,
  VK_INSERT = 0x2D,
  VK_DELETE = 0x2E,
  VK_F1 = 0x70,
  VK_F2,
  VK_F3,
  VK_F4,
  VK_F5,
  VK_F6,
  VK_F7,
  VK_F8,
  VK_F9,
  VK_F10,
  VK_F11,
  VK_F12,
};

// Modal results (form and message box).
using TModalResult = int;
enum : TModalResult {
  mrNone = 0,
  mrOk = 1,
  mrCancel = 2,
  mrAbort = 3,
  mrRetry = 4,
  mrIgnore = 5,
  mrYes = 6,
  mrNo = 7,
  mrAll = 8,
  mrNoToAll = 9,
  mrYesToAll = 10,
  mrClose = 11,
};

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
using enum TAlign;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
using enum TAlignment;

enum class TCursor { crDefault, crArrow, crHourGlass, crSQLWait, crHandPoint, crIBeam };
using enum TCursor;

// Key of a Qt key event as a virtual key code (0 when it has none) and its shift state.
Word virtualKey(const QKeyEvent &e);
TShiftState shiftState(const QKeyEvent &e);

} // namespace vcl
