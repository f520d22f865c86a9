// Parameters: parsing from the statement, typed values and what reaches the server.
#include "FakeSession.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Statement.h"
#include "platform/bde/TParams.h"
#include "platform/rtl/Convert.h"

#include <gtest/gtest.h>

namespace bde {
namespace {

using test::FakeServer;

// Parsing folds names that differ only in ASCII case into one parameter, spelled as it first
// appears. Here ":A", ":b" and ":a" give two parameters, "A" and "b".
TEST(Params, OneParameterPerNameKeepingValuesAcrossReparse) {
  TParams p;
  p.ParseSQL("select * from t where a = :A and b = :b or a2 = :a");
  ASSERT_EQ(p.Count(), 2);
  EXPECT_EQ(p[0].Name(), "A");
  // "a" finds the parameter "A" because lookup ignores ASCII case, so this sets the value of
  // parameter 0.
  p.ParamByName("a").SetAsInteger(5);
  TParam *kept = &p.ParamByName("A");
  // Reparsing keeps the TParam object and value of a name that survives, but takes order and
  // spelling from the new text. A name that is new here starts unbound.
  p.ParseSQL("select :c, :a from dual");
  ASSERT_EQ(p.Count(), 2);
  EXPECT_EQ(p[0].Name(), "c");
  EXPECT_EQ(p[1].Name(), "a");
  // The same address proves the object was kept, not recreated, so a reference held across a
  // reparse still points at the live parameter.
  EXPECT_EQ(&p.ParamByName("A"), kept);
  EXPECT_EQ(p.ParamByName("a").AsInteger(), 5);
  EXPECT_FALSE(p.ParamByName("c").Bound());
  try {
    // An unknown name throws instead of returning null. FAIL is reached only if no exception
    // comes.
    p.ParamByName("zz");
    FAIL();
  } catch (const EDatabaseError &e) {
    EXPECT_STREQ(e.what(), "Parameter 'zz' not found");
  }
}

TEST(Params, CopyAndAssignValues) {
  TParams p;
  p.ParseSQL(":x :y");
  p.ParamByName("x").SetAsString("abc");
  // The copy holds its own values: the change two lines below leaves "abc" in saved, and that
  // value is what comes back.
  TParams saved = p;
  p.ParamByName("x").SetAsString("changed");
  p.ParseSQL(":X :z");
  // AssignValues matches names ignoring case and copies only the value. The target keeps its own
  // spelling "X", and a name the source lacks ("z") stays unbound.
  p.AssignValues(saved);
  EXPECT_EQ(p.ParamByName("x").AsString(), "abc");
  EXPECT_EQ(p.ParamByName("x").Name(), "X");
  EXPECT_FALSE(p.ParamByName("z").Bound());
}

// One row of the bind table: a label for failure output, a setter, the type code the server must
// receive and a check on the value it got.
struct BindCase {
  const char *what;
  std::function<void(TParam &)> set;
  int type;
  std::function<void(const test::FakeValue &)> check;
};

TEST(Params, ValuesBindWithTheirTypes) {
  // Some rows convert before binding: a boolean goes as integer 1, and a currency 3.14159 arrives
  // as 3.1416, rounded to four places.
  const BindCase cases[] = {
      {"string", [](TParam &p) { p.SetAsString("x'y"); }, CURVA_TEXT,
       [](const test::FakeValue &v) { EXPECT_EQ(v.s, "x'y"); }},
      {"empty string", [](TParam &p) { p.SetAsString(""); }, CURVA_TEXT,
       [](const test::FakeValue &v) { EXPECT_EQ(v.s, ""); }},
      {"integer", [](TParam &p) { p.SetAsInteger(-42); }, CURVA_INTEGER,
       [](const test::FakeValue &v) { EXPECT_EQ(v.i, -42); }},
      {"float", [](TParam &p) { p.SetAsFloat(1.25); }, CURVA_FLOAT,
       [](const test::FakeValue &v) { EXPECT_EQ(v.f, 1.25); }},
      {"boolean", [](TParam &p) { p.SetAsBoolean(true); }, CURVA_INTEGER,
       [](const test::FakeValue &v) { EXPECT_EQ(v.i, 1); }},
      {"date drops time", [](TParam &p) { p.SetAsDate(rtl::EncodeDate(2024, 3, 1) + 0.75); }, CURVA_DATETIME,
       [](const test::FakeValue &v) {
         // EncodeDate(...) + 0.75 is 18:00 on 1 March. SetAsDate keeps day 1 with hour 0, while
         // the date-time row below keeps hour 18.
         EXPECT_EQ(v.dt.day, 1);
         EXPECT_EQ(v.dt.hour, 0);
       }},
      {"date-time", [](TParam &p) { p.SetAsDateTime(rtl::EncodeDate(2024, 3, 1) + 0.75); }, CURVA_DATETIME,
       [](const test::FakeValue &v) { EXPECT_EQ(v.dt.hour, 18); }},
      {"blob", [](TParam &p) { p.SetAsBlob({1, 2, 3}); }, CURVA_BLOB,
       [](const test::FakeValue &v) { EXPECT_EQ(v.s, std::string("\1\2\3")); }},
      {"clear", [](TParam &p) { p.SetAsInteger(3); p.Clear(); }, CURVA_NULL, [](const test::FakeValue &) {}},
      {"variant null", [](TParam &p) { p.SetValue(rtl::Variant::Null()); }, CURVA_NULL, [](const test::FakeValue &) {}},
      {"variant int32", [](TParam &p) { p.SetValue(rtl::Variant(int32_t(9))); }, CURVA_INTEGER,
       [](const test::FakeValue &v) { EXPECT_EQ(v.i, 9); }},
      {"variant double", [](TParam &p) { p.SetValue(rtl::Variant(2.5)); }, CURVA_FLOAT,
       [](const test::FakeValue &v) { EXPECT_EQ(v.f, 2.5); }},
      {"variant currency", [](TParam &p) { p.SetValue(rtl::Variant::FromCurrency(3.14159)); }, CURVA_FLOAT,
       [](const test::FakeValue &v) { EXPECT_DOUBLE_EQ(v.f, 3.1416); }},
      {"variant date", [](TParam &p) { p.SetValue(rtl::Variant::FromDate(rtl::EncodeDate(2020, 1, 2))); },
       CURVA_DATETIME, [](const test::FakeValue &v) { EXPECT_EQ(v.dt.year, 2020); }},
      {"variant ustring", [](TParam &p) { p.SetValue(rtl::Variant::FromUString("é")); }, CURVA_TEXT,
       [](const test::FakeValue &v) { EXPECT_EQ(v.s, "é"); }},
  };
  // A new server for each case means calls[0] is the one execute made by that case.
  for (const auto &c : cases) {
    FakeServer server;
    TParams params;
    params.ParseSQL("select :v from dual");
    c.set(params.ParamByName("v"));
    Statement st(*server.api(), "select :v from dual");
    params.bindTo(st);
    st.execute();
    ASSERT_EQ(server.calls.size(), 1u) << c.what;
    // The marker is ":v" but the server sees the bind as "V", so names reach it upper-cased. at()
    // throws if the bind is missing.
    const auto &v = server.calls[0].binds.at("V");
    EXPECT_EQ(v.type, c.type) << c.what;
    c.check(v);
  }
}

// A parameter that was parsed but never set makes bindTo throw with its name, before anything is
// executed.
TEST(Params, UnassignedOrUnsupportedValuesAreRefused) {
  FakeServer server;
  TParams params;
  params.ParseSQL("select :v from dual");
  Statement st(*server.api(), "select :v from dual");
  try {
    params.bindTo(st);
    FAIL();
  } catch (const EDatabaseError &e) {
    EXPECT_STREQ(e.what(), "No value for parameter 'v'");
  }
  // An array Variant is refused with EDatabaseError, and the next check shows the failed set
  // leaves the parameter unbound.
  EXPECT_THROW(params.ParamByName("v").SetValue(rtl::Variant::Of(rtl::VarType::Array, 0)), EDatabaseError);
  EXPECT_FALSE(params.ParamByName("v").Bound());
}

} // namespace
} // namespace bde
