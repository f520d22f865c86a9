// Schemas ORBEX_VEN and ORBEX_MAT, order side: sales orders with their items, the products and
// materials they sell and the outgoing invoices with their lines; the demo year's orders with their
// invoices, receivables and the agents' customer portfolios.
#include "standin/server/Area.h"
#include "standin/server/Dates.h"
#include "standin/server/Server.h"

#include <algorithm>
#include <string>
#include <vector>

namespace standin::server {

namespace {

constexpr std::string_view kDdl = R"sql(
CREATE TABLE ORBEX_MAT.MATERIAL (
  CODIGO_MATERIAL       NUMBER(10) NOT NULL PRIMARY KEY,
  DESCRICAO             VARCHAR2(100) NOT NULL,
  CODIGO_UNIDADE_MEDIDA VARCHAR2(3) NOT NULL
);

CREATE TABLE ORBEX_VEN.PRODUTO (
  SEQUENCIAL_PRODUTO NUMBER(10) NOT NULL PRIMARY KEY,
  CODIGO_PRODUTO     VARCHAR2(20) NOT NULL,
  DESCRICAO          VARCHAR2(100) NOT NULL,
  CODIGO_MATERIAL    NUMBER(10) NOT NULL
);
CREATE UNIQUE INDEX ORBEX_VEN.PRODUTO_CODIGO ON ORBEX_VEN.PRODUTO (CODIGO_PRODUTO);

CREATE TABLE ORBEX_VEN.PEDIDO (
  SEQUENCIAL_PEDIDO           NUMBER(12) NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA              NUMBER(4) NOT NULL,
  CODIGO_CLIENTE              NUMBER(10) NOT NULL,
  CODIGO_REPRESENTANTE        NUMBER(10) NOT NULL,
  SEQUENCIAL_REGIAO_VENDA     NUMBER(10),
  SEQUENCIAL_CATEGORIA_PEDIDO NUMBER(10) NOT NULL,
  SITUACAO                    VARCHAR2(1),
  DATA_PEDIDO                 DATE,
  DATA_FATURAMENTO            DATE,
  DESCONTO_PROMOCIONAL        NUMBER(5,2),
  DESCONTO_CONCEDIDO          NUMBER(5,2)
);
CREATE INDEX ORBEX_VEN.PEDIDO_FATURAMENTO ON ORBEX_VEN.PEDIDO (DATA_FATURAMENTO);
CREATE INDEX ORBEX_VEN.PEDIDO_EMPRESA_FATURAMENTO ON ORBEX_VEN.PEDIDO (CODIGO_EMPRESA, DATA_FATURAMENTO);
CREATE INDEX ORBEX_VEN.PEDIDO_REPRESENTANTE ON ORBEX_VEN.PEDIDO (CODIGO_REPRESENTANTE);
CREATE INDEX ORBEX_VEN.PEDIDO_CLIENTE ON ORBEX_VEN.PEDIDO (CODIGO_CLIENTE, DATA_FATURAMENTO);

CREATE TABLE ORBEX_VEN.ITEM_PEDIDO (
  SEQUENCIAL_ITEM_PEDIDO NUMBER(12) NOT NULL PRIMARY KEY,
  SEQUENCIAL_PEDIDO      NUMBER(12) NOT NULL,
  SEQUENCIAL_PRODUTO     NUMBER(10) NOT NULL,
  QUANTIDADE             NUMBER(12,3),
  QUANTIDADE_PESO        NUMBER(12,3),
  QUANTIDADE_DEVOLVIDA   NUMBER(12,3),
  QUANTIDADE_EXPEDIDO    NUMBER(12,3),
  VALOR_UNITARIO         NUMBER(14,4)
);
CREATE INDEX ORBEX_VEN.ITEM_PEDIDO_PEDIDO ON ORBEX_VEN.ITEM_PEDIDO (SEQUENCIAL_PEDIDO);

CREATE TABLE ORBEX_MAT.NOTA_SAIDA (
  SEQUENCIAL_NOTA_SAIDA NUMBER(12) NOT NULL PRIMARY KEY,
  CODIGO_EMPRESA        NUMBER(4) NOT NULL,
  NUMERO_NOTA           NUMBER(10) NOT NULL,
  SEQUENCIAL_PEDIDO     NUMBER(12),
  DATA_EMISSAO          DATE
);
CREATE INDEX ORBEX_MAT.NOTA_SAIDA_PEDIDO ON ORBEX_MAT.NOTA_SAIDA (SEQUENCIAL_PEDIDO);

CREATE TABLE ORBEX_VEN.ITEM_SAIDA_PRODUTO (
  SEQUENCIAL_ITEM_SAIDA NUMBER(12) NOT NULL PRIMARY KEY,
  SEQUENCIAL_NOTA_SAIDA NUMBER(12) NOT NULL,
  SEQUENCIAL_PRODUTO    NUMBER(10) NOT NULL,
  QUANTIDADE            NUMBER(12,3),
  VALOR_TOTAL           NUMBER(14,2),
  VALOR_IPI             NUMBER(14,2)
);
CREATE INDEX ORBEX_VEN.ITEM_SAIDA_NOTA ON ORBEX_VEN.ITEM_SAIDA_PRODUTO (SEQUENCIAL_NOTA_SAIDA, SEQUENCIAL_PRODUTO);
)sql";

struct Customer {
  std::int64_t code, region;
  std::vector<std::int64_t> agents; // active portfolio
};

struct Product {
  std::int64_t sequence;
  bool byWeight;
  std::int64_t price; // 1/10000 of a real per kilogram or unit
  bool ipi;
};

// Days from d to the Monday-to-Saturday list; orders are invoiced from December of the year before
// the demo year to its end, so that January has a month to compare with.
std::vector<DateTime> workingDays(int year) {
  std::vector<DateTime> days;
  for (DateTime d{year - 1, 12, 1, 0, 0, 0}; d.year <= year; d = addDays(d, 1))
    if (dayOfWeek(d) != 0)
      days.push_back(d);
  return days;
}

void demo(DemoWriter &w) {
  Server &s = w.server();
  const int year = w.options().year;

  // Materials and the sales view of the products: the same codes the invoicing side sells, boxed goods
  // by the unit with IPI, the rest by the kilogram.
  std::vector<Product> products;
  std::vector<std::vector<Value>> materials, sold;
  for (const auto &r : s.query("SELECT SEQUENCIAL_PRODUTO, CODIGO_PRODUTO, DESCRICAO_PRODUTO, UNIDADE, PRECO_BASE "
                               "FROM ORBEX_MAT.PRODUTO ORDER BY SEQUENCIAL_PRODUTO")) {
    const bool byWeight = r[3].isNull() || r[3].text() == "KG";
    const bool boxed = r[2].text().find("5KG") != std::string::npos || !byWeight;
    materials.push_back({r[0], r[2], boxed ? "CX" : "KG"});
    sold.push_back({r[0], r[1], r[2], r[0]});
    products.push_back({r[0].integer(), !boxed, static_cast<std::int64_t>(r[4].number() * 10000 * (boxed ? 10 : 1)), boxed});
  }
  w.insert("ORBEX_MAT.MATERIAL", {"CODIGO_MATERIAL", "DESCRICAO", "CODIGO_UNIDADE_MEDIDA"}, materials);
  w.insert("ORBEX_VEN.PRODUTO", {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO", "CODIGO_MATERIAL"}, sold);

  // Agents' trade names and customers' credit limits, which only this report reads.
  for (const auto &r : s.query("SELECT CODIGO_REPRESENTANTE, RAZAO_SOCIAL FROM ORBEX_FIN.REPRESENTANTE")) {
    const std::string &name = r[1].text();
    s.execute("UPDATE ORBEX_FIN.REPRESENTANTE SET NOME_FANTASIA = :n WHERE CODIGO_REPRESENTANTE = :c",
              {{"n", Value(name.substr(0, name.find(' ')))}, {"c", r[0]}});
  }
  s.execute("UPDATE ORBEX_FIN.CLIENTE SET LIMITE_CREDITO = MOD(CODIGO_CLIENTE * 7919, 60) * 2500 + 5000");

  std::vector<std::vector<std::int64_t>> agentsOfRegion(100);
  std::vector<std::int64_t> agents;
  for (const auto &r : s.query("SELECT CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA FROM ORBEX_FIN.REGIAO_REPRESENTANTE "
                               "ORDER BY CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA")) {
    agentsOfRegion[static_cast<size_t>(r[1].integer() % 100)].push_back(r[0].integer());
    if (std::find(agents.begin(), agents.end(), r[0].integer()) == agents.end())
      agents.push_back(r[0].integer());
  }
  if (products.empty() || agents.size() < 3)
    return;
  // The last two agents that serve a region: one keeps a portfolio and sells nothing, the other sold
  // only two years before the demo year.
  const std::int64_t idle = agents[agents.size() - 1], old = agents[agents.size() - 2];

  // Portfolios: the customer's own agent, and now and then a second agent of its region; some
  // assignments were removed.
  std::vector<Customer> customers;
  std::vector<std::vector<Value>> portfolio;
  for (const auto &r : s.query("SELECT CODIGO_CLIENTE, SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE FROM ORBEX_FIN.CLIENTE "
                               "WHERE ATIVO = 1 ORDER BY CODIGO_CLIENTE")) {
    Customer c{r[0].integer(), r[1].integer(), {}};
    std::vector<std::int64_t> candidates = agentsOfRegion[static_cast<size_t>(c.region % 100)];
    for (std::int64_t a : candidates) {
      const bool own = a == r[2].integer();
      if (!own && w.between(1, 100) > 35)
        continue;
      const bool removed = !own && w.between(1, 100) <= 20;
      portfolio.push_back({c.code, a, DateTime{year - 3, 1, 10, 0, 0, 0}, removed ? Value("ADMIN") : Value(),
                           removed ? Value(DateTime{year - 1, 6, 1, 0, 0, 0}) : Value()});
      if (!removed && a != idle && a != old)
        c.agents.push_back(a);
    }
    if (c.agents.empty())
      c.agents.push_back(r[2].integer() == idle || r[2].integer() == old ? agents.front() : r[2].integer());
    customers.push_back(std::move(c));
  }
  w.insert("ORBEX_FIN.CLIENTE_REPRESENTANTE",
           {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "DATA_INCLUSAO", "USUARIO_EXCLUSAO", "DATA_EXCLUSAO"}, portfolio);
  if (customers.empty())
    return;

  TableWriter orders(s, "ORBEX_VEN.PEDIDO",
                     {"SEQUENCIAL_PEDIDO", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "CODIGO_REPRESENTANTE",
                      "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_CATEGORIA_PEDIDO", "SITUACAO", "DATA_PEDIDO",
                      "DATA_FATURAMENTO", "DESCONTO_PROMOCIONAL", "DESCONTO_CONCEDIDO"});
  TableWriter items(s, "ORBEX_VEN.ITEM_PEDIDO",
                    {"SEQUENCIAL_ITEM_PEDIDO", "SEQUENCIAL_PEDIDO", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "QUANTIDADE_PESO",
                     "QUANTIDADE_DEVOLVIDA", "QUANTIDADE_EXPEDIDO", "VALOR_UNITARIO"});
  TableWriter notes(s, "ORBEX_MAT.NOTA_SAIDA",
                    {"SEQUENCIAL_NOTA_SAIDA", "CODIGO_EMPRESA", "NUMERO_NOTA", "SEQUENCIAL_PEDIDO", "DATA_EMISSAO"});
  TableWriter lines(s, "ORBEX_VEN.ITEM_SAIDA_PRODUTO",
                    {"SEQUENCIAL_ITEM_SAIDA", "SEQUENCIAL_NOTA_SAIDA", "SEQUENCIAL_PRODUTO", "QUANTIDADE", "VALOR_TOTAL",
                     "VALOR_IPI"});
  TableWriter titles(s, "ORBEX_FIN.TITULO_RECEBER",
                     {"SEQUENCIAL_TITULO_RECEBER", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "NUMERO_TITULO", "VALOR",
                      "DATA_EMISSAO", "DATA_VENCIMENTO", "DATA_BAIXA"});
  TableWriter links(s, "ORBEX_FIN.RELACIONAMENTO_TITULO_RECEBER", {"SEQUENCIAL_TITULO_RECEBER", "SEQUENCIAL_PEDIDO"});
  std::int64_t orderSeq = 0, itemSeq = 0, noteSeq = 0, lineSeq = 0, titleSeq = 0, written = 0;
  const DateTime lastPaid{year, 12, 1, 0, 0, 0};

  auto addOrder = [&](DateTime day, const Customer &c, std::int64_t agent) {
    const std::int64_t order = ++orderSeq;
    const int u = w.between(1, 100);
    const int company = u <= 60 ? 1 : u <= 85 ? 2 : 3;
    const int k = w.between(1, 100);
    const int category = k <= 88 ? 1 : k <= 92 ? 2 : k <= 97 ? 3 : 4;
    const bool cancelled = w.between(1, 100) <= 3;
    // Invoicing stamps the time of day; orders keyed in by hand carry none.
    DateTime at = day;
    if (w.between(1, 100) > 15) {
      at.hour = w.between(6, 18);
      at.minute = w.between(0, 59);
      at.second = w.between(0, 59);
    }
    const std::int64_t region = w.between(1, 100) <= 96 ? c.region : customers[static_cast<size_t>(w.between(0, int(customers.size()) - 1))].region;
    const int promo = w.between(1, 100) <= 75 ? 0 : w.between(1, 40) * 25; // hundredths of a per cent
    const int granted = w.between(1, 100) <= 80 ? 0 : w.between(1, 12) * 50;
    orders.add({order, company, c.code, agent, region, category, cancelled ? Value("C") : Value("F"),
                addDays(DateTime{day.year, day.month, day.day, 0, 0, 0}, -w.between(1, 6)), at, Value(promo / 100.0),
                Value(granted / 100.0)});
    const int count = w.between(1, 5);
    std::vector<std::int64_t> soldHere;
    std::int64_t totalCents = 0;
    for (int n = 0; n < count; ++n) {
      // The best sellers come first; now and then the same product twice in one order.
      const double p = w.uniform();
      const Product &pr = n > 0 && w.between(1, 100) <= 6
                              ? *std::find_if(products.begin(), products.end(), [&](const Product &x) { return x.sequence == soldHere.back(); })
                              : products[static_cast<size_t>(p * p * double(products.size()))];
      soldHere.push_back(pr.sequence);
      const int units = w.between(1, 100) <= 3 ? 0 : w.between(1, 40);
      const std::int64_t weight = pr.byWeight ? units * w.between(900, 2800) * 10 + w.between(0, 999) : 0; // grams
      const std::int64_t returned = pr.byWeight && w.between(1, 100) <= 5 ? weight / w.between(3, 10) : 0;
      const std::int64_t price = pr.price + w.between(-300, 300) * 10;
      items.add({++itemSeq, order, pr.sequence, units, Value(weight / 1000.0), returned ? Value(returned / 1000.0) : Value(),
                 pr.byWeight ? Value(0) : Value(units), Value(price / 10000.0)});
      totalCents += (pr.byWeight ? weight : units * 1000) * price / 10000000;
      ++written;
    }
    if (cancelled || w.between(1, 100) <= 4)
      return; // never invoiced, or no receivables yet
    const std::int64_t note = ++noteSeq;
    notes.add({note, company, 300000 + note, order, at});
    for (std::int64_t seq : soldHere) {
      const Product &pr = *std::find_if(products.begin(), products.end(), [&](const Product &x) { return x.sequence == seq; });
      lines.add({++lineSeq, note, seq, 1, Value(double(totalCents) / 100.0 / double(soldHere.size())),
                 pr.ipi ? Value(w.between(50, 4000) / 100.0) : Value(0)});
    }
    const int parts = w.between(1, 3);
    for (int n = 1; n <= parts; ++n) {
      const DateTime due = addDays(DateTime{day.year, day.month, day.day, 0, 0, 0}, 14 * n + (parts == 1 ? 14 : 0));
      const bool paid = due < lastPaid && w.between(1, 100) <= 85;
      titles.add({++titleSeq, company, c.code, std::to_string(300000 + note) + "/" + std::to_string(n),
                  Value(double(totalCents / parts) / 100.0), DateTime{day.year, day.month, day.day, 0, 0, 0}, due,
                  paid ? Value(addDays(due, w.between(-3, 9))) : Value()});
      links.add({titleSeq, order});
    }
  };

  // The agent that sold only long ago.
  for (int n = 0; n < 6; ++n)
    addOrder(DateTime{year - 2, 3, 2 + n, 10, 0, 0}, customers[static_cast<size_t>(n * 7) % customers.size()], old);

  const std::vector<DateTime> days = workingDays(year);
  const std::int64_t total = w.options().invoiceItems;
  for (size_t day = 0; day < days.size(); ++day) {
    const std::int64_t target = total * static_cast<std::int64_t>(day + 1) / static_cast<std::int64_t>(days.size());
    while (written < target) {
      // A few customers buy most: the curve needs its A class.
      const int pick = w.between(1, 100) <= 40 ? w.between(0, std::min(9, int(customers.size()) - 1))
                                               : w.between(0, int(customers.size()) - 1);
      const Customer &c = customers[static_cast<size_t>(pick)];
      addOrder(days[day], c, c.agents[static_cast<size_t>(w.between(0, int(c.agents.size()) - 1))]);
    }
  }
}

} // namespace

const SchemaArea &pedidosArea() {
  static const SchemaArea area{"PEDIDOS", kDdl, nullptr, demo};
  return area;
}

} // namespace standin::server
