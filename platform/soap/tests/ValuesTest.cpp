// Interface identifiers, decimals and date-times: exact values, text forms and malformed input.
#include "platform/rtl/Exceptions.h"
#include "platform/soap/Guid.h"
#include "platform/soap/XSDateTime.h"
#include "platform/soap/XSDecimal.h"

#include <gtest/gtest.h>

namespace {

using soap::TGUID;
using soap::TXSDateTime;
using soap::TXSDecimal;

// Parse can be evaluated at compile time, so the static_assert checks the fields before the test
// runs. d1 takes the first eight hex digits, d2 and d3 the next two groups of four, and d4 the
// last eight bytes, so d4[0] is 0x67 from "674A" and d4[7] is 0x39 from the end.
TEST(Guid, ParsesBracedFormInEitherCaseAndPrintsUpperCase) {
  constexpr TGUID g = TGUID::Parse("{a6a849bf-5D18-B19D-674A-39B261FB9539}");
  static_assert(g.d1 == 0xA6A849BF && g.d2 == 0x5D18 && g.d3 == 0xB19D && g.d4[0] == 0x67 && g.d4[7] == 0x39);
  // Mixed-case input prints back in upper case, and parsing that printed text gives an equal
  // value.
  EXPECT_EQ(g.toString(), "{A6A849BF-5D18-B19D-674A-39B261FB9539}");
  EXPECT_EQ(TGUID::Parse(g.toString()), g);
}

TEST(Guid, RefusesMalformedText) {
  // Each bad text breaks one rule: empty text, empty braces, no braces, one digit short, one digit
  // extra, wrong separator, a non-hex digit, wrong brackets, and a hyphen moved one place.
  for (const char *bad : {"", "{}", "A6A849BF-5D18-B19D-674A-39B261FB9539", "{A6A849BF-5D18-B19D-674A-39B261FB953}",
                          "{A6A849BF-5D18-B19D-674A-39B261FB95390}", "{A6A849BF_5D18-B19D-674A-39B261FB9539}",
                          "{A6A849BF-5D18-B19D-674A-39B261FB953G}", "(A6A849BF-5D18-B19D-674A-39B261FB9539)",
                          "{A6A849B-F5D18-B19D-674A-39B261FB9539}"}) {
    // The same text must fail both ways: TryParse returns an empty optional and Parse throws
    // EConvertError.
    EXPECT_FALSE(TGUID::TryParse(bad).has_value()) << bad;
    EXPECT_THROW(TGUID::Parse(bad), rtl::EConvertError) << bad;
  }
}

TEST(XSDecimal, KeepsTheExactValueAndItsScale) {
  struct Case {
    const char *in, *text;
  } cases[] = {
      {"0", "0"},
      {"-0.00", "0.00"},
      {"+12.50", "12.50"},
      {"0012.340", "12.340"},
      {".5", "0.5"},
      {"7.", "7"},
      {"-3", "-3"},
      {"123456789012345678901234567890.123456789012345678901", "123456789012345678901234567890.123456789012345678901"},
      {"0.1", "0.1"}, // no binary rounding
  };
  // text() keeps the written scale. It drops leading zeros and a plus sign, writes negative zero
  // without a sign, adds a 0 before a bare fraction and drops a trailing dot; for example
  // "0012.340" reads back as "12.340".
  for (const Case &c : cases)
    EXPECT_EQ(TXSDecimal(c.in).text(), c.text) << c.in;
  // The smallest int64 must be written exactly, digit for digit.
  EXPECT_EQ(TXSDecimal(int64_t{-9223372036854775807LL - 1}).text(), "-9223372036854775808");
  // A default-constructed decimal reads as "0".
  EXPECT_EQ(TXSDecimal().text(), "0");
}

TEST(XSDecimal, ComparesByValueWhateverTheScale) {
  // Equality compares values, not text, so a different scale or a signed zero still compares
  // equal.
  EXPECT_EQ(TXSDecimal("1.5"), TXSDecimal("1.50"));
  EXPECT_EQ(TXSDecimal("-0"), TXSDecimal("0.000"));
  EXPECT_FALSE(TXSDecimal("1.5") == TXSDecimal("-1.5"));
  // These two are the same double but different decimals, so they must not compare equal.
  EXPECT_FALSE(TXSDecimal("0.1") == TXSDecimal("0.10000000000000001"));
}

TEST(XSDecimal, MalformedTextThrowsAndKeepsTheValue) {
  TXSDecimal d("42.10");
  // Only an optional sign, digits and one dot are accepted; exponents, spaces, a hex prefix, a
  // comma, a doubled sign and NaN all throw.
  for (const char *bad : {"", "+", "-", ".", "1..2", "1.2.3", "1e5", " 1", "1 ", "0x10", "1,5", "--1", "NaN"}) {
    EXPECT_THROW(d.setText(bad), rtl::EConvertError) << bad;
    // After each failed setText, the earlier value and its scale remain.
    EXPECT_EQ(d.text(), "42.10");
  }
}

TEST(XSDateTime, ReadsAndWritesTheLexicalForm) {
  struct Case {
    const char *in, *text;
  } cases[] = {
      {"2024-02-29T23:59:59", "2024-02-29T23:59:59"},
      {"2024-01-31T08:00:00.125Z", "2024-01-31T08:00:00.125Z"},
      {"2024-01-31T08:00:00.1000-03:00", "2024-01-31T08:00:00.1000-03:00"},
      {"2024-01-31T08:00:00+00:00", "2024-01-31T08:00:00Z"},
      {"2000-02-29T24:00:00", "2000-02-29T24:00:00"},
      {"-0044-03-15T12:00:00+14:00", "-0044-03-15T12:00:00+14:00"},
      {"12024-06-01T00:00:00", "12024-06-01T00:00:00"},
  };
  // The cases show four things: fraction digits keep their count ("1000" stays), a +00:00 offset
  // is written as Z, 24:00:00 is accepted, and years may be negative or longer than four digits.
  for (const Case &c : cases)
    EXPECT_EQ(TXSDateTime(c.in).text(), c.text) << c.in;

  const TXSDateTime t("2024-01-31T08:05:09.5-03:30");
  EXPECT_EQ(t.parts().year, 2024);
  EXPECT_EQ(t.parts().minute, 5);
  EXPECT_EQ(t.parts().fraction, "5");
  // An offset of -03:30 gives -(3*60+30) = -210 minutes; the fraction is kept as its digit text,
  // "5".
  EXPECT_EQ(t.parts().offsetMinutes, -210);
  // Without a zone the offset is an empty optional, not zero.
  EXPECT_FALSE(TXSDateTime("2024-01-31T08:00:00").parts().offsetMinutes.has_value());
}

TEST(XSDateTime, MalformedOrImpossibleValuesThrowAndKeepTheValue) {
  TXSDateTime t("2024-05-01T10:00:00Z");
  // Each text breaks one rule. February 29 fails in 2023 and in 1900, which is divisible by 100
  // but not by 400. Year 0000, a leading zero on a five-digit year, and an offset past 14:00 or
  // written without a colon also fail.
  for (const char *bad : {"", "2024-05-01", "2024-05-01 10:00:00", "2024-13-01T10:00:00", "2023-02-29T10:00:00",
                          "1900-02-29T00:00:00", "2024-04-31T00:00:00", "2024-05-01T24:00:01", "2024-05-01T25:00:00",
                          "2024-05-01T10:60:00", "2024-05-01T10:00:60", "2024-05-01T10:00:00.", "2024-05-01T10:00:00+15:00",
                          "2024-05-01T10:00:00+14:01", "2024-05-01T10:00:00+0300", "2024-05-01T10:00:00Zjunk",
                          "0000-01-01T00:00:00", "02024-01-01T00:00:00", "24-05-01T10:00:00", "2024-5-01T10:00:00"}) {
    EXPECT_THROW(t.setText(bad), rtl::EConvertError) << bad;
    EXPECT_EQ(t.text(), "2024-05-01T10:00:00Z");
  }
  TXSDateTime::Parts p;
  p.year = 2024;
  p.month = 2;
  p.day = 30;
  // setParts checks the same rules as setText: February 30 throws here, and a fraction with a
  // non-digit throws below.
  EXPECT_THROW(t.setParts(p), rtl::EConvertError);
  p.day = 29;
  p.fraction = "12a";
  EXPECT_THROW(t.setParts(p), rtl::EConvertError);
  EXPECT_EQ(t.text(), "2024-05-01T10:00:00Z");
}

} // namespace
