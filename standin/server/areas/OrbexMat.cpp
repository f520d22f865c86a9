// Schema ORBEX_MAT: the products, cuts of beef and pork sold by weight, with a typical box weight and a
// base price per kilogram that the demo invoices start from.
#include "standin/server/Area.h"

namespace standin::server {

namespace {

constexpr std::string_view kDdl = R"sql(
CREATE TABLE ORBEX_MAT.PRODUTO (
  SEQUENCIAL_PRODUTO NUMBER(10) NOT NULL PRIMARY KEY,
  CODIGO_PRODUTO     VARCHAR2(10) NOT NULL,
  DESCRICAO_PRODUTO  VARCHAR2(250) NOT NULL,
  UNIDADE            VARCHAR2(3),
  PESO_MEDIO_CAIXA   NUMBER(10,3),
  PRECO_BASE         NUMBER(12,2),
  ATIVO              NUMBER(1)
);
CREATE UNIQUE INDEX ORBEX_MAT.PRODUTO_CODIGO ON ORBEX_MAT.PRODUTO (CODIGO_PRODUTO);
)sql";

struct Cut {
  const char *description;
  double boxKg;
  double pricePerKg;
};

// Ordered from the best seller down: the demo invoices pick early rows more often.
constexpr Cut kCuts[] = {
    {"CARNE BOVINA DIANTEIRO COM OSSO CONGELADO", 25.0, 17.90},
    {"CARNE BOVINA TRASEIRO COM OSSO RESFRIADO", 27.5, 24.50},
    {"ACEM BOVINO SEM OSSO CONGELADO", 20.0, 27.80},
    {"PALETA BOVINA SEM OSSO RESFRIADA", 20.0, 28.40},
    {"COSTELA BOVINA JANELA RESFRIADA", 18.0, 22.90},
    {"CONTRA FILE BOVINO RESFRIADO", 15.0, 52.90},
    {"ALCATRA COMPLETA BOVINA RESFRIADA", 16.0, 44.90},
    {"PATINHO BOVINO RESFRIADO", 18.0, 38.50},
    {"COXAO MOLE BOVINO RESFRIADO", 18.0, 39.90},
    {"COXAO DURO BOVINO RESFRIADO", 18.0, 36.50},
    {"MUSCULO DIANTEIRO BOVINO CONGELADO", 20.0, 25.40},
    {"PICANHA BOVINA RESFRIADA", 12.0, 79.90},
    {"FRALDINHA BOVINA RESFRIADA", 12.0, 41.90},
    {"MAMINHA BOVINA RESFRIADA", 12.0, 46.50},
    {"CUPIM BOVINO RESFRIADO", 14.0, 34.90},
    {"FILE MIGNON BOVINO RESFRIADO", 10.0, 89.90},
    {"LAGARTO BOVINO RESFRIADO", 16.0, 37.90},
    {"PEITO BOVINO CONGELADO", 20.0, 23.50},
    {"CARNE MOIDA BOVINA CONGELADA 1KG", 12.0, 21.90},
    {"FIGADO BOVINO CONGELADO", 20.0, 12.90},
    {"RABO BOVINO CONGELADO", 15.0, 26.90},
    {"LINGUA BOVINA CONGELADA", 15.0, 29.90},
    {"MOCOTO BOVINO CONGELADO", 20.0, 9.90},
    {"SEBO BOVINO INDUSTRIAL", 25.0, 3.20},
    {"PERNIL SUINO COM OSSO CONGELADO", 22.0, 15.90},
    {"LOMBO SUINO RESFRIADO", 16.0, 22.50},
    {"COSTELA SUINA RESFRIADA", 16.0, 21.90},
    {"BARRIGA SUINA CONGELADA", 18.0, 19.90},
    {"PALETA SUINA SEM OSSO CONGELADA", 20.0, 16.90},
    {"LINGUICA TOSCANA SUINA 5KG", 10.0, 18.50},
    {"BISTECA SUINA CONGELADA", 16.0, 17.50},
    {"PE SUINO SALGADO", 20.0, 8.90},
    {"ORELHA SUINA SALGADA", 20.0, 9.50},
    {"TOUCINHO SUINO DEFUMADO", 15.0, 24.90},
    {"CHARQUE BOVINO DIANTEIRO 5KG", 10.0, 34.90},
    {"CARNE SECA BOVINA TRASEIRO 5KG", 10.0, 44.90},
};

void demo(DemoWriter &w) {
  std::vector<std::vector<Value>> rows;
  int sequence = 501;
  for (const Cut &c : kCuts) {
    rows.push_back({sequence, std::to_string(10000 + sequence * 7), c.description, "KG", c.boxKg, c.pricePerKg, 1});
    sequence += 1;
  }
  // One product leaves the line: never sold in the demo year.
  rows.push_back({sequence, std::to_string(10000 + sequence * 7), "HAMBURGUER BOVINO 56G CAIXA 36UN", "CX", 2.016, 41.0,
                  0});
  w.insert("ORBEX_MAT.PRODUTO",
           {"SEQUENCIAL_PRODUTO", "CODIGO_PRODUTO", "DESCRICAO_PRODUTO", "UNIDADE", "PESO_MEDIO_CAIXA", "PRECO_BASE",
            "ATIVO"},
           rows);
}

} // namespace

const SchemaArea &orbexMatArea() {
  static const SchemaArea area{"ORBEX_MAT", kDdl, nullptr, demo};
  return area;
}

} // namespace standin::server
