// The ODBC driver against the SQLite ODBC driver: markers, typed binds, typed columns and errors.
#include "TestSupport.h"
#include "platform/bde/Driver.h"
#include "platform/bde/Errors.h"
#include "platform/bde/TDatabase.h"
#include "platform/bde/TQuery.h"
#include "platform/rtl/Convert.h"

#include <gtest/gtest.h>

namespace bde {
namespace {

// Each test gets a fresh SQLite file in its own temporary folder; the SERVER NAME value is a
// complete ODBC connection string.
class OdbcDriverTest : public ::testing::Test {
protected:
  void SetUp() override {
    db.SetDatabaseName("Odbc_Base");
    db.SetDriverName("ODBC");
    file = (dir.path() / "odbc.db").string();
    db.Params().SetText("SERVER NAME=DRIVER=SQLite3;Database=" + file);
    try {
      db.Open();
    } catch (const EDatabaseError &e) {
      // Skipping from SetUp skips the test body, so machines without the SQLite ODBC driver pass
      // these tests as skipped.
      GTEST_SKIP() << "SQLite ODBC driver not available (package libsqliteodbc): " << e.what();
    }
  }
  test::IsolatedSettings settings;
  test::TempDir dir;
  std::string file;
  TDatabase db;
};

// Runs one statement without a result on Odbc_Base; SetText replaces any earlier text.
void exec(const std::string &sql) {
  TQuery q("Odbc_Base");
  q.SQL().SetText(sql);
  q.ExecSQL();
}

// The text bound to s holds ':x' inside its value, which must stay data and not become a marker.
// The second insert clears five parameters, which then go to the server as nulls.
TEST_F(OdbcDriverTest, TypedBindsAndColumnsRoundTrip) {
  exec("create table t (i integer, f double, s varchar(40), d timestamp, b blob, n numeric(10,2))");
  TQuery ins("Odbc_Base");
  ins.SQL().Add("insert into t values (:i, :f, :s, :d, :b, :n)");
  ins.ParamByName("i").SetAsInteger(42);
  ins.ParamByName("f").SetAsFloat(2.5);
  ins.ParamByName("s").SetAsString("ação ':x'");
  ins.ParamByName("d").SetAsDateTime(rtl::EncodeDate(2024, 2, 29) + rtl::EncodeTime(13, 45, 10));
  ins.ParamByName("b").SetAsBlob({0, 1, 2, 255});
  ins.ParamByName("n").SetAsFloat(12.25);
  ins.ExecSQL();
  EXPECT_EQ(ins.RowsAffected(), 1);
  ins.ParamByName("i").SetAsInteger(7);
  for (const char *p : {"f", "s", "d", "b", "n"}) ins.ParamByName(p).Clear();
  ins.ExecSQL();

  TQuery q("Odbc_Base");
  // ":k" and ":K" are one parameter, bound once; only row 42 matches.
  q.SQL().Add("select i, f, s, d, b, n from t where i = :k or i = :K + 0 order by i desc");
  q.ParamByName("k").SetAsInteger(42);
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  EXPECT_EQ(q.FieldByName("I").AsInteger(), 42);
  EXPECT_EQ(q.FieldByName("f").AsFloat(), 2.5);
  EXPECT_EQ(q.FieldByName("s").AsString(), "ação ':x'");
  // The timestamp comes back as a date-time field whose string form is day/month/year
  // hours:minutes:seconds.
  EXPECT_EQ(q.FieldByName("d").AsString(), "29/02/2024 13:45:10");
  EXPECT_EQ(q.FieldByName("b").AsBytes(), (std::vector<uint8_t>{0, 1, 2, 255}));
  EXPECT_EQ(q.FieldByName("n").AsFloat(), 12.25);
  q.Close();

  q.SQL().Clear();
  q.SQL().Add("select * from t where i = 7");
  q.Open();
  ASSERT_EQ(q.RecordCount(), 1);
  for (const char *f : {"f", "s", "d", "b", "n"}) EXPECT_TRUE(q.FieldByName(f).IsNull()) << f;
}

// With no rows, the field types can only come from the server's column description; integer and
// numeric(10,2) both give ftFloat.
TEST_F(OdbcDriverTest, FieldTypesComeFromTheColumnDescription) {
  exec("create table t (i integer, f double, s varchar(40), d timestamp, b blob, n numeric(10,2))");
  TQuery q("Odbc_Base");
  q.SQL().Add("select i, f, s, d, b, n from t"); // no rows to guess from
  q.Open();
  ASSERT_TRUE(q.IsEmpty());
  const TFieldType expected[] = {TFieldType::ftFloat, TFieldType::ftFloat, TFieldType::ftString,
                                 TFieldType::ftDateTime, TFieldType::ftBlob, TFieldType::ftFloat};
  ASSERT_EQ(q.FieldCount(), 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(q.Fields(i).DataType(), expected[i]) << q.Fields(i).FieldName();
}

// 20000 characters of text and 30000 bytes cycling through i*7 mod 256 must come back unchanged
// and at full length.
TEST_F(OdbcDriverTest, LongTextAndBlobComeBackWhole) {
  exec("create table big (s text, b blob)");
  std::string text(20000, 'x');
  std::vector<uint8_t> bytes(30000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(i * 7);
  TQuery ins("Odbc_Base");
  ins.SQL().Add("insert into big values (:s, :b)");
  ins.ParamByName("s").SetAsString(text);
  ins.ParamByName("b").SetAsBlob(bytes);
  ins.ExecSQL();
  TQuery q("Odbc_Base");
  q.SQL().Add("select s, b from big");
  q.Open();
  EXPECT_EQ(q.FieldByName("s").AsString(), text);
  EXPECT_EQ(q.FieldByName("b").AsBytes(), bytes);
}

// The server's message reaches the caller with the table name but without the "[SQLite]" tag. With
// no parameters and no setting there is no data source (EDatabaseError); an unknown DSN is an
// engine error whose message leaves out the password.
TEST_F(OdbcDriverTest, ServerErrorsAndMissingDataSource) {
  TQuery q("Odbc_Base");
  q.SQL().Add("select * from no_such_table");
  try {
    q.Open();
    FAIL();
  } catch (const EDBEngineError &e) {
    EXPECT_NE(std::string(e.what()).find("no_such_table"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("[SQLite]"), std::string::npos) << e.what();
  }
  db.Close();
  db.Params().Clear();
  try {
    db.Open();
    FAIL();
  } catch (const EDatabaseError &e) {
    EXPECT_NE(std::string(e.what()).find("No data source is configured for database 'Odbc_Base'"), std::string::npos);
  }
  test::ScopedEnv ds("CURVA_DB_DATA_SOURCE", "NO_SUCH_DSN");
  test::ScopedEnv pw("CURVA_DB_PASSWORD", "dont-show-me");
  try {
    db.Open();
    FAIL();
  } catch (const EDBEngineError &e) {
    EXPECT_NE(std::string(e.what()).find("Cannot connect database 'Odbc_Base'"), std::string::npos) << e.what();
    EXPECT_EQ(std::string(e.what()).find("dont-show-me"), std::string::npos);
  }
}

} // namespace
} // namespace bde
