// The base forms under offscreen Qt: the active-form globals, Esc and Enter in a single window, the
// consultation form's search guard and its sort by a column title with the statement markers.
#include "framework/C_Consult_Form5.h"
#include "platform/vcl/tests/TestApp.h"
#include "platform/bde/TDataSource.h"
#include "platform/bde/TDatabase.h"
#include "platform/bde/TQuery.h"
#include "platform/bde/tests/FakeSession.h"
#include "platform/grid/Grid.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Edits.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/Screen.h"
#include "shell/U_FuncoesComuns.h"

#include <gtest/gtest.h>

#include <QTest>

#include <memory>
#include <string>
#include <vector>

using namespace vcl;
using bde::test::FakeResult;
using bde::test::FakeValue;

namespace {

// A consultation window with two fields (the first with an exit check) over a grid of a query.
class TF_Consulta : public TF_Consult_Form5 {
public:
  // The name parameter lets one test create two windows whose names the active-form globals then
  // report. The query and its data source are owned through unique_ptr, while the edits and the
  // grid are parented to the form.
  explicit TF_Consulta(QObject *owner, std::string_view name = "F_Consulta") : TF_Consult_Form5(owner) {
    setName(name);
    setClassName("TF_Consulta");
    setClientSize(500, 300);
    edtCodigo = new TEdit(this, "edtCodigo");
    edtCodigo->setBounds(10, 50, 80, 21);
    // Typing x and then leaving the field shows one error box and aborts. The search guard test
    // relies on this to keep the focus in edtCodigo and to count no search.
    edtCodigo->OnExit = [this](TObject *) {
      if (edtCodigo->Text() == "x") {
        MessageDlg("Código inválido!", mtError, {mbOK});
        rtl::Abort();
      }
    };
    edtNome = new TEdit(this, "edtNome");
    edtNome->setBounds(10, 80, 200, 21);
    Q_Consulta = std::make_unique<bde::TQuery>("Data_Base");
    DS_Consulta = std::make_unique<bde::TDataSource>(Q_Consulta.get());
    cxGrid1 = new grid::TcxGrid(this, "cxGrid1");
    cxGrid1->setBounds(10, 110, 480, 180);
    cxGrid1->View()->setDataSource(DS_Consulta.get());
  }
  // The view is detached first because the unique_ptr members are destroyed before the base class,
  // which owns the grid. Without this, the view would still point to the freed data source while
  // the grid lives on.
  ~TF_Consulta() override { cxGrid1->View()->setDataSource(nullptr); }

  // Counts before the base handler runs, so Esc reaching the exit button shows as exits == 1.
  void B_SairClick(TObject *Sender) override {
    ++exits;
    TF_Consult_Form5::B_SairClick(Sender);
  }
  // Counts only when the base handler returns normally. When the guard's exit check aborts, the
  // abort passes through here, so searches stays at 0.
  void B_LocalizaClick(TObject *Sender) override {
    TF_Consult_Form5::B_LocalizaClick(Sender);
    ++searches;
  }

  TEdit *edtCodigo, *edtNome;
  grid::TcxGrid *cxGrid1;
  std::unique_ptr<bde::TQuery> Q_Consulta;
  std::unique_ptr<bde::TDataSource> DS_Consulta;
  int exits = 0, searches = 0;
};

// Every test gets a fresh fake server that answers every statement with the same one-row result.
// Its second column name holds double quotes for the quoting case.
class BaseForms : public ::testing::Test {
protected:
  void SetUp() override {
    vcltest::app();
    db.SetDatabaseName("Data_Base");
    db.SetHandle(server.api());
    FakeResult rows;
    rows.columns = {"Código", "Nome \"Fantasia\""};
    rows.rows = {{FakeValue::Int(1), FakeValue::Text("Ana")}};
    // The result is captured by value, so it outlives SetUp.
    server.handler = [rows](const bde::test::FakeCall &) { return rows; };
  }

  bde::test::FakeServer server;
  bde::TDatabase db;
  MessageRecorder boxes;
};

TEST_F(BaseForms, ActiveFormGlobals) {
  NomeFormularioAtivo.clear();
  FormularioCriado = false;
  // Creating a form sets FormularioCriado but not the active name; only showing a form sets that.
  auto *a = create<TF_Consulta>(&Application(), "F_ConsultaA");
  EXPECT_TRUE(FormularioCriado);
  EXPECT_EQ(NomeFormularioAtivo, "");
  auto *b = create<TF_Consulta>(&Application(), "F_ConsultaB");
  a->Show();
  EXPECT_EQ(NomeFormularioAtivo, "F_ConsultaA");
  b->Show();
  EXPECT_EQ(NomeFormularioAtivo, "F_ConsultaB"); // the one shown last
  Free(a);                                      // destroying any of them clears it
  EXPECT_EQ(NomeFormularioAtivo, "");
  EXPECT_TRUE(FormularioCriado);                // never reset
  Free(b);
}

TEST_F(BaseForms, EscClosesThroughTheExitButtonAndEnterMovesOn) {
  auto *f = create<TF_Consulta>(&Application());
  vcltest::showActive(f);
  // showActive leaves the focus on the first edit. Enter then moves to the next control instead of
  // submitting.
  ASSERT_EQ(QApplication::focusWidget(), f->edtCodigo);
  QTest::keyClick(f->edtCodigo, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), f->edtNome);
  // Esc is routed through B_SairClick, counted once, and hides the window.
  QTest::keyClick(f->edtNome, Qt::Key_Escape);
  EXPECT_EQ(f->exits, 1);
  EXPECT_FALSE(f->isVisible());
  Free(f);
}

TEST_F(BaseForms, StoredLayers) {
  auto *f = create<TF_Consult_Form5>(&Application());
  EXPECT_EQ(f->Caption(), "F_Consult_Form5");
  EXPECT_EQ(f->B_Sair->Hint(), "Fechar a janela");
  EXPECT_EQ(f->B_Sair->Caption(), "&Sair");
  // The chart button is hidden while the other buttons show. isVisibleTo is used because the form
  // itself is never shown.
  EXPECT_FALSE(f->b_grafico->isVisibleTo(f));
  for (TSpeedButton *b : {f->B_Sair, f->B_Localiza, f->b_detalhe, f->b_imprime})
    EXPECT_TRUE(b->isVisibleTo(f)) << b->Name();
  EXPECT_EQ(f->Sair1->ShortCutKey(), QKeySequence(Qt::Key_Escape));
  Free(f);
  auto *s = create<TF_Single_Form5>(&Application());
  EXPECT_EQ(s->B_Sair->Hint(), "Fechar a tela");
  EXPECT_EQ(s->Caption(), "<Inserir um Título>");
  EXPECT_TRUE(s->KeyPreview());
  Free(s);
}

// The first click leaves edtCodigo holding x, so the exit check runs: one box, no search, focus
// kept. After the text becomes 1, the search goes through and the active control is cleared.
TEST_F(BaseForms, SearchGuardRunsTheExitCheckFirst) {
  auto *f = create<TF_Consulta>(&Application());
  vcltest::showActive(f);
  QTest::keyClicks(f->edtCodigo, "x");
  QTest::mouseClick(f->B_Localiza, Qt::LeftButton);
  EXPECT_EQ(boxes.count(), 1u);
  EXPECT_EQ(f->searches, 0);
  EXPECT_EQ(QApplication::focusWidget(), f->edtCodigo);
  f->edtCodigo->setText("1");
  QTest::mouseClick(f->B_Localiza, Qt::LeftButton);
  EXPECT_EQ(f->searches, 1);
  EXPECT_EQ(f->ActiveControl(), nullptr);
  Free(f);
}

// One title click: the statement lines before it, the column's field name, and the exact lines
// expected after it.
struct SortCase {
  const char *name;
  std::vector<std::string> before;
  const char *field;
  std::vector<std::string> after;
};

TEST_F(BaseForms, TitleClickSortsWithTheMarkers) {
  // The caller's statement sits on the first line; the sort appends the markers and the ORDER BY
  // after it.
  const std::string sub = "SELECT * FROM (select codigo \"Código\", nome from t)";
  const SortCase cases[] = {
      {"no markers yet", {sub}, "Código",
       {sub, "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"Código\""}},
      {"a search condition survives, the old sort goes",
       {sub, "/* Clausula WHERE */", "WHERE \"Nome\" LIKE :P0", "/* Clausula ORDER BY */", "ORDER BY \"Código\""},
       "Nome",
       {sub, "/* Clausula WHERE */", "WHERE \"Nome\" LIKE :P0", "/* Clausula ORDER BY */", "ORDER BY \"Nome\""}},
      {"the last marker counts", {sub, "/* Clausula ORDER BY */", "x", "/* Clausula ORDER BY */", "y"}, "A",
       {sub, "/* Clausula ORDER BY */", "x", "/* Clausula ORDER BY */", "ORDER BY \"A\""}},
      {"a marker on the first line is the caller's text", {"select 1 a /* Clausula ORDER BY */ from dual"}, "A",
       {"select 1 a /* Clausula ORDER BY */ from dual", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
        "ORDER BY \"A\""}},
      {"a double quote in the name is doubled", {sub}, "Nome \"Fantasia\"",
       {sub, "/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"Nome \"\"Fantasia\"\"\""}},
  };
  auto *f = create<TF_Consulta>(&Application());
  grid::TcxGridDBColumn *column = f->cxGrid1->View()->CreateColumn("colTeste");
  for (const SortCase &c : cases) {
    SCOPED_TRACE(c.name);
    f->Q_Consulta->SQL().Assign(c.before);
    // Only the case that carries :P0 binds a value, so the reopened query can be checked for still
    // sending it.
    const bool searched = f->Q_Consulta->ParamCount() > 0;
    if (searched)
      f->Q_Consulta->ParamByName("P0").SetAsString("A%");
    f->Q_Consulta->Open();
    column->setFieldName(c.field);
    // Calls are cleared after the open, so the single reopen by CliqueTitulo is the only call
    // counted.
    server.calls.clear();
    f->CliqueTitulo(column);
    EXPECT_EQ(f->Q_Consulta->SQL().Lines(), c.after);
    EXPECT_TRUE(f->Q_Consulta->Active());
    ASSERT_EQ(server.calls.size(), 1u);
    // The sent text holds the new sort line, for example ORDER BY "Nome" in the second case.
    EXPECT_NE(server.calls[0].sql.find(c.after.back()), std::string::npos);
    if (searched) {
      EXPECT_EQ(server.calls[0].binds["P0"].s, "A%"); // the search value stays bound
    }
    EXPECT_EQ(Screen().Cursor(), crDefault);
  }
  // Sorting twice leaves one sort line.
  f->Q_Consulta->SQL().Assign(std::vector<std::string>{sub});
  column->setFieldName("Código");
  f->CliqueTitulo(column);
  f->CliqueTitulo(column);
  // Four lines result: the statement, both markers and one ORDER BY. The second click replaces the
  // first click's sort line instead of adding one.
  EXPECT_EQ(f->Q_Consulta->SQL().Count(), 4);

  // A failing open passes on, and the cursor still comes back.
  server.handler = [](const bde::test::FakeCall &) { return FakeResult::Error(904, "ORA-00904: invalid identifier"); };
  // Every statement now fails, so the reopen throws out of CliqueTitulo. Even so, the cursor
  // returns to default and the query stays closed.
  EXPECT_ANY_THROW(f->CliqueTitulo(column));
  EXPECT_EQ(Screen().Cursor(), crDefault);
  EXPECT_FALSE(f->Q_Consulta->Active());
  Free(f);
}

} // namespace
