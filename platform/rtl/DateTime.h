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
DateParts DecodeDateTime(TDateTime t);
bool IsValidDate(int year, int month, int day);
int DaysInMonth(int year, int month);

// The local clock. Tests may replace it; an empty function restores the system clock.
TDateTime Now();
TDateTime Date(); // today at midnight
void SetClockForTesting(std::function<TDateTime()> clock);

} // namespace rtl
