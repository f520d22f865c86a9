// Schema ORBEX_VEN: entities (the names of customers), order categories, return reasons and the invoicing
// movements (invoice items and returns) behind the view V_RELACAO_FATURAMENTO, with the demo year's sales.
// A movement keeps the product's code and description as the invoice printed them, so the view reads one
// table.
#include "standin/server/Area.h"
#include "standin/server/Dates.h"
#include "standin/server/Server.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace standin::server {

namespace {

constexpr std::string_view kDdl = R"sql(
CREATE TABLE ORBEX_VEN.ENTIDADE (
  ID_ENTIDADE NUMBER(10) NOT NULL PRIMARY KEY,
  NOME        VARCHAR2(100) NOT NULL
);

CREATE TABLE ORBEX_VEN.CATEGORIA_PEDIDO (
  SEQUENCIAL_CATEGORIA_PEDIDO NUMBER(6) NOT NULL PRIMARY KEY,
  DESCRICAO                   VARCHAR2(60) NOT NULL,
  OPERACAO                    VARCHAR2(1) NOT NULL,
  NOTA_COMPLEMENTO            NUMBER(1) NOT NULL
);

CREATE TABLE ORBEX_VEN.MOTIVO_DEVOLUCAO_VENDA (
  CODIGO_MOTIVO_DEVOLUCAO_VENDA NUMBER(6) NOT NULL PRIMARY KEY,
  DESCRICAO                     VARCHAR2(60) NOT NULL
);

CREATE TABLE ORBEX_VEN.MOVIMENTO_FATURAMENTO (
  ID_MOVIMENTO                  NUMBER(12) NOT NULL PRIMARY KEY,
  ORIGEM                        VARCHAR2(1) NOT NULL,
  CODIGO_EMPRESA                NUMBER(4) NOT NULL,
  NUMERO_NOTA                   NUMBER(10),
  DATA_MOVIMENTO                DATE NOT NULL,
  SITUACAO                      VARCHAR2(1) NOT NULL,
  CATEGORIA_SAIDA               NUMBER(6),
  CODIGO_CLIENTE                NUMBER(8),
  CGC_MATRIZ_CLIENTE            VARCHAR2(18),
  CODIGO_REPRESENTANTE          NUMBER(6),
  SEQUENCIAL_REGIAO_VENDA       NUMBER(6),
  SEQUENCIAL_PRODUTO            NUMBER(10) NOT NULL,
  CODIGO_PRODUTO                VARCHAR2(10) NOT NULL,
  DESCRICAO_PRODUTO             VARCHAR2(250) NOT NULL,
  QUANTIDADE_UNITARIA           NUMBER(12,3),
  QUANTIDADE_PESO               NUMBER(12,3),
  VALOR_UNITARIO                NUMBER(12,4),
  VALOR_PRODUTO_ITEM            NUMBER(14,2),
  QUANTIDADE_DEVOLVIDA          NUMBER(12,3),
  PESO_DEVOLVIDO                NUMBER(12,3),
  CODIGO_MOTIVO_DEVOLUCAO_VENDA NUMBER(6),
  ID_BOLETIM_OCORRENCIA_DEV     NUMBER(12)
);
CREATE INDEX ORBEX_VEN.MOVIMENTO_FATURAMENTO_DATA ON ORBEX_VEN.MOVIMENTO_FATURAMENTO (DATA_MOVIMENTO);
CREATE INDEX ORBEX_VEN.MOVIMENTO_FATURAMENTO_ORIGEM ON ORBEX_VEN.MOVIMENTO_FATURAMENTO (ORIGEM, DATA_MOVIMENTO);

CREATE VIEW ORBEX_VEN.V_RELACAO_FATURAMENTO AS
  SELECT M.ID_MOVIMENTO, M.ORIGEM, M.CODIGO_EMPRESA, M.NUMERO_NOTA, M.DATA_MOVIMENTO, M.SITUACAO,
         M.CATEGORIA_SAIDA, M.CODIGO_CLIENTE, M.CGC_MATRIZ_CLIENTE, M.CODIGO_REPRESENTANTE,
         M.SEQUENCIAL_REGIAO_VENDA, M.SEQUENCIAL_PRODUTO, M.CODIGO_PRODUTO, M.DESCRICAO_PRODUTO,
         M.QUANTIDADE_UNITARIA, M.QUANTIDADE_PESO, M.VALOR_UNITARIO, M.VALOR_PRODUTO_ITEM,
         M.QUANTIDADE_DEVOLVIDA, M.PESO_DEVOLVIDO, M.CODIGO_MOTIVO_DEVOLUCAO_VENDA, M.ID_BOLETIM_OCORRENCIA_DEV
    FROM ORBEX_VEN.MOVIMENTO_FATURAMENTO M
)sql";

struct Customer {
  std::int64_t code, region, agent;
  std::string headOffice;
};

struct Product {
  std::int64_t sequence;
  double boxKg, price;
  std::string code, description;
};

struct PendingReturn {
  std::int64_t company, customer, region, agent, reason;
  const Product *product;
  std::string headOffice;
  int boxes;
  double kg, valuePerKg;
  DateTime at;
};

double round(double v, int places) {
  double f = std::pow(10.0, places);
  return std::round(v * f) / f;
}

void demo(DemoWriter &w) {
  w.insert("ORBEX_VEN.CATEGORIA_PEDIDO", {"SEQUENCIAL_CATEGORIA_PEDIDO", "DESCRICAO", "OPERACAO", "NOTA_COMPLEMENTO"},
           {{1, "VENDA MERCADO INTERNO", "V", 0},
            {2, "VENDA - NOTA COMPLEMENTAR DE PRECO", "V", 1},
            {3, "BONIFICACAO", "B", 0},
            {4, "TRANSFERENCIA ENTRE FILIAIS", "T", 0}});
  w.insert("ORBEX_VEN.MOTIVO_DEVOLUCAO_VENDA", {"CODIGO_MOTIVO_DEVOLUCAO_VENDA", "DESCRICAO"},
           {{1, "AVARIA NO TRANSPORTE"},
            {2, "TEMPERATURA FORA DO PADRAO"},
            {3, "PRODUTO NAO SOLICITADO"},
            {4, "CLIENTE FECHADO NA ENTREGA"},
            {5, "DIVERGENCIA DE PESO"},
            {6, "PRAZO DE VALIDADE"}});

  Server &s = w.server();
  std::vector<Customer> customers;
  for (const auto &r : s.query("SELECT CODIGO_CLIENTE, SEQUENCIAL_REGIAO_VENDA, CODIGO_REPRESENTANTE, CGC_MATRIZ "
                               "FROM ORBEX_FIN.CLIENTE WHERE ATIVO = 1 ORDER BY CODIGO_CLIENTE"))
    customers.push_back({r[0].integer(), r[1].integer(), r[2].integer(), r[3].text()});
  std::vector<Product> products;
  for (const auto &r : s.query("SELECT SEQUENCIAL_PRODUTO, PESO_MEDIO_CAIXA, PRECO_BASE, CODIGO_PRODUTO, "
                               "DESCRICAO_PRODUTO FROM ORBEX_MAT.PRODUTO WHERE ATIVO = 1 ORDER BY SEQUENCIAL_PRODUTO"))
    products.push_back({r[0].integer(), r[1].number(), r[2].number(), r[3].text(), r[4].text()});
  if (customers.empty() || products.empty())
    return;

  const int year = w.options().year;
  std::vector<DateTime> days; // Monday to Saturday
  for (DateTime d{year, 1, 1, 0, 0, 0}; d.year == year; d = addDays(d, 1))
    if (dayOfWeek(d) != 0)
      days.push_back(d);
  std::vector<std::vector<PendingReturn>> returnsByDay(days.size());

  TableWriter movements(s, "ORBEX_VEN.MOVIMENTO_FATURAMENTO",
                        {"ID_MOVIMENTO", "ORIGEM", "CODIGO_EMPRESA", "NUMERO_NOTA", "DATA_MOVIMENTO", "SITUACAO",
                         "CATEGORIA_SAIDA", "CODIGO_CLIENTE", "CGC_MATRIZ_CLIENTE", "CODIGO_REPRESENTANTE",
                         "SEQUENCIAL_REGIAO_VENDA", "SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO",
                         "QUANTIDADE_UNITARIA", "QUANTIDADE_PESO",
                         "VALOR_UNITARIO", "VALOR_PRODUTO_ITEM", "QUANTIDADE_DEVOLVIDA", "PESO_DEVOLVIDO",
                         "CODIGO_MOTIVO_DEVOLUCAO_VENDA", "ID_BOLETIM_OCORRENCIA_DEV"});
  TableWriter occurrences(s, "ORBEX.BOLETIM_OCORRENCIA_DEV",
                          {"ID_BOLETIM_OCORRENCIA_DEV", "DATA_OCORRENCIA", "CODIGO_EMPRESA", "CODIGO_CLIENTE", "SITUACAO"});
  TableWriter occurrenceItems(s, "ORBEX.BOLETIM_OCORRENCIA_DEV_ITEM",
                              {"ID_BOLETIM_OCORRENCIA_DEV", "SEQUENCIAL_PRODUTO", "CODIGO_MOTIVO_DEVOLUCAO_VENDA",
                               "QUANTIDADE_RECEPCAO", "PESO", "VALOR_TOTAL_ITEM_BO"});

  std::int64_t id = 0, occurrence = 0, invoice[4] = {0, 100000, 200000, 300000};
  const std::int64_t total = w.options().invoiceItems;
  std::int64_t written = 0;
  for (size_t day = 0; day < days.size(); ++day) {
    // Returns registered today, before today's invoices.
    std::sort(returnsByDay[day].begin(), returnsByDay[day].end(),
              [](const PendingReturn &a, const PendingReturn &b) { return a.at < b.at; });
    for (const PendingReturn &r : returnsByDay[day]) {
      ++occurrence;
      occurrences.add({occurrence, r.at, r.company, r.customer, "F"});
      // The weight received at the dock differs a little from the weight on the return note.
      double receivedKg = round(r.kg * (0.99 + 0.02 * w.uniform()), 3);
      occurrenceItems.add(
          {occurrence, r.product->sequence, r.reason, r.boxes, receivedKg, round(receivedKg * r.valuePerKg, 2)});
      movements.add({++id, "D", r.company, Value(), r.at, "N", Value(), r.customer, r.headOffice, r.agent, r.region,
                     r.product->sequence, r.product->code, r.product->description, Value(), Value(), Value(), Value(),
                     r.boxes, r.kg, r.reason, occurrence});
    }
    std::int64_t target = total * static_cast<std::int64_t>(day + 1) / static_cast<std::int64_t>(days.size());
    int minute = 6 * 60;
    while (written < target) {
      const Customer &c = customers[static_cast<size_t>(w.between(0, static_cast<int>(customers.size()) - 1))];
      double u = w.uniform();
      std::int64_t company = u < 0.6 ? 1 : u < 0.85 ? 2 : 3;
      std::int64_t note = ++invoice[company];
      double kind = w.uniform();
      std::int64_t category = kind < 0.92 ? 1 : kind < 0.95 ? 2 : kind < 0.98 ? 3 : 4;
      const char *status = w.uniform() < 0.01 ? "C" : "N";
      minute = std::min(minute + w.between(1, 4), 19 * 60);
      DateTime at = days[day];
      at.hour = minute / 60;
      at.minute = minute % 60;
      at.second = w.between(0, 59);
      int items = w.between(1, 6);
      for (int k = 0; k < items && written < target; ++k, ++written) {
        double p = w.uniform();
        const Product &pr = products[static_cast<size_t>(p * p * static_cast<double>(products.size()))];
        int boxes = w.between(1, 40);
        double kg = round(boxes * pr.boxKg * (0.95 + 0.1 * w.uniform()), 3);
        // Prices follow the year: lower after Carnival, higher towards Christmas.
        double season = 1.0 + 0.06 * std::sin((static_cast<double>(day) / static_cast<double>(days.size()) - 0.3) * 6.2832);
        double price = round(pr.price * season * (0.94 + 0.12 * w.uniform()), 2);
        double value = round(kg * price, 2);
        Value units = boxes, weight = kg;
        if (category == 2) { // a price complement carries value only
          units = 0;
          weight = 0;
          value = round(value * 0.02, 2);
        }
        movements.add({++id, "F", company, note, at, status, category, c.code, c.headOffice, c.agent, c.region,
                       pr.sequence, pr.code, pr.description, units, weight, price, value, Value(), Value(), Value(),
                       Value()});
        if (category == 1 && *status == 'N' && w.uniform() < 0.025) {
          size_t back = day + static_cast<size_t>(w.between(1, 12));
          if (back < days.size()) {
            int returned = w.between(1, boxes);
            DateTime when = days[back];
            when.hour = w.between(7, 17);
            when.minute = w.between(0, 59);
            returnsByDay[back].push_back({company, c.code, c.region, c.agent, w.between(1, 6), &pr, c.headOffice,
                                          returned, round(kg * returned / boxes, 3), price, when});
          }
        }
      }
    }
  }
}

} // namespace

const SchemaArea &orbexVenArea() {
  static const SchemaArea area{"ORBEX_VEN", kDdl, nullptr, demo};
  return area;
}

} // namespace standin::server
