// The form runner's clock comparison and the language a LANGUAGE parameter selects.
#include "shell/Biblioteca.h"

#include <gtest/gtest.h>

namespace {

// The server's clock has whole seconds, the local one milliseconds; three hours either way is allowed.
TEST(Biblioteca, ClockCheckComparesWholeSeconds) {
  const rtl::TDateTime base = rtl::EncodeDate(2024, 3, 9) + rtl::EncodeTime(12, 0, 0);
  const rtl::TDateTime second = 1.0 / 86400;
  struct Case {
    double serverAheadSeconds; // whole seconds, as the server reports
    int localMs;               // the local clock's milliseconds
    bool tooFar;
  } cases[] = {
      {10800, 0, false},    {10800, 999, false},  {-10800, 0, false},  {-10800, 1, false},
      {-10800, 999, false}, {10801, 0, true},     {10801, 999, true},  {-10801, 0, true},
      {-10801, 500, true},  {10799, 999, false},  {0, 500, false},     {86400, 0, true},
  };
  for (const auto &c : cases) {
    const rtl::TDateTime local = base + c.localMs / 86400000.0;
    const rtl::TDateTime server = base + c.serverAheadSeconds * second;
    EXPECT_EQ(biblioteca::RelogioMuitoDiferente(server, local), c.tooFar)
        << c.serverAheadSeconds << " s, local ms " << c.localMs;
  }
}

TEST(Biblioteca, LanguageIsOneToThreeAtFullWidthElseOne) {
  struct Case {
    const char *value;
    int language;
  } cases[] = {{"1", 1},          {"2", 2},  {"3", 3},   {"0", 1},   {"4", 1},
               {"-1", 1},         {"", 1},   {"abc", 1}, {"2.0", 1}, {"4294967298", 1},
               {"4294967297", 1}, {"-4294967293", 1},    {"99999999999999999999", 1}};
  for (const auto &c : cases) EXPECT_EQ(biblioteca::IdiomaDosParametros(c.value), c.language) << c.value;
}

} // namespace
