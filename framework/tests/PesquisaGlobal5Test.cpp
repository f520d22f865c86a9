// The search dialog on a recording server: the statements it sends (wrapper, markers, condition, sort),
// the bound search text, auto-accept, the keys, the case options and what a call leaves behind.
#include "framework/C_PesquisaGlobal5.h"
#include "framework/tests/PesquisaTestSupport.h"
#include "platform/vcl/tests/TestApp.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace vcl;
using bde::test::FakeCall;
using bde::test::FakeResult;
using bde::test::FakeValue;

namespace {

// Caller's statement for most tests. Its aliases "Código" and "NOME" are the names the dialog
// quotes in the WHERE and ORDER BY lines it generates, so every expected statement below depends
// on them.
const std::string kSql = "select codigo \"Código\", nome \"NOME\" from cadastro";

// Builds the exact text the dialog is expected to send: the caller's SQL wrapped in "SELECT * FROM
// (" and ")", then each tail line, each ending in "\n". For example, Wrapped({"X"}) gives "SELECT
// * FROM (\n" + kSql + "\n)\nX\n". Because the last line also ends in a newline, comparisons with
// the recorded SQL are exact.
std::string Wrapped(const std::vector<std::string> &tail) {
  std::string s = "SELECT * FROM (\n" + kSql + "\n)\n";
  for (const auto &l : tail)
    s += l + "\n";
  return s;
}

// Each test gets a fresh dialog owned by the application. TearDown frees it before the base
// TearDown, the reverse of SetUp, so the dialog is gone before the fixture's own state is torn
// down.
class PesquisaGlobal5Test : public PesquisaFixture {
protected:
  void SetUp() override {
    PesquisaFixture::SetUp();
    dlg = vcl::create<TF_PesquisaGlobal5>(&Application());
  }
  void TearDown() override {
    vcl::Free(dlg);
    PesquisaFixture::TearDown();
  }
  // Opens the dialog and runs `inside` while it is shown; the dialog is cancelled after it unless
  // `inside` closed it.
  rtl::Variant open(const std::function<void()> &inside, int result = 1, int field = 2, int op = 3,
                    pgStyle style = pgWordSearch, const std::string &order = "", const std::string &sql = kSql) {
    // Defaults as used below: result column 1, search field 2 (NOME), operator 3 (Contendo, a LIKE
    // with '%' on both sides), word-search style, no order field. It returns what Open returns:
    // the accepted value, or Null when the dialog ends through B_Cancela.
    return whileShown(dlg, dlg->B_Cancela, inside, [&] { return dlg->Open(sql, result, field, op, style, order); });
  }
  // Goes through the F3 action rather than a key press. Each call sends exactly one search
  // statement, which the call counts below rely on.
  void search(const std::string &text) {
    dlg->Word_Search->setText(text);
    dlg->Pesquisar1->Click();
  }

  TF_PesquisaGlobal5 *dlg = nullptr;
};

// The operator numbers passed to Open are these item positions plus one. For example, op 4 is "="
// and op 9 is "<>". Both OK1 and Localizar1 are bound to Return.
TEST_F(PesquisaGlobal5Test, StoredForm) {
  EXPECT_EQ(dlg->Caption(), "Pesquisa ");
  EXPECT_EQ(dlg->ClientWidth(), 540);
  EXPECT_EQ(dlg->ClientHeight(), 438);
  EXPECT_EQ(dlg->ComboBox2->Items(),
            (std::vector<std::string>{"Iniciado", "Finalizado", "Contendo", "=", "<", "<=", ">", ">=", "<>"}));
  EXPECT_FALSE(dlg->B_Localiza->isEnabled());
  EXPECT_EQ(dlg->B_Localiza->Hint(), "Localiza um registro");
  EXPECT_FALSE(dlg->B_Tabela->isVisibleTo(dlg));
  EXPECT_TRUE(dlg->RadioMaiuscula->Checked());
  EXPECT_EQ(dlg->Pesquisar1->ShortCutKey(), QKeySequence(Qt::Key_F3));
  EXPECT_EQ(dlg->OK1->ShortCutKey(), QKeySequence(Qt::Key_Return));
  EXPECT_EQ(dlg->Cancela1->ShortCutKey(), QKeySequence(Qt::Key_Escape));
  EXPECT_EQ(dlg->Localizar1->ShortCutKey(), QKeySequence(Qt::Key_Return));
}

// The enabled state is checked through pixels as well. A disabled B_Localiza draws no navy and
// uses the palette's disabled button-text colour. Typing any text is enough to enable it.
TEST_F(PesquisaGlobal5Test, LocalizarIsGreyedWhileThereIsNoSearchText) {
  const QColor greyed = QApplication::palette(dlg->B_Localiza).color(QPalette::Disabled, QPalette::ButtonText);
  EXPECT_GT(vcltest::countPixels(dlg->B_OK, clNavy), 0);
  EXPECT_GT(vcltest::countPixels(dlg->B_Cancela, clNavy), 0);
  ASSERT_FALSE(dlg->B_Localiza->isEnabled());
  EXPECT_EQ(vcltest::countPixels(dlg->B_Localiza, clNavy), 0);
  EXPECT_GT(vcltest::countPixels(dlg->B_Localiza, greyed), 0);
  dlg->Word_Search->setText("alf");
  ASSERT_TRUE(dlg->B_Localiza->isEnabled());
  EXPECT_GT(vcltest::countPixels(dlg->B_Localiza, clNavy), 0);
}

// caseOption picks the radio button: 'M' is RadioMaiuscula, 'm' is RadioMinuscula, and anything
// else is RadioIdentico. condition is the expected WHERE line, and bound is the expected value of
// :PESQUISA.
struct StatementCase {
  const char *name;
  int field, op;
  const char *caseOption; // "M", "m", "I"
  std::string text;
  std::string condition;
  FakeValue bound;
};

TEST_F(PesquisaGlobal5Test, SearchStatementsBindTheTextAndKeepItOutOfTheStatement) {
  const StatementCase cases[] = {
      {"contains, upper case", 2, 3, "M", "  ab  ", "WHERE UPPER(\"NOME\") LIKE '%' || :PESQUISA || '%'",
       FakeValue::Text("AB")},
      {"begins, lower case with accents", 2, 1, "m", "AÇÃO", "WHERE LOWER(\"NOME\") LIKE :PESQUISA || '%'",
       FakeValue::Text("ação")},
      {"ends, identical", 2, 2, "I", "Xy", "WHERE \"NOME\" LIKE '%' || :PESQUISA", FakeValue::Text("Xy")},
      // The code column is numeric: compared with the number.
      {"equals on the first column", 1, 4, "I", "7", "WHERE \"Código\" = :PESQUISA", FakeValue::Float(7)},
      {"different", 2, 9, "M", "a", "WHERE UPPER(\"NOME\") <> :PESQUISA", FakeValue::Text("A")},
      {"greater or equal", 2, 8, "M", "b", "WHERE UPPER(\"NOME\") >= :PESQUISA", FakeValue::Text("B")},
      {"wildcards keep their meaning", 2, 3, "I", "a%b_c", "WHERE \"NOME\" LIKE '%' || :PESQUISA || '%'",
       FakeValue::Text("a%b_c")},
      {"hostile text", 2, 3, "I", "x' OR 1=1; -- :name", "WHERE \"NOME\" LIKE '%' || :PESQUISA || '%'",
       FakeValue::Text("x' OR 1=1; -- :name")},
  };
  // Every statement returns the same rows, so the result never depends on the condition. Only the
  // sent SQL and binds are checked.
  server.handler = [](const FakeCall &) { return Cadastro(); };
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    // The dialog is reused across cases, so the recorded calls are cleared each time to keep
    // indexes 0 and 1 for this case's opening and search statements.
    server.calls.clear();
    open(
        [&] {
          (c.caseOption[0] == 'M' ? dlg->RadioMaiuscula : c.caseOption[0] == 'm' ? dlg->RadioMinuscula
                                                                                 : dlg->RadioIdentico)
              ->setChecked(true);
          search(c.text);
        },
        1, c.field, c.op);
    // Call 0 is the opening statement with both markers and nothing between them. Call 1 is the
    // search, with the condition placed between the WHERE and ORDER BY markers. The text itself
    // never appears in the SQL.
    ASSERT_EQ(server.calls.size(), 2u);
    EXPECT_EQ(server.calls[0].sql, Wrapped({"/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
    EXPECT_EQ(server.calls[1].sql, Wrapped({"/* Clausula WHERE */", c.condition, "/* Clausula ORDER BY */"}));
    // The bind is looked up under the upper-case name. Type, string and number are all compared,
    // so "7" on the numeric column must arrive as Float 7, and "  ab  " must arrive trimmed and
    // upper-cased as "AB".
    const FakeValue &bound = server.calls[1].binds["PESQUISA"];
    EXPECT_EQ(bound.type, c.bound.type);
    EXPECT_EQ(bound.s, c.bound.s);
    EXPECT_EQ(bound.f, c.bound.f);
  }
}

// Traced calls: 0 opens, 1 sorts by NOME, 2 adds the search condition and keeps that sort, 3 keeps
// the condition and replaces the sort with "Código", and 4 clicks the same column again.
TEST_F(PesquisaGlobal5Test, SortAndSearchKeepEachOther) {
  server.handler = [](const FakeCall &) { return Cadastro(); };
  open([&] {
    dlg->DBGrid1->TitleClick(1);
    search("a");
    dlg->DBGrid1->TitleClick(0);
    dlg->DBGrid1->TitleClick(0);
  });
  ASSERT_EQ(server.calls.size(), 5u);
  const std::string cond = "WHERE UPPER(\"NOME\") LIKE '%' || :PESQUISA || '%'";
  EXPECT_EQ(server.calls[1].sql, Wrapped({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
  EXPECT_EQ(server.calls[2].sql, Wrapped({"/* Clausula WHERE */", cond, "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));
  EXPECT_EQ(server.calls[3].sql,
            Wrapped({"/* Clausula WHERE */", cond, "/* Clausula ORDER BY */", "ORDER BY \"Código\""}));
  // A repeated click on the same column neither adds a direction nor stacks a second ORDER BY
  // line.
  EXPECT_EQ(server.calls[4].sql, server.calls[3].sql); // one sort line, however often
  // A re-sort binds the last search again. Here "a" was upper-cased to "A".
  EXPECT_EQ(server.calls[4].binds["PESQUISA"].s, "A");
  EXPECT_EQ(Screen().Cursor(), crDefault);
}

// The order field given to Open is trimmed. A name that is not a result column is still sent,
// quoted with its inner quote doubled so that it stays one identifier. Open then raises
// EDatabaseError before the dialog is shown and leaves Query closed.
TEST_F(PesquisaGlobal5Test, OrderFieldIsTrimmedAndMustBeAColumn) {
  server.handler = [](const FakeCall &) { return Cadastro(); };
  open([] {}, 1, 2, 3, pgWordSearch, "  NOME ");
  ASSERT_EQ(server.calls.size(), 1u); // sorted from the first run
  EXPECT_EQ(server.calls[0].sql, Wrapped({"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}));

  server.calls.clear();
  bool shown = false;
  EXPECT_THROW(open([&] { shown = true; }, 1, 2, 3, pgWordSearch, "NOME\" desc, (select 1"), bde::EDatabaseError);
  EXPECT_FALSE(shown);
  ASSERT_EQ(server.calls.size(), 1u); // the one sorted statement
  EXPECT_NE(server.calls[0].sql.find("ORDER BY \"NOME\"\" desc, (select 1\"\n"), std::string::npos) << server.calls[0].sql;
  EXPECT_FALSE(dlg->Query->Active());
}

// Both the generated ORDER BY and the WHERE condition double a quote inside a column name. For
// example, Nome "Fantasia" becomes "Nome ""Fantasia""".
TEST_F(PesquisaGlobal5Test, ADoubleQuoteInAColumnNameIsDoubled) {
  server.handler = [](const FakeCall &) {
    FakeResult r;
    r.columns = {"ID", "Nome \"Fantasia\""};
    r.rows = {{FakeValue::Int(1), FakeValue::Text("A")}, {FakeValue::Int(2), FakeValue::Text("B")}};
    return r;
  };
  open([&] {
    dlg->DBGrid1->TitleClick(1);
    search("x");
  });
  ASSERT_EQ(server.calls.size(), 3u);
  EXPECT_NE(server.calls[1].sql.find("ORDER BY \"Nome \"\"Fantasia\"\"\"\n"), std::string::npos) << server.calls[1].sql;
  EXPECT_NE(server.calls[2].sql.find("WHERE UPPER(\"Nome \"\"Fantasia\"\"\") LIKE"), std::string::npos)
      << server.calls[2].sql;
}

// With one hit, Open returns at once, and the value keeps the column's type. Result 1 gives the
// number 1, and result 2 gives the text "ALFA".
TEST_F(PesquisaGlobal5Test, HitsDecideWhatTheSearchDoes) {
  server.handler = FilteringCadastro;
  // One hit: accepted at once with the column's own type.
  rtl::Variant v = open([&] { search("alfa"); });
  EXPECT_TRUE(v.isNumeric());
  EXPECT_EQ(v.toInt64(), 1);
  v = open([&] { search("alfa"); }, 2);
  EXPECT_EQ(v.toString(), "ALFA");

  // Several: the dialog stays open on the first row and the focus stays in the search text.
  bool open_ = false;
  int row = -1;
  QWidget *focus = nullptr;
  v = open([&] {
    vcltest::showActive(dlg);
    // Moving to the last row first makes the check that the search returns to row 1 meaningful.
    dlg->Query->Last();
    dlg->Word_Search->setText("a");
    dlg->Word_Search->SetFocus();
    QTest::keyClick(dlg->Word_Search, Qt::Key_Return);
    // The trailing underscore keeps this local from hiding the fixture's open, which the lambda's
    // enclosing call uses.
    open_ = dlg->ModalResult() == mrNone;
    row = dlg->Query->RecNo();
    focus = dlg->ActiveControl();
  });
  EXPECT_TRUE(open_);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(focus, dlg->Word_Search);
  // Null only because whileShown cancels the dialog that the several-hit search left open.
  EXPECT_TRUE(v.isNull());

  // None: an empty grid, no message, the focus goes to the list.
  int rows = -1;
  v = open([&] {
    vcltest::showActive(dlg);
    dlg->Word_Search->setText("zzz");
    dlg->Word_Search->SetFocus();
    QTest::keyClick(dlg->Word_Search, Qt::Key_Return);
    rows = dlg->DBGrid1->View()->RecordCount();
    focus = dlg->ActiveControl();
  });
  EXPECT_EQ(rows, 0);
  EXPECT_EQ(focus, dlg->DBGrid1);
  // No hits shows no message box. The grid is simply empty and gets the focus.
  EXPECT_EQ(boxes.count(), 0u);
  EXPECT_TRUE(v.isNull());
}

// Enter in the grid accepts the current row. Esc cancels with mrCancel. F3 pressed in the grid
// searches with Word_Search's text; here "beta" is a single hit and returns 2.
TEST_F(PesquisaGlobal5Test, KeysAcceptCancelAndSearch) {
  server.handler = FilteringCadastro;
  // Enter in the list accepts the current row.
  rtl::Variant v = open([&] {
    vcltest::showActive(dlg);
    dlg->DBGrid1->SetFocus();
    dlg->Query->SetRecNo(3);
    QTest::keyClick(dlg->DBGrid1, Qt::Key_Return);
  });
  EXPECT_EQ(v.toInt64(), 3);
  // Esc cancels: Null.
  v = open([&] {
    vcltest::showActive(dlg);
    QTest::keyClick(dlg->DBGrid1, Qt::Key_Escape);
  });
  EXPECT_TRUE(v.isNull());
  EXPECT_EQ(dlg->ModalResult(), mrCancel);
  // F3 searches in the word-search style only.
  server.calls.clear();
  v = open([&] {
    vcltest::showActive(dlg);
    dlg->Word_Search->setText("beta");
    QTest::keyClick(dlg->DBGrid1, Qt::Key_F3);
  });
  EXPECT_EQ(v.toInt64(), 2);
  server.calls.clear();
  v = open(
      [&] {
        vcltest::showActive(dlg);
        QTest::keyClick(dlg->DBGrid1, Qt::Key_F3);
      },
      1, 2, 3, pgSingle);
  // In pgSingle, F3 sends nothing: only the opening statement was recorded, and the dialog ends
  // cancelled.
  EXPECT_EQ(server.calls.size(), 1u);
  EXPECT_TRUE(v.isNull());
  // A double click accepts.
  v = open([&] {
    dlg->Query->SetRecNo(2);
    // The handler is called directly with the grid as sender, bypassing mouse events.
    dlg->DBGrid1DblClick(dlg->DBGrid1);
  });
  EXPECT_EQ(v.toInt64(), 2);
}

// look captures the dialog's state while it is shown. The first call shows pgSingle: no panel, no
// Localizar, F3 disabled, Tag 0 and focus in the grid.
TEST_F(PesquisaGlobal5Test, StylesPreselectionsAndWhatACallLeavesBehind) {
  server.handler = [](const FakeCall &) { return Cadastro(); };
  bool panel = false, localiza = false;
  int column = -1, op = -1, tag = -1;
  QWidget *focus = nullptr;
  std::string text;
  auto look = [&] {
    vcltest::showActive(dlg);
    panel = dlg->Panel1->isVisible();
    localiza = dlg->B_Localiza->isVisible();
    column = dlg->ComboBox1->ItemIndex();
    op = dlg->ComboBox2->ItemIndex();
    tag = dlg->Tag;
    focus = dlg->ActiveControl();
    text = dlg->Word_Search->Text();
  };
  open(look, 1, 2, 3, pgSingle);
  EXPECT_FALSE(panel);
  EXPECT_FALSE(localiza);
  EXPECT_FALSE(dlg->Pesquisar1->isEnabled());
  EXPECT_EQ(tag, 0);
  EXPECT_EQ(focus, dlg->DBGrid1);

  // This call leaves the identical-case option, the text "alf" and a sort on column 1 for the next
  // call to inherit or drop.
  open(
      [&] {
        dlg->RadioIdentico->setChecked(true);
        dlg->Word_Search->setText("alf");
        dlg->DBGrid1->TitleClick(1);
      },
      1, 2, 3);
  server.calls.clear();
  // Field 1 and op 2 become ComboBox1 index 0 and ComboBox2 index 1 (Finalizado), so each combo
  // index is the number minus one.
  open(look, 1, 1, 2);
  EXPECT_TRUE(panel);
  EXPECT_TRUE(localiza);
  EXPECT_EQ(tag, 1);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(op, 1);
  EXPECT_EQ(focus, dlg->Word_Search);
  // The search text and the case option stay; no condition or sort of the previous call does.
  EXPECT_EQ(text, "alf");
  // The kept text is fully selected, so typing replaces it.
  EXPECT_EQ(dlg->Word_Search->selectedText(), QString("alf"));
  EXPECT_TRUE(dlg->RadioIdentico->Checked());
  EXPECT_TRUE(dlg->B_Localiza->isEnabled());
  ASSERT_EQ(server.calls.size(), 1u);
  // The next Open sends neither the previous condition nor the previous sort. Query is closed
  // again once Open returns.
  EXPECT_EQ(server.calls[0].sql, Wrapped({"/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
  EXPECT_FALSE(dlg->Query->Active());
  dlg->Word_Search->setText("");
  EXPECT_FALSE(dlg->B_Localiza->isEnabled());
}

// ROWID is left out of ComboBox1 and its grid column stays hidden, but it still counts in the
// column numbers. Traced: ROWID=1, CODIGO=2, NOME=3, so default field 3 selects NOME, and result 2
// on row 2 returns CODIGO 2.
TEST_F(PesquisaGlobal5Test, RowidIsHiddenAndNotOfferedButCounted) {
  server.handler = [](const FakeCall &) {
    FakeResult r;
    r.columns = {"ROWID", "CODIGO", "NOME"};
    r.rows = {{FakeValue::Text("AAAB"), FakeValue::Int(1), FakeValue::Text("ALFA")},
              {FakeValue::Text("AAAC"), FakeValue::Int(2), FakeValue::Text("BETA")}};
    return r;
  };
  std::vector<std::string> items;
  std::string selected;
  bool rowidShown = true;
  rtl::Variant v = open(
      [&] {
        items = dlg->ComboBox1->Items();
        selected = dlg->ComboBox1->Text();
        rowidShown = dlg->DBGrid1->Columns(0)->Visible();
        dlg->DBGrid1->TitleClick(2);
        // Visibility is checked both before and after a sort, so a sort that shows ROWID again
        // fails the test.
        rowidShown = rowidShown || dlg->DBGrid1->Columns(0)->Visible();
        dlg->Query->SetRecNo(2);
        dlg->B_OK->Click();
      },
      2, 3, 3);
  EXPECT_EQ(items, (std::vector<std::string>{"CODIGO", "NOME"}));
  EXPECT_EQ(selected, "NOME"); // DefaultField 3 counted the ROWID column
  EXPECT_FALSE(rowidShown);
  EXPECT_EQ(v.toInt64(), 2);
}

// Default field 2 lands on ROWID here, so the selection falls back to CODIGO. Op 4 then gives an
// equality on that column.
TEST_F(PesquisaGlobal5Test, ADefaultFieldOnTheRowidFallsBackToTheFirstColumnShown) {
  server.handler = [](const FakeCall &) {
    FakeResult r;
    r.columns = {"CODIGO", "ROWID", "NOME"};
    r.rows = {{FakeValue::Int(1), FakeValue::Text("AAAB"), FakeValue::Text("ALFA")},
              {FakeValue::Int(2), FakeValue::Text("AAAC"), FakeValue::Text("BETA")}};
    return r;
  };
  std::string selected;
  open(
      [&] {
        selected = dlg->ComboBox1->Text();
        search("1");
      },
      1, 2, 4);
  EXPECT_EQ(selected, "CODIGO");
  ASSERT_EQ(server.calls.size(), 2u);
  EXPECT_NE(server.calls[1].sql.find("WHERE \"CODIGO\" = :PESQUISA\n"), std::string::npos) << server.calls[1].sql;
  EXPECT_EQ(boxes.count(), 0u); // no "Field '' not found"
}

TEST_F(PesquisaGlobal5Test, ServerErrorsReachTheErrorHandlerAndTheDialogStaysOpen) {
  // Only the search statement carries :PESQUISA, so the opening statement succeeds and only the
  // search fails.
  server.handler = [](const FakeCall &c) {
    if (c.sql.find(":PESQUISA") != std::string::npos)
      return FakeResult::Error(1722, "ORA-01722: invalid number");
    return Cadastro();
  };
  bool stillOpen = false;
  open([&] {
    search("x");
    stillOpen = dlg->ModalResult() == mrNone && dlg->isVisible();
  });
  EXPECT_TRUE(stillOpen);
  ASSERT_EQ(boxes.count(), 1u);
  // The server's message reaches the box unchanged. The dialog stays modal with mrNone, and the
  // cursor is restored.
  EXPECT_EQ(boxes.last().text, "ORA-01722: invalid number");
  EXPECT_EQ(Screen().Cursor(), crDefault);

  // A statement the server rejects when the dialog opens raises out of Open.
  server.handler = [](const FakeCall &) { return FakeResult::Error(942, "ORA-00942: table or view does not exist"); };
  EXPECT_THROW(open([] {}), bde::EDBEngineError);
  // A result column number beyond the result is a clear error, never a read past the row.
  server.handler = [](const FakeCall &) { return Cadastro(); };
  // Cadastro returns fewer than five columns, so accepting a row with result column 5 raises
  // EDatabaseError, and Query is left closed.
  EXPECT_THROW(open([&] { dlg->B_OK->Click(); }, 5), bde::EDatabaseError);
  EXPECT_FALSE(dlg->Query->Active());
}

TEST_F(PesquisaGlobal5Test, PredicadoOfEveryOperator) {
  struct {
    const char *op;
    const char *comparison;
  } cases[] = {{"Contendo", "LIKE '%' || :PESQUISA || '%'"},
               {"Iniciado", "LIKE :PESQUISA || '%'"},
               {"Finalizado", "LIKE '%' || :PESQUISA"},
               {"=", "= :PESQUISA"},
               {"<", "< :PESQUISA"},
               {"<=", "<= :PESQUISA"},
               {">", "> :PESQUISA"},
               {">=", ">= :PESQUISA"},
               {"<>", "<> :PESQUISA"}};
  for (const auto &c : cases) {
    // Predicado is called without Open. It trims spaces, tabs, CR and LF from both ends but keeps
    // inner spaces, so " \t x y\r\n" becomes "x y". The operator text alone chooses the comparison
    // fragment.
    const TPredicado p = dlg->Predicado(c.op, " \t x y\r\n");
    EXPECT_EQ(p.Comparacao, c.comparison) << c.op;
    EXPECT_EQ(p.Valor, "x y") << c.op;
  }
}

} // namespace
