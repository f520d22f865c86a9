// The session table seen from C++: refusing bad tables, server errors as exceptions, statement cleanup.
#include "FakeSession.h"
#include "platform/bde/Errors.h"
#include "platform/bde/Statement.h"

#include <gtest/gtest.h>

#include <tuple>

namespace bde {
namespace {

using test::FakeResult;
using test::FakeServer;
using test::FakeValue;

// Returns the refusal message, or "" when the table is accepted.
std::string refusal(const curva_session_api *api) {
  try {
    ValidateSessionApi(api);
  } catch (const EDatabaseError &e) {
    return e.message();
  }
  return "";
}

// Dates cross the table as calendar parts; before 30/12/1899 the time stays with its own day.
TEST(Statement, DateTimesBeforeTheEpochCrossTheTableWithTheirTime) {
  // Times just before 30/12/1899 are the risk: the day is counted back but the time must count
  // forward within that day.
  const curva_datetime cases[] = {
      {1899, 12, 29, 6, 0, 0, 0}, {1899, 12, 29, 18, 30, 15, 250}, {1899, 12, 30, 6, 0, 0, 0},
      {1800, 1, 1, 23, 59, 59, 999}, {1899, 12, 31, 0, 0, 1, 0},
  };
  for (const curva_datetime &c : cases) {
    const curva_datetime back = ToCurvaDateTime(FromCurvaDateTime(c));
    EXPECT_EQ(std::tie(back.year, back.month, back.day, back.hour, back.minute, back.second, back.msec),
              std::tie(c.year, c.month, c.day, c.hour, c.minute, c.second, c.msec))
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
  }
  // 29/12/1899 06:00 is one day back plus a quarter day forward: -1 + -0.25 = -1.25, not -0.75.
  EXPECT_DOUBLE_EQ(FromCurvaDateTime({1899, 12, 29, 6, 0, 0, 0}), -1.25);
}

// Each case spoils its own copy of a valid table, so one fault is tested at a time.
TEST(Statement, RefusesTablesThatAreNotThisVersion) {
  FakeServer server;
  EXPECT_EQ(refusal(server.api()), "");
  EXPECT_EQ(refusal(nullptr), "Invalid database handle: the handle is null");

  struct Case {
    void (*spoil)(curva_session_api &);
    std::string message;
  } cases[] = {
      {[](curva_session_api &a) { a.magic = 0x12345678; }, "Invalid database handle: not a session table"},
      {[](curva_session_api &a) { a.version = 3; },
       "Invalid database handle: session table version 3 is not a supported version (1 to 2)"},
      {[](curva_session_api &a) { a.version = 0; },
       "Invalid database handle: session table version 0 is not a supported version (1 to 2)"},
      {[](curva_session_api &a) { a.size = CURVA_SESSION_SIZE_V1; },
       "Invalid database handle: session table is too small (" + std::to_string(CURVA_SESSION_SIZE_V1) + " bytes)"},
      {[](curva_session_api &a) { a.column_declared_type = nullptr; },
       "Invalid database handle: session table lacks a function"},
      {[](curva_session_api &a) {
         a.version = 1;
         a.size = 16;
       },
       "Invalid database handle: session table is too small (16 bytes)"},
      {[](curva_session_api &a) { a.size = 16; }, "Invalid database handle: session table is too small (16 bytes)"},
      {[](curva_session_api &a) { a.fetch = nullptr; }, "Invalid database handle: session table lacks a function"},
  };
  // A null function pointer is refused as "lacks a function" only when it lies inside the table's
  // size.
  for (const auto &c : cases) {
    curva_session_api copy = *server.api();
    c.spoil(copy);
    EXPECT_EQ(refusal(&copy), c.message);
  }
}

// A version-1 table is accepted even with no column_declared_type, because that member lies beyond
// its size. declaredType then reports CURVA_NULL.
TEST(Statement, AVersionOneTableIsTakenAndDescribesNoColumn) {
  FakeServer server;
  server.on("from t", FakeResult::Single("X", FakeValue::Int(5)));
  curva_session_api v1 = *server.api();
  v1.version = 1;
  v1.size = CURVA_SESSION_SIZE_V1;
  v1.column_declared_type = nullptr; // beyond the end of such a table
  EXPECT_EQ(refusal(&v1), "");
  Statement st(v1, "select x from t");
  st.execute();
  EXPECT_EQ(st.declaredType(0), CURVA_NULL);
  ASSERT_TRUE(st.fetch());
  EXPECT_EQ(st.columnValue(0).toInt64(), 5);
}

// A failure at execute and a failure at prepare both raise EDBEngineError, and neither leaves a
// statement open.
TEST(Statement, ServerErrorsCarryCodeAndTextAndFreeTheStatement) {
  FakeServer server;
  server.on("missing", FakeResult::Error(942, "ORA-00942: table or view does not exist"));
  try {
    Statement st(*server.api(), "select * from missing");
    st.execute();
    FAIL();
  } catch (const EDBEngineError &e) {
    EXPECT_EQ(e.NativeError(), 942);
    EXPECT_STREQ(e.what(), "ORA-00942: table or view does not exist");
  }
  EXPECT_EQ(server.openStatements, 0);

  try {
    // The fake server fails this text at prepare, so the constructor itself throws.
    Statement st(*server.api(), "#prepare-error");
    FAIL();
  } catch (const EDBEngineError &e) {
    EXPECT_EQ(e.NativeError(), 900);
  }
  EXPECT_EQ(server.openStatements, 0);
}

// A server error with empty text gets a generic message. A registered secret in the server's text
// is replaced by "***" before it reaches the exception.
TEST(Statement, ErrorWithoutTextGetsAGenericMessageAndSecretsAreRemoved) {
  FakeServer server;
  server.on("blank", FakeResult::Error(1, ""));
  server.on("echo", FakeResult::Error(1979, "ORA-01979: bad password 'hunter22' for role"));
  SecretList secrets;
  secrets.add("hunter22");
  try {
    Statement st(*server.api(), "blank", &secrets);
    st.execute();
  } catch (const EDBEngineError &e) {
    EXPECT_STREQ(e.what(), "Unknown database error");
  }
  try {
    Statement st(*server.api(), "echo", &secrets);
    st.execute();
  } catch (const EDBEngineError &e) {
    EXPECT_STREQ(e.what(), "ORA-01979: bad password '***' for role");
  }
}

// Integers come back as Double, dates keep their milliseconds, and a blob with a zero byte keeps
// both bytes. fetch is false after the last row.
TEST(Statement, ReadsTypedColumnsNumbersAsDoubles) {
  FakeServer server;
  FakeResult r;
  r.columns = {"I", "F", "T", "D", "B", "N"};
  r.rows = {{FakeValue::Int(7), FakeValue::Float(2.5), FakeValue::Text("ação"),
             FakeValue::Date(test::MakeDateTime(2024, 2, 29, 13, 45, 10, 250)), FakeValue::Blob(std::string("\0\1", 2)),
             FakeValue::Null()}};
  server.on("select", r);
  Statement st(*server.api(), "select");
  st.execute();
  ASSERT_TRUE(st.fetch());
  EXPECT_EQ(st.columnValue(0).type(), rtl::VarType::Double);
  EXPECT_EQ(st.columnValue(0).toDouble(), 7);
  EXPECT_EQ(st.columnValue(1).toDouble(), 2.5);
  EXPECT_EQ(st.columnValue(2).toString(), "ação");
  rtl::Variant d = st.columnValue(3);
  EXPECT_EQ(d.type(), rtl::VarType::Date);
  auto parts = rtl::DecodeDateTime(d.toDateTime());
  EXPECT_EQ(parts.year, 2024);
  EXPECT_EQ(parts.day, 29);
  EXPECT_EQ(parts.minute, 45);
  EXPECT_EQ(parts.msec, 250);
  EXPECT_EQ(st.columnValue(4).bytes(), (std::vector<uint8_t>{0, 1}));
  EXPECT_TRUE(st.columnValue(5).isNull());
  EXPECT_FALSE(st.fetch());
}

} // namespace
} // namespace bde
