// Schema ORBEX: the session hand-over table, the key table of multi-valued filters, the configuration,
// the company package and the language-settings procedure.
#include "standin/server/Area.h"
#include "standin/server/Server.h"
#include "standin/server/SqliteValues.h"

namespace standin::server {

namespace {

constexpr std::string_view kDdl = R"sql(
CREATE TABLE ORBEX.ORBEX_SESSION (
  NAME     VARCHAR2(255) NOT NULL,
  C_VALUE  VARCHAR2(4000),
  N_VALUE  NUMBER
);

CREATE TABLE ORBEX.CLAUSULA_IN (
  CHAVE    NUMBER(10) NOT NULL,
  NUMERO   NUMBER,
  DATA     DATE,
  CARACTER VARCHAR2(4000)
);
CREATE INDEX ORBEX.CLAUSULA_IN_CHAVE ON ORBEX.CLAUSULA_IN (CHAVE);

CREATE TABLE ORBEX.CONFIG_ORBEX (
  NOMENCLATURA_REGISTRO_EXTERIOR VARCHAR2(30),
  NOMENCLATURA_INSCRICAO         VARCHAR2(30),
  PAIS                           VARCHAR2(40),
  MOEDA                          VARCHAR2(5),
  CASAS_DECIMAIS_PRECO           NUMBER(1)
);
)sql";

constexpr const char *kCompany = "ORBEX.PKG_ORBEX.EMPRESA";

void routines(Registry &r) {
  r.function("ORBEX.PKG_ORBEX.GET_EMPRESA", 0, 0,
             [](Server &s, std::span<const Value>) { return s.packageVariable(kCompany); });
  r.procedure("ORBEX.PKG_ORBEX.SET_EMPRESA", 1, 1, [](Server &s, std::span<const Value> a) {
    // The parameter is a NUMBER: 1.0 and 1 are the same company.
    std::optional<Number> n = toNumber(a[0], s.nls());
    s.setPackageVariable(kCompany, n ? valueOf(n->isInteger ? *n : decimalNumber(n->d)) : Value());
    return Value();
  });
  r.procedure("ORBEX.SET_NLS_PARAMETERS", 0, 0, [](Server &s, std::span<const Value>) {
    s.setNls(brazilianNls());
    return Value();
  });
}

void demo(DemoWriter &w) {
  w.insert("ORBEX.CONFIG_ORBEX",
           {"NOMENCLATURA_REGISTRO_EXTERIOR", "NOMENCLATURA_INSCRICAO", "PAIS", "MOEDA", "CASAS_DECIMAIS_PRECO"},
           {{"CNPJ", "Inscrição Estadual", "BRASIL", "R$", 4}});
}

} // namespace

const SchemaArea &orbexArea() {
  static const SchemaArea area{"ORBEX", kDdl, routines, demo};
  return area;
}

} // namespace standin::server
