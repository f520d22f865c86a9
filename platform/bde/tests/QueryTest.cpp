// Queries on an attached fake server: execution, buffered rows, navigation, fields and followers.
#include "FakeSession.h"
#include "TestSupport.h"
#include "platform/bde/Errors.h"
#include "platform/bde/TDataSource.h"
#include "platform/bde/TDatabase.h"
#include "platform/bde/TQuery.h"
#include "platform/rtl/Convert.h"

#include <gtest/gtest.h>

namespace bde {
namespace {

using test::FakeResult;
using test::FakeServer;
using test::FakeValue;

// Four columns and three rows with no column types given. Row 2 has null NOME and VALOR, row 3 has
// a null DATA and non-ASCII text, so the tests can cover nulls and encoding.
FakeResult threeRows() {
  FakeResult r;
  r.columns = {"CODIGO", "NOME", "DATA", "VALOR"};
  r.rows = {
      {FakeValue::Int(1), FakeValue::Text("Um"), FakeValue::Date(test::MakeDateTime(2024, 1, 31)), FakeValue::Float(1.5)},
      {FakeValue::Int(2), FakeValue::Null(), FakeValue::Date(test::MakeDateTime(2024, 2, 1, 8, 30)),
       FakeValue::Null()},
      {FakeValue::Int(3), FakeValue::Text("Três"), FakeValue::Null(), FakeValue::Float(-0.25)},
  };
  return r;
}

// Members are destroyed in reverse order, so db, which holds a handle into server's session table,
// goes before server.
class QueryTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Queries look this database up by name ignoring case: "data_base" in the first test finds it.
    db.SetDatabaseName("Data_Base");
    db.SetHandle(server.api());
  }
  test::IsolatedSettings settings;
  FakeServer server;
  TDatabase db;
};

// Open runs the statement once, buffers every row and frees the statement at once. That is why
// openStatements is 0 while the query stays active with RecordCount 3.
TEST_F(QueryTest, OpenBuffersEveryRowAndFreesTheStatement) {
  server.on("from t", threeRows());
  TQuery q("data_base");
  q.SQL().Add("select * from t");
  q.Open();
  EXPECT_TRUE(q.Active());
  EXPECT_EQ(server.openStatements, 0);
  EXPECT_EQ(q.RecordCount(), 3);
  EXPECT_EQ(q.FieldCount(), 4);
  EXPECT_EQ(q.Database(), &db);
  // SQL lines are sent joined, each ending in a newline.
  EXPECT_EQ(server.calls[0].sql, "select * from t\n");
  q.Open(); // already open: nothing is sent again
  EXPECT_EQ(server.calls.size(), 1u);
}

// RecNo counts from 1. Bof is true on the first row after Open, and Eof turns true only once Next
// is tried past the last row.
TEST_F(QueryTest, NavigationFollowsEofAndBofRules) {
  server.on("from t", threeRows());
  TQuery q("Data_Base");
  q.SQL().Add("select * from t");
  q.Open();
  EXPECT_TRUE(q.Bof());
  EXPECT_FALSE(q.Eof());
  EXPECT_EQ(q.RecNo(), 1);
  std::vector<int64_t> seen;
  while (!q.Eof()) {
    seen.push_back(q.FieldByName("codigo").AsInteger());
    q.Next();
  }
  EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3}));
  EXPECT_EQ(q.RecNo(), 3); // Next past the end stays on the last row
  q.Prior();
  EXPECT_EQ(q.RecNo(), 2);
  EXPECT_FALSE(q.Eof());
  q.First();
  q.Prior();
  EXPECT_TRUE(q.Bof());
  EXPECT_EQ(q.RecNo(), 1);
  // Last sets Eof at once, without a Next past the end.
  q.Last();
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 3);
  q.SetRecNo(2);
  EXPECT_EQ(q.FieldByName("CODIGO").AsInteger(), 2);
  // RecNo must lie in 1..RecordCount: 4 and 0 are both refused for three rows.
  EXPECT_THROW(q.SetRecNo(4), EDatabaseError);
  EXPECT_THROW(q.SetRecNo(0), EDatabaseError);
}

// Fields are references bound to the dataset, so after each Next they read the new current row
// without being looked up again.
TEST_F(QueryTest, FieldsReadTypedValues) {
  server.on("from t", threeRows());
  TQuery q("Data_Base");
  q.SQL().Add("select * from t");
  q.Open();
  TField &codigo = q.FieldByName("Codigo");
  TField &nome = q.Fields(1);
  TField &data = q.FieldByName("DATA");
  TField &valor = q.FieldByName("valor");
  // An integer column becomes ftFloat with a Double value.
  EXPECT_EQ(codigo.DataType(), TFieldType::ftFloat);
  EXPECT_EQ(nome.DataType(), TFieldType::ftString);
  EXPECT_EQ(data.DataType(), TFieldType::ftDateTime);
  EXPECT_EQ(valor.DataType(), TFieldType::ftFloat);
  EXPECT_EQ(codigo.Value().type(), rtl::VarType::Double);
  EXPECT_EQ(codigo.AsString(), "1");
  // Text output uses a comma decimal and day/month/year. The time is added only when it is not
  // midnight, as on row 2 ("08:30:00").
  EXPECT_EQ(valor.AsString(), "1,5");
  EXPECT_EQ(data.AsString(), "31/01/2024");
  EXPECT_EQ(data.AsDateTime(), rtl::EncodeDate(2024, 1, 31));
  EXPECT_TRUE(codigo.AsBoolean());
  q.Next();
  EXPECT_TRUE(nome.IsNull());
  EXPECT_TRUE(nome.Value().isNull());
  // A null field reads as "" and 0 through the typed accessors, not as an error.
  EXPECT_EQ(nome.AsString(), "");
  EXPECT_EQ(valor.AsFloat(), 0);
  EXPECT_EQ(data.AsString(), "01/02/2024 08:30:00");
  q.Next();
  EXPECT_EQ(nome.AsString(), "Três");
  EXPECT_EQ(valor.AsFloat(), -0.25);
  EXPECT_TRUE(data.IsNull());
  // DisplayName falls back to the field name until a label is set.
  EXPECT_EQ(nome.DisplayName(), "NOME");
  nome.SetDisplayLabel("Nome");
  EXPECT_EQ(nome.DisplayName(), "Nome");
}

// A field's type is the one the server describes, whatever the rows hold: an empty result, a null first
// value or a text in a numeric column change nothing.
TEST_F(QueryTest, FieldTypesComeFromTheColumnDescription) {
  FakeResult r;
  r.columns = {"N", "D", "S", "B", "U"};
  // CURVA_NULL means an undescribed column, and it maps to ftString in expected below.
  r.types = {CURVA_FLOAT, CURVA_DATETIME, CURVA_TEXT, CURVA_BLOB, CURVA_NULL};
  const std::vector<TFieldType> expected = {TFieldType::ftFloat, TFieldType::ftDateTime, TFieldType::ftString,
                                            TFieldType::ftBlob, TFieldType::ftString};
  struct Case {
    const char *name;
    std::vector<std::vector<FakeValue>> rows;
  } cases[] = {
      {"empty", {}},
      {"nulls first",
       {{FakeValue::Null(), FakeValue::Null(), FakeValue::Null(), FakeValue::Null(), FakeValue::Null()},
        {FakeValue::Int(1), FakeValue::Date(test::MakeDateTime(2024, 1, 2)), FakeValue::Text("a"),
         FakeValue::Blob("b"), FakeValue::Float(2)}}},
      {"values of other types",
       {{FakeValue::Text("1"), FakeValue::Text("x"), FakeValue::Int(3), FakeValue::Text("b"), FakeValue::Int(4)}}},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    r.rows = c.rows;
    // The handler answers every statement with r, whose rows were just replaced for this case.
    server.handler = [&](const test::FakeCall &) { return r; };
    TQuery q("Data_Base");
    q.SQL().Add("select * from typed");
    q.Open();
    ASSERT_EQ(q.FieldCount(), 5);
    // The types stay the same for each row set, which proves they come from r.types and not from
    // the values.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(q.Fields(i).DataType(), expected[static_cast<size_t>(i)]) << i;
  }
  // An older session table describes nothing: every field is text.
  db.Close();
  // A copy of the table marked version 1 and cut to the version-1 size. Such a table offers no
  // column description.
  curva_session_api v1 = *server.api();
  v1.version = 1;
  v1.size = CURVA_SESSION_SIZE_V1;
  // The database is closed before its handle is replaced; the query below opens it again on the
  // version-1 table.
  db.SetHandle(&v1);
  TQuery q("Data_Base");
  q.SQL().Add("select * from typed");
  q.Open();
  for (int i = 0; i < 5; ++i) EXPECT_EQ(q.Fields(i).DataType(), TFieldType::ftString) << i;
}

TEST_F(QueryTest, MissingFieldAndClosedQueryAreErrors) {
  server.on("from t", threeRows());
  TQuery q("Data_Base");
  q.SQL().Add("select * from t");
  // Before Open, RecordCount throws, yet Eof reads true and FieldCount 0, so a loop on Eof does
  // nothing.
  EXPECT_THROW(q.RecordCount(), EDatabaseError);
  EXPECT_TRUE(q.Eof());
  EXPECT_EQ(q.FieldCount(), 0);
  q.Open();
  try {
    q.FieldByName("NOPE");
    FAIL();
  } catch (const EDatabaseError &e) {
    EXPECT_STREQ(e.what(), "Field 'NOPE' not found");
  }
  // FindField is the lookup that does not throw: a missing name gives nullptr.
  EXPECT_EQ(q.FindField("nope"), nullptr);
  // Four columns take indexes 0..3, so 4 is out of range.
  EXPECT_THROW(q.Fields(4), EDatabaseError);
  q.Close();
  EXPECT_EQ(q.FieldCount(), 0);
  // After Close, both navigation and field access throw.
  EXPECT_THROW(q.First(), EDatabaseError);
  EXPECT_THROW(q.FieldByName("CODIGO"), EDatabaseError);
}

// With no rows, Bof and Eof are both true and RecNo is 0. Fields still exist and read as null, and
// an undescribed column is ftString.
TEST_F(QueryTest, EmptyResultGivesNullFieldsAndEof) {
  FakeResult r;
  r.columns = {"X"};
  server.on("empty", r);
  TQuery q("Data_Base");
  q.SQL().Add("select x from empty");
  q.Open();
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_TRUE(q.Eof());
  EXPECT_TRUE(q.Bof());
  EXPECT_EQ(q.RecNo(), 0);
  EXPECT_TRUE(q.FieldByName("X").IsNull());
  EXPECT_EQ(q.FieldByName("X").AsInteger(), 0);
  EXPECT_EQ(q.FieldByName("X").DataType(), TFieldType::ftString);
}

// Duplicates are found ignoring case and get "_1", and each keeps its own spelling. "id" clashes
// with "ID" and becomes "id_1". "ID_1" then clashes with the taken "id_1" and becomes "ID_1_1".
TEST_F(QueryTest, RepeatedColumnNamesGetSuffixes) {
  FakeResult r;
  r.columns = {"ID", "id", "ID_1"};
  r.rows = {{FakeValue::Int(1), FakeValue::Int(2), FakeValue::Int(3)}};
  server.on("join", r);
  TQuery q("Data_Base");
  q.SQL().Add("select * from a join b");
  q.Open();
  EXPECT_EQ(q.Fields(0).FieldName(), "ID");
  EXPECT_EQ(q.Fields(1).FieldName(), "id_1");
  EXPECT_EQ(q.Fields(2).FieldName(), "ID_1_1");
  // "ID_1" matches "id_1", the second column, because lookup ignores case, so the value is 2.
  EXPECT_EQ(q.FieldByName("ID_1").AsInteger(), 2);
}

TEST_F(QueryTest, ChangingTheStatementClosesAndKeepsParameterValues) {
  server.on("from t", threeRows());
  TQuery q("Data_Base");
  q.SQL().Add("select * from t where codigo = :codigo");
  q.ParamByName("CODIGO").SetAsFloat(2);
  q.Open();
  EXPECT_EQ(server.calls.back().binds.at("CODIGO").f, 2);
  // Changing the SQL closes the query and reparses parameters, keeping the value of the surviving
  // CODIGO and adding an unbound :nome.
  q.SQL().Add("and nome = :nome");
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(q.ParamCount(), 2);
  EXPECT_EQ(q.ParamByName("codigo").AsFloat(), 2);
  EXPECT_THROW(q.Open(), EDatabaseError); // :nome has no value
  q.ParamByName("nome").SetAsString("Um");
  q.Open();
  EXPECT_EQ(server.calls.back().binds.at("NOME").s, "Um");
  // Clearing the text drops all parameters, and opening an empty statement throws.
  q.SQL().Clear();
  EXPECT_EQ(q.ParamCount(), 0);
  EXPECT_THROW(q.Open(), EDatabaseError);
}

// ExecSQL is for statements without rows: RowsAffected comes from the server and the query stays
// inactive.
TEST_F(QueryTest, ExecSqlReportsRowsAndRefusesAnOpenQuery) {
  FakeResult del;
  del.rowsAffected = 4;
  server.on("DELETE", del);
  server.on("from t", threeRows());
  TQuery q("Data_Base");
  q.SQL().Add("DELETE ORBEX.CLAUSULA_IN WHERE CHAVE = :Chave");
  q.ParamByName("Chave").SetAsInteger(1);
  q.ExecSQL();
  EXPECT_EQ(q.RowsAffected(), 4);
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(server.calls.back().binds.at("CHAVE").i, 1);

  TQuery sel("Data_Base");
  sel.SQL().Add("select * from t");
  sel.Open();
  // An open query refuses both ExecSQL and a change of database.
  EXPECT_THROW(sel.ExecSQL(), EDatabaseError);
  EXPECT_THROW(sel.SetDatabaseName("Other"), EDatabaseError);

  TQuery noRows("Data_Base");
  noRows.SQL().Add("DELETE x");
  // "DELETE x" matches the DELETE route, whose result has no columns, so Open refuses it and stays
  // inactive.
  EXPECT_THROW(noRows.Open(), EDatabaseError);
  EXPECT_FALSE(noRows.Active());
}

// A server error comes out as EDBEngineError with the native code. The query stays closed, is not
// counted among the database's datasets and leaves no statement open.
TEST_F(QueryTest, ServerErrorPropagatesAndLeavesTheQueryClosed) {
  server.on("bad", FakeResult::Error(904, "ORA-00904: \"X\": invalid identifier"));
  TQuery q("Data_Base");
  q.SQL().Add("select x from bad");
  try {
    q.Open();
    FAIL();
  } catch (const EDBEngineError &e) {
    EXPECT_EQ(e.NativeError(), 904);
  }
  EXPECT_FALSE(q.Active());
  EXPECT_EQ(db.DataSetCount(), 0);
  EXPECT_EQ(server.openStatements, 0);
}

TEST_F(QueryTest, UnknownDatabaseNameIsAnError) {
  TQuery q("Elsewhere");
  q.SQL().Add("select 1 from dual");
  try {
    q.Open();
    FAIL();
  } catch (const EDatabaseError &e) {
    EXPECT_STREQ(e.what(), "Database 'Elsewhere' not found");
  }
}

// Without cached updates a field write throws. With them, the write changes only the buffered row.
TEST_F(QueryTest, CachedUpdatesChangeOnlyTheClientCopy) {
  FakeResult r;
  r.columns = {"SEL", "CODIGO"};
  r.rows = {{FakeValue::Int(0), FakeValue::Int(10)}, {FakeValue::Int(0), FakeValue::Int(20)}};
  server.on("pick", r);
  TQuery q("Data_Base");
  q.SQL().Add("select 0 sel, codigo from pick");
  q.Open();
  EXPECT_THROW(q.FieldByName("SEL").SetAsInteger(1), EDatabaseError);
  q.Close();
  q.SetCachedUpdates(true);
  q.Open();
  q.Next();
  q.FieldByName("SEL").SetAsInteger(1);
  // The written integer is stored as Double, the same type an integer column is read as.
  EXPECT_EQ(q.FieldByName("SEL").Value().type(), rtl::VarType::Double);
  q.First();
  EXPECT_EQ(q.FieldByName("SEL").AsInteger(), 0);
  q.Next();
  EXPECT_EQ(q.FieldByName("SEL").AsInteger(), 1);
  // Two calls, one for each Open: the edit sent nothing to the server.
  EXPECT_EQ(server.calls.size(), 2u);
  q.Close();
  q.Open();
  q.Next();
  EXPECT_EQ(q.FieldByName("SEL").AsInteger(), 0); // lost on close
}

// Keeps each event with the query that raised it, so the order can be checked.
struct Recorder : DataSetListener {
  std::vector<std::pair<DataEvent, TQuery *>> events;
  void onDataEvent(DataEvent e, TQuery *q) override { events.emplace_back(e, q); }
};

// Events in order: SetDataSet gives DataSetChanged, Open gives Opened, Next and Last give Scrolled
// each, a Next already at the end gives nothing, and Close gives Closed.
TEST_F(QueryTest, DataSourceForwardsEventsAndForgetsAQueryBeingDestroyed) {
  server.on("from t", threeRows());
  Recorder rec;
  TDataSource ds;
  ds.AddListener(&rec);
  int afterOpen = 0;
  {
    TQuery q("Data_Base");
    q.AfterOpen = [&](TQuery *self) {
      ++afterOpen;
      EXPECT_EQ(self, &q);
    };
    ds.SetDataSet(&q);
    q.SQL().Add("select * from t");
    q.Open();
    q.Next();
    q.Last();
    q.Next(); // at the end already: no scroll
    q.Close();
    // Closing does not detach the query from the source; only destruction does.
    EXPECT_EQ(ds.DataSet(), &q);
    using E = DataEvent;
    std::vector<E> kinds;
    for (auto &e : rec.events) kinds.push_back(e.first);
    EXPECT_EQ(kinds, (std::vector<E>{E::DataSetChanged, E::Opened, E::Scrolled, E::Scrolled, E::Closed}));
    rec.events.clear();
  }
  // AfterOpen ran once, with the query itself as its argument.
  EXPECT_EQ(afterOpen, 1);
  EXPECT_EQ(ds.DataSet(), nullptr);
  // Destroying the query sends Destroyed, and the source then clears its dataset and reports
  // DataSetChanged.
  ASSERT_EQ(rec.events.size(), 2u);
  EXPECT_EQ(rec.events[0].first, DataEvent::Destroyed);
  EXPECT_EQ(rec.events[1].first, DataEvent::DataSetChanged);
}

// The source is destroyed first, so it must unregister from the query. Otherwise the Open and Next
// below would notify a destroyed listener.
TEST_F(QueryTest, DataSourceDestroyedBeforeItsQuery) {
  server.on("from t", threeRows());
  TQuery q("Data_Base");
  q.SQL().Add("select * from t");
  {
    TDataSource ds(&q);
  }
  q.Open(); // no listener left behind
  q.Next();
  SUCCEED();
}

} // namespace
} // namespace bde
