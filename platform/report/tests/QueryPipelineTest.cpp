// Reports over a query: rows walked through the pipeline, footers reading a group's last row.
#include "platform/bde/TDataSource.h"
#include "platform/bde/TDatabase.h"
#include "platform/bde/TQuery.h"
#include "platform/bde/tests/FakeSession.h"
#include "platform/report/QueryPipeline.h"
#include "platform/report/Report.h"
#include "platform/report/tests/PageProbe.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

using namespace report;
using bde::test::FakeResult;
using bde::test::FakeValue;

namespace {

// Each test gets a fake server told to answer "from vendas" with three rows, two for AGENTE 1 and
// one for AGENTE 2, and a query on the database name "Data_Base" that holds that SQL but is left
// closed.
class QueryPipelineTest : public ::testing::Test {
protected:
  void SetUp() override {
    db.SetDatabaseName("Data_Base");
    db.SetHandle(server.api());
    FakeResult r;
    r.columns = {"AGENTE", "CLIENTE", "VALOR"};
    r.rows = {{FakeValue::Int(1), FakeValue::Text("Ana"), FakeValue::Float(10)},
              {FakeValue::Int(1), FakeValue::Text("Beto"), FakeValue::Float(20)},
              {FakeValue::Int(2), FakeValue::Text("Caio"), FakeValue::Float(5)}};
    server.on("from vendas", r);
    q.SQL().Add("select * from vendas");
  }
  bde::test::FakeServer server;
  bde::TDatabase db;
  // Members are built in declaration order and destroyed in reverse, so ds, which holds a pointer
  // to q, goes before q.
  bde::TQuery q{"Data_Base"};
  bde::TDataSource ds{&q};
};

// The group header prints the agent and each detail row its client. The footer's handler reads the
// query's current row, which is still the group's last one (Beto, then Caio). The VALOR sum 10 +
// 20 prints as "30,00" under the format "0.00".
TEST_F(QueryPipelineTest, GroupFootersSeeTheLastRowOfTheirGroup) {
  q.Open();
  QueryPipeline pipe("BDEPipelineRelatorio", ds);
  Report r;
  r.pipeline = &pipe;
  Group &g = r.addGroup("AGENTE");
  g.header().height = 5;
  g.header().add<DBText>("agente", "AGENTE").setBounds(0, 0, 10, 4);
  r.detailBand().height = 5;
  r.detailBand().add<DBText>("cliente", "CLIENTE").setBounds(0, 0, 30, 4);
  g.footer().height = 5;
  auto &last = g.footer().add<Label>("ultimo");
  g.footer().onBeforePrint = [&](Band &) { last.caption = "último " + q.FieldByName("CLIENTE").AsString(); };
  auto &sum = g.footer().add<DBCalc>("soma", "VALOR");
  sum.displayFormat = "0.00";
  sum.setBounds(40, 0, 20, 4);

  EXPECT_EQ(report::testing::texts(r.generate()[0]),
            (QStringList{"1", "Ana", "Beto", "último Beto", "30,00", "2", "Caio", "último Caio", "5,00"}));
  // The query ends on the last row, not past it.
  EXPECT_FALSE(q.Eof());
  EXPECT_EQ(q.RecNo(), 3);
}

// Here the pipeline is built over the query itself, not a data source. While the query is closed
// only the summary band prints and the unknown field is never looked up; once the query is open,
// the same field makes generate() throw.
TEST_F(QueryPipelineTest, AClosedQueryHasNoRowsAndUnknownFieldsAreErrors) {
  QueryPipeline pipe("p", q);
  Report r;
  r.pipeline = &pipe;
  r.detailBand().height = 5;
  auto &t = r.detailBand().add<DBText>("x", "NAO_EXISTE");
  r.summaryBand().height = 5;
  r.summaryBand().add<Label>("fim", "fim");
  EXPECT_EQ(report::testing::texts(r.generate()[0]), QStringList{"fim"});
  q.Open();
  EXPECT_THROW(r.generate(), rtl::Exception);
  t.field = "cliente"; // names are case-insensitive
  EXPECT_EQ(report::testing::texts(r.generate()[0]), (QStringList{"Ana", "Beto", "Caio", "fim"}));
}

} // namespace
