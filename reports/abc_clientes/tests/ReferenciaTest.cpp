// The report's rows against the reference calculation over the generated demo year: with and without
// the agent break, each filter alone and combined, the network filter, the customers not served.
#include "Ambiente.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

using ambiente::dia;
using ambiente::Server;
using referencia::Filtros;
using referencia::Linha;

// Equal values have no defined order: ranks are compared as the set each value got, shares by rank
// (equal values have equal shares, and the rest goes to whichever is rank 1).
void comparaLista(const std::vector<Linha> &esperado, const std::vector<Linha> &obtido, const std::string &onde) {
  // The sizes are checked first so that a missing or extra row stops the comparison. After that,
  // each expected row is looked up by its (agent, customer) key, so the order of the obtained rows
  // does not matter until the order check at the end.
  ASSERT_EQ(esperado.size(), obtido.size()) << onde;
  // If two obtained rows share a key, the later one overwrites the earlier in this map.
  std::map<std::pair<int, int>, const Linha *> porChave;
  for (const Linha &l : obtido)
    porChave[{l.agente, l.cliente}] = &l;
  // Each map goes from agent to value to the multiset of ranks that value received. Comparing
  // whole maps lets tied values swap ranks. For example, two customers at 1000 ranked 2 and 3 give
  // {2,3} on both sides, whichever customer drew which rank.
  std::map<int, std::map<std::int64_t, std::multiset<int>>> classesE, classesO, anterioresE, anterioresO;
  // Each map goes from agent to rank to share. The maps are compared whole, so a share is checked
  // against its rank rather than against the customer that drew it.
  std::map<int, std::map<int, std::int64_t>> partE, partO, partAntE, partAntO;
  for (const Linha &e : esperado) {
    auto it = porChave.find({e.agente, e.cliente});
    ASSERT_NE(it, porChave.end()) << onde << ": no row for agent " << e.agente << " customer " << e.cliente;
    const Linha &o = *it->second;
    const std::string quem = onde + ": agent " + std::to_string(e.agente) + " customer " + std::to_string(e.cliente);
    EXPECT_EQ(o.qtdAtual, e.qtdAtual) << quem;
    EXPECT_EQ(o.qtdAnterior, e.qtdAnterior) << quem;
    EXPECT_EQ(o.valorAtual, e.valorAtual) << quem;
    EXPECT_EQ(o.valorAnterior, e.valorAnterior) << quem;
    EXPECT_EQ(o.media, e.media) << quem;
    EXPECT_EQ(o.liquidez, e.liquidez) << quem;
    EXPECT_EQ(o.mediaGeral, e.mediaGeral) << quem;
    EXPECT_EQ(o.oscilacao, e.oscilacao) << quem;
    EXPECT_EQ(o.pedidos, e.pedidos) << quem;
    EXPECT_EQ(o.clientes, e.clientes) << quem;
    // Only whether a row is ranked at all (nonzero) is compared row by row. The rank numbers
    // themselves are compared through the multisets below.
    EXPECT_EQ(o.classAtual == 0, e.classAtual == 0) << quem;
    EXPECT_EQ(o.classAnterior == 0, e.classAnterior == 0) << quem;
    if (e.classAtual) {
      classesE[e.agente][e.valorAtual].insert(e.classAtual);
      partE[e.agente][e.classAtual] = e.partAtual;
    }
    if (o.classAtual) {
      classesO[o.agente][o.valorAtual].insert(o.classAtual);
      partO[o.agente][o.classAtual] = o.partAtual;
    }
    if (e.classAnterior) {
      anterioresE[e.agente][e.valorAnterior].insert(e.classAnterior);
      partAntE[e.agente][e.classAnterior] = e.partAnterior;
    }
    if (o.classAnterior) {
      anterioresO[o.agente][o.valorAnterior].insert(o.classAnterior);
      partAntO[o.agente][o.classAnterior] = o.partAnterior;
    }
  }
  // Unranked rows were left out of these maps, so they take part only through the zero checks
  // above.
  EXPECT_EQ(classesO, classesE) << onde;
  EXPECT_EQ(anterioresO, anterioresE) << onde;
  EXPECT_EQ(partO, partE) << onde;
  EXPECT_EQ(partAntO, partAntE) << onde;
  // Report order: by agent, then by current rank.
  for (size_t k = 1; k < obtido.size(); ++k) {
    const Linha &a = obtido[k - 1], &b = obtido[k];
    // Ranks must not decrease within an agent. Any unranked row (rank 0) of an agent therefore has
    // to come before its ranked rows.
    EXPECT_TRUE(a.agente < b.agente || (a.agente == b.agente && a.classAtual <= b.classAtual)) << onde << " row " << k;
  }
  // The printed shares of each list add up to exactly 100.
  std::map<int, std::int64_t> soma;
  for (const Linha &o : obtido)
    soma[o.agente] += o.partAtual;
  for (const auto &[agente, s] : soma) {
    // Only agents with at least one ranked row are held to the total. A group whose rows are all
    // unranked may sum to anything.
    if (classesO.count(agente)) {
      // Shares are kept in thousandths of a percent. For example, three equal thirds are 33334 +
      // 33333 + 33333 = 100000.
      EXPECT_EQ(s, 100000) << onde << " agent " << agente;
    }
  }
}

// `base` is static so that the static helper `confere` can use it. `SetUp` rebuilds it for every
// test, and a test may rebuild it again after changing the session.
class ReferenciaTest : public ::testing::Test {
protected:
  // Read anew for each test: tests add hand-made cases to the shared database.
  void SetUp() override { base = std::make_unique<referencia::Base>(ambiente::servidor()); }
  void TearDown() override { base.reset(); }

  static Filtros periodo(int mesInicio, int diaInicio, int mesFim, int diaFim) {
    Filtros f;
    f.inicio = dia(ambiente::ano(), mesInicio, diaInicio);
    f.fim = dia(ambiente::ano(), mesFim, diaFim);
    return f;
  }
  // Runs the reference calculation and the report with the same filters. An empty reference
  // demands an empty report; otherwise the report must have rows before they are compared.
  static void confere(const Filtros &f, const std::string &onde) {
    const std::vector<Linha> esperado = base->relatorio(f);
    ambiente::Execucao e = ambiente::executa(f);
    if (esperado.empty()) {
      EXPECT_TRUE(e.linhas.empty()) << onde;
      return;
    }
    // An `ASSERT` inside this helper returns only from the helper. The calling test goes on to its
    // next case.
    ASSERT_FALSE(e.linhas.empty()) << onde;
    comparaLista(esperado, e.linhas, onde);
  }
  // `inline` gives the single shared instance its definition inside the class.
  static inline std::unique_ptr<referencia::Base> base;
};

TEST_F(ReferenciaTest, EveryFigureWithAndWithoutTheAgentBreak) {
  for (bool quebra : {true, false})
    for (bool naoAtendidos : {true, false}) {
      // The not-served list is tried only with the agent break on, leaving three combinations. On
      // the screen, turning the break off also clears and disables that box.
      if (!quebra && naoAtendidos)
        continue;
      Filtros f = periodo(3, 10, 4, 20);
      f.quebra = quebra;
      f.naoAtendidos = naoAtendidos;
      confere(f, std::string("quebra ") + (quebra ? "1" : "0") + " nao atendidos " + (naoAtendidos ? "1" : "0"));
    }
}

TEST_F(ReferenciaTest, EachFilterAloneAndCombined) {
  Server &s = ambiente::servidor();
  // Takes the lowest region, the agent and the customer with the most orders, and the product on
  // the most order lines. Each filter therefore has a good chance of leaving rows to compare,
  // though `confere` also accepts two empty results.
  const int regiao = static_cast<int>(s.query("SELECT MIN(SEQUENCIAL_REGIAO_VENDA) FROM ORBEX_FIN.REGIAO_VENDA")[0][0].integer());
  const int agente = static_cast<int>(
      s.query("SELECT CODIGO_REPRESENTANTE FROM ORBEX_VEN.PEDIDO GROUP BY CODIGO_REPRESENTANTE ORDER BY COUNT(*) DESC")[0][0]
          .integer());
  const int cliente = static_cast<int>(
      s.query("SELECT CODIGO_CLIENTE FROM ORBEX_VEN.PEDIDO GROUP BY CODIGO_CLIENTE ORDER BY COUNT(*) DESC")[0][0].integer());
  const std::string produto =
      s.query("SELECT P.CODIGO_PRODUTO FROM ORBEX_VEN.ITEM_PEDIDO I, ORBEX_VEN.PRODUTO P "
              "WHERE P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO GROUP BY P.CODIGO_PRODUTO ORDER BY COUNT(*) DESC")[0][0]
          .text();
  struct Caso {
    const char *nome;
    // A plain function pointer; the captureless lambdas below convert to it.
    void (*aplica)(Filtros &, int regiao, int agente, int cliente, const std::string &produto);
  };
  const Caso casos[] = {
      {"region", [](Filtros &f, int r, int, int, const std::string &) { f.regiao = r; }},
      {"agent", [](Filtros &f, int, int a, int, const std::string &) { f.agente = a; }},
      {"customer", [](Filtros &f, int, int, int c, const std::string &) { f.cliente = c; }},
      {"company", [](Filtros &f, int, int, int, const std::string &) { f.empresa = 2; }},
      {"product", [](Filtros &f, int, int, int, const std::string &p) { f.produto = p; }},
      {"company and product without break",
       [](Filtros &f, int, int, int, const std::string &p) {
         f.empresa = 1;
         f.produto = p;
         f.quebra = false;
       }},
      {"region, agent and company",
       [](Filtros &f, int r, int a, int, const std::string &) {
         f.regiao = r;
         f.agente = a;
         f.empresa = 1;
       }},
  };
  for (const Caso &c : casos) {
    // Each case starts from fresh May 1 to June 30 filters, so settings from one case never carry
    // into the next.
    Filtros f = periodo(5, 1, 6, 30);
    c.aplica(f, regiao, agente, cliente, produto);
    confere(f, c.nome);
  }
}

TEST_F(ReferenciaTest, AllCompaniesMeansTheCompaniesTheUserMaySee) {
  Server &s = ambiente::servidor();
  // Grants VENDEDOR companies 1 and 3. These rows stay in the shared database for the tests that
  // follow.
  s.execute("INSERT INTO ORBEX.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('VENDEDOR', 1)");
  s.execute("INSERT INTO ORBEX.USUARIO_EMPRESA (USUARIO, CODIGO_EMPRESA) VALUES ('VENDEDOR', 3)");
  s.setSessionUser("VENDEDOR");
  // The reference is rebuilt after the session user changes; `SetUp` had built it under the
  // previous user.
  base = std::make_unique<referencia::Base>(s);
  Filtros f = periodo(2, 1, 3, 31);
  confere(f, "companies 1 and 3");
  // The pick list offers only those companies, so company 2 cannot be chosen at all.
  TF_RCurvaAbcClientesAnalitico *tela = ambiente::novaTela();
  std::vector<std::string> empresas = tela->DBLookupComboEmpresa->Items();
  // The items are copied out before the screen is freed, so the checks below no longer need the
  // form.
  vcl::FreeAndNil(F_RCurvaAbcClientesAnalitico);
  // After sorting, the codes "1 - " and "3 - " come before "<Todas>" because digits sort before
  // '<' in ASCII.
  std::sort(empresas.begin(), empresas.end());
  ASSERT_EQ(empresas.size(), 3u);
  EXPECT_EQ(empresas[0].substr(0, 4), "1 - ");
  EXPECT_EQ(empresas[1].substr(0, 4), "3 - ");
  EXPECT_EQ(empresas[2], "<Todas>");
  // Puts back the session user that the other tests run as.
  s.setSessionUser("DEMO");
}

TEST_F(ReferenciaTest, NetworkFilterTakesEveryCustomerOfTheHeadOffice) {
  Server &s = ambiente::servidor();
  // A branch of the largest network, and a customer without a head-office number.
  const auto filial = s.query("SELECT MAX(CODIGO_CLIENTE) FROM ORBEX_FIN.CLIENTE WHERE CGC_MATRIZ IN "
                              "(SELECT CGC_MATRIZ FROM ORBEX_FIN.CLIENTE GROUP BY CGC_MATRIZ HAVING COUNT(*) > 2)");
  // A null `MAX` means no head office has more than two customers, and this test needs one that
  // does.
  ASSERT_FALSE(filial[0][0].isNull());
  Filtros f = periodo(1, 1, 12, 31);
  f.cliente = static_cast<int>(filial[0][0].integer());
  f.rede = true;
  const std::vector<Linha> esperado = base->relatorio(f);
  std::set<int> clientes;
  for (const Linha &l : esperado)
    clientes.insert(l.cliente);
  // This checks the reference itself before the report is compared with it.
  EXPECT_GT(clientes.size(), 1u) << "the network filter reaches the other branches";
  confere(f, "network");
  f.quebra = false;
  confere(f, "network without break");

  ambiente::Caso semMatriz = ambiente::novoCaso("SEM MATRIZ");
  ambiente::novoPedido(semMatriz, semMatriz.cliente, dia(ambiente::ano(), 8, 8, 10), 50);
  Filtros g = periodo(8, 1, 8, 31);
  g.cliente = semMatriz.cliente;
  g.rede = true;
  ambiente::Execucao e = ambiente::executa(g);
  // Only the report's side is checked here; the reference is not run for this case.
  EXPECT_TRUE(e.linhas.empty()) << "a customer without head office matches nobody through the network";
}

TEST_F(ReferenciaTest, CustomersNotServedPerAgentGroup) {
  Filtros f = periodo(9, 1, 9, 30);
  ambiente::Execucao e = ambiente::executa(f);
  ASSERT_FALSE(e.linhas.empty());
  std::vector<int> agentes;
  // Consecutive rows of one agent collapse to a single entry. This relies on the rows being
  // ordered by agent, as `comparaLista` checks.
  for (const Linha &l : e.linhas)
    if (agentes.empty() || agentes.back() != l.agente)
      agentes.push_back(l.agente);
  // `naoAtendidos` holds one list per group, indexed by the group's position in the report.
  ASSERT_EQ(e.naoAtendidos.size(), agentes.size()) << "every agent group gets its list";
  size_t comLista = 0;
  for (size_t k = 0; k < agentes.size(); ++k) {
    std::vector<referencia::NaoAtendido> esperado = base->naoAtendidos(f, agentes[k]);
    // The lists are compared as sets of (customer, agent), so order and duplicates are ignored.
    std::set<std::pair<int, int>> a, b;
    for (const auto &n : esperado)
      a.insert({n.cliente, n.agente});
    for (const auto &n : e.naoAtendidos[k])
      b.insert({n.cliente, n.agente});
    EXPECT_EQ(b, a) << "agent " << agentes[k];
    if (!esperado.empty()) {
      int ativos = 0;
      for (const Linha &l : e.linhas)
        if (l.agente == agentes[k])
          ativos = l.clientes;
      // `percentuais` has entries only for groups whose list is not empty. It is therefore indexed
      // by `comLista`, not by `k`.
      ASSERT_LT(comLista, e.percentuais.size());
      // This is the share of active customers among active plus not served. For example, 3 active
      // and 1 not served gives 3 × 100 / 4 = 75.
      EXPECT_NEAR(e.percentuais[comLista], ativos * 100.0 / (ativos + double(esperado.size())), 1e-9)
          << "agent " << agentes[k];
      ++comLista;
    }
  }
  EXPECT_GT(comLista, 1u) << "the demo year has agents with customers not served";
}

} // namespace
