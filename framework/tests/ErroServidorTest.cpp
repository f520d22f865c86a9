// Error window against the stand-in ERP database: the error-translation package and the accounting
// inconsistencies recorded, listed and reset.
#include "framework/U_Erro.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/vcl/tests/TestApp.h"
#include "platform/bde/TDatabase.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/MessageDlg.h"
#include "standin/server/Server.h"

#include <gtest/gtest.h>

namespace {

using standin::server::Server;

// A fresh in-memory server is built per test. TearDown clears the modal hook and frees F_Erro, so
// one test's hook never answers another test's dialogs.
class ErroServidorTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcltest::app();
    server = Server::openInMemory();
    db.SetDatabaseName("Data_Base");
    db.SetHandle(server->api());
    vcl::Application().createForm(F_Erro);
  }
  void TearDown() override {
    vcl::setModalHook({});
    vcl::FreeAndNil(F_Erro);
    db.Close();
  }
  // Reads the first cell of the first row, the single row a COUNT(*) returns.
  int64_t count(const char *table) {
    return server->query(std::string("SELECT COUNT(*) FROM ") + table)[0][0].integer();
  }
  // Inserts n pending rows for company 1 with day i and key 500 + i. The day is padded with one
  // leading 0 only, so n must stay below 10 to give a valid date.
  void pending(int n) {
    for (int i = 1; i <= n; ++i)
      server->execute("INSERT INTO ORBEX_FIS.INCONSISTENCIA_CONTABIL_PENDENTE VALUES (1, TO_DATE('0" + std::to_string(i) +
                      "/04/2024', 'DD/MM/YYYY'), " + std::to_string(500 + i) + ", 'NF-e', 'NF " + std::to_string(i) +
                      "', 'Conta contábil do CFOP não configurada')");
  }

  std::unique_ptr<Server> server;
  bde::TDatabase db;
  vcl::MessageRecorder boxes;
};

// The server's package does the mapping. A constraint error becomes a user text, and an
// application error keeps its text up to the line break. An unknown error or plain text is shown
// unchanged. In every case the raw text stays as the technical message.
TEST_F(ErroServidorTest, TranslationPackageTurnsRawMessagesIntoUserMessages) {
  struct {
    const char *raw;
    const char *shown;
  } cases[] = {
      {"ORA-02291: integrity constraint (ORBEX_VEN.FK_PEDIDO) violated - parent key not found",
       "Registro relacionado não encontrado."},
      {"ORA-20001: Pedido bloqueado para faturamento\nORA-06512: at line 1", "Pedido bloqueado para faturamento"},
      {"ORA-00942: table or view does not exist", "ORA-00942: table or view does not exist"},
      {"Field 'X' not found", "Field 'X' not found"},
  };
  for (const auto &c : cases) {
    std::string shown;
    // Translate returns only after the window closes, so the hook reads the memo while the window
    // is modal and then closes it by its button.
    vcl::setModalHook([&](vcl::TForm &) {
      shown = F_Erro->Memo1->Text();
      F_Erro->SpeedButton1->Click();
    });
    F_Erro->Translate(nullptr, rtl::Exception(c.raw));
    EXPECT_EQ(shown, c.shown) << c.raw;
    EXPECT_EQ(F_Erro->MensagemTecnica(), c.raw);
  }
}

// By the time the list shows, the two pending rows have moved into the listed table. After the
// window closes, both tables are empty and no box appeared.
TEST_F(ErroServidorTest, InconsistenciesAreListedThenTheStoreAndTheTableAreEmpty) {
  pending(2);
  int modals = 0;
  vcl::setModalHook([&](vcl::TForm &f) {
    ++modals;
    auto *lista = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia *>(&f);
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(count("ORBEX_FIS.INCONSISTENCIA_CONTABILIZACAO"), 2);
    // The footer counts the rows, giving Total:2 here.
    EXPECT_EQ(lista->cxGrid1DBTableView1->RecordCount(), 2);
    EXPECT_EQ(lista->cxGrid1DBTableView1->FooterSummaryText(0), "Total:2");
    EXPECT_EQ(lista->cxGrid1DBTableView1->DisplayText(1, 4), "NF 2");
    EXPECT_EQ(lista->cxGrid1DBTableView1->DisplayText(0, 5), "Conta contábil do CFOP não configurada");
    lista->B_Sair->Click();
  });
  F_Erro->Translate(nullptr, rtl::Exception("ORA-20500: CTB_ONLINE - inconsistências na contabilização"));
  EXPECT_EQ(modals, 1);
  EXPECT_EQ(count("ORBEX_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
  EXPECT_EQ(count("ORBEX_FIS.INCONSISTENCIA_CONTABIL_PENDENTE"), 0);
  EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(ErroServidorTest, WithoutInconsistenciesNoWindowAndTheResetRuns) {
  server->execute("INSERT INTO ORBEX_FIS.INCONSISTENCIA_CONTABILIZACAO (CODIGO_EMPRESA) VALUES (9)");
  server->clearStatementLog();
  int modals = 0;
  vcl::setModalHook([&](vcl::TForm &f) {
    ++modals;
    f.Close();
  });
  // A leftover row from an earlier run is listed too: the table is the list.
  F_Erro->Translate(nullptr, rtl::Exception("CTB_ONLINE"));
  // The leftover row makes the list show once. The second call finds the table empty and shows
  // nothing.
  EXPECT_EQ(modals, 1);
  EXPECT_EQ(count("ORBEX_FIS.INCONSISTENCIA_CONTABILIZACAO"), 0);
  modals = 0;
  F_Erro->Translate(nullptr, rtl::Exception("CTB_ONLINE"));
  EXPECT_EQ(modals, 0);
  int resets = 0;
  // The log was cleared before the first call, so one reset per Translate gives 2.
  for (const auto &s : server->statementLog())
    if (s.find("zera_inconsistencia") != std::string::npos) ++resets;
  EXPECT_EQ(resets, 2);
  EXPECT_EQ(boxes.count(), 0u);
}

} // namespace
