// The printed report read back from its PDF: header, agent groups, detail formats, sums, the list of
// customers not served with its footer, and the page footer; its pages as pictures for a person.
#include "Ambiente.h"

#include "platform/report/tests/PdfProbe.h"
#include "platform/rtl/FormatFloat.h"

#include <gtest/gtest.h>

namespace {

using ambiente::dia;
using report::testing::PdfPage;
using report::testing::readPdf;

QString numero(std::int64_t centesimos, int casas, const char *sufixo = "") {
  const double v = double(centesimos) / (casas == 3 ? 1000.0 : 100.0);
  return QString::fromStdString(rtl::FormatFloat(casas == 3 ? "#,0.000" : "#,0.00", v) + sufixo);
}

QString texto(const std::vector<PdfPage> &pages) {
  QString all;
  for (const PdfPage &p : pages)
    all += p.joined() + "\n";
  return all;
}

TEST(Impressao, TheReportWithTheAgentBreakReadsBackFromItsPdf) {
  const int ano = ambiente::ano();
  ambiente::Caso k = ambiente::novoCaso("IMPRESSO");
  const int segundo = ambiente::novoCliente(k, "SEGUNDO IMPRESSO");
  ambiente::novoCliente(k, "NUNCA COMPROU");
  ambiente::novoPedido(k, k.cliente, dia(ano, 4, 3, 15), 1234.5);
  ambiente::novoPedido(k, k.cliente, dia(ano, 4, 4, 9), 100);
  ambiente::novoPedido(k, segundo, dia(ano, 3, 20, 9), 200);
  ambiente::novoPedido(k, segundo, dia(ano, 4, 30, 15), 150);
  referencia::Filtros f;
  f.inicio = dia(ano, 4, 1);
  f.fim = dia(ano, 4, 30);
  f.agente = k.agente;
  const std::string pdf = report::testing::outputDir("report").toStdString() + "/ven015_quebra.pdf";
  ambiente::Execucao e = ambiente::executa(f, pdf);
  ASSERT_FALSE(e.pdf.empty());
  const std::vector<PdfPage> pages = readPdf(e.pdf);
  ASSERT_EQ(pages.size(), 1u);
  const PdfPage &p = pages[0];
  const QString all = texto(pages);
  for (const char *t : {"Curva ABC de Clientes - Analítico", "VEN015", "Empresa:", "Região Venda:", "Agente Venda:",
                        "Produto:", "Cliente:", "Período Atual:", "01/04/" , "30/04/", "Rede Clientes",
                        "Quebra por Agente de Vendas", "Imprimir clientes não atendidos",
                        "*Filtrando permissão do usuário por Região de Venda", "Mês Atual", "Mês Anterior", "Class",
                        "Pedidos", "Peso", "Valor", "Média", "% Part.", "Oscilação", "Liquidez", "Total Agente",
                        "Clientes não atendidos", "Agente :", "CARTEIRA TOTAL:", "Atendidos no Período:",
                        "Não Atendidos:", "Percentual Atendido:", "QUORVEL Software", "Usuário:", "DEMO", "Emissão:",
                        "Página:", "NUNCA COMPROU", "3 Clientes", "66,67 %"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(t))) << t << "\n" << all.toStdString();
  EXPECT_TRUE(all.contains(QString("Agente: %1 - AGENTE IMPRESSO").arg(k.agente)));
  EXPECT_TRUE(all.contains("< Todas >")) << "all companies";
  EXPECT_TRUE(all.contains("< Todos >"));

  // Figures in the detail formats: value 1.334,50 over 2 orders, share and change with their signs.
  const referencia::Linha *primeiro = nullptr;
  for (const auto &l : e.linhas)
    if (l.cliente == k.cliente)
      primeiro = &l;
  ASSERT_NE(primeiro, nullptr);
  for (const QString &t : {numero(primeiro->valorAtual, 2), numero(primeiro->media, 2),
                           numero(primeiro->partAtual, 3, "%"), QString("2,000"), QString("-33,33%"),
                           numero(133450 + 15000, 2)})
    EXPECT_TRUE(all.contains(t)) << t.toStdString() << "\n" << all.toStdString();
  // The customers not served print below the agent's totals.
  auto total = p.find("Total");
  auto lista = p.find("CARTEIRA");
  ASSERT_TRUE(total && lista);
  EXPECT_LT(total->yMin, lista->yMin);
  auto titulo = p.find("Curva");
  ASSERT_TRUE(titulo);
  EXPECT_NEAR(titulo->yMax, 6.35 + 17.7 + 5.3, 2.0) << "title in the header band as positioned";

  const QStringList png = report::testing::rasterise(e.pdf, report::testing::outputDir("report"), "ven015_quebra");
  EXPECT_EQ(png.size(), 1);
}

TEST(Impressao, WithoutTheBreakTheTotalIsOneListAndNoAgentIsNamed) {
  const int ano = ambiente::ano();
  referencia::Filtros f;
  f.inicio = dia(ano, 5, 1);
  f.fim = dia(ano, 5, 31);
  f.quebra = false;
  f.naoAtendidos = false;
  const std::string pdf = report::testing::outputDir("report").toStdString() + "/ven015_sem_quebra.pdf";
  ambiente::Execucao e = ambiente::executa(f, pdf);
  ASSERT_FALSE(e.pdf.empty());
  const std::vector<PdfPage> pages = readPdf(e.pdf);
  ASSERT_FALSE(pages.empty());
  const QString all = texto(pages);
  EXPECT_TRUE(all.contains("TOTAL"));
  EXPECT_FALSE(all.contains("Agente:"));
  EXPECT_FALSE(all.contains("Total Agente"));
  EXPECT_FALSE(all.contains(QString::fromUtf8("Clientes não atendidos CARTEIRA")));
  // Every page repeats the header; the last one carries the general average after the sums.
  for (const PdfPage &p : pages)
    EXPECT_TRUE(p.joined().contains("VEN015"));
  std::int64_t valores = 0;
  for (const auto &l : e.linhas)
    valores += l.valorAtual;
  EXPECT_TRUE(pages.back().joined().contains(numero(valores, 2))) << "the sum of the values";
  EXPECT_TRUE(pages.back().joined().contains(numero(e.linhas.front().mediaGeral, 2)));
  report::testing::rasterise(e.pdf, report::testing::outputDir("report"), "ven015_sem_quebra");
}

} // namespace
