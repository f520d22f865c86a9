// Format settings of one plug-in: separators and date formats used to turn values into text and back.
// The plug-in never changes the process locale; every conversion reads this object.
#pragma once

#include <string>

namespace rtl {

struct TFormatSettings {
  char DecimalSeparator = ',';
  char ThousandSeparator = '.';
  char DateSeparator = '/';
  char TimeSeparator = ':';
  std::string ShortDateFormat = "dd/mm/yyyy";
  std::string LongTimeFormat = "hh:nn:ss";
  std::string CurrencyString = "R$";
};

// The settings in force for this library (Brazilian Portuguese by default).
TFormatSettings &FormatSettings();

} // namespace rtl
