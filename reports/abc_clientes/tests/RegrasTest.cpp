// Hand-made cases: the comparison period around month and year ends, both periods' last day at 15:00,
// and the rules that look odd but stay as the report has always computed them.
#include "Ambiente.h"

#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/PrintDialog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <map>

namespace {

using ambiente::dia;
using ambiente::Value;
using referencia::Filtros;
using referencia::Linha;
using standin::server::DateTime;

// Restricts the filters to one case's agent with the not-served list off, so the run yields only
// that agent's rows.
Filtros doAgente(const ambiente::Caso &c, const DateTime &inicio, const DateTime &fim) {
  Filtros f;
  f.inicio = inicio;
  f.fim = fim;
  f.agente = c.agente;
  f.naoAtendidos = false;
  return f;
}

// Returns the first row for the customer, or null when the report has none.
const Linha *linhaDe(const ambiente::Execucao &e, int cliente) {
  for (const Linha &l : e.linhas)
    if (l.cliente == cliente)
      return &l;
  return nullptr;
}

// Reduces a `DateTime` to its calendar day, dropping the time, so that comparisons go by day.
std::chrono::sys_days dias(const DateTime &d) { return std::chrono::sys_days{std::chrono::year{d.year} / d.month / d.day}; }
// Shifts by `n` days through chrono, so month and year ends roll over correctly, and sets the hour
// with zero minutes and seconds. For example, 2024-02-28 plus 1 gives 2024-02-29, while 2023-02-28
// plus 1 gives 2023-03-01.
DateTime mais(const DateTime &d, int n, int hora) {
  std::chrono::year_month_day ymd{dias(d) + std::chrono::days{n}};
  return DateTime{int(ymd.year()), int(unsigned(ymd.month())), int(unsigned(ymd.day())), hora, 0, 0};
}

TEST(PeriodoAnterior, WholeMonthsBeforeThePeriodEachLastDayCountedAtThreeInTheAfternoon) {
  struct Caso {
    const char *nome;
    DateTime inicio, fim, de, ate; // the current period and the previous one it compares with
  } casos[] = {
      {"inside March of a leap year", dia(2024, 3, 10), dia(2024, 3, 20), dia(2024, 2, 1), dia(2024, 2, 29)},
      {"inside March of a common year", dia(2023, 3, 10), dia(2023, 3, 20), dia(2023, 2, 1), dia(2023, 2, 28)},
      {"across months", dia(2023, 1, 15), dia(2023, 3, 10), dia(2022, 12, 1), dia(2023, 2, 28)},
      {"across a year end", dia(2024, 12, 20), dia(2025, 1, 10), dia(2024, 11, 1), dia(2024, 12, 31)},
      {"February of a leap year", dia(2024, 2, 1), dia(2024, 2, 29), dia(2024, 1, 1), dia(2024, 1, 31)},
      {"February of a common year", dia(2023, 2, 5), dia(2023, 2, 28), dia(2023, 1, 1), dia(2023, 1, 31)},
      {"a whole March after a leap February", dia(2024, 3, 1), dia(2024, 3, 31), dia(2024, 2, 1), dia(2024, 2, 29)},
  };
  for (const Caso &c : casos) {
    // Each case gets a fresh agent and customer, so sums from different cases cannot mix.
    ambiente::Caso k = ambiente::novoCaso(c.nome);
    // One order at 15:00 on each edge of both periods and one a day outside each edge; every value a
    // power of two, so each sum says which orders counted.
    struct Pedido {
      DateTime quando;
      double valor;
    } pedidos[] = {
        {mais(c.de, 0, 15), 1},       {mais(c.ate, 0, 15), 2},       {mais(c.de, -1, 15), 4},
        {mais(c.ate, 1, 15), 8},      {mais(c.inicio, 0, 0), 16},    {mais(c.fim, 0, 15), 32},
        {mais(c.fim, 1, 15), 64},     {mais(c.inicio, -1, 15), 128},
    };
    // The expected sums are kept in cents (value × 100). Whole days are counted inclusively, so a
    // 15:00 order on a last day counts.
    std::int64_t atual = 0, anterior = 0;
    for (const Pedido &p : pedidos) {
      ambiente::novoPedido(k, k.cliente, p.quando, p.valor);
      // The current period's orders can also land in the previous one. In "across months", January
      // 14 and January 15 both fall inside December 1 to February 28.
      if (dias(p.quando) >= dias(c.inicio) && dias(p.quando) <= dias(c.fim))
        atual += std::int64_t(p.valor * 100);
      if (dias(p.quando) >= dias(c.de) && dias(p.quando) <= dias(c.ate))
        anterior += std::int64_t(p.valor * 100);
    }
    EXPECT_EQ(referencia::Base::periodoAnterior(c.inicio, c.fim), std::make_pair(c.de, c.ate)) << c.nome;
    ambiente::Execucao e = ambiente::executa(doAgente(k, c.inicio, c.fim));
    const Linha *l = linhaDe(e, k.cliente);
    ASSERT_NE(l, nullptr) << c.nome;
    EXPECT_EQ(l->valorAtual, atual) << c.nome;
    EXPECT_EQ(l->valorAnterior, anterior) << c.nome;
    // Every value from 4 up, times 100, is a multiple of 400. The remainder therefore keeps only
    // 100 + 200 from the values 1 and 2. In "across months", for example, 14700 % 400 = 300.
    EXPECT_EQ(anterior % 400, 300) << c.nome << ": both edges of the previous period, nothing outside";
  }
}

TEST(RegrasMantidas, AnAgentWhoseOnlyOrdersAreOldGetsNoGroup) {
  const int ano = ambiente::ano();
  ambiente::Caso antigo = ambiente::novoCaso("SO PEDIDOS ANTIGOS");
  // This order is two years back, outside both June and the May it is compared with.
  ambiente::novoPedido(antigo, antigo.cliente, dia(ano - 2, 5, 5, 10), 300);
  // An agent with a customer but no order at all.
  ambiente::Caso parado = ambiente::novoCaso("NUNCA VENDEU");
  Filtros f;
  f.inicio = dia(ano, 6, 1);
  f.fim = dia(ano, 6, 30);
  ambiente::Execucao e = ambiente::executa(f);
  bool grupoAntigo = false, grupoParado = false;
  for (const Linha &l : e.linhas) {
    grupoAntigo |= l.agente == antigo.agente;
    if (l.agente == parado.agente) {
      grupoParado = true;
      // The empty group shows up as a row with customer 0 and zero figures.
      EXPECT_EQ(l.cliente, 0);
      EXPECT_EQ(l.valorAtual, 0);
      EXPECT_EQ(l.clientes, 0);
    }
  }
  EXPECT_FALSE(grupoAntigo) << "orders at any date make the agent one with sales, and none fall in the periods";
  EXPECT_TRUE(grupoParado) << "an agent with customers but no order at all gets its group";
}

TEST(RegrasMantidas, ALinesIpiSumsEveryInvoiceLineOfItsProductOnTheOrder) {
  const int ano = ambiente::ano();
  ambiente::Caso k = ambiente::novoCaso("IPI DOBRADO");
  ambiente::Server &s = ambiente::servidor();
  // The returned order sequence is the key for the extra order line, the invoice and its lines.
  const std::int64_t pedido = ambiente::novoPedido(k, k.cliente, dia(ano, 7, 10, 9), 100);
  // A second line of the same product, and an invoice whose two lines of that product carry 4 + 6 of IPI.
  s.execute("INSERT INTO ORBEX_VEN.ITEM_PEDIDO (SEQUENCIAL_ITEM_PEDIDO, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, QUANTIDADE, "
            "QUANTIDADE_PESO, QUANTIDADE_EXPEDIDO, VALOR_UNITARIO) "
            "SELECT SEQUENCIAL_ITEM_PEDIDO + 500000, SEQUENCIAL_PEDIDO, SEQUENCIAL_PRODUTO, 1, 1, 0, 100 "
            "FROM ORBEX_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :p",
            {{"p", Value(pedido)}});
  // The invoice's sequence equals the order's sequence, and it points back to the order.
  s.execute("INSERT INTO ORBEX_MAT.NOTA_SAIDA (SEQUENCIAL_NOTA_SAIDA, CODIGO_EMPRESA, NUMERO_NOTA, SEQUENCIAL_PEDIDO) "
            "VALUES (:p, 1, 999001, :p)",
            {{"p", Value(pedido)}});
  // Adds two invoice lines for the order's product, carrying IPI of 4 and 6. Their ids, `pedido *
  // 10 + 0` and `pedido * 10 + 1`, are distinct.
  for (int k2 = 0; k2 < 2; ++k2)
    s.execute("INSERT INTO ORBEX_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_ITEM_SAIDA, SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO, "
              "QUANTIDADE, VALOR_IPI) SELECT :i, :p, MIN(SEQUENCIAL_PRODUTO), 1, :v FROM ORBEX_VEN.ITEM_PEDIDO "
              "WHERE SEQUENCIAL_PEDIDO = :p",
              {{"i", Value(pedido * 10 + k2)}, {"p", Value(pedido)}, {"v", Value(k2 ? 6.0 : 4.0)}});
  ambiente::Execucao e = ambiente::executa(doAgente(k, dia(ano, 7, 1), dia(ano, 7, 31)));
  const Linha *l = linhaDe(e, k.cliente);
  ASSERT_NE(l, nullptr);
  // The two order lines of 100 plus 10,00 of IPI each give 220,00, which is 22000 cents.
  EXPECT_EQ(l->valorAtual, 22000) << "each of the two lines carries the product's whole IPI of 10,00";
  // The extra lines still belong to a single order.
  EXPECT_EQ(l->pedidos, 1);
}

TEST(RegrasMantidas, AFallFromOneHundredToFiftyReadsMinusOneHundred) {
  const int ano = ambiente::ano();
  ambiente::Caso k = ambiente::novoCaso("OSCILACAO");
  const int sobe = ambiente::novoCliente(k, "CLIENTE QUE SOBE");
  ambiente::novoPedido(k, k.cliente, dia(ano, 9, 15, 11), 100); // previous period
  ambiente::novoPedido(k, k.cliente, dia(ano, 10, 15, 11), 50);
  ambiente::novoPedido(k, sobe, dia(ano, 9, 16, 11), 50);
  ambiente::novoPedido(k, sobe, dia(ano, 10, 16, 11), 100);
  // October is the current period, so the whole of September is the previous one.
  ambiente::Execucao e = ambiente::executa(doAgente(k, dia(ano, 10, 1), dia(ano, 10, 31)));
  const Linha *cai = linhaDe(e, k.cliente), *subiu = linhaDe(e, sobe);
  ASSERT_TRUE(cai && subiu);
  // Figures are in hundredths of a percent. Both the fall (100 to 50) and the rise (50 to 100)
  // differ by 50 and read as 100 percent of 50, with opposite signs.
  EXPECT_EQ(cai->oscilacao, -10000);
  EXPECT_EQ(subiu->oscilacao, 10000);
}

TEST(RegrasMantidas, TiedValuesShareTheRanksAndRankOneTakesTheRoundingRest) {
  const int ano = ambiente::ano();
  ambiente::Caso k = ambiente::novoCaso("EMPATE");
  const int b = ambiente::novoCliente(k, "EMPATE B"), c = ambiente::novoCliente(k, "EMPATE C");
  // Three customers with the same value of 10, all at the same moment.
  for (int cliente : {k.cliente, b, c})
    ambiente::novoPedido(k, cliente, dia(ano, 11, 5, 15), 10);
  ambiente::Execucao e = ambiente::executa(doAgente(k, dia(ano, 11, 1), dia(ano, 11, 30)));
  ASSERT_EQ(e.linhas.size(), 3u);
  std::multiset<int> classes;
  std::int64_t soma = 0;
  for (const Linha &l : e.linhas) {
    classes.insert(l.classAtual);
    soma += l.partAtual;
    // 100000 / 3 is 33333 with a remainder of 1, so rank 1 gets 33334.
    EXPECT_EQ(l.partAtual, l.classAtual == 1 ? 33334 : 33333);
  }
  // The tie still gives three distinct ranks; it does not give three rank-1 rows.
  EXPECT_EQ(classes, (std::multiset<int>{1, 2, 3}));
  EXPECT_EQ(soma, 100000);
}

} // namespace

namespace {

// The mended rule: every agent group computes its own list, also after an agent that served every
// customer, and again on a second generation of the same run (printing from the preview).
TEST(NaoAtendidos, EveryAgentGroupGetsItsListOnEveryGeneration) {
  const int ano = ambiente::ano();
  ambiente::Caso todos = ambiente::novoCaso("ATENDEU TODOS");
  ambiente::Caso falta = ambiente::novoCaso("DEIXOU UM");
  const int esquecido = ambiente::novoCliente(falta, "CLIENTE ESQUECIDO");
  ambiente::novoPedido(todos, todos.cliente, dia(ano, 2, 10, 10), 80);
  ambiente::novoPedido(falta, falta.cliente, dia(ano, 2, 11, 10), 90);
  // Consecutive codes make the two groups adjacent, so the second list is built right after a
  // group with nothing missing.
  ASSERT_EQ(falta.agente, todos.agente + 1) << "the two groups print one after the other";

  TF_RCurvaAbcClientesAnalitico *t = ambiente::novaTela();
  Filtros f;
  f.inicio = dia(ano, 2, 1);
  f.fim = dia(ano, 2, 28);
  // Region 0 means every region.
  f.regiao = 0;
  ambiente::preenche(*t, f);
  std::map<int, std::vector<int>> listas; // agent -> customers not served, per generation
  auto original = t->ppGroupHeaderBand1->onBeforePrint;
  // Wraps the group header handler. The not-served query is read after the screen's own handler
  // has run for the group.
  t->ppGroupHeaderBand1->onBeforePrint = [&](report::Band &b) {
    original(b);
    const int agente = static_cast<int>(t->Q_Relatorio->FieldByName("codigo_representante").AsInteger());
    std::vector<int> &l = listas[agente];
    // Clearing first means a header printed again for the same agent keeps only its latest list.
    l.clear();
    bde::TQuery &q = *t->Q_SubRelatorio;
    for (q.First(); !q.Eof(); q.Next())
      l.push_back(static_cast<int>(q.FieldByName("codigo_cliente").AsInteger()));
    // Rewinds the query so the printed sub-report starts from its first row.
    q.First();
  };
  vcl::MessageRecorder boxes;
  vcl::PrintDialogRecorder dialog;
  // The print dialog is answered with cancel, so the generated pages never reach a printer.
  dialog.reject();
  t->B_Imprime->Click(); // the statement runs and the pages are generated once
  for (int geracao = 1; geracao <= 2; ++geracao) {
    if (geracao == 2) {
      // Clearing forces the second generation to rebuild every list on its own.
      listas.clear();
      t->ppReport->generate();
    }
    EXPECT_TRUE(listas[todos.agente].empty()) << "generation " << geracao;
    EXPECT_EQ(listas[falta.agente], std::vector<int>{esquecido}) << "generation " << geracao;
  }
  vcl::FreeAndNil(F_RCurvaAbcClientesAnalitico);
}

} // namespace
