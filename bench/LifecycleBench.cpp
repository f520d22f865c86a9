// Load (with every unit's registrations), DBSync, LibExit and unload of each plug-in; a one-row statement
// through the session table against the same statement on raw SQLite.
#include "standin/host/PluginLibrary.h"
#include "standin/host/ServerSession.h"

#include <QApplication>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::unique_ptr<standin::host::ServerSession> &session() {
  static std::unique_ptr<standin::host::ServerSession> s;
  if (!s) {
    const auto path = std::filesystem::temp_directory_path() / "curva-bench-erp.db";
    std::filesystem::remove(path);
    s = std::make_unique<standin::host::ServerSession>(path.string(), true);
  }
  return s;
}

void BM_PluginLifecycle(benchmark::State &state, const char *plugin) {
  const curva_session_api *api = session()->api();
  for (auto _ : state) {
    standin::host::PluginLibrary lib(std::string(PLUGIN_DIR) + "/" + plugin);
    if (lib.dbSync(api) != 0) state.SkipWithError(lib.lastError().c_str());
    lib.libExit();
    lib.unload();
  }
}
BENCHMARK_CAPTURE(BM_PluginLifecycle, curvaprod, "curvaprod.so")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PluginLifecycle, curvacli, "curvacli.so")->Unit(benchmark::kMillisecond);

void BM_OneRowThroughSessionTable(benchmark::State &state) {
  const curva_session_api *api = session()->api();
  const std::string sql = "select CODIGO_EMPRESA from ORBEX_FIS.EMPRESA where CODIGO_EMPRESA = :empresa";
  for (auto _ : state) {
    curva_stmt *st = nullptr;
    api->prepare(api->session, sql.c_str(), sql.size(), &st);
    api->bind_integer(st, "empresa", 1);
    api->execute(st);
    api->fetch(st);
    benchmark::DoNotOptimize(api->column_integer(st, 0));
    api->finalize(st);
  }
}
BENCHMARK(BM_OneRowThroughSessionTable)->Unit(benchmark::kMicrosecond);

void BM_OneRowRawSqlite(benchmark::State &state) {
  sqlite3 *db = nullptr;
  sqlite3_open(":memory:", &db);
  sqlite3_exec(db, "create table EMPRESA(CODIGO_EMPRESA integer primary key, RAZAO_SOCIAL text);"
                   "insert into EMPRESA values (1, 'X'), (2, 'Y');",
               nullptr, nullptr, nullptr);
  const char *sql = "select CODIGO_EMPRESA from EMPRESA where CODIGO_EMPRESA = :empresa";
  for (auto _ : state) {
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    sqlite3_bind_int64(st, 1, 1);
    sqlite3_step(st);
    benchmark::DoNotOptimize(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
}
BENCHMARK(BM_OneRowRawSqlite)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  session().reset();
  return 0;
}
