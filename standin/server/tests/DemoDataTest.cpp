// The demo database: one file, the same content on every run, companies with their logos and the
// configuration row.
#include "TestClient.h"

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

} // namespace
} // namespace standin::server::test
