// Conversions between numbers, dates and text under the format settings.
#pragma once

#include "platform/rtl/DateTime.h"
#include "platform/rtl/FormatSettings.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace rtl {

std::string IntToStr(int64_t v);
// 15 significant digits without trailing zeros, with the decimal separator ("1234,5"); StrToFloat
// reads back the text of every finite value, the largest ones included.
std::string FloatToStr(double v, const TFormatSettings &fs = FormatSettings());
// Throws EConvertError with "'<text>' is not a valid floating point value" style message.
double StrToFloat(std::string_view s, const TFormatSettings &fs = FormatSettings());
std::optional<double> TryStrToFloat(std::string_view s, const TFormatSettings &fs = FormatSettings());
int64_t StrToInt(std::string_view s);
std::optional<int64_t> TryStrToInt(std::string_view s);

// Date formatting with the format letters d dd m mm yyyy yy h hh n nn s ss z zzz and the separators "/" ":".
std::string FormatDateTime(std::string_view format, TDateTime t, const TFormatSettings &fs = FormatSettings());
std::string DateToStr(TDateTime t, const TFormatSettings &fs = FormatSettings());
std::string TimeToStr(TDateTime t, const TFormatSettings &fs = FormatSettings());
// Date, then the time when it is not midnight.
std::string DateTimeToStr(TDateTime t, const TFormatSettings &fs = FormatSettings());
// Reads text in the short date format, optionally followed by a time. Throws EConvertError.
TDateTime StrToDate(std::string_view s, const TFormatSettings &fs = FormatSettings());
TDateTime StrToDateTime(std::string_view s, const TFormatSettings &fs = FormatSettings());
std::optional<TDateTime> TryStrToDate(std::string_view s, const TFormatSettings &fs = FormatSettings());
std::optional<TDateTime> TryStrToDateTime(std::string_view s, const TFormatSettings &fs = FormatSettings());

std::string UpperCase(std::string_view s); // ASCII letters only
std::string Trim(std::string_view s);

} // namespace rtl
