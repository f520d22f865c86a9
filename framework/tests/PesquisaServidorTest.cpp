// The search dialogs against the stand-in ERP database: hostile search text reaches the server only as
// a bound value (its statement log shows the statements unchanged), numbers and dates are compared as
// such, and ticking rows sends nothing.
#include "framework/C_PesquisaGlobal2.h"
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_PesquisaGlobal5Report.h"
#include "platform/bde/TDatabase.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/tests/TestApp.h"
#include "standin/server/Server.h"

#include <gtest/gtest.h>

using namespace vcl;
using standin::server::Server;

namespace {

// Two tables: T_PESQUISA holds names for the text searches plus an ATIVO flag, and T_CODIGOS has
// one number, text, decimal and date column so the typed comparisons have a column of each kind.
const char *const kFixture = R"(
CREATE TABLE ORBEX_VEN.T_PESQUISA (CODIGO NUMBER, NOME VARCHAR2(60), ATIVO NUMBER);
CREATE TABLE ORBEX_VEN.T_CODIGOS (CODIGO NUMBER(4), NOME VARCHAR2(30), VALOR NUMBER(14,2), EMISSAO DATE);
)";

class PesquisaServidorTest : public ::testing::Test {
protected:
  // Every test starts from a fresh in-memory server, so rows, statement log and binds never carry
  // over from one test to the next.
  void SetUp() override {
    vcltest::app();
    server = Server::openInMemory();
    server->executeDdl(kFixture);
    // Besides ALFA LTDA, the names carry a quote, a semicolon with a comment marker, a
    // colon-prefixed word, a percent and an underscore. Code i + 1 gets ATIVO i % 2, so codes 2, 4
    // and 6 are the active ones.
    const char *names[] = {"ALFA LTDA", "O'BRIEN & FILHOS", "X'; DROP TABLE T --", "CAFÉ :NOME", "50% DESCONTO",
                           "BETA_1"};
    for (int i = 0; i < 6; ++i)
      server->execute("INSERT INTO ORBEX_VEN.T_PESQUISA VALUES (:c, :n, :a)",
                      {{"c", standin::server::Value(std::int64_t(i + 1))},
                       {"n", standin::server::Value(std::string(names[i]))},
                       {"a", standin::server::Value(std::int64_t(i % 2))}});
    // Codes 101 to 112, "ITEM 101" ..., values 10,1 to 11,2, issued on 1 to 12 March 2024.
    for (int i = 1; i <= 12; ++i)
      server->execute("INSERT INTO ORBEX_VEN.T_CODIGOS VALUES (:c, :n, :v, :d)",
                      {{"c", standin::server::Value(std::int64_t(100 + i))},
                       {"n", standin::server::Value("ITEM " + std::to_string(100 + i))},
                       {"v", standin::server::Value((100 + i) / 10.0)},
                       {"d", standin::server::Value(standin::server::DateTime{2024, 3, i})}});
    // Attaching the server's connection under the name Data_Base is what lets the dialogs' queries
    // reach this server and show up in its statement log.
    db.SetDatabaseName("Data_Base");
    db.SetHandle(server->api());
    // The application owns each dialog, but each is also freed explicitly in TearDown.
    dlg = vcl::create<TF_PesquisaGlobal5>(&Application());
    rep = vcl::create<TF_PesquisaGlobal5Report>(&Application());
    old = vcl::create<TF_PesquisaGlobal2>(&Application());
  }
  void TearDown() override {
    // The hook is cleared first so that no form shown later can call back into a lambda that holds
    // this test's locals.
    vcl::setModalHook({});
    vcl::Free(dlg);
    vcl::Free(rep);
    vcl::Free(old);
    db.Close();
  }

  // Members are destroyed in reverse order, so db goes before the server whose connection it
  // holds.
  std::unique_ptr<Server> server;
  bde::TDatabase db;
  // Records every message box shown during the test, and the tests check its count.
  MessageRecorder boxes;
  TF_PesquisaGlobal5 *dlg = nullptr;
  TF_PesquisaGlobal5Report *rep = nullptr;
  TF_PesquisaGlobal2 *old = nullptr;
};

// Column 2 is aliased "Nome", and that alias is what the expected WHERE clause quotes.
const std::string kSql = "select codigo \"Código\", nome \"Nome\" from orbex_ven.t_pesquisa order by codigo";

TEST_F(PesquisaServidorTest, HostileSearchTextChangesNoStatement) {
  struct Case {
    const char *text;
    int op; // 3 Contendo, 4 =
    int64_t code; // the one row found; 0 for several
  } cases[] = {
      {"o'brien", 3, 2},
      {"x'; drop table t --", 4, 3},
      {"; DROP", 3, 3},
      {":nome", 3, 4},
      {"0% d", 3, 5},   // the typed % keeps its meaning
      {"beta_", 3, 6},  // and so does _
      {"A_FA", 1, 1},   // "Iniciado" with _ matching one letter
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.text);
    // Clearing the log per case leaves exactly two entries to expect: the opening list and the one
    // search.
    server->clearStatementLog();
    // The hook acts only on the search dialog and lets any other modal form, such as a message
    // box, through untouched.
    vcl::setModalHook([&](TForm &f) {
      if (&f != dlg)
        return;
      // The operator combo is zero-based, so op 3 selects its third entry.
      dlg->ComboBox2->setItemIndex(c.op - 1);
      dlg->Word_Search->setText(c.text);
      dlg->Pesquisar1->Click();
      // A search that leaves exactly one row closes the dialog with that row, and its code is
      // checked below. Any other result leaves the dialog open, and Cancel ends it so that Open
      // returns.
      if (dlg->ModalResult() == mrNone)
        dlg->B_Cancela->Click();
    });
    // A null result would mean no single row was chosen and the dialog was cancelled.
    const rtl::Variant v = dlg->Open(kSql, 1, 2, 3, pgWordSearch, "");
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(v.toInt64(), c.code);
    const auto &log = server->statementLog();
    // Entry 0 is the statement that lists the rows on showing, and entry 1 is the search.
    ASSERT_EQ(log.size(), 2u);
    // The typed text appears in none of the statements. Only the operator changes the condition,
    // and the text reaches the server as :PESQUISA. For example, op 1 gives LIKE :PESQUISA || '%',
    // so "A_FA" finds ALFA LTDA with _ standing for the L.
    EXPECT_EQ(log[1], "SELECT * FROM (\n" + kSql + "\n)\n/* Clausula WHERE */\nWHERE UPPER(\"Nome\") " +
                          (c.op == 3   ? "LIKE '%' || :PESQUISA || '%'"
                           : c.op == 1 ? "LIKE :PESQUISA || '%'"
                                       : "= :PESQUISA") +
                          "\n/* Clausula ORDER BY */\n");
  }
  // Nothing was dropped or changed.
  EXPECT_EQ(server->query("SELECT COUNT(*) FROM ORBEX_VEN.T_PESQUISA")[0][0].integer(), 6);
  EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(PesquisaServidorTest, AnEmptySearchTextListsEveryRowWithContains) {
  int rows = -1;
  // Empty text with the default operator narrows nothing, so all six rows are listed. Cancelling
  // then makes Open return null.
  vcl::setModalHook([&](TForm &) {
    dlg->Word_Search->setText("");
    dlg->Pesquisar1->Click();
    rows = dlg->DBGrid1->View()->RecordCount();
    dlg->B_Cancela->Click();
  });
  EXPECT_TRUE(dlg->Open(kSql, 1, 2, 3, pgWordSearch, "").isNull());
  EXPECT_EQ(rows, 6);
}

TEST_F(PesquisaServidorTest, TickingRowsInTheMultiSelectDialogSendsNoStatement) {
  size_t before = 0, after = 0;
  int rows = 0;
  // The log size is read before the first tick and after the last, so a statement from ticking,
  // inverting, selecting or clearing all would show up as a difference.
  vcl::setModalHook([&](TForm &) {
    rows = rep->cxGrid1DBTableView1->RecordCount();
    before = server->statementLog().size();
    // SetEditValue(row, 0, "1") ticks a row in the first grid column, which is the constant SEL
    // column of the statement below.
    rep->cxGrid1DBTableView1->SetEditValue(0, 0, rtl::Variant("1"));
    rep->b_InverterSelecao->Click();
    rep->cxGrid1DBTableView1->SetEditValue(2, 0, rtl::Variant("1"));
    rep->b_SelecionarTodos->Click();
    rep->b_DesmarcarTodos->Click();
    // After clearing all, only the second listed row is ticked. With codes 2, 4 and 6 listed, that
    // is code 4.
    rep->cxGrid1DBTableView1->SetEditValue(1, 0, rtl::Variant("1"));
    after = server->statementLog().size();
    rep->B_OK->Click();
  });
  auto &p = rep->parametrosPesquisa;
  // The leading constant 0 gives each row a tick column, and the ATIVO column makes the dialog
  // list only the active rows.
  p.Sql = "select 0 sel, codigo \"Código\", nome \"Nome\", ativo from orbex_ven.t_pesquisa order by codigo";
  p.utilizaMultiplasSelecao = true;
  // Column 2 is Código, so each ticked row adds its code to the list, and here the list holds "4".
  p.DefaultField = rtl::Variant(int32_t(2));
  server->clearStatementLog();
  auto list = rep->Open();
  EXPECT_EQ(rows, 3); // the active ones: codes 2, 4 and 6
  EXPECT_EQ(before, after);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->Count(), 1);
  EXPECT_EQ((*list)[0], "4");
  // The stand-in's own rows never saw SEL change.
  EXPECT_EQ(server->statementLog().size(), before);
}

TEST_F(PesquisaServidorTest, TheWordAtivoFiltersOnlyWithAnAtivoColumn) {
  struct Case {
    const char *sql;
    bool filtro;
    int rows; // listed on showing
  } cases[] = {
      // The word alone (in INATIVO, NEGATIVO, a comment) no longer switches the filter on.
      {"select codigo \"Código\", nome \"Nome\" from orbex_ven.t_pesquisa where nome <> 'INATIVO' /* NEGATIVO */",
       false, 6},
      // With such a column it does, as before: the active rows, codes 2, 4 and 6.
      {"select codigo \"Código\", nome \"Nome\", ativo from orbex_ven.t_pesquisa", true, 3},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.sql);
    boxes.clear();
    server->clearStatementLog();
    // Each result starts at the opposite or an impossible value, so a hook that never ran fails
    // the checks.
    bool filtro = !c.filtro;
    int rows = -1, searched = -1;
    vcl::setModalHook([&](TForm &) {
      // The ATIVO panel is visible only when the filter is on.
      filtro = rep->pnlAtivo->isVisibleTo(rep);
      rows = rep->cxGrid1DBTableView1->RecordCount();
      // On this dialog item 2 is "Contendo", and "a" matches at least one row under both
      // statements.
      rep->ComboBox2->setItemIndex(2); // "Contendo"
      rep->Word_Search->setText("a");
      rep->Pesquisar1->Click();
      searched = rep->cxGrid1DBTableView1->RecordCount();
      if (rep->ModalResult() == mrNone)
        rep->B_Cancela->Click();
    });
    // Empty text makes the search on showing list every row, so rows counts the whole list,
    // filtered or not.
    rep->Word_Search->setText("");
    rep->parametrosPesquisa.Sql = c.sql;
    // The search is cancelled, so Open hands back no list.
    EXPECT_EQ(rep->Open(), nullptr);
    EXPECT_EQ(filtro, c.filtro);
    EXPECT_EQ(rows, c.rows);
    EXPECT_GE(searched, 1);
    EXPECT_EQ(boxes.count(), 0u); // no "Field 'ATIVO' not found"
    const std::string &last = server->statementLog().back();
    // With the filter on, the condition must close the last statement: AND "ATIVO" = 1 plus the
    // newline is 16 characters, so it must be found at size minus 16. With the filter off, it must
    // be absent.
    EXPECT_EQ(last.find("AND \"ATIVO\""), c.filtro ? last.size() - std::string("AND \"ATIVO\" = 1\n").size()
                                                    : std::string::npos)
        << last;
  }
}

// ---- numbers and dates compared as such

enum class Dialogo { Global5, Global5Report, Global2 };

// Names the dialog in the failure traces.
const char *NomeDe(Dialogo d) {
  return d == Dialogo::Global5 ? "TF_PesquisaGlobal5" : d == Dialogo::Global5Report ? "TF_PesquisaGlobal5Report"
                                                                                     : "TF_PesquisaGlobal2";
}

// Describes a search as the user sets it up. Column and operator are matched by their text in the
// combos.
struct Busca {
  const char *coluna;
  const char *operador;
  char caixa; // 'M' upper, 'm' lower, 'I' identical
  const char *texto;
};

// The defaults -1 and 0 are what remain when the hook never ran or the search sent nothing.
struct Achado {
  int linhas = -1;          // rows in the list right after the search
  size_t enviados = 0;      // statements the search sent
  std::string instrucao;    // the last one
  standin::server::Binds valores; // and its binds
};

class PesquisaTipadaTest : public PesquisaServidorTest {
protected:
  // Opens the dialog on sql and runs one search in it, as the user would set it up.
  Achado procura(Dialogo d, const Busca &b, const std::string &sql = kCodigos) {
    Achado a;
    TForm *form = d == Dialogo::Global5         ? static_cast<TForm *>(dlg)
                  : d == Dialogo::Global5Report ? static_cast<TForm *>(rep)
                                                : static_cast<TForm *>(old);
    // Each dialog has its own controls under the same names, so the same setup runs on all three.
    auto painel = [&](vcl::TComboBox *colunas, vcl::TComboBox *operadores, vcl::TEdit *texto, vcl::TRadioButton *M,
                      vcl::TRadioButton *m, vcl::TRadioButton *I) {
      colunas->setItemIndex(indexOf(colunas->Items(), b.coluna));
      operadores->setItemIndex(indexOf(operadores->Items(), b.operador));
      (b.caixa == 'M' ? M : b.caixa == 'm' ? m : I)->setChecked(true);
      texto->setText(b.texto);
    };
    vcl::setModalHook([&](TForm &f) {
      if (&f != form)
        return;
      // Only statements logged after this point count as the search's.
      const size_t antes = server->statementLog().size();
      switch (d) {
      case Dialogo::Global5:
        painel(dlg->ComboBox1, dlg->ComboBox2, dlg->Word_Search, dlg->RadioMaiuscula, dlg->RadioMinuscula,
               dlg->RadioIdentico);
        dlg->Pesquisar1->Click();
        a.linhas = dlg->DBGrid1->View()->RecordCount();
        break;
      case Dialogo::Global5Report:
        painel(rep->ComboBox1, rep->ComboBox2, rep->Word_Search, rep->RadioMaiuscula, rep->RadioMinuscula,
               rep->RadioIdentico);
        rep->Pesquisar1->Click();
        a.linhas = rep->cxGrid1DBTableView1->RecordCount();
        break;
      case Dialogo::Global2:
        painel(old->ComboBox1, old->ComboBox2, old->Word_Search, old->RadioMaiuscula, old->RadioMinuscula,
               old->RadioIdentico);
        old->Pesquisar1->Click();
        a.linhas = old->DBGrid1->View()->RecordCount();
        break;
      }
      // When nothing was sent, instrucao stays empty and valores has no entries, and the callers
      // check for both.
      const auto &log = server->statementLog();
      a.enviados = log.size() - antes;
      if (a.enviados > 0) {
        a.instrucao = log.back();
        // The last entry of statementBinds holds the binds of the last logged statement.
        a.valores = server->statementBinds().back();
      }
      // Setting the modal result ends the modal loop of whichever dialog is up, whether or not the
      // search closed it.
      if (f.ModalResult() == mrNone)
        f.setModalResult(mrCancel);
    });
    switch (d) {
    case Dialogo::Global5:
      dlg->Open(sql, 1, 2, 3, pgWordSearch, "");
      break;
    case Dialogo::Global5Report:
      rep->Word_Search->setText(""); // the first search, on showing, lists every row
      rep->parametrosPesquisa.Sql = sql;
      rep->Open();
      break;
    case Dialogo::Global2:
      old->Open(sql, 1, 2, 1, TF_PesquisaGlobal2::pgWordSearch);
      break;
    }
    return a;
  }

  // When the item is missing, the test is marked failed and -1 is passed on as the index.
  static int indexOf(const std::vector<std::string> &items, const std::string &item) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i] == item)
        return static_cast<int>(i);
    ADD_FAILURE() << item << " is not offered";
    return -1;
  }

  // The statement of a search in dialog d with that condition line.
  static std::string comCondicao(Dialogo d, const std::string &linha, const std::string &sql = kCodigos) {
    // The multi-select dialog wraps the statement as alias T and selects T.* with two spaces
    // before FROM. The others select * from an unnamed subquery. For example, Global5 with "WHERE
    // X" gives SELECT * FROM (, the sql, ), then the WHERE comment, WHERE X and the ORDER BY
    // comment, each on its own line.
    const std::string inicio =
        d == Dialogo::Global5Report ? "SELECT T.*  FROM (\n" + sql + "\n) T \n" : "SELECT * FROM (\n" + sql + "\n)\n";
    return inicio + "/* Clausula WHERE */\n" + linha + "\n/* Clausula ORDER BY */\n";
  }

  // The conditions quote these accented aliases, for example "Código".
  static inline const std::string kCodigos =
      "select codigo \"Código\", nome \"Nome\", valor \"Valor\", emissao \"Emissão\" from orbex_ven.t_codigos "
      "order by codigo";
};

// Each typed test runs every case on all three dialogs in turn.
constexpr Dialogo kDialogos[] = {Dialogo::Global5, Dialogo::Global5Report, Dialogo::Global2};

TEST_F(PesquisaTipadaTest, NumbersAndDatesAreComparedAsSuchWithATypedBind) {
  using standin::server::DateTime;
  using standin::server::Value;
  // Counts follow from codes 101 to 112, values 10,1 to 11,2 and days 1 to 12. For example, >= 110
  // keeps 110, 111 and 112; <= 10,5 keeps five values; and before 5 March keeps days 1 to 4.
  // Numbers bind as doubles, with the comma as decimal mark and blanks trimmed. Text binds are
  // upper- or lowercased to match the UPPER or LOWER around the column, and 'I' leaves both as
  // typed.
  struct Caso {
    Busca busca;
    const char *linha;
    Value valor; // bound to :PESQUISA
    int linhas;
  } casos[] = {
      {{"Código", ">", 'M', "99"}, "WHERE \"Código\" > :PESQUISA", Value(99.0), 12},
      {{"Código", "<", 'M', "99"}, "WHERE \"Código\" < :PESQUISA", Value(99.0), 0},
      {{"Código", ">=", 'm', "110"}, "WHERE \"Código\" >= :PESQUISA", Value(110.0), 3},
      {{"Código", "=", 'I', " 105 "}, "WHERE \"Código\" = :PESQUISA", Value(105.0), 1},
      {{"Código", "<>", 'M', "105"}, "WHERE \"Código\" <> :PESQUISA", Value(105.0), 11},
      {{"Valor", "<=", 'M', "10,5"}, "WHERE \"Valor\" <= :PESQUISA", Value(10.5), 5},
      {{"Emissão", "<", 'M', "05/03/2024"}, "WHERE \"Emissão\" < :PESQUISA", Value(DateTime{2024, 3, 5}), 4},
      {{"Emissão", "=", 'm', "12/03/2024"}, "WHERE \"Emissão\" = :PESQUISA", Value(DateTime{2024, 3, 12}), 1},
      // LIKE and text columns: the statements of before, byte for byte, with the text bound.
      {{"Código", "Contendo", 'M', "10"}, "WHERE UPPER(\"Código\") LIKE '%' || :PESQUISA || '%'", Value("10"), 10},
      {{"Código", "Iniciado", 'I', "11"}, "WHERE \"Código\" LIKE :PESQUISA || '%'", Value("11"), 3},
      {{"Valor", "Finalizado", 'm', ",5"}, "WHERE LOWER(\"Valor\") LIKE '%' || :PESQUISA", Value(",5"), 1},
      {{"Nome", "=", 'M', "item 103"}, "WHERE UPPER(\"Nome\") = :PESQUISA", Value("ITEM 103"), 1},
      {{"Nome", ">", 'I', "ITEM 110"}, "WHERE \"Nome\" > :PESQUISA", Value("ITEM 110"), 2},
      {{"Nome", "<", 'm', "ITEM 102"}, "WHERE LOWER(\"Nome\") < :PESQUISA", Value("item 102"), 1},
  };
  for (Dialogo d : kDialogos)
    for (const Caso &c : casos) {
      SCOPED_TRACE(std::string(NomeDe(d)) + ": " + c.busca.coluna + " " + c.busca.operador + " " + c.busca.texto);
      const Achado a = procura(d, c.busca);
      EXPECT_EQ(a.linhas, c.linhas);
      // The multi-select dialog opens its base statement again before each search.
      EXPECT_EQ(a.enviados, d == Dialogo::Global5Report ? 2u : 1u);
      EXPECT_EQ(a.instrucao, comCondicao(d, c.linha));
      ASSERT_EQ(a.valores.size(), 1u);
      EXPECT_EQ(a.valores[0].first, "PESQUISA");
      EXPECT_EQ(a.valores[0].second, c.valor);
    }
  EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(PesquisaTipadaTest, TextThatIsNoNumberOrDateIsShownAndRunsNothing) {
  // None of these texts converts: letters, a dot as decimal mark, empty text for a number, 31
  // February, and a date not in dd/mm/yyyy. Each case shows one message and leaves all 12 rows
  // listed.
  struct Caso {
    Busca busca;
    const char *mensagem;
  } casos[] = {
      {{"Código", ">", 'M', "abc"}, "O valor \"abc\" não é um número: a coluna \"Código\" é numérica."},
      {{"Valor", "=", 'M', "10.5"}, "O valor \"10.5\" não é um número: a coluna \"Valor\" é numérica."},
      {{"Código", "<>", 'I', ""}, "O valor \"\" não é um número: a coluna \"Código\" é numérica."},
      {{"Emissão", "=", 'M', "31/02/2024"},
       "O valor \"31/02/2024\" não é uma data (dd/mm/yyyy): a coluna \"Emissão\" é de datas."},
      {{"Emissão", ">=", 'M', "2024-03-01"},
       "O valor \"2024-03-01\" não é uma data (dd/mm/yyyy): a coluna \"Emissão\" é de datas."},
  };
  for (Dialogo d : kDialogos)
    for (const Caso &c : casos) {
      SCOPED_TRACE(std::string(NomeDe(d)) + ": " + c.busca.coluna + " " + c.busca.operador + " " + c.busca.texto);
      // Clearing per case makes count and last refer to this case alone.
      boxes.clear();
      const Achado a = procura(d, c.busca);
      EXPECT_EQ(a.enviados, 0u);
      EXPECT_EQ(a.linhas, 12); // the list as it was
      ASSERT_EQ(boxes.count(), 1u);
      EXPECT_EQ(boxes.last().text, c.mensagem);
    }
}

TEST_F(PesquisaTipadaTest, AnEmptyFirstResultKeepsTheColumnsTyped) {
  // No code exceeds 1000, so the first listing is empty. Código must still count as numeric with
  // no row to look at: no UPPER, and 2000.0 is bound.
  const std::string nada = "select codigo \"Código\", nome \"Nome\" from orbex_ven.t_codigos where codigo > 1000";
  for (Dialogo d : kDialogos) {
    SCOPED_TRACE(NomeDe(d));
    const Achado a = procura(d, {"Código", "<", 'M', "2000"}, nada);
    EXPECT_EQ(a.instrucao, comCondicao(d, "WHERE \"Código\" < :PESQUISA", nada));
    ASSERT_EQ(a.valores.size(), 1u);
    EXPECT_EQ(a.valores[0].second, standin::server::Value(2000.0));
    EXPECT_EQ(a.linhas, 0);
  }
}

} // namespace
