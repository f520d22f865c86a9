// Number formatting by a picture string, as report display formats and numeric edits use it.
#pragma once

#include "platform/rtl/FormatSettings.h"

#include <string>
#include <string_view>

namespace rtl {

// Formats value by a picture of up to three sections "positive;negative;zero":
//   0      digit place that always shows a digit      #  digit place that shows a significant digit
//   .      decimal point (the first one counts)        ,  thousands grouping anywhere in the section
//   E+00   exponent (E-, e+, e- too; up to four 0s)   'x' "x" quoted literal text
// Every other character is copied as it stands ("0.00 %" appends a literal per-cent sign and does
// not scale the number). A negative value in the positive section gets a leading minus; an empty or
// missing negative or zero section falls back to the positive one. A value that rounds to zero at
// the section's decimals prints as zero (zero section when present, never "-0").
// An empty picture gives FloatToStr. Separators come from fs.
std::string FormatFloat(std::string_view format, double value, const TFormatSettings &fs = FormatSettings());

} // namespace rtl
