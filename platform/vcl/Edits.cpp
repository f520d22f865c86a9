// Single-line edit, memo and date edit.
#include "platform/vcl/Edits.h"

#include "platform/rtl/FormatSettings.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QValidator>

#include <cmath>

namespace vcl {

namespace {
// Changes the case of typed text as the edit's CharCase asks.
class CaseValidator : public QValidator {
public:
  CaseValidator(QObject *parent, TEditCharCase c) : QValidator(parent), case_(c) {}
  // Input is never rejected; it is rewritten in place and always accepted.
  State validate(QString &input, int &) const override {
    if (case_ == ecUpperCase)
      input = input.toUpper();
    else if (case_ == ecLowerCase)
      input = input.toLower();
    return Acceptable;
  }

private:
  TEditCharCase case_;
};

QString applyCase(const QString &s, TEditCharCase c) {
  return c == ecUpperCase ? s.toUpper() : c == ecLowerCase ? s.toLower() : s;
}
} // namespace

// ---- TEdit -----------------------------------------------------------------------------------------

TEdit::TEdit(QWidget *parent, std::string_view name) : TWinControl<QLineEdit>(parent, name) {
  // This is the same limit setMaxLength applies for zero or less, so a new edit starts without the
  // Qt default.
  QLineEdit::setMaxLength(32767);
  // textChanged is also emitted when code sets the text, so OnChange fires for programmatic
  // changes too.
  connect(this, &QLineEdit::textChanged, this, [this] { fire(OnChange, this); });
}

std::string TEdit::Text() const { return text().toStdString(); }
void TEdit::setText(const std::string &t) { QLineEdit::setText(applyCase(QString::fromStdString(t), charCase_)); }

void TEdit::setMaxLength(int n) {
  maxLength_ = n;
  QLineEdit::setMaxLength(n > 0 ? n : 32767);
}

void TEdit::setCharCase(TEditCharCase c) {
  charCase_ = c;
  delete validator();
  // The old validator is deleted first. For ecNormal none is set, so typed text keeps its case.
  setValidator(c == ecNormal ? nullptr : new CaseValidator(this, c));
  if (c != ecNormal)
    QLineEdit::setText(applyCase(text(), c));
}

void TEdit::setAlignment(TAlignment a) {
  Qt::Alignment q = Qt::AlignVCenter;
  q |= a == taRightJustify ? Qt::AlignRight : a == taCenter ? Qt::AlignHCenter : Qt::AlignLeft;
  QLineEdit::setAlignment(q);
}

// With no selection, the cursor position serves as the start.
int TEdit::SelStart() const { return hasSelectedText() ? selectionStart() : cursorPosition(); }
int TEdit::SelLength() const { return hasSelectedText() ? int(selectedText().size()) : 0; }
void TEdit::setSelStart(int pos) {
  deselect();
  setCursorPosition(pos);
}
void TEdit::setSelLength(int len) {
  // The start is read first: an existing selection keeps its start, otherwise the selection begins
  // at the cursor.
  const int start = SelStart();
  if (len <= 0)
    deselect();
  else
    setSelection(start, len);
}

bool TEdit::setPublishedText(std::string_view property, const std::string &value) {
  if (property == "Text") {
    setText(value);
    return true;
  }
  return TControlBase::setPublishedText(property, value);
}

std::optional<std::string> TEdit::publishedText(std::string_view property) const {
  if (property == "Text")
    return Text();
  return TControlBase::publishedText(property);
}

// ---- TMemo -----------------------------------------------------------------------------------------

TMemo::TMemo(QWidget *parent, std::string_view name) : TWinControl<QPlainTextEdit>(parent, name) {
  // Tab moves to the next control instead of inserting a tab character.
  setTabChangesFocus(true);
  connect(this, &QPlainTextEdit::textChanged, this, [this] { fire(OnChange, this); });
}

std::vector<std::string> TMemo::Lines() const {
  std::vector<std::string> out;
  const QString t = toPlainText();
  // An empty memo has no lines rather than one empty line.
  if (t.isEmpty())
    return out;
  // For example, "a\nb\n" splits into "a", "b", "", and the trailing empty entry is removed below.
  for (const QString &l : t.split('\n'))
    out.push_back(l.toStdString());
  // A final line break ends the last line rather than starting an empty one.
  if (t.endsWith('\n'))
    out.pop_back();
  return out;
}

void TMemo::setLines(const std::vector<std::string> &lines) {
  QStringList l;
  for (const auto &s : lines)
    l << QString::fromStdString(s);
  setPlainText(l.join('\n'));
}

// The whole text is rebuilt, so each call costs the full memo's length.
void TMemo::addLine(const std::string &line) {
  auto l = Lines();
  l.push_back(line);
  setLines(l);
}

int TMemo::LineCount() const { return int(Lines().size()); }

std::string TMemo::Text() const {
  QString t = toPlainText();
  // The editor holds '\n' breaks; Text returns "\r\n" ones.
  t.replace('\n', "\r\n");
  return t.toStdString();
}

void TMemo::setText(const std::string &text) {
  QString t = QString::fromStdString(text);
  // CRLF pairs are replaced first. Replacing lone '\r' first would turn "\r\n" into "\n\n" and
  // double each break.
  t.replace("\r\n", "\n");
  t.replace('\r', '\n');
  setPlainText(t);
}

void TMemo::setScrollBars(TScrollStyle s) {
  setVerticalScrollBarPolicy(s == ssVertical || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
  setHorizontalScrollBarPolicy(s == ssHorizontal || s == ssBoth ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Horizontal scrolling only makes sense without wrapping, so wrapping is turned off here.
  // Otherwise the horizontal bar is off.
  if (s == ssHorizontal || s == ssBoth)
    setLineWrapMode(QPlainTextEdit::NoWrap);
}

void TMemo::setWordWrap(bool v) { setLineWrapMode(v ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap); }

void TMemo::setBorderStyle(TBorderStyle s) {
  setFrameShape(s == TBorderStyle::bsNone ? QFrame::NoFrame : QFrame::StyledPanel);
}

void TMemo::keyPressEvent(QKeyEvent *e) {
  const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  // Ctrl+Enter, and plain Enter when WantReturns is off, go through key dispatch first, so
  // handlers may swallow them.
  if (enter && ((e->modifiers() & Qt::ControlModifier) || !wantReturns_)) {
    if (controlKeyPress(e))
      return;
    // Ctrl+Enter breaks the line in every memo, also in one whose plain Enter does not (the editor
    // itself inserts nothing for it); without WantReturns plain Enter inserts nothing.
    if ((e->modifiers() & Qt::ControlModifier) && !isReadOnly()) {
      textCursor().insertBlock();
      ensureCursorVisible();
    }
    return;
  }
  TWinControl<QPlainTextEdit>::keyPressEvent(e);
}

bool TMemo::setPublishedText(std::string_view property, const std::string &value) {
  if (property == "Text" || property == "Lines") {
    setText(value);
    return true;
  }
  return TControlBase::setPublishedText(property, value);
}

std::optional<std::string> TMemo::publishedText(std::string_view property) const {
  if (property == "Text" || property == "Lines")
    return Text();
  return TControlBase::publishedText(property);
}

// ---- dates -----------------------------------------------------------------------------------------

namespace {
// This is the Julian day of TDateTime 0. Whole days count from it: 1.75 floors to 1 (the following
// day), and -0.5 floors to -1 (the day before).
const qint64 kJulianOfZeroDate = QDate(1899, 12, 30).toJulianDay();
}

// The fraction, which holds the time, is dropped.
QDate toQDate(rtl::TDateTime d) { return QDate::fromJulianDay(kJulianOfZeroDate + qint64(std::floor(d))); }

rtl::TDateTime fromQDate(const QDate &d) { return double(d.toJulianDay() - kJulianOfZeroDate); }

// 'm' always becomes Qt's month 'M', so minutes cannot be expressed. For example, "dd/mm/yyyy"
// gives "dd/MM/yyyy".
QString qtDateFormat(const std::string &fmt) {
  // The format letters d, m and y keep their meaning; Qt spells months with capitals.
  QString out;
  for (char c : fmt) {
    if (c == 'm' || c == 'M')
      out += 'M';
    else if (c == 'D')
      out += 'd';
    else if (c == 'Y')
      out += 'y';
    else
      out += QChar(c);
  }
  return out;
}

TDateEdit::TDateEdit(QWidget *parent, std::string_view name) : TWinControl<QDateEdit>(parent, name) {
  setDisplayFormat(qtDateFormat(rtl::FormatSettings().ShortDateFormat));
  setCalendarPopup(true);
  // The date passes through the same conversion that Date() and setDate use.
  setDate(fromQDate(QDate::currentDate()));
  connect(this, &QDateEdit::dateChanged, this, [this] { fire(OnChange, this); });
}

rtl::TDateTime TDateEdit::Date() const { return fromQDate(date()); }
void TDateEdit::setDate(rtl::TDateTime d) { QDateEdit::setDate(toQDate(d)); }
std::string TDateEdit::Text() const { return text().toStdString(); }

void TDateEdit::setText(const std::string &text) {
  // Text is parsed with the displayed format. Text that does not parse leaves the date unchanged.
  const QDate d = QDate::fromString(QString::fromStdString(text), displayFormat());
  if (d.isValid())
    QDateEdit::setDate(d);
}

bool TDateEdit::setPublishedText(std::string_view property, const std::string &value) {
  if (property == "Text") {
    setText(value);
    return true;
  }
  return TControlBase::setPublishedText(property, value);
}

std::optional<std::string> TDateEdit::publishedText(std::string_view property) const {
  if (property == "Text")
    return Text();
  return TControlBase::publishedText(property);
}

} // namespace vcl
