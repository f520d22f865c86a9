// Schema ORBEX_FIS: the companies, with their logos.
#include "standin/server/Area.h"
#include "standin/server/DemoBitmap.h"
#include "standin/server/TaxNumber.h"

namespace standin::server {

namespace {

constexpr std::string_view kDdl = R"sql(
CREATE TABLE ORBEX_FIS.EMPRESA (
  CODIGO_EMPRESA     NUMBER(4) NOT NULL PRIMARY KEY,
  RAZAO_SOCIAL       VARCHAR2(100) NOT NULL,
  NOME_FANTASIA      VARCHAR2(60),
  CGC                VARCHAR2(18),
  INSCRICAO_ESTADUAL VARCHAR2(20),
  CIDADE             VARCHAR2(60),
  UF                 VARCHAR2(2),
  LOGOTIPO           BLOB
);
)sql";

void demo(DemoWriter &w) {
  w.insert("ORBEX_FIS.EMPRESA",
           {"CODIGO_EMPRESA", "RAZAO_SOCIAL", "NOME_FANTASIA", "CGC", "INSCRICAO_ESTADUAL", "CIDADE", "UF", "LOGOTIPO"},
           {
               {1, "Frigorífico Campo Dourado S.A.", "Campo Dourado", companyTaxNumber("483170250001"), "10.482.915-3",
                "Goiânia", "GO", demoLogo(0)},
               {2, "Frigorífico Campo Dourado S.A. - Filial Araguaína", "Campo Dourado Araguaína",
                companyTaxNumber("483170250002"), "29.074.118-6", "Araguaína", "TO", demoLogo(1)},
               {3, "Campo Dourado Distribuidora de Carnes Ltda.", "CD Distribuidora", companyTaxNumber("215660840001"),
                "118.304.772.110", "Campinas", "SP", demoLogo(2)},
           });
}

} // namespace

const SchemaArea &orbexFisArea() {
  static const SchemaArea area{"ORBEX_FIS", kDdl, nullptr, demo};
  return area;
}

} // namespace standin::server
