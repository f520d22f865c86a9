// The older search dialogs: the caller's own statement with its :WordSearch parameter, the accepted
// row's columns, the text-based ascending and descending sort, and the forerunner of the search dialog.
#include "framework/C_PesquisaGlobal.h"
#include "framework/C_PesquisaGlobal2.h"
#include "framework/tests/PesquisaTestSupport.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace vcl;
using bde::test::FakeCall;
using bde::test::FakeResult;
using bde::test::FakeValue;

namespace {

// This older dialog's Open takes no arguments. It runs whatever statement Query already holds, and
// uses the WordSearch and ResultField members set before the call. Every statement returns
// Cadastro unless a test replaces the handler.
class PesquisaGlobalTest : public PesquisaFixture {
protected:
  void SetUp() override {
    PesquisaFixture::SetUp();
    dlg = vcl::create<TF_PesquisaGlobal>(&Application());
    server.handler = [](const FakeCall &) { return Cadastro(); };
  }
  void TearDown() override {
    vcl::Free(dlg);
    PesquisaFixture::TearDown();
  }
  rtl::Variant open(const std::function<void()> &inside) {
    return whileShown(dlg, dlg->B_Cancela, inside, [&] { return dlg->Open(); });
  }
  // Writes the caller's statement straight into the dialog's Query, as a caller of this dialog
  // would.
  void statement(const std::string &sql) { dlg->Query->SQL().SetText(sql); }

  TF_PesquisaGlobal *dlg = nullptr;
};

// The "antigo" set before Open is not used: the first bind is "%%", so Open starts from an empty
// text. "  beta " is then trimmed and upper-cased. B_Pesquisa binds "%BETA%", Pesquisar1 with
// RadioButton2 binds "BETA%", and Pesquisar2 with RadioButton3 binds "%BETA".
TEST_F(PesquisaGlobalTest, TheParameterFollowsTheSearchMode) {
  statement("select codigo, nome from t where upper(nome) like :WordSearch");
  dlg->WordSearch = true;
  dlg->ResultField = 2;
  dlg->Word_Search->setText("antigo");
  std::vector<std::string> bound;
  bool panel = false;
  rtl::Variant v = open([&] {
    panel = dlg->Panel1->isVisible();
    // The bind is recorded under the upper-case name even though the statement writes :WordSearch.
    bound.push_back(server.calls.back().binds["WORDSEARCH"].s);
    dlg->Word_Search->setText("  beta ");
    dlg->B_Pesquisa->Click();
    bound.push_back(server.calls.back().binds["WORDSEARCH"].s);
    dlg->RadioButton2->setChecked(true);
    dlg->Pesquisar1->Click();
    bound.push_back(server.calls.back().binds["WORDSEARCH"].s);
    dlg->RadioButton3->setChecked(true);
    dlg->Pesquisar2->Click();
    bound.push_back(server.calls.back().binds["WORDSEARCH"].s);
    dlg->Query->SetRecNo(2);
    dlg->B_OK->Click();
  });
  EXPECT_TRUE(panel);
  // Opened with an empty text: every row for "Conteúdo".
  EXPECT_EQ(bound, (std::vector<std::string>{"%%", "%BETA%", "BETA%", "%BETA"}));
  EXPECT_EQ(v.toString(), "BETA");
  // Results holds each column of the accepted row, and GetResults is 1-based. With two columns,
  // index 1 is the code 2, index 2 is "BETA", and 0 and 3 throw.
  ASSERT_EQ(dlg->Results.size(), 2u);
  EXPECT_EQ(dlg->GetResults(1).toInt64(), 2);
  EXPECT_EQ(dlg->GetResults(2).toString(), "BETA");
  EXPECT_THROW(dlg->GetResults(3), rtl::Exception);
  EXPECT_THROW(dlg->GetResults(0), rtl::Exception);
  EXPECT_FALSE(dlg->Query->Active());

  // Cancel: Null, and Results stay as they were.
  v = open([] {});
  EXPECT_TRUE(v.isNull());
  EXPECT_EQ(dlg->GetResults(2).toString(), "BETA");
}

// Without WordSearch, the panel is hidden and F3 is disabled. A double click still accepts, and
// the returned 4 is the first column of row 4.
TEST_F(PesquisaGlobalTest, WithoutWordSearchThePanelIsHidden) {
  statement("select codigo, nome from t");
  dlg->WordSearch = false;
  bool panel = true, f3 = true;
  rtl::Variant v = open([&] {
    panel = dlg->Panel1->isVisible();
    f3 = dlg->Pesquisar1->isEnabled();
    dlg->Query->SetRecNo(4);
    dlg->DBGrid1DblClick(dlg->DBGrid1);
  });
  EXPECT_FALSE(panel);
  EXPECT_FALSE(f3);
  EXPECT_EQ(v.toInt64(), 4);
}

// before is the statement in Query, column is the clicked grid column, and after is the expected
// statement, without its final newline.
struct OrdemCase {
  const char *name;
  std::string before;
  int column;
  std::string after;
};

// Traced rules: a space is inserted before the first "where" only, even one inside a sub-select,
// and any old "order by" is dropped. With the ASC marker, a click on the same column gives DESC,
// and with DESC it gives ASC. Another column always starts ASC. A bare sort on exactly the same
// quoted name is only removed.
TEST_F(PesquisaGlobalTest, TitleClickSortsAscendingThenDescending) {
  const std::string asc = " ASC /* ORDER ASC */", desc = " DESC /* ORDER DESC */";
  const OrdemCase cases[] = {
      {"plain statement", "select codigo, nome from t", 1,
       "select codigo, nome from t\n order by \"NOME\"" + asc},
      {"the condition stays", "select codigo, nome from t\nwhere codigo > 0", 1,
       "select codigo, nome from t\n where codigo > 0 order by \"NOME\"" + asc},
      {"second click descends", "select codigo, nome from t where codigo > 0 order by \"NOME\"" + asc, 1,
       "select codigo, nome from t  where codigo > 0 order by \"NOME\"" + desc},
      {"third click ascends", "select codigo, nome from t order by \"NOME\"" + desc, 1,
       "select codigo, nome from t  order by \"NOME\"" + asc},
      {"another column", "select codigo, nome from t order by \"NOME\"" + asc, 0,
       "select codigo, nome from t  order by \"Código\"" + asc},
      {"an old sort that is exactly the quoted name goes", "select codigo, nome from t order by \"NOME\"", 1,
       "select codigo, nome from t "},
      {"the first where counts, even inside a sub-select",
       "select codigo, nome from (select * from x where a = 1) where codigo > 0", 1,
       "select codigo, nome from (select * from x  where a = 1) where codigo > 0 order by \"NOME\"" + asc},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    statement(c.before);
    dlg->Query->Open();
    server.calls.clear();
    OrdenaPorColuna(dlg->DBGrid1, dlg->DBGrid1->Columns(c.column));
    ASSERT_EQ(server.calls.size(), 1u);
    // The rewritten statement is sent once, with a trailing newline, and Query stays open with the
    // default cursor.
    EXPECT_EQ(server.calls[0].sql, c.after + "\n");
    EXPECT_TRUE(dlg->Query->Active());
    EXPECT_EQ(Screen().Cursor(), crDefault);
    dlg->Query->Close();
  }
}

// A re-sort rebinds the existing WordSearch value. When the DESC statement fails, the user sees an
// error box "Erro no filtro!", EAbort is raised, and the old SQL is put back and run again (call
// 1) with the same bind, leaving Query open.
TEST_F(PesquisaGlobalTest, SortKeepsParametersAndPutsBackAFailingStatement) {
  statement("select codigo, nome from t where nome like :WordSearch");
  dlg->Query->ParamByName("WordSearch").SetAsString("%A%");
  dlg->Query->Open();
  server.calls.clear();
  OrdenaPorColuna(dlg->DBGrid1, dlg->DBGrid1->Columns(0));
  ASSERT_EQ(server.calls.size(), 1u);
  EXPECT_EQ(server.calls[0].binds["WORDSEARCH"].s, "%A%");

  const std::string before = dlg->Query->SQL().Text();
  server.handler = [](const FakeCall &c) {
    if (c.sql.find("DESC") != std::string::npos)
      return FakeResult::Error(904, "ORA-00904: invalid identifier");
    return Cadastro();
  };
  server.calls.clear();
  EXPECT_THROW(OrdenaPorColuna(dlg->DBGrid1, dlg->DBGrid1->Columns(0)), rtl::EAbort);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Erro no filtro!");
  EXPECT_EQ(boxes.last().type, mtError);
  EXPECT_EQ(dlg->Query->SQL().Text(), before);
  EXPECT_TRUE(dlg->Query->Active());
  ASSERT_EQ(server.calls.size(), 2u);
  EXPECT_EQ(server.calls[1].binds["WORDSEARCH"].s, "%A%");
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

// The sort doubles the inner quote of the column name, matching how the statement itself quotes
// it.
TEST_F(PesquisaGlobalTest, ADoubleQuoteInTheSortColumnIsDoubled) {
  server.handler = [](const FakeCall &) {
    FakeResult r;
    r.columns = {"A\"B"};
    r.rows = {{FakeValue::Int(1)}};
    return r;
  };
  statement("select 1 \"A\"\"B\" from dual");
  dlg->Query->Open();
  server.calls.clear();
  OrdenaPorColuna(dlg->DBGrid1, dlg->DBGrid1->Columns(0));
  ASSERT_EQ(server.calls.size(), 1u);
  EXPECT_EQ(server.calls[0].sql, "select 1 \"A\"\"B\" from dual\n order by \"A\"\"B\" ASC /* ORDER ASC */\n");
}

class PesquisaGlobal2Test : public PesquisaFixture {
protected:
  void SetUp() override {
    PesquisaFixture::SetUp();
    dlg = vcl::create<TF_PesquisaGlobal2>(&Application());
  }
  void TearDown() override {
    vcl::Free(dlg);
    PesquisaFixture::TearDown();
  }
  // Here the default operator is 1, which in this dialog is "Contendo". In TF_PesquisaGlobal5,
  // Contendo is 3.
  rtl::Variant open(const std::function<void()> &inside, int result = 1, int field = 2, int op = 1,
                    TF_PesquisaGlobal2::pgStyle style = TF_PesquisaGlobal2::pgWordSearch) {
    return whileShown(dlg, dlg->B_Cancela, inside, [&] { return dlg->Open(sql, result, field, op, style); });
  }

  const std::string sql = "select rowid, codigo, nome from t";
  TF_PesquisaGlobal2 *dlg = nullptr;
};

// The handler prepends a visible ROWID column to every result. Unlike in TF_PesquisaGlobal5, ROWID
// is offered and shown, and a single hit is not accepted. Calls: 0 opens, 1 searches, 2 sorts by
// NOME while keeping the condition. Enter in the grid then returns column 2 (the code) of row 1.
TEST_F(PesquisaGlobal2Test, SearchesWithoutAcceptingAndSortsWithTheMarkers) {
  server.handler = [](const FakeCall &c) {
    FakeResult r = FilteringCadastro(c);
    r.columns.insert(r.columns.begin(), "ROWID");
    for (auto &row : r.rows)
      row.insert(row.begin(), FakeValue::Text("AAAB"));
    return r;
  };
  std::vector<std::string> items;
  std::string op;
  bool stillOpen = false, rowidShown = false;
  QWidget *focus = nullptr;
  rtl::Variant v = open(
      [&] {
        vcltest::showActive(dlg);
        focus = dlg->ActiveControl();
        items = dlg->ComboBox1->Items();
        op = dlg->ComboBox2->Text();
        rowidShown = dlg->DBGrid1->Columns(0)->Visible();
        dlg->Word_Search->setText("alfa");
        dlg->Word_Search->SetFocus();
        QTest::keyClick(dlg->Word_Search, Qt::Key_Return); // one hit, not accepted
        stillOpen = dlg->ModalResult() == mrNone;
        dlg->DBGrid1->TitleClick(2);
        QTest::keyClick(dlg->DBGrid1, Qt::Key_Return);
      },
      2, 3, 1);
  EXPECT_EQ(focus, dlg->Word_Search);
  EXPECT_EQ(items, (std::vector<std::string>{"ROWID", "Código", "NOME"}));
  EXPECT_EQ(op, "Contendo");
  EXPECT_TRUE(rowidShown);
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(v.toInt64(), 1);
  ASSERT_EQ(server.calls.size(), 3u);
  EXPECT_EQ(server.calls[0].sql, "SELECT * FROM (\n" + sql + "\n)\n/* Clausula WHERE */\n/* Clausula ORDER BY */\n");
  EXPECT_EQ(server.calls[2].sql, "SELECT * FROM (\n" + sql +
                                     "\n)\n/* Clausula WHERE */\nWHERE UPPER(\"NOME\") LIKE '%' || :PESQUISA || '%'\n"
                                     "/* Clausula ORDER BY */\nORDER BY \"NOME\"\n");
  EXPECT_EQ(server.calls[2].binds["PESQUISA"].s, "ALFA");
}

// pgSingle hides the panel and B_Pesquisa and disables F3. Result 2 on row 3 reads NOME from
// Cadastro, giving "GAMA".
TEST_F(PesquisaGlobal2Test, SingleStyleHidesTheSearch) {
  server.handler = [](const FakeCall &) { return Cadastro(); };
  bool panel = true, button = true, f3 = true;
  rtl::Variant v = open(
      [&] {
        panel = dlg->Panel1->isVisibleTo(dlg);
        button = dlg->B_Pesquisa->isVisibleTo(dlg);
        f3 = dlg->Pesquisar1->isEnabled();
        dlg->Query->SetRecNo(3);
        dlg->B_OK->Click();
      },
      2, 1, 1, TF_PesquisaGlobal2::pgSingle);
  EXPECT_FALSE(panel || button || f3);
  EXPECT_EQ(v.toString(), "GAMA");
  EXPECT_EQ(dlg->ComboBox2->Items().front(), "Contendo");
  EXPECT_TRUE(dlg->KeyPreview());
  EXPECT_EQ(dlg->ClientWidth(), 705);
}

} // namespace
