// The search dialogs against the stand-in ERP database: hostile search text reaches the server only as
// a bound value (its statement log shows the statements unchanged), and ticking rows sends nothing.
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

const char *const kFixture = R"(
CREATE TABLE ORBEX_VEN.T_PESQUISA (CODIGO NUMBER, NOME VARCHAR2(60), ATIVO NUMBER);
)";

class PesquisaServidorTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcltest::app();
    server = Server::openInMemory();
    server->executeDdl(kFixture);
    const char *names[] = {"ALFA LTDA", "O'BRIEN & FILHOS", "X'; DROP TABLE T --", "CAFÉ :NOME", "50% DESCONTO",
                           "BETA_1"};
    for (int i = 0; i < 6; ++i)
      server->execute("INSERT INTO ORBEX_VEN.T_PESQUISA VALUES (:c, :n, :a)",
                      {{"c", standin::server::Value(std::int64_t(i + 1))},
                       {"n", standin::server::Value(std::string(names[i]))},
                       {"a", standin::server::Value(std::int64_t(i % 2))}});
    db.SetDatabaseName("Data_Base");
    db.SetHandle(server->api());
    dlg = vcl::create<TF_PesquisaGlobal5>(&Application());
    rep = vcl::create<TF_PesquisaGlobal5Report>(&Application());
  }
  void TearDown() override {
    vcl::setModalHook({});
    vcl::Free(dlg);
    vcl::Free(rep);
    db.Close();
  }

  std::unique_ptr<Server> server;
  bde::TDatabase db;
  MessageRecorder boxes;
  TF_PesquisaGlobal5 *dlg = nullptr;
  TF_PesquisaGlobal5Report *rep = nullptr;
};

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
    server->clearStatementLog();
    vcl::setModalHook([&](TForm &f) {
      if (&f != dlg)
        return;
      dlg->ComboBox2->setItemIndex(c.op - 1);
      dlg->Word_Search->setText(c.text);
      dlg->Pesquisar1->Click();
      if (dlg->ModalResult() == mrNone)
        dlg->B_Cancela->Click();
    });
    const rtl::Variant v = dlg->Open(kSql, 1, 2, 3, pgWordSearch, "");
    ASSERT_FALSE(v.isNull());
    EXPECT_EQ(v.toInt64(), c.code);
    const auto &log = server->statementLog();
    ASSERT_EQ(log.size(), 2u);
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
  vcl::setModalHook([&](TForm &) {
    rows = rep->cxGrid1DBTableView1->RecordCount();
    before = server->statementLog().size();
    rep->cxGrid1DBTableView1->SetEditValue(0, 0, rtl::Variant("1"));
    rep->b_InverterSelecao->Click();
    rep->cxGrid1DBTableView1->SetEditValue(2, 0, rtl::Variant("1"));
    rep->b_SelecionarTodos->Click();
    rep->b_DesmarcarTodos->Click();
    rep->cxGrid1DBTableView1->SetEditValue(1, 0, rtl::Variant("1"));
    after = server->statementLog().size();
    rep->B_OK->Click();
  });
  auto &p = rep->parametrosPesquisa;
  p.Sql = "select 0 sel, codigo \"Código\", nome \"Nome\", ativo from orbex_ven.t_pesquisa order by codigo";
  p.utilizaMultiplasSelecao = true;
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

} // namespace
