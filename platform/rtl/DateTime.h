// Date-time values as fractional days since 30/12/1899, so that "0.125 day" means three hours.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace rtl {

using TDateTime = double;

struct DateParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, msec = 0;
};

// Throws EConvertError on an impossible date or time.
TDateTime EncodeDate(int year, int month, int day);
TDateTime EncodeTime(int hour, int minute, int second, int msec = 0);
TDateTime EncodeDateTime(const DateParts &p);
// A day and a time of day as one value. Before 30/12/1899 the day number is negative while the
// time still counts forward from that day's midnight: 29/12/1899 06:00 is -1.25, not -0.75.
TDateTime ComposeDateTime(TDateTime date, TDateTime time);
DateParts DecodeDateTime(TDateTime t);
bool IsValidDate(int year, int month, int day);
int DaysInMonth(int year, int month);

// The local clock. Tests may replace it; an empty function restores the system clock.
TDateTime Now();
TDateTime Date(); // today at midnight
void SetClockForTesting(std::function<TDateTime()> clock);

} // namespace rtl
