// TcxDateEdit: the grid suite's date editor. Masked input in the short date format, no time part, an
// empty state, and a drop-down calendar with "Today" and "Clear". A date that does not exist is
// refused when the focus leaves the editor.
#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/vcl/Edits.h"

#include <optional>
#include <string>

class QCalendarWidget;
class QFrame;

namespace grid {

// The date of an empty editor.
inline constexpr rtl::TDateTime NullDate = -700000.0;

class TcxDateEdit : public vcl::TEdit {
public:
  explicit TcxDateEdit(QWidget *parent, std::string_view name = {});
  ~TcxDateEdit() override;

  // NullDate when empty; the last valid date while a new one is being typed.
  rtl::TDateTime Date() const;
  // Whole days only; NullDate empties the editor.
  void setDate(rtl::TDateTime d);
  // Null when empty, else the date.
  rtl::Variant EditValue() const;
  bool IsEmpty() const;
  // The text as typed; "" when no digit has been typed.
  std::string Text() const;
  void setText(const std::string &text);
  void Clear() { setDate(NullDate); }

  // The calendar drop-down (also Alt+Down and F4).
  void DropDown();
  void CloseUp();
  bool DroppedDown() const;
  // The calendar and its two buttons, for drivers and tests.
  QCalendarWidget *Calendar() const { return calendar_; }
  QWidget *TodayButton() const { return today_; }
  QWidget *ClearButton() const { return clear_; }

  bool setPublishedText(std::string_view property, const std::string &value) override;
  std::optional<std::string> publishedText(std::string_view property) const override;

  void DoExit() override;
  void KeyDown(vcl::Word &Key, vcl::TShiftState Shift) override;

private:
  void textEdited();
  void pick(std::optional<rtl::TDateTime> d);

  std::optional<rtl::TDateTime> value_;
  QFrame *popup_ = nullptr;
  QCalendarWidget *calendar_ = nullptr;
  QWidget *today_ = nullptr;
  QWidget *clear_ = nullptr;
};

} // namespace grid
