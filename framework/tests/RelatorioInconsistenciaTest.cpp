// The inconsistency list printed from its window: header texts, one row per inconsistency with the
// whole description, page footer; written through the print dialog to a file and read back.
#include "framework/U_ProcessarContabilizacaoInconsistencia.h"
#include "framework/U_RelatorioInconsistencia.h"
#include "platform/vcl/tests/TestApp.h"
#include "platform/bde/TDatabase.h"
#include "platform/bde/tests/FakeSession.h"
#include "platform/report/tests/PdfProbe.h"
#include "platform/vcl/PrintDialog.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using bde::test::FakeResult;
using bde::test::FakeValue;

TEST(RelatorioInconsistencia, PrintsTheListWithItsHeaderAndEveryDescription) {
  vcltest::app();
  bde::test::FakeServer server;
  bde::TDatabase db;
  db.SetDatabaseName("Data_Base");
  db.SetHandle(server.api());
  server.on("RAZAO_SOCIAL", FakeResult::Single("NOME", FakeValue::Text("Frigorífico Modelo Ltda")));
  server.on("Get_Empresa", FakeResult::Single("EMPRESA", FakeValue::Int(1)));
  server.on("SYSDATE", FakeResult::Single("Data", FakeValue::Date(bde::test::MakeDateTime(2024, 3, 15, 10, 30))));
  FakeResult rows;
  rows.columns = {"CODIGO_EMPRESA", "DATA", "CHAVE", "ESPECIE", "DOCUMENTO", "DESCRICAO_ERRO", "DESCRICAO"};
  const std::string longo = "Conta contábil não encontrada para o item do documento, verifique o cadastro do "
                            "produto e a regra de contabilização da operação antes de reprocessar";
  for (int i = 1; i <= 70; ++i)
    rows.rows.push_back({FakeValue::Int(1), FakeValue::Date(bde::test::MakeDateTime(2024, 3, 1 + i % 28)),
                         FakeValue::Int(1000 + i), FakeValue::Text("NF-e"), FakeValue::Text("DOC" + std::to_string(i)),
                         FakeValue::Text(i == 1 ? longo : "Sem conta"), FakeValue::Text("x")});
  server.on("inconsistencia_contabilizacao", rows);

  auto *form = vcl::create<TF_ProcessarContabilizacaoInconsistencia>(nullptr);
  InstalaRelatorioInconsistencia();
  vcl::PrintDialogRecorder dialog;
  const std::string pdf = QDir(report::testing::outputDir("framework")).filePath("inconsistencias.pdf").toStdString();
  dialog.printToFile(pdf);
  form->B_ImprimeClick(form->B_Imprime);
  ASSERT_EQ(dialog.count(), 1u);
  EXPECT_TRUE(dialog.shown()[0].options & vcl::poPrintToFile);

  const auto pages = report::testing::readPdf(pdf);
  ASSERT_EQ(pages.size(), 2u);
  const QString first = pages[0].joined();
  EXPECT_TRUE(first.startsWith("Relação Inconsistências Contabilização Empresa:")) << first.toStdString();
  EXPECT_TRUE(first.contains("Período: 15/03/2024 a 15/03/2024")) << first.toStdString();
  EXPECT_TRUE(first.contains("Empresa Data Chave Espécie Documento Descrição"));
  // The first row on one line, its whole description on as many lines as it needs.
  auto conta = pages[0].find("Conta");
  auto doc1 = pages[0].find("DOC1");
  auto data = pages[0].find("02/03/2024");
  auto chave = pages[0].find("1001");
  auto doc2 = pages[0].find("DOC2");
  auto fim = pages[0].find("reprocessar");
  ASSERT_TRUE(conta && doc1 && data && chave && doc2 && fim);
  EXPECT_NEAR(doc1->yMin, conta->yMin, 0.1);
  EXPECT_NEAR(data->yMin, conta->yMin, 0.1);
  EXPECT_NEAR(chave->yMin, conta->yMin, 0.1);
  EXPECT_LT(data->xMin, chave->xMin);
  EXPECT_LT(chave->xMin, doc1->xMin);
  EXPECT_GT(fim->yMin, conta->yMin + 2 * 3.0);
  EXPECT_GT(doc2->yMin, fim->yMin);
  EXPECT_TRUE(first.contains("QUORVEL - Sistemas Corporativos - RB Emissão:"));
  EXPECT_TRUE(pages[1].joined().contains("Pag.: 2"));
  EXPECT_TRUE(pages[1].joined().contains("DOC70"));
  report::testing::rasterise(pdf, report::testing::outputDir("framework"), "inconsistencias");

  TF_ProcessarContabilizacaoInconsistencia::ImprimeRelatorio = {};
  vcl::Free(form);
}

} // namespace
