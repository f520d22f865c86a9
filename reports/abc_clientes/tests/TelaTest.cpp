// The screen: its initial state, the check-box couplings, the exit checks and their messages, the
// customer lookup's column title and the no-data message.
#include "Ambiente.h"

#include "framework/C_PesquisaGlobal5.h"
#include "framework/U_Preview.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/PrintDialog.h"
#include "platform/vcl/tests/TestApp.h"
#include "reports/abc_clientes/U_RCurvaAbcClientesAnaliticoSql.h"
#include "shell/U_FuncoesComuns.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>

namespace {

using ambiente::Value;

class TelaTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Set before the screen is created; the first test expects the company box to start on 2.
    ambiente::servidor().setPackageVariable("ORBEX.PKG_ORBEX.EMPRESA", Value(2));
    tela = ambiente::novaTela();
  }
  void TearDown() override { vcl::FreeAndNil(F_RCurvaAbcClientesAnalitico); }
  // Leaves a field the way a user does: the next control takes the focus.
  void sai(QWidget *campo) {
    // Focusing the field first makes the move to the next control leave this field. The pumps let
    // the queued focus events run.
    campo->setFocus();
    vcltest::pump();
    tela->SelectNext(campo);
    vcltest::pump();
  }
  TF_RCurvaAbcClientesAnalitico *tela = nullptr;
  // Records message boxes for the life of the fixture instead of showing them.
  vcl::MessageRecorder boxes;
};

TEST_F(TelaTest, StartsOnTheSessionCompanyWithEveryFilterOpen) {
  EXPECT_EQ(tela->Caption(), "VEN015 - Curva ABC de Clientes - Analítico");
  EXPECT_EQ(tela->ClientWidth(), 571);
  EXPECT_EQ(tela->ClientHeight(), 322);
  EXPECT_EQ(tela->DBLookupComboEmpresa->KeyValue().toInt64(), 2);
  const auto empresas = tela->DBLookupComboEmpresa->Items();
  EXPECT_NE(std::find(empresas.begin(), empresas.end(), "<Todas>"), empresas.end());
  // Key 0 is the "<Todas>" entry.
  tela->DBLookupComboEmpresa->setKeyValue(rtl::Variant(0));
  EXPECT_EQ(tela->DBLookupComboEmpresa->Text(), "<Todas>");
  EXPECT_EQ(tela->lblRegiaoVenda->Caption(), "< Todas >");
  EXPECT_EQ(tela->LblAgenteVenda->Caption(), "< Todos >");
  EXPECT_EQ(tela->txtCliente->Caption(), "< Todos >");
  EXPECT_EQ(tela->LblProduto->Caption(), "< Todos >");
  EXPECT_EQ(tela->EdtProduto->Text(), "0");
  EXPECT_TRUE(tela->CkQuebra->Checked());
  EXPECT_TRUE(tela->CkCliente->Checked());
  EXPECT_TRUE(tela->CkCliente->isEnabled());
  EXPECT_FALSE(tela->chkClientesRede->isEnabled());
  EXPECT_FALSE(tela->chkClientesRede->Checked());
  EXPECT_EQ(tela->btnPesquisaRegiao->Hint(), "Pesquisa Região de Vendas");
  EXPECT_EQ(tela->btnPesquisaAgente->Hint(), "Pesquisa Agente de Vendas");
}

TEST_F(TelaTest, TheAgentBreakCarriesTheCustomersNotServed) {
  tela->CkQuebra->setChecked(false);
  EXPECT_FALSE(tela->CkCliente->Checked());
  EXPECT_FALSE(tela->CkCliente->isEnabled());
  tela->CkQuebra->setChecked(true);
  EXPECT_TRUE(tela->CkCliente->Checked());
  EXPECT_TRUE(tela->CkCliente->isEnabled());
}

TEST_F(TelaTest, TheNetworkBoxFollowsTheCustomerField) {
  // The lowest customer code, which is a customer that exists.
  const std::int64_t cliente = ambiente::servidor().query("SELECT MIN(CODIGO_CLIENTE) FROM ORBEX_FIN.CLIENTE")[0][0].integer();
  tela->EdtCliente->setText(std::to_string(cliente));
  sai(tela->EdtCliente);
  EXPECT_TRUE(tela->chkClientesRede->isEnabled());
  EXPECT_NE(tela->txtCliente->Caption(), "< Todos >");
  tela->chkClientesRede->setChecked(true);
  // Emptying the field both disables and unchecks the network box.
  tela->EdtCliente->setText("");
  sai(tela->EdtCliente);
  EXPECT_FALSE(tela->chkClientesRede->isEnabled());
  EXPECT_FALSE(tela->chkClientesRede->Checked());
  EXPECT_EQ(tela->txtCliente->Caption(), "< Todos >");
  EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(TelaTest, ExitChecksNameWhatTheCodesStandFor) {
  ambiente::Server &s = ambiente::servidor();
  // Takes the first row of each table, ordered by code.
  const auto regiao = s.query("SELECT SEQUENCIAL_REGIAO_VENDA, NOME FROM ORBEX_FIN.REGIAO_VENDA ORDER BY 1")[0];
  const auto agente = s.query("SELECT CODIGO_REPRESENTANTE, RAZAO_SOCIAL FROM ORBEX_FIN.REPRESENTANTE ORDER BY 1")[0];
  const auto produto = s.query("SELECT CODIGO_PRODUTO, DESCRICAO FROM ORBEX_VEN.PRODUTO ORDER BY 1")[0];
  // Exactly one of `numero` and `texto` is set per case. The label is primed with `antes` before
  // the field is left.
  struct Caso {
    const char *quando;
    TNumEdit *numero;
    vcl::TEdit *texto;
    std::string digitado;
    vcl::TLabel *rotulo;
    // Using "anterior" for both shows the label is left untouched.
    std::string antes, depois;
  } casos[] = {
      {"known region", tela->EdtRegiao, nullptr, std::to_string(regiao[0].integer()), tela->lblRegiaoVenda, "x",
       regiao[1].text()},
      {"unknown region clears its name", tela->EdtRegiao, nullptr, "77777", tela->lblRegiaoVenda, "x", ""},
      {"region 0 is all", tela->EdtRegiao, nullptr, "0", tela->lblRegiaoVenda, "x", "< Todas >"},
      {"known agent", tela->EdtAgente, nullptr, std::to_string(agente[0].integer()), tela->LblAgenteVenda, "x",
       agente[1].text()},
      {"unknown agent keeps the name", tela->EdtAgente, nullptr, "77777", tela->LblAgenteVenda, "anterior", "anterior"},
      {"empty agent is all", tela->EdtAgente, nullptr, "", tela->LblAgenteVenda, "x", "< Todos >"},
      {"known product", nullptr, tela->EdtProduto, produto[0].text(), tela->LblProduto, "x", produto[1].text()},
      {"unknown product keeps the name", nullptr, tela->EdtProduto, "ZZZ", tela->LblProduto, "anterior", "anterior"},
      {"empty product is all", nullptr, tela->EdtProduto, "", tela->LblProduto, "x", "< Todos >"},
  };
  for (const Caso &c : casos) {
    c.rotulo->setCaption(c.antes);
    // A `TNumEdit*` converts to `vcl::TEdit*`, so both kinds of field are typed into and left the
    // same way.
    vcl::TEdit *campo = c.numero ? c.numero : c.texto;
    campo->setText(c.digitado);
    sai(campo);
    EXPECT_EQ(c.rotulo->Caption(), c.depois) << c.quando;
  }
  EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(TelaTest, AnUnknownCustomerIsToldKeepsItsCodeAndFindsNoData) {
  tela->EdtCliente->setText("999999");
  sai(tela->EdtCliente);
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "O cliente informado não foi encontrado!");
  EXPECT_EQ(boxes.last().caption, tela->Caption());
  EXPECT_EQ(boxes.last().type, vcl::mtInformation);
  EXPECT_EQ(tela->txtCliente->Caption(), "");
  // The unknown code stays in the field even though its name was cleared.
  EXPECT_EQ(tela->EdtCliente->Value(), 999999);
  EXPECT_TRUE(tela->EdtCliente->hasFocus()) << "the focus returns to the field";
  EXPECT_EQ(tela->EdtCliente->selectedText().toStdString(), "999999") << "entered again, its code wholly selected";

  // The preview click runs the field's check first, then the report, which finds nothing.
  boxes.clear();
  // The whole demo year is used, so the empty result comes from the unknown customer rather than
  // the dates.
  tela->cxDataInicial->setDate(rtl::EncodeDate(ambiente::ano(), 1, 1));
  tela->cxDataFinal->setDate(rtl::EncodeDate(ambiente::ano(), 12, 31));
  vcl::PrintDialogRecorder dialog;
  tela->B_Visualiza->Click();
  ASSERT_EQ(boxes.count(), 2u);
  EXPECT_EQ(boxes.shown()[0].text, "O cliente informado não foi encontrado!");
  EXPECT_EQ(boxes.shown()[1].text, "Atenção! Para os parâmetros informados não existe dados para ser impresso!");
  EXPECT_EQ(boxes.shown()[1].type, vcl::mtInformation);
  EXPECT_EQ(boxes.shown()[1].buttons, std::vector<vcl::TMsgDlgBtn>{vcl::mbOK});
  // The no-data message ends the run before any print dialog opens.
  EXPECT_EQ(dialog.count(), 0u);
  // No preview form was left open either.
  EXPECT_EQ(F_Preview, nullptr);
}

TEST_F(TelaTest, NoDataForAPeriodWithoutSales) {
  tela->cxDataInicial->setDate(rtl::EncodeDate(1999, 1, 1));
  tela->cxDataFinal->setDate(rtl::EncodeDate(1999, 1, 31));
  tela->CkCliente->setChecked(false);
  vcl::PrintDialogRecorder dialog;
  tela->B_Imprime->Click();
  ASSERT_EQ(boxes.count(), 1u);
  EXPECT_EQ(boxes.last().text, "Atenção! Para os parâmetros informados não existe dados para ser impresso!");
  EXPECT_EQ(dialog.count(), 0u);
}

TEST_F(TelaTest, F3AndTheLookupButtonsPickACodeFromTheSearchDialog) {
  // Creates the search dialog only if no earlier test did.
  if (!F_PesquisaGlobal5)
    vcl::Application().createForm(F_PesquisaGlobal5);
  struct Aberto {
    std::string sql, titulos, escolhido;
    int vezes = 0;
    QWidget *foco = nullptr;
  } aberto;
  // Runs instead of showing the dialog modally. It records what was opened, picks a row, and
  // confirms it.
  vcl::setModalHook([&](vcl::TForm &f) {
    if (&f != F_PesquisaGlobal5)
      return;
    ++aberto.vezes;
    aberto.foco = tela->ActiveControl();
    bde::TQuery &q = *F_PesquisaGlobal5->Query;
    aberto.sql = q.SQL().Text();
    aberto.titulos.clear();
    for (int k = 0; k < q.FieldCount(); ++k)
      aberto.titulos += q.Fields(k).FieldName() + "|";
    // Picks record 3, or the last record when there are fewer. The first row is the choice of all.
    q.SetRecNo(std::min(3, q.RecordCount())); // a row other than the choice of all
    aberto.escolhido = q.Fields(0).AsString();
    F_PesquisaGlobal5->B_OK->Click();
  });
  struct Caso {
    const char *nome;
    vcl::TEdit *campo;
    vcl::TSpeedButton *botao;
    vcl::TLabel *rotulo;
    const char *tabela;
  } casos[] = {
      {"region", tela->EdtRegiao, tela->btnPesquisaRegiao, tela->lblRegiaoVenda, "orbex_fin.regiao_venda r"},
      {"agent", tela->EdtAgente, tela->btnPesquisaAgente, tela->LblAgenteVenda, "orbex_fin.representante r"},
      {"customer", tela->EdtCliente, tela->btnCliente, tela->txtCliente, "ORBEX_FIN.CLIENTE CLI"},
      {"product", tela->EdtProduto, tela->btnProduto, tela->LblProduto, "orbex_ven.produto p"},
  };
  for (const Caso &c : casos) {
    for (bool tecla : {true, false}) {
      c.rotulo->setCaption("antes");
      // Each attempt starts from a cleared record.
      aberto = {};
      if (tecla) {
        c.campo->setFocus();
        vcltest::pump();
        QTest::keyClick(c.campo, Qt::Key_F3);
      } else {
        c.botao->Click();
      }
      vcltest::pump();
      ASSERT_EQ(aberto.vezes, 1) << c.nome;
      EXPECT_NE(aberto.sql.find(c.tabela), std::string::npos) << aberto.sql;
      // An `rfind` anchored at position 0 that returns 0 means the statement begins with that
      // text.
      EXPECT_EQ(aberto.sql.rfind("SELECT * FROM (", 0), 0u) << aberto.sql;
      EXPECT_EQ(aberto.foco, c.campo) << c.nome << ": the field has the focus while its dialog is open";
      // Strips any '.' the field's text may show, so the text compares with the chosen value as
      // the dialog holds it.
      const std::string digitos = [&] {
        std::string d;
        for (char ch : c.campo->Text())
          if (ch != '.')
            d += ch;
        return d;
      }();
      EXPECT_EQ(digitos, aberto.escolhido) << c.nome;
      EXPECT_NE(c.rotulo->Caption(), "antes") << c.nome << ": the exit check named the code";
      if (c.botao == tela->btnCliente) { // the tax-number column is titled by the configuration
        EXPECT_NE(aberto.titulos.find("Nome Fantasia|CNPJ|"), std::string::npos) << aberto.titulos;
      }
    }
  }
  // Removes the hook so later dialogs behave normally.
  vcl::setModalHook({});
  EXPECT_EQ(boxes.count(), 0u);
}

TEST(PesquisaCliente, TheTaxNumberTitleIsTheConfiguredNameWithoutDoubleQuotes) {
  struct Caso {
    std::string nomenclatura, titulo;
  } casos[] = {{"", "CNPJ"}, {"RUC", "RUC"}, {"Reg. \"Ext\"", "Reg. Ext"}, {"\"\"", "CNPJ"}};
  for (const Caso &c : casos) {
    const std::string sql = TF_RCurvaAbcClientesAnalitico::SqlPesquisaCliente(c.nomenclatura);
    // The title appears as a quoted column alias directly before `FROM`.
    EXPECT_NE(sql.find("CLI.CGC \"" + c.titulo + "\"   FROM"), std::string::npos) << sql;
    // The statement runs on the server as the search dialog wraps it.
    ambiente::Server &s = ambiente::servidor();
    standin::server::Rows rows = s.query("SELECT * FROM (" + sql + ")");
    EXPECT_FALSE(rows.empty()) << c.nomenclatura;
  }
}

TEST(Pesquisas, TheLookupStatementsRunAsTheDialogWrapsThem) {
  ambiente::Server &s = ambiente::servidor();
  for (const char *sql : {curvacli_sql::PesquisaRegiao, curvacli_sql::PesquisaAgente, curvacli_sql::PesquisaProduto}) {
    standin::server::Rows rows =
        s.query(std::string("SELECT * FROM (\n") + sql + "\n)\n/* Clausula WHERE */\n/* Clausula ORDER BY */");
    ASSERT_GT(rows.size(), 1u) << sql;
    // The first column may be text or an integer, so it is compared as text.
    EXPECT_EQ(rows[0][0].type() == Value::Type::Text ? rows[0][0].text() : std::to_string(rows[0][0].integer()), "0")
        << "the choice of all comes first: " << sql;
  }
}

} // namespace
