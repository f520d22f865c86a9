// Picture-string number formatting: one table of cases under Brazilian and under plain separators.
#include "platform/rtl/FormatFloat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct Case {
  const char *format;
  double value;
  const char *expected;
};

// Separators "," decimal and "." thousands, as the plug-ins run.
const Case kBrazilian[] = {
    // the report formats
    {"#,0.00;-#,0.00", 1234567.891, "1.234.567,89"},
    {"#,0.00;-#,0.00", -1234.5, "-1.234,50"},
    {"#,0.00;-#,0.00", 0, "0,00"},
    {"#,0.00;-#,0.00", 0.5, "0,50"},
    {"#,0.00;-#,0.00", 999.995, "1.000,00"},
    {"#,0.00;-#,0.00", -0.001, "0,00"},        // rounds to zero: no "-0,00"
    {"#,0.0000;-#,0.0000", 12.34567, "12,3457"},
    {"#,0.000;-#,0.000", 7, "7,000"},
    {"#,0.000%;-#,0.000%", 33.3333, "33,333%"}, // literal per-cent sign, number not scaled
    {"#,0.000%;-#,0.000%", -12.5, "-12,500%"},
    {"#,0.00%;-#,0.00%", 100, "100,00%"},
    {"0.00 %", 45.5, "45,50 %"},
    {"0.00 %", 0, "0,00 %"},
    {"###,###,##0", 1234567, "1.234.567"},
    {"###,###,##0", 0, "0"},
    {"###,###,##0", 12, "12"},
    {"###,###,##0", 1234.6, "1.235"},
    // rounding on the decimal form, half away from zero
    {"0.00", 2.675, "2,68"},
    {"0.00", 1.005, "1,01"},
    {"0.00", -2.675, "-2,68"},
    {"0", 0.5, "1"},
    {"0", -0.5, "-1"},
    {"0", 1.49, "1"},
    // places: # suppresses, 0 forces, decimal point only with digits after it
    {"#.##", 0, ""},
    {"#.##", 0.5, ",5"},
    {"#.##", 1234, "1234"},
    {"0.##", 1, "1"},
    {"0.0#", 1.5, "1,5"},
    {"0.0#", 1.256, "1,26"},
    {"000", 7, "007"},
    {"0,000", 5, "0.005"},
    {"#,##0", 1234567890, "1.234.567.890"},
    {"0", 123456789012, "123456789012"},
    // sections
    {"#,##0.00;(#,##0.00)", -1234, "(1.234,00)"},
    {"#,##0.00;;Zero", -1234, "-1.234,00"},        // empty negative section: positive with minus
    {"#,##0.00;;Zero", 0, "Zero"},
    {"#,##0.00;;Zero", 0.001, "Zero"},              // rounds to zero: zero section
    {"0.00;-0.00;'nada'", 0, "nada"},
    {"0.00;menos 0.00", -3, "menos 3,00"},
    {"0;-0;", 0, "0"},                              // empty zero section: positive
    // literals: plain, quoted (specials inside quotes are text), around and between places
    {"R$ #,0.00", 1500, "R$ 1.500,00"},
    {"R$ #,0.00", -1500, "-R$ 1.500,00"},
    {"'#'0", 5, "#5"},
    {"\"0.0\" 0", 5, "0.0 5"},
    {"00-00", 1234, "12-34"},
    {"0 kg", 12.6, "13 kg"},
    // exponents
    {"0.000E+00", 1234, "1,234E+03"},
    {"0.000E+00", -1234, "-1,234E+03"},
    {"0.000E+00", 0.5, "5,000E-01"},
    {"0.000E+00", 0, "0,000E+00"},
    {"#.###E-0", 1234, "1,234E3"},
    {"#.###E-0", 0.5, "5E-1"},
    {"#.###E-0", 0, "0E0"},
    // odd pictures
    {"Texto", 5, "Texto"},
    {"0.00", 1e20, "1E20"},                          // too wide for a picture: general form
};

TEST(FormatFloat, BrazilianSeparators) {
  rtl::TFormatSettings fs;
  for (const Case &c : kBrazilian)
    EXPECT_EQ(rtl::FormatFloat(c.format, c.value, fs), c.expected) << "format \"" << c.format << "\" value " << c.value;
}

TEST(FormatFloat, SeparatorsComeFromTheSettings) {
  rtl::TFormatSettings fs;
  fs.DecimalSeparator = '.';
  fs.ThousandSeparator = ',';
  EXPECT_EQ(rtl::FormatFloat("#,0.00;-#,0.00", -1234567.5, fs), "-1,234,567.50");
  EXPECT_EQ(rtl::FormatFloat("0.00 %", 3.14159, fs), "3.14 %");
  fs.ThousandSeparator = '\0';
  EXPECT_EQ(rtl::FormatFloat("#,0.00", 1234567.5, fs), "1234567.50");
}

TEST(FormatFloat, DefaultSettingsAreTheProcessOnes) {
  rtl::TFormatSettings saved = rtl::FormatSettings();
  rtl::FormatSettings().DecimalSeparator = '.';
  rtl::FormatSettings().ThousandSeparator = ' ';
  EXPECT_EQ(rtl::FormatFloat("#,0.00", 1234.5), "1 234.50");
  rtl::FormatSettings() = saved;
  EXPECT_EQ(rtl::FormatFloat("#,0.00", 1234.5), "1.234,50");
}

TEST(FormatFloat, NonFiniteValuesAndEmptyPicture) {
  EXPECT_EQ(rtl::FormatFloat("0.00", std::numeric_limits<double>::quiet_NaN()), "NAN");
  EXPECT_EQ(rtl::FormatFloat("0.00", std::numeric_limits<double>::infinity()), "INF");
  EXPECT_EQ(rtl::FormatFloat("0.00", -std::numeric_limits<double>::infinity()), "-INF");
  rtl::TFormatSettings fs;
  EXPECT_EQ(rtl::FormatFloat("", 1234.5, fs), "1234,5");
  // Unterminated quotes run to the end of the picture instead of reading past it.
  EXPECT_EQ(rtl::FormatFloat("0 'kg", 3, fs), "3 kg");
  EXPECT_EQ(rtl::FormatFloat("0;'x", -3, fs), "x");
}

} // namespace
