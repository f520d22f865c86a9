// Run-time library conversions: dates, numbers and variants under the Brazilian settings.
#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Variant.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

using namespace rtl;

TEST(DateTime, EpochAndRoundTrip) {
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0.0);
  EXPECT_EQ(EncodeDate(1900, 1, 1), 2.0);
  EXPECT_EQ(EncodeDate(2026, 12, 15), 46371.0);
  const TDateTime t = EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 999);
  const DateParts p = DecodeDateTime(t);
  EXPECT_EQ(p.year, 2024);
  EXPECT_EQ(p.month, 2);
  EXPECT_EQ(p.day, 29);
  EXPECT_EQ(p.hour, 23);
  EXPECT_EQ(p.minute, 59);
  EXPECT_EQ(p.second, 59);
  EXPECT_EQ(p.msec, 999);
  EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
  EXPECT_EQ(EncodeTime(3, 0, 0), 0.125);
}

TEST(DateTime, TextUnderShortDateFormat) {
  const TDateTime t = EncodeDate(2026, 3, 7);
  EXPECT_EQ(DateToStr(t), "07/03/2026");
  EXPECT_EQ(DateTimeToStr(t), "07/03/2026");
  EXPECT_EQ(DateTimeToStr(t + EncodeTime(14, 5, 9)), "07/03/2026 14:05:09");
  EXPECT_EQ(StrToDate("7/3/2026"), t);
  EXPECT_EQ(StrToDateTime("07/03/2026 14:05"), t + EncodeTime(14, 5, 0));
  struct Bad {
    const char *text;
  } bad[] = {{""}, {"31/02/2026"}, {"07-03-2026"}, {"aa/bb/cccc"}, {"07/03/2026 25:00"}, {"07/03"}};
  for (const auto &b : bad) EXPECT_THROW(StrToDateTime(b.text), EConvertError) << b.text;
}

// Before the epoch the day number is negative and the time a positive fraction of it.
TEST(DateTime, DaysBeforeTheEpochKeepTheirTime) {
  struct Case {
    const char *text;
    TDateTime value;
  } cases[] = {
      {"29/12/1899 06:00:00", -1.25},
      {"29/12/1899 18:00:00", -1.75},
      {"30/12/1899 06:00:00", 0.25},
      {"28/12/1899 12:00:00", -2.5},
      {"31/12/1899 06:00:00", 1.25},
      {"01/01/1800 23:59:59", 0},
      {"15/03/1500 00:00:01", 0},
      {"29/12/1899", -1},
  };
  for (const Case &c : cases) {
    const TDateTime t = StrToDateTime(c.text);
    if (c.value != 0) {
      EXPECT_DOUBLE_EQ(t, c.value) << c.text;
    }
    EXPECT_EQ(DateTimeToStr(t), c.text);
    const DateParts p = DecodeDateTime(t);
    EXPECT_DOUBLE_EQ(EncodeDateTime(p), t) << c.text;
  }
  EXPECT_DOUBLE_EQ(ComposeDateTime(EncodeDate(1899, 12, 29), EncodeTime(6, 0, 0)), -1.25);
  EXPECT_DOUBLE_EQ(ComposeDateTime(EncodeDate(1900, 1, 1), EncodeTime(6, 0, 0)), 2.25);
}

// What FloatToStr writes for a finite value, StrToFloat reads back to the value of that text.
TEST(Convert, FloatTextReadsBackAtTheEndsOfTheRange) {
  const double values[] = {DBL_MAX, -DBL_MAX, std::nextafter(DBL_MAX, 0), 1.7976931348623E308, DBL_MIN, -DBL_MIN,
                           std::numeric_limits<double>::denorm_min(), -std::numeric_limits<double>::denorm_min(),
                           1e308, -1e-300, 0.0, -0.0, 1234.5};
  for (double v : values) {
    const std::string text = FloatToStr(v);
    double back = 0;
    ASSERT_NO_THROW(back = StrToFloat(text)) << text;
    EXPECT_EQ(FloatToStr(back), text);
    EXPECT_EQ(std::signbit(back), std::signbit(v) && v != 0) << text;
  }
  EXPECT_EQ(StrToFloat(FloatToStr(-DBL_MAX)), -DBL_MAX);
  // Beyond the rounding of the largest double the text is still out of range.
  for (const char *text : {"1,79769313486233E308", "-1,8E308", "1E309", "-1E400"})
    EXPECT_THROW(StrToFloat(text), EConvertError) << text;
}

TEST(Convert, FloatsUseTheDecimalComma) {
  struct Case {
    double v;
    const char *text;
  } cases[] = {{1234.5, "1234,5"}, {0, "0"}, {-0.25, "-0,25"}, {1e20, "1E20"}, {0.1 + 0.2, "0,3"}, {100, "100"}};
  for (const auto &c : cases) EXPECT_EQ(FloatToStr(c.v), c.text);
  EXPECT_EQ(StrToFloat("1234,5"), 1234.5);
  EXPECT_EQ(StrToFloat(" -2 "), -2);
  for (const char *bad : {"", "1.5", "abc", "1,2,3", "12a"}) EXPECT_FALSE(TryStrToFloat(bad).has_value()) << bad;
  EXPECT_THROW(StrToInt("12x"), EConvertError);
  EXPECT_EQ(StrToInt("+42"), 42);
}

TEST(Variant, TypesAndConversions) {
  EXPECT_TRUE(Variant::Null().isNull());
  EXPECT_TRUE(Variant().isEmpty());
  EXPECT_EQ(Variant(int32_t(5)).type(), VarType::Integer);
  EXPECT_EQ(Variant(int16_t(5)).type(), VarType::Smallint);
  EXPECT_EQ(Variant(2.5).toString(), "2,5");
  EXPECT_EQ(Variant("3,5").toDouble(), 3.5);
  EXPECT_EQ(Variant::FromDate(EncodeDate(2026, 1, 2)).toString(), "02/01/2026");
  EXPECT_TRUE(Variant("x").isString());
  EXPECT_TRUE(Variant::FromUString("x").isString());
  EXPECT_THROW(Variant("abc").toDouble(), EConvertError);
  EXPECT_EQ(Variant::Null().toString(), "");
}
