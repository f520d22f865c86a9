// The demo database: one file, the same content on every run, companies with their logos and the
// configuration row.
#include "TestClient.h"

#include "standin/server/Area.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace standin::server::test {
namespace {

std::filesystem::path outputDir() {
  const char *env = std::getenv("CURVA_TEST_OUTPUT");
  std::filesystem::path dir = env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
  dir /= "standin_server";
  std::filesystem::create_directories(dir);
  return dir;
}

TEST(DemoData, FillsCompaniesWithLogosAndTheConfiguration) {
  std::string path = (outputDir() / "demo.db").string();
  createDemoDatabase(path);
  auto server = Server::open(path);
  Result companies = run(server->api(), "SELECT CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO FROM ORBEX_FIS.EMPRESA "
                                        "ORDER BY CODIGO_EMPRESA");
  ASSERT_EQ(companies.rc, CURVA_OK) << companies.message;
  ASSERT_GE(companies.rows.size(), 2u);
  for (const auto &row : companies.rows) {
    ASSERT_EQ(row[2].type(), Value::Type::Blob);
    const auto &bmp = row[2].blob().bytes;
    ASSERT_GT(bmp.size(), 54u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[1], 'M');
    std::uint32_t size = bmp[2] | bmp[3] << 8 | bmp[4] << 16 | static_cast<std::uint32_t>(bmp[5]) << 24;
    EXPECT_EQ(size, bmp.size());
  }
  Result config = run(server->api(), "SELECT NOMENCLATURA_REGISTRO_EXTERIOR FROM ORBEX.CONFIG_ORBEX");
  EXPECT_EQ(config.rows, oneRow(Value("CNPJ")));

  // The same content on a second run, replacing the file.
  Rows first = server->query("SELECT * FROM ORBEX_FIS.EMPRESA ORDER BY CODIGO_EMPRESA");
  server.reset();
  createDemoDatabase(path);
  server = Server::open(path);
  EXPECT_EQ(server->query("SELECT * FROM ORBEX_FIS.EMPRESA ORDER BY CODIGO_EMPRESA"), first);
}

TEST(DemoData, SalesYearSizedByItsParameterInDateOrder) {
  std::string path = (outputDir() / "demo-sales.db").string();
  for (std::int64_t items : {300, 1500}) {
    SCOPED_TRACE(items);
    DemoOptions options;
    options.invoiceItems = items;
    createDemoDatabase(path, options);
    auto server = Server::open(path);
    Rows sales = server->query("SELECT COUNT(*), MIN(DATA_MOVIMENTO), MAX(DATA_MOVIMENTO) "
                               "FROM ORBEX_VEN.V_RELACAO_FATURAMENTO WHERE ORIGEM = 'F'");
    EXPECT_EQ(sales[0][0].integer(), items);
    EXPECT_EQ(sales[0][1].date().year, options.year);
    EXPECT_EQ(sales[0][2].date().year, options.year);
    // Rows go in by date: the movement ids follow the days.
    Rows disorder = server->query("SELECT COUNT(*) FROM ORBEX_VEN.MOVIMENTO_FATURAMENTO A, ORBEX_VEN.MOVIMENTO_FATURAMENTO B "
                                  "WHERE B.ID_MOVIMENTO = A.ID_MOVIMENTO + 1 AND TRUNC(B.DATA_MOVIMENTO) < TRUNC(A.DATA_MOVIMENTO)");
    EXPECT_EQ(disorder[0][0].integer(), 0);
    // Every return row has its occurrence, for the same product.
    Rows orphans = server->query("SELECT COUNT(*) FROM ORBEX_VEN.V_RELACAO_FATURAMENTO R WHERE R.ORIGEM = 'D' AND NOT EXISTS "
                                 "(SELECT 1 FROM ORBEX.V_BOLETIM_OCORRENCIA_DEVOLUCAO D WHERE D.ID_BOLETIM_OCORRENCIA_DEV = "
                                 "R.ID_BOLETIM_OCORRENCIA_DEV AND D.SEQUENCIAL_PRODUTO = R.SEQUENCIAL_PRODUTO)");
    EXPECT_EQ(orphans[0][0].integer(), 0);
    // Head offices are customers whose registration is their own head office's.
    Rows heads = server->query("SELECT COUNT(*) FROM ORBEX_FIN.CLIENTE WHERE CGC = CGC_MATRIZ");
    Rows networks = server->query("SELECT COUNT(DISTINCT CGC_MATRIZ) FROM ORBEX_FIN.CLIENTE");
    EXPECT_EQ(heads, networks);
    server.reset();
    // The same options give the same rows.
    Rows first = Server::open(path)->query("SELECT SUM(QUANTIDADE_PESO), SUM(VALOR_PRODUTO_ITEM) FROM ORBEX_VEN.MOVIMENTO_FATURAMENTO");
    createDemoDatabase(path, options);
    EXPECT_EQ(Server::open(path)->query("SELECT SUM(QUANTIDADE_PESO), SUM(VALOR_PRODUTO_ITEM) FROM ORBEX_VEN.MOVIMENTO_FATURAMENTO"),
              first);
  }
}

} // namespace
} // namespace standin::server::test
