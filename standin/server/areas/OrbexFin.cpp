// Schema ORBEX_FIN: sales regions, sales agents and the regions they serve, the regions assigned to each
// database user, and the customers with their head offices (their names live in ORBEX_VEN.ENTIDADE).
#include "standin/server/Area.h"
#include "standin/server/TaxNumber.h"

#include <string>

namespace standin::server {

namespace {

constexpr std::string_view kDdl = R"sql(
CREATE TABLE ORBEX_FIN.REGIAO_VENDA (
  SEQUENCIAL_REGIAO_VENDA NUMBER(6) NOT NULL PRIMARY KEY,
  NOME                    VARCHAR2(60) NOT NULL,
  UF                      VARCHAR2(2)
);

CREATE TABLE ORBEX_FIN.REPRESENTANTE (
  CODIGO_REPRESENTANTE NUMBER(6) NOT NULL PRIMARY KEY,
  RAZAO_SOCIAL         VARCHAR2(100) NOT NULL,
  NOME_FANTASIA        VARCHAR2(60),
  UF                   VARCHAR2(2),
  ATIVO                NUMBER(1)
);

CREATE TABLE ORBEX_FIN.REGIAO_REPRESENTANTE (
  CODIGO_REPRESENTANTE    NUMBER(6) NOT NULL,
  SEQUENCIAL_REGIAO_VENDA NUMBER(6) NOT NULL,
  PRIMARY KEY (CODIGO_REPRESENTANTE, SEQUENCIAL_REGIAO_VENDA)
);
CREATE INDEX ORBEX_FIN.REGIAO_REPRESENTANTE_REGIAO ON ORBEX_FIN.REGIAO_REPRESENTANTE (SEQUENCIAL_REGIAO_VENDA);

CREATE TABLE ORBEX_FIN.REGIAO_USUARIO (
  USUARIO                 VARCHAR2(30) NOT NULL,
  SEQUENCIAL_REGIAO_VENDA NUMBER(6) NOT NULL,
  PRIMARY KEY (USUARIO, SEQUENCIAL_REGIAO_VENDA)
);

CREATE TABLE ORBEX_FIN.CLIENTE (
  CODIGO_CLIENTE          NUMBER(8) NOT NULL PRIMARY KEY,
  ID_ENTIDADE             NUMBER(10) NOT NULL,
  RAZAO_SOCIAL            VARCHAR2(100) NOT NULL,
  NOME_FANTAZIA           VARCHAR2(60),
  CGC                     VARCHAR2(18),
  CGC_MATRIZ              VARCHAR2(18),
  SEQUENCIAL_REGIAO_VENDA NUMBER(6),
  CODIGO_REPRESENTANTE    NUMBER(6),
  CIDADE                  VARCHAR2(60),
  UF                      VARCHAR2(2),
  LIMITE_CREDITO          NUMBER(14,2),
  ATIVO                   NUMBER(1)
);
CREATE INDEX ORBEX_FIN.CLIENTE_ENTIDADE ON ORBEX_FIN.CLIENTE (ID_ENTIDADE);
CREATE INDEX ORBEX_FIN.CLIENTE_REGIAO ON ORBEX_FIN.CLIENTE (SEQUENCIAL_REGIAO_VENDA);
CREATE INDEX ORBEX_FIN.CLIENTE_MATRIZ ON ORBEX_FIN.CLIENTE (CGC_MATRIZ);
)sql";

struct Region {
  int code;
  const char *name;
  const char *uf;
  const char *cities[3];
};

constexpr Region kRegions[] = {
    {10, "GOIANIA E ENTORNO", "GO", {"Goiânia", "Aparecida de Goiânia", "Trindade"}},
    {20, "SUDOESTE GOIANO", "GO", {"Rio Verde", "Jataí", "Mineiros"}},
    {30, "DISTRITO FEDERAL", "DF", {"Brasília", "Taguatinga", "Ceilândia"}},
    {40, "NORTE TOCANTINS", "TO", {"Araguaína", "Colinas do Tocantins", "Guaraí"}},
    {50, "PALMAS E SUL TOCANTINS", "TO", {"Palmas", "Gurupi", "Porto Nacional"}},
    {60, "CAMPINAS E REGIAO", "SP", {"Campinas", "Sumaré", "Hortolândia"}},
    {70, "GRANDE SAO PAULO", "SP", {"São Paulo", "Guarulhos", "Osasco"}},
    {80, "TRIANGULO MINEIRO", "MG", {"Uberlândia", "Uberaba", "Araguari"}},
};

constexpr const char *kAgents[] = {
    "MARCOS ANTONIO REPRESENTACOES LTDA",  "SILVA & FILHOS REPRESENTACOES",  "CARLOS EDUARDO PEREIRA ME",
    "PLANALTO REPRESENTACOES COMERCIAIS",   "JOAO BATISTA COSTA REPRESENTANTE", "NORTE CARNES REPRESENTACOES",
    "ANA PAULA RODRIGUES REPRESENTACOES",   "CAMPINAS FOOD REPRESENTACOES",      "PAULISTA DISTRIBUICAO E VENDAS",
    "RICARDO ALMEIDA REPRESENTACOES ME",    "TRIANGULO REPRESENTACOES LTDA",     "SEM REGIAO REPRESENTACOES",
};

constexpr const char *kKinds[] = {"SUPERMERCADO", "ACOUGUE", "CASA DE CARNES", "CHURRASCARIA", "RESTAURANTE",
                                  "MERCEARIA",    "ATACADAO", "EMPORIO",       "HOTEL",        "FRIGORIFICO"};
constexpr const char *kNames[] = {"BOM PRECO", "SAO JORGE",   "SANTA LUZIA", "BOI GORDO",   "DO VALE",
                                  "PRIMAVERA", "BOA VISTA",   "IDEAL",       "DOIS IRMAOS", "PONTO CERTO",
                                  "ESTRELA",   "NOVA ERA",    "CENTRAL",     "DO POVO",     "PANTANAL",
                                  "SERRA AZUL", "TRES PODERES", "GAUCHO",    "FAMILIA",     "BRASIL"};

void demo(DemoWriter &w) {
  std::vector<std::vector<Value>> regions, agents, agentRegions, userRegions, entities, customers;
  for (const Region &r : kRegions)
    regions.push_back({r.code, r.name, r.uf});
  // Agents 101.. serve one or two neighbouring regions; the last agent serves none.
  const int regionCount = static_cast<int>(std::size(kRegions));
  for (int k = 0; k < static_cast<int>(std::size(kAgents)); ++k) {
    int code = 101 + k;
    const Region &home = kRegions[k % regionCount];
    agents.push_back({code, kAgents[k], home.uf, 1});
    if (k == static_cast<int>(std::size(kAgents)) - 1)
      continue;
    agentRegions.push_back({code, home.code});
    if (k % 3 == 0)
      agentRegions.push_back({code, kRegions[(k + 1) % regionCount].code});
  }
  // The demo user sees every region but the Triangle; the supervisor sees them all.
  for (const Region &r : kRegions) {
    if (r.code != 80)
      userRegions.push_back({"DEMO", r.code});
    userRegions.push_back({"SUPERVISOR", r.code});
  }

  // Customers: networks whose branches share the head office's registration, and single shops.
  int code = 1001, entity = 5001;
  for (int k = 0; k < 72; ++k) {
    const Region &r = kRegions[static_cast<size_t>(w.between(0, regionCount - 1))];
    int agentIndex = -1;
    for (size_t a = 0; a < agentRegions.size(); ++a)
      if (agentRegions[a][1].integer() == r.code && (agentIndex < 0 || w.between(0, 1) == 1))
        agentIndex = static_cast<int>(a);
    std::int64_t agent = agentRegions[static_cast<size_t>(agentIndex)][0].integer();
    std::string name = std::string(kKinds[w.between(0, 9)]) + " " + kNames[w.between(0, 19)];
    int branches = k % 9 == 0 ? w.between(2, 4) : 1;
    std::string root = std::to_string(10000000 + code * 37 % 90000000);
    std::string headOffice = companyTaxNumber(root + "0001");
    for (int b = 0; b < branches; ++b) {
      std::string legal = name + (branches > 1 ? " LTDA - " + std::string(b == 0 ? "MATRIZ" : "FILIAL " + std::to_string(b))
                                               : " LTDA");
      std::string cgc = b == 0 ? headOffice : companyTaxNumber(root + "000" + std::to_string(b + 1));
      const char *city = r.cities[static_cast<size_t>(w.between(0, 2))];
      entities.push_back({entity, legal});
      customers.push_back({code, entity, legal, name + (branches > 1 && b ? " " + std::to_string(b) : ""), cgc,
                           headOffice, r.code, agent, city, r.uf, k == 71 ? 0 : 1});
      ++code;
      ++entity;
    }
  }
  w.insert("ORBEX_FIN.REGIAO_VENDA", {"SEQUENCIAL_REGIAO_VENDA", "NOME", "UF"}, regions);
  w.insert("ORBEX_FIN.REPRESENTANTE", {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL", "UF", "ATIVO"}, agents);
  w.insert("ORBEX_FIN.REGIAO_REPRESENTANTE", {"CODIGO_REPRESENTANTE", "SEQUENCIAL_REGIAO_VENDA"}, agentRegions);
  w.insert("ORBEX_FIN.REGIAO_USUARIO", {"USUARIO", "SEQUENCIAL_REGIAO_VENDA"}, userRegions);
  w.insert("ORBEX_VEN.ENTIDADE", {"ID_ENTIDADE", "NOME"}, entities);
  w.insert("ORBEX_FIN.CLIENTE",
           {"CODIGO_CLIENTE", "ID_ENTIDADE", "RAZAO_SOCIAL", "NOME_FANTAZIA", "CGC", "CGC_MATRIZ",
            "SEQUENCIAL_REGIAO_VENDA", "CODIGO_REPRESENTANTE", "CIDADE", "UF", "ATIVO"},
           customers);
}

} // namespace

const SchemaArea &orbexFinArea() {
  static const SchemaArea area{"ORBEX_FIN", kDdl, nullptr, demo};
  return area;
}

} // namespace standin::server
