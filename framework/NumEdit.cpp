// TNumEdit: key rules, parsing, unfocused painting and the range check on exit.
#include "framework/NumEdit.h"

#include "platform/rtl/FormatFloat.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

#include <charconv>

namespace {

constexpr vcl::Char kBackspace = 8;
constexpr vcl::Char kTab = 9;
constexpr vcl::Char kReturn = 13;
constexpr vcl::Char kEscape = 27;
constexpr vcl::Char kCopy = 3;
constexpr vcl::Char kPaste = 22;
constexpr vcl::Char kCut = 24;

bool IsClipboardKey(vcl::Char k) { return k == kCopy || k == kPaste || k == kCut; }

} // namespace

TNumEdit::TNumEdit(QWidget *AOwner, std::string_view name) : vcl::TEdit(AOwner, name) {
  vcl::TEdit::setAlignment(FAlignment);
}

void TNumEdit::setAlignment(vcl::TAlignment a) {
  FAlignment = a;
  vcl::TEdit::setAlignment(a);
  if (Focused()) selectAll();
  update();
}

void TNumEdit::setDecimals(unsigned char d) {
  const double v = Value();
  FDecimals = d;
  setValue(v);
}

void TNumEdit::setShowSeparator(bool s) {
  FShowSeparator = s;
  update();
}

double TNumEdit::ParseText(const std::string &text) {
  const char dec = rtl::FormatSettings().DecimalSeparator;
  std::string buf = "0";
  bool seenSeparator = false;
  for (char c : text) {
    if (c >= '0' && c <= '9') {
      buf += c;
    } else if (c == dec && !seenSeparator) {
      buf += '.';
      seenSeparator = true;
    }
  }
  double v = 0;
  std::from_chars(buf.data(), buf.data() + buf.size(), v);
  if (buf != "0" && !text.empty() && text[0] == '-') v = -v;
  return v;
}

std::string TNumEdit::FormatValue(double v, int decimals, bool thousands) {
  std::string picture = thousands ? "#,##0" : "0";
  if (decimals > 0) picture += "." + std::string(decimals, '0');
  return rtl::FormatFloat(picture, v);
}

double TNumEdit::Value() const {
  const std::string t = Text();
  if (!objectName().isEmpty() && t == Name()) return 0;
  return ParseText(t);
}

void TNumEdit::setValue(double v) {
  setText(FormatValue(v, FDecimals, false));
  // The focus control of its window counts, also while the window waits to be active again after a box.
  if (Focused()) selectAll();
  update();
}

bool TNumEdit::InRange() const {
  if (FMinValue == 0 && FMaxValue == 0) return true;
  const double v = Value();
  return FMinValue <= v && v <= FMaxValue;
}

std::string TNumEdit::PaintedText() const { return FormatValue(Value(), FDecimals, FShowSeparator); }

bool TNumEdit::WhollySelected() const { return selectedText().length() == text().length(); }

void TNumEdit::Reject(vcl::Char &Key) {
  QApplication::beep();
  Key = 0;
}

bool TNumEdit::Fits(const QString &candidate) const {
  // The edit does not scroll: a character that would run past the visible width is refused.
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
  return fontMetrics().horizontalAdvance(candidate) <= r.width() - 4;
}

void TNumEdit::KeyPress(vcl::Char &Key) {
  // Dialog keys belong to the window (navigation, default and cancel buttons).
  if (Key == 0 || Key == kTab || Key == kReturn || Key == kEscape) return;

  const vcl::Char dec = static_cast<unsigned char>(rtl::FormatSettings().DecimalSeparator);
  if (Key == ',' || Key == '.') Key = dec;

  const bool digit = Key >= '0' && Key <= '9';
  if (!(digit || Key == dec || Key == '-' || Key == kBackspace || IsClipboardKey(Key))) return Reject(Key);

  QString t = text();
  const int selLen = SelLength();
  const int selStart = SelStart();
  const bool whole = WhollySelected();

  // Nothing can be typed in front of the sign.
  if (Key != '-' && selStart == 0 && selLen == 0 && Value() < 0) return Reject(Key);
  if (Key == dec && FDecimals == 0) return Reject(Key);

  if (Key == '-' && !whole) {
    // The sign toggles instead of being typed; the caret stays beside the same digit.
    const double v = Value();
    const int caret = cursorPosition();
    if (v > 0) {
      QLineEdit::setText(QStringLiteral("-") + t);
      setCursorPosition(caret + 1);
    } else if (v < 0) {
      QLineEdit::setText(t.mid(1));
      setCursorPosition(caret > 0 ? caret - 1 : 0);
    }
    Key = 0;
    return;
  }

  const QChar decChar(static_cast<char16_t>(dec));
  const int sep = t.indexOf(decChar);
  if (Key == dec) {
    if (sep >= 0 && !whole) {
      setCursorPosition(sep + 1);
      Key = 0;
      return;
    }
    if (!whole && t.length() - selStart > FDecimals) {
      t.truncate(selStart + FDecimals);
      QLineEdit::setText(t);
      setCursorPosition(selStart);
    }
  } else if (sep >= 0 && selStart > sep && selLen == 0 && t.length() - sep - 1 >= FDecimals && Key != kBackspace &&
             !IsClipboardKey(Key)) {
    // A full decimal part: a digit typed inside it takes the place of the last one; at its end it
    // is refused. Clipboard keys are left alone so that copying never loses a digit.
    if (selStart >= t.length()) return Reject(Key);
    t.chop(1);
    QLineEdit::setText(t);
    setCursorPosition(selStart);
  }

  if (Key == kBackspace || IsClipboardKey(Key)) return;
  const QString typed(QChar(static_cast<char16_t>(Key)));
  QString candidate = text();
  if (hasSelectedText()) candidate.replace(selectionStart(), selectedText().length(), typed);
  else candidate.insert(cursorPosition(), typed);
  if (!Fits(candidate)) return Reject(Key);
}

void TNumEdit::DoEnter() {
  QLineEdit::setText(QString::fromStdString(FormatValue(Value(), FDecimals, false)));
  vcl::TEdit::DoEnter();
  selectAll();
}

void TNumEdit::DoExit() {
  if (InRange()) {
    update();
    vcl::TEdit::DoExit();
    return;
  }
  if (OnOutOfRange) OnOutOfRange(this);
  else QApplication::beep();
  selectAll();
  rtl::Abort(); // the exit protocol puts the focus back
}

void TNumEdit::focusInEvent(QFocusEvent *e) {
  vcl::TEdit::focusInEvent(e);
  FMouseFocusClick = e->reason() == Qt::MouseFocusReason;
}

void TNumEdit::mousePressEvent(QMouseEvent *e) {
  // The click that brings the focus leaves the whole text selected.
  if (FMouseFocusClick) {
    selectAll();
    e->accept();
    return;
  }
  vcl::TEdit::mousePressEvent(e);
}

void TNumEdit::mouseMoveEvent(QMouseEvent *e) {
  if (FMouseFocusClick) {
    e->accept();
    return;
  }
  vcl::TEdit::mouseMoveEvent(e);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *e) {
  if (FMouseFocusClick) {
    FMouseFocusClick = false;
    e->accept();
    return;
  }
  vcl::TEdit::mouseReleaseEvent(e);
}

void TNumEdit::paintEvent(QPaintEvent *e) {
  if (hasFocus()) {
    vcl::TEdit::paintEvent(e);
    return;
  }
  QPainter p(this);
  QStyleOptionFrame panel;
  initStyleOption(&panel);
  style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &p, this);
  QRect r = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this).marginsRemoved(textMargins());
  r.adjust(2, 0, -2, 0);
  Qt::Alignment a = FAlignment == vcl::taRightJustify ? Qt::AlignRight
                    : FAlignment == vcl::taCenter     ? Qt::AlignHCenter
                                                      : Qt::AlignLeft;
  p.setFont(font());
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Text));
  p.drawText(r, static_cast<int>(a | Qt::AlignVCenter), QString::fromStdString(PaintedText()));
}
