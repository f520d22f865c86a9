// Date editor: mask from the short date format, parsing under the format settings, the calendar popup.
#include "platform/grid/DateEdit.h"

#include "platform/grid/GridTexts.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"
#include "platform/vcl/MessageDlg.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <optional>

namespace grid {

namespace {

// "dd/mm/yyyy" -> "00/00/0000;_": every date letter is an optional digit, separators stay.
QString MaskOf(const std::string &shortDateFormat) {
  QString mask;
  for (char c : shortDateFormat) {
    // The cast to unsigned char keeps tolower defined for bytes above 127.
    const char l = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (l == 'd' || l == 'm' || l == 'y') mask += '0';
    else if (c == '/') mask += QChar(rtl::FormatSettings().DateSeparator);
    else mask += QString("\\") + QChar(c);
  }
  // ";_" makes '_' the blank shown in unfilled places.
  return mask + ";_";
}

QIcon CalendarIcon() {
  // A 16×16 page with a dark outline, a blue band at the top and two rows of three day marks.
  QPixmap pm(16, 16);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QColor(60, 60, 60));
  p.setBrush(Qt::white);
  p.drawRect(2, 3, 11, 10);
  p.fillRect(3, 4, 10, 3, QColor(0, 51, 153));
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 3; ++c) p.fillRect(4 + c * 3, 8 + r * 2, 2, 1, QColor(60, 60, 60));
  return QIcon(pm);
}

QString Caption(TextId id) { return QString::fromStdString(Text(id)); }

// A typed date counts once it reads as a day and its year has all the digits the format asks for
// ("15/03/202" is a date still being typed, not the year 202).
std::optional<rtl::TDateTime> ReadDate(const std::string &t) {
  const auto &fs = rtl::FormatSettings();
  // A value with a fraction carries a time of day, and it is refused like text that reads as no
  // date.
  auto d = rtl::TryStrToDateTime(t);
  if (!d || std::floor(*d) != *d) return std::nullopt;
  int group = 0, yearGroup = -1, yearLetters = 0;
  // Counts the '/'-separated groups of the format to find which group holds the year and how many
  // 'y' letters it has. "dd/mm/yyyy" gives group 2 and four letters.
  for (char c : fs.ShortDateFormat) {
    if (c == '/') ++group;
    else if (c == 'y' || c == 'Y') {
      yearGroup = group;
      ++yearLetters;
    }
  }
  group = 0;
  int yearDigits = 0;
  // The typed text is split on the separator of the format settings, not on '/', and only digits
  // in the year group count.
  for (char c : t) {
    if (c == fs.DateSeparator) ++group;
    else if (group == yearGroup && c >= '0' && c <= '9') ++yearDigits;
  }
  // A format without a year letter skips this check. "15/03/202" has three year digits against
  // four letters, so it waits.
  if (yearGroup >= 0 && yearDigits < yearLetters) return std::nullopt;
  return d;
}

} // namespace

TcxDateEdit::TcxDateEdit(QWidget *parent, std::string_view name) : vcl::TEdit(parent, name) {
  // The mask is built once, from the short date format at construction time.
  setInputMask(MaskOf(rtl::FormatSettings().ShortDateFormat));
  // textChanged also fires for text set from code, so value_ follows every change of the text.
  connect(this, &QLineEdit::textChanged, this, [this] { textEdited(); });
  // The calendar button is an action at the trailing edge of the editor. Its object name lets it
  // be found by that name.
  auto *button = addAction(CalendarIcon(), QLineEdit::TrailingPosition);
  button->setObjectName("DropDownButton");
  connect(button, &QAction::triggered, this, [this] { DropDown(); });

  // Qt::Popup makes the frame a window of its own that closes on a click outside it.
  popup_ = new QFrame(this, Qt::Popup);
  popup_->setObjectName("Popup");
  popup_->setFrameShape(QFrame::Box);
  auto *layout = new QVBoxLayout(popup_);
  layout->setContentsMargins(2, 2, 2, 2);
  calendar_ = new QCalendarWidget(popup_);
  calendar_->setObjectName("Calendar");
  calendar_->setGridVisible(true);
  calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  layout->addWidget(calendar_);
  auto *buttons = new QHBoxLayout;
  auto *today = new QPushButton(popup_);
  today->setObjectName("Today");
  auto *clear = new QPushButton(popup_);
  clear->setObjectName("Clear");
  buttons->addWidget(today);
  buttons->addWidget(clear);
  layout->addLayout(buttons);
  // The buttons are kept as QWidget, and DropDown casts them back to QPushButton to set their
  // captions.
  today_ = today;
  clear_ = clear;
  // A click and an activation (for example Enter) both pick the date. pick closes the popup.
  connect(calendar_, &QCalendarWidget::clicked, this,
          [this](const QDate &d) { vcl::guarded(this, [&] { pick(vcl::fromQDate(d)); }); });
  connect(calendar_, &QCalendarWidget::activated, this,
          [this](const QDate &d) { vcl::guarded(this, [&] { pick(vcl::fromQDate(d)); }); });
  // "Today" picks the whole day of the current moment, with no time part. "Clear" picks nothing
  // and empties the editor.
  connect(today, &QPushButton::clicked, this, [this] { vcl::guarded(this, [&] { pick(std::floor(rtl::Now())); }); });
  connect(clear, &QPushButton::clicked, this, [this] { vcl::guarded(this, [&] { pick(std::nullopt); }); });
}

TcxDateEdit::~TcxDateEdit() = default;

std::string TcxDateEdit::Text() const {
  const QString t = QLineEdit::text();
  // With a mask, the text keeps its separators when nothing is typed, so a text without any digit
  // counts as empty.
  for (QChar c : t)
    if (c.isDigit()) return t.toStdString();
  return {};
}

// The text is set as given, with no check. value_ follows only through the textChanged handler.
void TcxDateEdit::setText(const std::string &text) { vcl::TEdit::setText(text); }

// Both must hold: no value is kept and no digit is typed.
bool TcxDateEdit::IsEmpty() const { return !value_.has_value() && Text().empty(); }

rtl::TDateTime TcxDateEdit::Date() const { return value_ ? *value_ : NullDate; }

void TcxDateEdit::setDate(rtl::TDateTime d) {
  if (d == NullDate) {
    value_.reset();
    QLineEdit::setText(QString());
    return;
  }
  // Any time part is dropped, so 45000.75 shows and keeps the day 45000.
  const rtl::TDateTime day = std::floor(d);
  QLineEdit::setText(QString::fromStdString(rtl::DateToStr(day)));
  // value_ is assigned after the text, so the whole day wins over whatever textEdited read from
  // the new text.
  value_ = day;
}

rtl::Variant TcxDateEdit::EditValue() const {
  return value_ ? rtl::Variant::FromDate(*value_) : rtl::Variant::Null();
}

void TcxDateEdit::textEdited() {
  const std::string t = Text();
  // Removing all digits empties the value at once, without waiting for the exit check.
  if (t.empty()) {
    value_.reset();
    return;
  }
  // Only a complete date replaces the value; what is half typed waits for the exit check.
  if (auto d = ReadDate(t)) value_ = *d;
}

void TcxDateEdit::DoExit() {
  const std::string t = Text();
  // An empty text on exit means no date. A text that reads as a date is rewritten in DateToStr
  // form.
  if (!t.empty()) {
    auto d = ReadDate(t);
    if (!d) {
      // The text stays as typed so that it can be corrected.
      vcl::MessageDlg(grid::Text(TextId::DateInvalid), vcl::mtError, {vcl::mbOK});
      selectAll();
      rtl::Abort();
    }
    value_ = *d;
    QLineEdit::setText(QString::fromStdString(rtl::DateToStr(*d)));
  } else {
    value_.reset();
  }
  // The base exit handling runs last, after value_ and the text agree.
  vcl::TEdit::DoExit();
}

void TcxDateEdit::KeyDown(vcl::Word &Key, vcl::TShiftState Shift) {
  // F4 and Alt+Down open the calendar. Setting Key to 0 keeps the base editor from handling the
  // key as well.
  if (Key == vcl::VK_F4 || (Key == vcl::VK_DOWN && (Shift & vcl::ssAlt))) {
    Key = 0;
    DropDown();
    return;
  }
  vcl::TEdit::KeyDown(Key, Shift);
}

void TcxDateEdit::DropDown() {
  // The captions are set at each drop-down, so they take the texts current at that moment.
  static_cast<QPushButton *>(today_)->setText(Caption(TextId::DateToday));
  static_cast<QPushButton *>(clear_)->setText(Caption(TextId::DateClear));
  // The calendar opens on the kept date, or on today when the editor is empty.
  calendar_->setSelectedDate(vcl::toQDate(value_ ? *value_ : std::floor(rtl::Now())));
  popup_->adjustSize();
  // The popup is placed just below the editor, in screen coordinates, because it is a window of
  // its own.
  popup_->move(mapToGlobal(QPoint(0, height())));
  popup_->show();
  calendar_->setFocus();
}

void TcxDateEdit::CloseUp() { popup_->hide(); }

bool TcxDateEdit::DroppedDown() const { return popup_->isVisible(); }

void TcxDateEdit::pick(std::optional<rtl::TDateTime> d) {
  // The popup closes first, then the date is set and the focus returns with the whole text
  // selected, ready to be overwritten.
  CloseUp();
  setDate(d ? *d : NullDate);
  setFocus(Qt::PopupFocusReason);
  selectAll();
}

bool TcxDateEdit::setPublishedText(std::string_view property, const std::string &value) {
  // The published "Text" goes through this class's setText and Text, so reading it gives "" while
  // no digit is typed. Other properties go to the base editor.
  if (property == "Text") {
    setText(value);
    return true;
  }
  return vcl::TEdit::setPublishedText(property, value);
}

std::optional<std::string> TcxDateEdit::publishedText(std::string_view property) const {
  if (property == "Text") return Text();
  return vcl::TEdit::publishedText(property);
}

} // namespace grid
