// The multi-select search dialog on a recording server: its statements and status filter, the check
// column and the returned lists, failures shown with no list, and the parameters reset after each call.
#include "framework/C_PesquisaGlobal5Report.h"
#include "framework/tests/PesquisaTestSupport.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace vcl;
using bde::test::FakeCall;
using bde::test::FakeResult;
using bde::test::FakeValue;

namespace {

// SEL is 0 on every row, CODIGO runs from 1, and ATIVO is 0 only on the third row. rows must be at
// most 3, the size of names.
FakeResult Empresas(int rows = 3) {
  FakeResult r;
  r.columns = {"SEL", "CODIGO", "EMPRESA", "ATIVO"};
  const char *names[] = {"01 - MATRIZ", "02 - FILIAL", "03 - DEPOSITO"};
  for (int i = 0; i < rows; ++i)
    r.rows.push_back({FakeValue::Int(0), FakeValue::Int(i + 1), FakeValue::Text(names[i]), FakeValue::Int(i == 2 ? 0 : 1)});
  return r;
}

// Rebuilds the dialog's wrapping of the caller's SQL as SELECT T.* over it, with each tail line
// ending in a newline, so expected statements compare as whole strings.
std::string Base(const std::string &sql, const std::vector<std::string> &tail) {
  std::string s = "SELECT T.*  FROM (\n" + sql + "\n) T \n";
  for (const auto &l : tail)
    s += l + "\n";
  return s;
}

class PesquisaGlobal5ReportTest : public PesquisaFixture {
protected:
  void SetUp() override {
    PesquisaFixture::SetUp();
    dlg = vcl::create<TF_PesquisaGlobal5Report>(&Application());
  }
  void TearDown() override {
    vcl::Free(dlg);
    PesquisaFixture::TearDown();
  }
  // Runs inside while the dialog is modal and returns what Open() gives back. A dialog still open
  // after inside is cancelled through B_Cancela, which the cancel case relies on to get no list.
  std::unique_ptr<bde::TStringList> open(const std::function<void()> &inside) {
    return whileShown(dlg, dlg->B_Cancela, inside, [&] { return dlg->Open(); });
  }
  // The parameters go back to their defaults after each call, so tests call this again before
  // every open. Result field 1 makes ticked rows return their CODIGO.
  void multi(const std::string &sql = "select 0 sel, codigo, empresa, ativo from empresas") {
    dlg->parametrosPesquisa.Sql = sql;
    dlg->parametrosPesquisa.utilizaMultiplasSelecao = true;
    dlg->parametrosPesquisa.ResultField = rtl::Variant(int32_t(1));
  }
  // Toggles the check cell from its displayed state, so ticking the same row twice clears it.
  void tick(int row) {
    auto *view = dlg->cxGrid1DBTableView1;
    const bool on = view->DisplayText(row, 0) == "1";
    view->SetEditValue(row, 0, rtl::Variant(on ? "0" : "1"));
  }
  static std::vector<std::string> lines(const bde::TStringList &l) { return l.Lines(); }

  TF_PesquisaGlobal5Report *dlg = nullptr;
};

TEST_F(PesquisaGlobal5ReportTest, StoredFormAndDefaults) {
  EXPECT_EQ(dlg->Caption(), "Pesquisa ");
  EXPECT_EQ(dlg->ClientWidth(), 526);
  EXPECT_EQ(dlg->ClientHeight(), 380);
  EXPECT_TRUE(dlg->chkAtivos->Checked());
  EXPECT_FALSE(dlg->chkInativos->Checked());
  // The grid has 11 columns whatever the statement returns; the check column is editable and the
  // ATIVO column is hidden.
  EXPECT_EQ(dlg->cxGrid1DBTableView1->ColumnCount(), 11);
  EXPECT_EQ(dlg->grdColunSelecionado->Width(), 41);
  EXPECT_TRUE(dlg->grdColunSelecionado->Editing());
  EXPECT_FALSE(dlg->grdAtivo->Visible());
  EXPECT_EQ(dlg->b_InverterSelecao->Hint(), "Inverter Seleção");
  const TParametrosPesquisa &p = dlg->parametrosPesquisa;
  EXPECT_EQ(p.ResultField.toInt64(), 1);
  EXPECT_EQ(p.DefaultField.toInt64(), 2);
  EXPECT_EQ(p.DefaultOperator.toInt64(), 3);
  EXPECT_EQ(p.Style, pgWordSearch);
  EXPECT_FALSE(p.utilizaMultiplasSelecao);
  EXPECT_TRUE(p.Sql.empty() && p.nomeCampoAtivo.empty());
}

// Of the seven statements, the even-numbered ones are checked. Calls 0 and 1 are the bare base
// statement. Call 2 adds the search condition with the default active filter "= 1". Call 4, with
// both boxes checked, has no status condition. Call 6, with only Inativos checked, filters "= 0".
// The status line comes after the ORDER BY marker.
TEST_F(PesquisaGlobal5ReportTest, StatementsWithTheStatusFilter) {
  const std::string sql = "select 0 sel, codigo, empresa, ativo from empresas";
  const std::string cond = "WHERE UPPER(\"EMPRESA\") LIKE '%' || :PESQUISA || '%'";
  server.handler = [](const FakeCall &) { return Empresas(); };
  multi(sql);
  open([&] {
    dlg->chkInativos->setChecked(true); // both: no status condition
    dlg->chkAtivos->setChecked(false);  // only the inactive ones
  });
  // Opening: the base statement; showing: the base again and the search with the active ones.
  ASSERT_EQ(server.calls.size(), 7u);
  EXPECT_EQ(server.calls[0].sql, Base(sql, {"/* Clausula WHERE */", "/* Clausula ORDER BY */"}));
  EXPECT_EQ(server.calls[1].sql, server.calls[0].sql);
  EXPECT_EQ(server.calls[2].sql,
            Base(sql, {"/* Clausula WHERE */", cond, "/* Clausula ORDER BY */", "AND \"ATIVO\" = 1"}));
  EXPECT_EQ(server.calls[4].sql, Base(sql, {"/* Clausula WHERE */", cond, "/* Clausula ORDER BY */"}));
  EXPECT_EQ(server.calls[6].sql,
            Base(sql, {"/* Clausula WHERE */", cond, "/* Clausula ORDER BY */", "AND \"ATIVO\" = 0"}));
  // The search term is bound as text under the name PESQUISA.
  EXPECT_TRUE(server.calls[6].binds["PESQUISA"].type == CURVA_TEXT);
}

// Clearing Ativos while Inativos is unchecked shows the message without sending a statement: the
// count stays at the three from opening, and all three rows stay loaded.
TEST_F(PesquisaGlobal5ReportTest, BothStatusBoxesClearedShowsTheMessageAndKeepsTheRows) {
  server.handler = [](const FakeCall &) { return Empresas(); };
  multi();
  size_t calls = 0;
  int rows = -1;
  open([&] {
    dlg->chkAtivos->setChecked(false); // only "Inativos"? none: both cleared
    calls = server.calls.size();
    rows = dlg->cxGrid1DBTableView1->RecordCount();
  });
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Informe uma das situações, \"Ativo\" ou \"Inativo\" !");
  EXPECT_EQ(boxes.last().type, mtInformation);
  EXPECT_EQ(calls, 3u);
  EXPECT_EQ(rows, 3);

  // Next time the dialog opens on the active rows again, without the message.
  dlg->chkInativos->setChecked(true);
  multi();
  server.calls.clear();
  boxes.clear();
  bool ativos = false, inativos = true;
  open([&] {
    ativos = dlg->chkAtivos->Checked();
    inativos = dlg->chkInativos->Checked();
  });
  EXPECT_TRUE(ativos);
  EXPECT_FALSE(inativos);
  EXPECT_EQ(boxes.count(), 0u);
  ASSERT_EQ(server.calls.size(), 3u);
  EXPECT_NE(server.calls[2].sql.find("AND \"ATIVO\" = 1"), std::string::npos);
}

// Ticks on rows 0, 2, 1 and 1 leave rows 0 and 2, whose codes come back in row order.
TEST_F(PesquisaGlobal5ReportTest, MultipleSelectionResults) {
  server.handler = [](const FakeCall &) { return Empresas(); };
  // Several ticked.
  multi();
  auto list = open([&] {
    tick(0);
    tick(2);
    tick(1);
    tick(1);
    dlg->B_OK->Click();
  });
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(lines(*list), (std::vector<std::string>{"1", "3"}));
  // None ticked: an empty list, not no list.
  multi();
  list = open([&] { dlg->B_OK->Click(); });
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->Count(), 0);
  // Cancel: no list.
  multi();
  list = open([&] { tick(0); });
  EXPECT_EQ(list, nullptr);
  // One row: returned even unticked.
  server.handler = [](const FakeCall &) { return Empresas(1); };
  multi();
  list = open([&] { dlg->B_OK->Click(); });
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(lines(*list), (std::vector<std::string>{"1"}));
  // Without multiple selection: the current row's column, as text.
  server.handler = [](const FakeCall &) {
    FakeResult r = Empresas();
    r.columns = {"CODIGO", "EMPRESA"};
    for (auto &row : r.rows)
      row = {row[1], row[2]};
    return r;
  };
  dlg->parametrosPesquisa.Sql = "select codigo, empresa from empresas";
  dlg->parametrosPesquisa.ResultField = rtl::Variant(int32_t(2));
  list = open([&] {
    dlg->Query->SetRecNo(2);
    dlg->B_OK->Click();
  });
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(lines(*list), (std::vector<std::string>{"02 - FILIAL"}));
}

// The selection buttons only change the check cells of loaded rows: no statement is sent and
// record 2 stays current. Select all, then invert, leaves none; ticking row 1 and inverting leaves
// rows 0 and 2.
TEST_F(PesquisaGlobal5ReportTest, SelectionButtonsAndTicksSendNoStatement) {
  server.handler = [](const FakeCall &) { return Empresas(); };
  multi();
  size_t before = 0, after = 0;
  int current = 0;
  auto list = open([&] {
    before = server.calls.size();
    dlg->Query->SetRecNo(2);
    dlg->b_SelecionarTodos->Click();
    dlg->b_InverterSelecao->Click(); // none
    tick(1);
    dlg->b_InverterSelecao->Click(); // 1 and 3
    current = dlg->Query->RecNo();
    after = server.calls.size();
    dlg->B_OK->Click();
  });
  EXPECT_EQ(before, after);
  EXPECT_EQ(current, 2);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(lines(*list), (std::vector<std::string>{"1", "3"}));
  // A double click ticks its row and accepts.
  multi();
  list = open([&] {
    dlg->b_DesmarcarTodos->Click();
    dlg->Query->SetRecNo(3);
    dlg->cxGrid1DBTableView1DblClick(dlg->cxGrid1);
  });
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(lines(*list), (std::vector<std::string>{"3"}));
}

// Of the 11 grid columns, the four statement columns are shown and the other seven are hidden. The
// check column has an empty caption.
TEST_F(PesquisaGlobal5ReportTest, ColumnsOfTheGridFollowTheStatement) {
  server.handler = [](const FakeCall &) { return Empresas(); };
  multi();
  std::vector<std::string> items;
  std::vector<bool> visible;
  std::string caption0 = "x";
  open([&] {
    items = dlg->ComboBox1->Items();
    for (int c = 0; c < 11; ++c)
      visible.push_back(dlg->cxGrid1DBTableView1->Columns(c)->Visible());
    caption0 = dlg->grdColunSelecionado->Caption();
  });
  // "ATIVO" came from the statement, not from the caller, so it stays a search column.
  EXPECT_EQ(items, (std::vector<std::string>{"CODIGO", "EMPRESA", "ATIVO"}));
  EXPECT_EQ(visible, (std::vector<bool>{true, true, true, true, false, false, false, false, false, false, false}));
  EXPECT_EQ(caption0, "");

  // The caller's flag column is neither searched nor shown; no check column without multiple selection.
  dlg->parametrosPesquisa.Sql = "select codigo, empresa, ativo from empresas";
  dlg->parametrosPesquisa.nomeCampoAtivo = "ATIVO";
  server.handler = [](const FakeCall &) {
    FakeResult r = Empresas();
    r.columns.erase(r.columns.begin());
    for (auto &row : r.rows)
      row.erase(row.begin());
    return r;
  };
  visible.clear();
  std::string selected;
  open([&] {
    items = dlg->ComboBox1->Items();
    selected = dlg->ComboBox1->Text();
    for (int c = 0; c < 11; ++c)
      visible.push_back(dlg->cxGrid1DBTableView1->Columns(c)->Visible());
  });
  EXPECT_EQ(items, (std::vector<std::string>{"CODIGO", "EMPRESA"}));
  EXPECT_EQ(selected, "EMPRESA");
  EXPECT_EQ(visible, (std::vector<bool>{false, true, true, false, false, false, false, false, false, false, false}));
}

// With the flag column named, the row with ATIVO 0 is painted red and other rows black. RecNo 1
// makes row 0 the focused row, which gets the highlight colours.
TEST_F(PesquisaGlobal5ReportTest, InactiveRowsAreRedAndTheFocusedRowIsHighlighted) {
  server.handler = [](const FakeCall &) { return Empresas(); };
  multi();
  dlg->parametrosPesquisa.nomeCampoAtivo = "ATIVO";
  grid::TcxCustomDrawCell focused, active, inactive;
  open([&] {
    dlg->chkInativos->setChecked(true);
    dlg->Query->SetRecNo(1);
    focused = dlg->cxGrid1DBTableView1->CellStyle(0, 2);
    active = dlg->cxGrid1DBTableView1->CellStyle(1, 2);
    inactive = dlg->cxGrid1DBTableView1->CellStyle(2, 2);
  });
  EXPECT_EQ(focused.TextColor, QColor(255, 255, 255));
  EXPECT_EQ(focused.BrushColor, QColor(10, 36, 106));
  EXPECT_EQ(active.TextColor, QColor(0, 0, 0));
  EXPECT_EQ(inactive.TextColor, QColor(255, 0, 0));
}

// The fake server returns only the FILIAL row when the bound term is "FILIAL", so the term is
// evidently sent in upper case. The search typed before opening finds one hit, yet the dialog
// stays open. "x" then matches three rows, and the click aborts silently with EAbort.
TEST_F(PesquisaGlobal5ReportTest, SearchHitsAndTheFirstSearch) {
  server.handler = [](const FakeCall &c) {
    FakeResult r = Empresas();
    auto it = c.binds.find("PESQUISA");
    if (it != c.binds.end() && it->second.s == "FILIAL")
      r.rows = {r.rows[1]};
    return r;
  };
  // The first search never accepts by itself, even with one hit.
  dlg->Word_Search->setText("filial");
  multi();
  bool stillOpen = false;
  auto list = open([&] {
    stillOpen = dlg->ModalResult() == mrNone;
    dlg->Word_Search->setText("x");
    EXPECT_THROW(dlg->B_LocalizaClick(dlg->B_Localiza), rtl::EAbort); // several: a silent stop
    stillOpen = stillOpen && dlg->ModalResult() == mrNone;
  });
  EXPECT_TRUE(stillOpen);
  EXPECT_EQ(list, nullptr);
  // A later search with one hit accepts it.
  multi();
  // Once the dialog is open, the same one-hit search accepts and returns CODIGO 2.
  list = open([&] {
    dlg->Word_Search->setText("filial");
    dlg->Pesquisar1->Click();
  });
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(lines(*list), (std::vector<std::string>{"2"}));
}

// SEL plus ten data columns exceeds the nine allowed. The dialog is never shown, a message names
// the limit and the parameters are reset.
TEST_F(PesquisaGlobal5ReportTest, FailuresAreShownAndGiveNoList) {
  // More than nine data columns.
  server.handler = [](const FakeCall &) {
    FakeResult r;
    r.columns = {"SEL"};
    r.rows = {{FakeValue::Int(0)}};
    for (int i = 1; i <= 10; ++i) {
      r.columns.push_back("C" + std::to_string(i));
      r.rows[0].push_back(FakeValue::Int(i));
    }
    return r;
  };
  multi("select 0 sel, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10 from t");
  bool shown = false;
  auto list = open([&] { shown = true; });
  EXPECT_FALSE(shown);
  EXPECT_EQ(list, nullptr);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_NE(boxes.last().text.find("no máximo 9 colunas"), std::string::npos) << boxes.last().text;
  EXPECT_FALSE(dlg->parametrosPesquisa.utilizaMultiplasSelecao); // reset

  // A result field beyond the result's columns, after rows were ticked.
  server.handler = [](const FakeCall &) { return Empresas(); };
  multi();
  // Result field 7 lies past the four columns. The failure only appears when OK is clicked, gives
  // no list and still resets the field to 1.
  dlg->parametrosPesquisa.ResultField = rtl::Variant(int32_t(7));
  boxes.clear();
  list = open([&] {
    tick(0);
    dlg->B_OK->Click();
  });
  EXPECT_EQ(list, nullptr);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Field index out of range (7)");
  EXPECT_EQ(dlg->parametrosPesquisa.ResultField.toInt64(), 1);

  // A statement the server rejects.
  server.handler = [](const FakeCall &) { return FakeResult::Error(942, "ORA-00942: table or view does not exist"); };
  multi();
  boxes.clear();
  list = open([] {});
  EXPECT_EQ(list, nullptr);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "ORA-00942: table or view does not exist");
  EXPECT_TRUE(dlg->parametrosPesquisa.Sql.empty());
  EXPECT_FALSE(dlg->Query->Active());
}

TEST_F(PesquisaGlobal5ReportTest, ParametersGoBackToTheirDefaultsAfterEveryCall) {
  server.handler = [](const FakeCall &) { return Empresas(); };
  // Accepting and cancelling both restore every parameter to its default.
  for (bool accept : {true, false}) {
    multi();
    dlg->parametrosPesquisa.DefaultField = rtl::Variant(int32_t(1));
    dlg->parametrosPesquisa.DefaultOperator = rtl::Variant(int32_t(4));
    dlg->parametrosPesquisa.nomeCampoAtivo = "ATIVO";
    open([&] {
      if (accept)
        dlg->B_OK->Click();
    });
    const TParametrosPesquisa &p = dlg->parametrosPesquisa;
    EXPECT_TRUE(p.Sql.empty()) << accept;
    EXPECT_FALSE(p.utilizaMultiplasSelecao) << accept;
    EXPECT_EQ(p.DefaultField.toInt64(), 2) << accept;
    EXPECT_EQ(p.DefaultOperator.toInt64(), 3) << accept;
    EXPECT_TRUE(p.nomeCampoAtivo.empty()) << accept;
  }
}

} // namespace
