// Error window: the server's user message, a failing translation, the technical text on the clipboard,
// Enter closing it, and the accounting-interface path with and without inconsistencies or failures.
#include "framework/U_Erro.h"
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "platform/vcl/tests/TestApp.h"
#include "platform/bde/Errors.h"
#include "platform/bde/TDatabase.h"
#include "platform/bde/tests/FakeSession.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/Screen.h"

#include <gtest/gtest.h>

#include <QTest>

namespace {

using bde::test::FakeResult;
using bde::test::FakeServer;
using bde::test::FakeValue;

// kErroContabil contains CTB_ONLINE, which sends Translate down the accounting path instead of to
// the message package. kErroServidor does not contain it.
const char *const kErroServidor = "ORA-02291: integrity constraint (ORBEX_VEN.FK_PEDIDO_CLIENTE) violated";
const char *const kErroContabil = "ORA-20100: CTB_ONLINE: falha na contabilização do documento 123";

// Builds n rows in the list's seven columns, with DESCRICAO repeating DESCRICAO_ERRO. Odd rows are
// NF-e and even rows CT-e; n = 0 gives the columns with no rows.
FakeResult Inconsistencias(int n) {
  FakeResult r;
  r.columns = {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO", "DESCRICAO"};
  for (int i = 1; i <= n; ++i)
    r.rows.push_back({FakeValue::Int(1), FakeValue::Date(bde::test::MakeDateTime(2024, 3, i)), FakeValue::Int(1000 + i),
                      FakeValue::Text(i % 2 ? "NF-e" : "CT-e"), FakeValue::Text("DOC" + std::to_string(i)),
                      FakeValue::Text("Conta contábil não encontrada para o item " + std::to_string(i)),
                      FakeValue::Text("Conta contábil não encontrada para o item " + std::to_string(i))});
  return r;
}

// The fixture answers the company name, the company code and the server date that the list's
// header looks up.
class ErroTest : public ::testing::Test {
protected:
  void SetUp() override {
    vcltest::app();
    db.SetDatabaseName("Data_Base");
    db.SetHandle(server.api());
    server.on("RAZAO_SOCIAL", FakeResult::Single("NOME", FakeValue::Text("Frigorífico Modelo Ltda")));
    server.on("Get_Empresa", FakeResult::Single("EMPRESA", FakeValue::Int(1)));
    server.on("SYSDATE", FakeResult::Single("Data", FakeValue::Date(bde::test::MakeDateTime(2024, 3, 15, 10, 30))));
    vcl::Application().createForm(F_Erro);
  }
  // ImprimeRelatorio is static, so it is cleared here; otherwise one test's print hook would reach
  // the next test.
  void TearDown() override {
    vcl::setModalHook({});
    vcl::FreeAndNil(F_Erro);
    TF_ProcessarContabilizacaoInconsistencia::ImprimeRelatorio = {};
  }

  // Statements sent, in order, reduced to the ones that name the text.
  int count(const std::string &part) const {
    int n = 0;
    for (const auto &c : server.calls)
      if (c.sql.find(part) != std::string::npos) ++n;
    return n;
  }
  // Returns npos when nothing matches. npos is larger than any index, so an EXPECT_LT on a missing
  // step fails.
  size_t indexOf(const std::string &part) const {
    for (size_t i = 0; i < server.calls.size(); ++i)
      if (server.calls[i].sql.find(part) != std::string::npos) return i;
    return std::string::npos;
  }

  FakeServer server;
  bde::TDatabase db;
  vcl::MessageRecorder boxes;
};

// The raw text is bound as parameter 1 of pkg_erro.mensagem_erro. The window shows the package's
// answer and closes with mrOk through SpeedButton1, and the statement is closed afterwards.
TEST_F(ErroTest, ShowsThePackagesTextAndKeepsTheRawOne) {
  server.on("pkg_erro.mensagem_erro", FakeResult::Single("MENSAGEM", FakeValue::Text("O cliente informado não existe.")));
  std::string shown;
  int modals = 0;
  vcl::setModalHook([&](vcl::TForm &f) {
    ++modals;
    EXPECT_EQ(&f, F_Erro);
    shown = F_Erro->Memo1->Text();
    vcltest::savePicture(F_Erro, "erro_mensagem.png");
    F_Erro->SpeedButton1->Click();
  });
  F_Erro->Translate(nullptr, bde::EDBEngineError(2291, kErroServidor));
  EXPECT_EQ(modals, 1);
  EXPECT_EQ(shown, "O cliente informado não existe.");
  EXPECT_EQ(F_Erro->ModalResult(), vcl::mrOk);
  EXPECT_EQ(F_Erro->MensagemTecnica(), kErroServidor);
  ASSERT_EQ(server.calls.size(), 1u);
  // The statement is sent as stored, plus one trailing newline.
  EXPECT_EQ(server.calls[0].sql, std::string(TF_Erro::SqlMensagemErro) + "\n");
  EXPECT_EQ(server.calls[0].binds.at("1").s, kErroServidor);
  EXPECT_EQ(server.calls[0].binds.at("1").type, CURVA_TEXT);
  EXPECT_EQ(server.openStatements, 0);
}

// When the package call itself fails, the raw text is shown. The technical text starts with the
// raw text and also holds the translation's failure, and no separate box appears.
TEST_F(ErroTest, FailingTranslationStillShowsTheErrorWithBothInTheTechnicalText) {
  server.on("pkg_erro.mensagem_erro", FakeResult::Error(3113, "ORA-03113: end-of-file on communication channel"));
  std::string shown;
  vcl::setModalHook([&](vcl::TForm &) {
    shown = F_Erro->Memo1->Text();
    F_Erro->SpeedButton1->Click();
  });
  F_Erro->Translate(nullptr, rtl::Exception(kErroServidor));
  EXPECT_EQ(shown, kErroServidor);
  EXPECT_EQ(F_Erro->MensagemTecnica().rfind(kErroServidor, 0), 0u);
  EXPECT_NE(F_Erro->MensagemTecnica().find("ORA-03113"), std::string::npos);
  EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(ErroTest, EmptyTranslationShowsTheOriginalMessage) {
  // A null translation counts as none, so the original text is shown.
  server.on("pkg_erro.mensagem_erro", FakeResult::Single("MENSAGEM", FakeValue::Null()));
  std::string shown;
  vcl::setModalHook([&](vcl::TForm &) {
    shown = F_Erro->Memo1->Text();
    F_Erro->SpeedButton1->Click();
  });
  F_Erro->Translate(nullptr, rtl::Exception("Falha qualquer"));
  EXPECT_EQ(shown, "Falha qualquer");
}

// Each text goes under its heading, every line ends in CRLF, and two blank lines separate the
// sections.
TEST_F(ErroTest, CopiesShownAndTechnicalTextsUnderTheirHeadings) {
  server.on("pkg_erro.mensagem_erro", FakeResult::Single("MENSAGEM", FakeValue::Text("Mensagem ao usuário")));
  vcl::setModalHook([&](vcl::TForm &) {
    F_Erro->Copiarinformaestcnicas1->Click();
    F_Erro->SpeedButton1->Click();
  });
  F_Erro->Translate(nullptr, rtl::Exception("ORA-00001: unique constraint violated"));
  EXPECT_EQ(vcl::Clipboard().AsText(), "****** Mensagem Exibida ******\r\n"
                                       "Mensagem ao usuário\r\n"
                                       "\r\n"
                                       "\r\n"
                                       "****** Mensagem Técnica ******\r\n"
                                       "ORA-00001: unique constraint violated\r\n");
}

TEST_F(ErroTest, EnterClosesTheWindow) {
  server.on("pkg_erro.mensagem_erro", FakeResult::Single("MENSAGEM", FakeValue::Text("Texto")));
  bool closed = false;
  vcl::setModalHook([&](vcl::TForm &) {
    // Falls back to the memo when nothing has focus. If Enter did not close the window, the button
    // does, so that Translate can return.
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : F_Erro->Memo1;
    QTest::keyClick(focus, Qt::Key_Return);
    closed = F_Erro->ModalResult() == vcl::mrOk;
    if (!closed) F_Erro->SpeedButton1->Click();
  });
  F_Erro->Translate(nullptr, rtl::Exception("x"));
  EXPECT_TRUE(closed);
}

// With an empty list, no window opens and the message package is never called. The list form's
// global is null again afterwards.
TEST_F(ErroTest, AccountingErrorWithoutInconsistenciesShowsNothingAndResets) {
  server.on("inconsistencia_contabilizacao i", Inconsistencias(0));
  int modals = 0;
  vcl::setModalHook([&](vcl::TForm &f) {
    ++modals;
    f.Close();
  });
  F_Erro->Translate(nullptr, bde::EDBEngineError(20100, kErroContabil));
  EXPECT_EQ(modals, 0);
  EXPECT_EQ(count("mensagem_erro"), 0);
  // Positions of the record, list and reset statements in the call log, which must come in that
  // order.
  const size_t grava = indexOf("grava_inconsistencia"), lista = indexOf("inconsistencia_contabilizacao i"),
               zera = indexOf("zera_inconsistencia");
  ASSERT_NE(zera, std::string::npos);
  EXPECT_LT(grava, lista);
  EXPECT_LT(lista, zera);
  EXPECT_EQ(server.calls[grava].sql, std::string(TF_Erro::SqlGravaInconsistencia) + "\n");
  EXPECT_EQ(server.calls[zera].sql, std::string(TF_Erro::SqlZeraInconsistencia) + "\n");
  EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
  EXPECT_EQ(boxes.count(), 0u);
}

// Three rows show with a count footer on the company column. The header gets the company name in
// upper case and a period from the server date to itself.
TEST_F(ErroTest, AccountingErrorWithInconsistenciesListsThemThenResets) {
  server.on("inconsistencia_contabilizacao i", Inconsistencias(3));
  int modals = 0;
  int resetsWhileShown = -1;
  TF_ProcessarContabilizacaoInconsistencia *lista = nullptr;
  vcl::setModalHook([&](vcl::TForm &f) {
    ++modals;
    lista = dynamic_cast<TF_ProcessarContabilizacaoInconsistencia *>(&f);
    ASSERT_NE(lista, nullptr);
    // Sampled while the window is modal: zero here shows the reset waits until the list closes.
    resetsWhileShown = count("zera_inconsistencia");
    auto *view = lista->cxGrid1DBTableView1;
    EXPECT_EQ(view->RecordCount(), 3);
    EXPECT_EQ(view->FooterSummaryText(0), "Total:3");
    EXPECT_EQ(view->FooterSummaryItems(0).Column, lista->cxGrid1DBTableView1CODIGO_EMPRESA);
    EXPECT_EQ(view->DisplayText(0, 1), "01/03/2024");
    EXPECT_EQ(lista->EmpresaContabil(), "FRIGORÍFICO MODELO LTDA");
    EXPECT_EQ(lista->PeriodoContabil(), "15/03/2024 a 15/03/2024");
    vcltest::savePicture(lista, "inconsistencias_contabeis.png");
    lista->B_Sair->Click();
  });
  F_Erro->Translate(nullptr, bde::EDBEngineError(20100, kErroContabil));
  EXPECT_EQ(modals, 1);
  EXPECT_EQ(resetsWhileShown, 0);
  EXPECT_EQ(count("zera_inconsistencia"), 1);
  EXPECT_EQ(count("inconsistencia_contabilizacao i"), 2); // opened with the form, then reopened
  EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
}

// For each failing step, the list never shows, the reset still runs once, and the same engine
// error leaves Translate.
TEST_F(ErroTest, ResetRunsWhenAStepFailsAndTheFailureGoesOn) {
  // Recording or the list's query in turn lose the connection.
  const char *steps[] = {"grava_inconsistencia", "inconsistencia_contabilizacao i"};
  // Each step gets its own fake server. The database is closed before and after switching handles,
  // so each pass starts on its own handle.
  for (const char *failing : steps) {
    FakeServer own;
    own.handler = [&](const bde::test::FakeCall &call) {
      if (call.sql.find(failing) != std::string::npos) return FakeResult::Error(3114, "ORA-03114: not connected");
      if (call.sql.find("inconsistencia_contabilizacao i") != std::string::npos) return Inconsistencias(1);
      if (call.sql.find("RAZAO_SOCIAL") != std::string::npos) return FakeResult::Single("NOME", FakeValue::Text("X"));
      if (call.sql.find("Get_Empresa") != std::string::npos) return FakeResult::Single("EMPRESA", FakeValue::Int(1));
      if (call.sql.find("SYSDATE") != std::string::npos)
        return FakeResult::Single("Data", FakeValue::Date(bde::test::MakeDateTime(2024, 3, 15)));
      // Any other statement succeeds with an empty result, the recording and the reset included
      // unless they are the failing step.
      return FakeResult{};
    };
    db.Close();
    db.SetHandle(own.api());
    int modals = 0;
    vcl::setModalHook([&](vcl::TForm &f) {
      ++modals;
      f.Close();
    });
    EXPECT_THROW(F_Erro->Translate(nullptr, rtl::Exception(kErroContabil)), bde::EDBEngineError) << failing;
    EXPECT_EQ(modals, 0) << failing;
    int resets = 0;
    for (const auto &c : own.calls)
      if (c.sql.find("zera_inconsistencia") != std::string::npos) ++resets;
    EXPECT_EQ(resets, 1) << failing;
    EXPECT_EQ(F_ProcessarContabilizacaoInconsistencia, nullptr);
    db.Close();
  }
}

TEST_F(ErroTest, FailingHeaderLookUpOfTheListIsShownAndTheListStillOpens) {
  // A failure in the list's create handler goes to the application's handling like any handler's.
  FakeServer own;
  // Only the company lookup fails. The list still opens, Translate does not throw, one box carries
  // the lookup's error, and the reset runs once.
  own.on("Get_Empresa", FakeResult::Error(3114, "ORA-03114: not connected"));
  own.on("inconsistencia_contabilizacao i", Inconsistencias(1));
  own.on("SYSDATE", FakeResult::Single("Data", FakeValue::Date(bde::test::MakeDateTime(2024, 3, 15))));
  db.Close();
  db.SetHandle(own.api());
  int modals = 0;
  vcl::setModalHook([&](vcl::TForm &f) {
    ++modals;
    f.Close();
  });
  EXPECT_NO_THROW(F_Erro->Translate(nullptr, rtl::Exception(kErroContabil)));
  EXPECT_EQ(modals, 1);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_NE(boxes.last().text.find("ORA-03114"), std::string::npos);
  int resets = 0;
  for (const auto &c : own.calls)
    if (c.sql.find("zera_inconsistencia") != std::string::npos) ++resets;
  EXPECT_EQ(resets, 1);
  db.Close();
}

// Both the recording and the reset fail, and the exception leaving Translate carries both texts.
TEST_F(ErroTest, FailingResetIsReportedWithTheEarlierFailure) {
  server.handler = [](const bde::test::FakeCall &call) {
    if (call.sql.find("grava_") != std::string::npos) return FakeResult::Error(6550, "ORA-06550: grava");
    if (call.sql.find("zera_") != std::string::npos) return FakeResult::Error(6550, "ORA-06550: zera");
    return FakeResult{};
  };
  try {
    F_Erro->Translate(nullptr, rtl::Exception(kErroContabil));
    // Reached only if Translate returned without throwing.
    FAIL();
  } catch (const std::exception &e) {
    const std::string t = e.what();
    EXPECT_NE(t.find("grava"), std::string::npos);
    EXPECT_NE(t.find("zera"), std::string::npos);
  }
}

TEST_F(ErroTest, PrintButtonHandsTheHeaderTextsToThePrintedList) {
  server.on("inconsistencia_contabilizacao i", Inconsistencias(2));
  vcl::Application().createForm(F_ProcessarContabilizacaoInconsistencia);
  auto *lista = F_ProcessarContabilizacaoInconsistencia;
  // The header labels hold - until printing fills them.
  EXPECT_EQ(lista->pplbEmpresa, "-");
  int printed = 0;
  // Replacing the static hook keeps the test away from the printer and receives the form with its
  // filled labels and its data source bound to its query.
  TF_ProcessarContabilizacaoInconsistencia::ImprimeRelatorio = [&](TF_ProcessarContabilizacaoInconsistencia &f) {
    ++printed;
    EXPECT_EQ(f.pplbEmpresa, "FRIGORÍFICO MODELO LTDA");
    EXPECT_EQ(f.pplbPeriodo, "15/03/2024 a 15/03/2024");
    EXPECT_EQ(f.DS_Inconsistencia->DataSet(), f.Q_Inconsistencia.get());
  };
  lista->B_Imprime->Click();
  EXPECT_EQ(printed, 1);
  vcl::FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
}

// Creating the form opens the query. The caption, the six centred titles with their fields, and
// the footer are checked as stored.
TEST_F(ErroTest, ListStatementAndLayoutAsStored) {
  server.on("inconsistencia_contabilizacao i", Inconsistencias(1));
  vcl::Application().createForm(F_ProcessarContabilizacaoInconsistencia);
  auto *lista = F_ProcessarContabilizacaoInconsistencia;
  // The stored text ends with a line holding a single space.
  EXPECT_EQ(lista->Q_Inconsistencia->SQL().Text(), "select i.*,\n"
                                                   "       substr(i.descricao_erro, 1, 250) descricao\n"
                                                   "  from orbex_fis.inconsistencia_contabilizacao i\n"
                                                   "order by i.data,\n"
                                                   "         i.especie\n"
                                                   " \n");
  EXPECT_TRUE(lista->Q_Inconsistencia->Active());
  EXPECT_EQ(lista->Caption(), "Inconsistências Contábeis");
  auto *view = lista->cxGrid1DBTableView1;
  const char *titles[] = {"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"};
  const char *fields[] = {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO"};
  ASSERT_EQ(view->ColumnCount(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(view->Columns(i)->Caption(), titles[i]);
    EXPECT_EQ(view->Columns(i)->FieldName(), fields[i]);
    EXPECT_EQ(view->Columns(i)->HeaderAlignmentHorz(), vcl::taCenter);
  }
  EXPECT_TRUE(view->Footer());
  vcl::FreeAndNil(F_ProcessarContabilizacaoInconsistencia);
}

} // namespace
