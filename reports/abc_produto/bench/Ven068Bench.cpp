// The whole VEN068 run on a year of about a million invoicing rows: the statement, the report generation to
// PDF, and the same statement shape written directly for SQLite, whose time the stand-in's is measured against.
#include "reports/abc_produto/U_RCurvaABC.h"

#include "platform/report/Printing.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/PrintDialog.h"
#include "platform/vcl/tests/TestApp.h"
#include "shell/U_Datamodule_Library.h"
#include "standin/server/Area.h"
#include "standin/server/Server.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace srv = standin::server;

// The invoice items of the demo year that give about a million view rows with their returns.
std::int64_t items() {
  // VEN068_BENCH_ITEMS overrides the default item count. std::atoll turns text that is not a
  // number into 0, so such a value builds and uses a database of zero items.
  const char *env = std::getenv("VEN068_BENCH_ITEMS");
  return env ? std::atoll(env) : 975000;
}

// Kept between runs: generating a million rows takes longer than the runs measured.
std::string database() {
  // BENCH_DATA_DIR comes from the build. The directory is created when missing, so the first run
  // on a new machine can write the database into it.
  std::filesystem::path dir = std::filesystem::path(BENCH_DATA_DIR);
  std::filesystem::create_directories(dir);
  // The item count is part of the file name, so each count keeps its own database; with the
  // default count the file is "ven068-975000.db".
  std::string path = (dir / ("ven068-" + std::to_string(items()) + ".db")).string();
  // The database is built under a ".tmp" name and renamed only after createDemoDatabase returns. A
  // build that is cut short therefore leaves no file under the final name for a later run to take
  // as ready.
  if (!std::filesystem::exists(path)) {
    srv::DemoOptions options;
    options.invoiceItems = items();
    srv::createDemoDatabase(path + ".tmp", options);
    std::filesystem::rename(path + ".tmp", path);
  }
  return path;
}

// Holds one report screen wired to the server that all four benchmarks share through screen(). The
// form and data module are globals, so only one Screen may exist at a time.
struct Screen {
  std::unique_ptr<srv::Server> server;
  vcl::MessageRecorder boxes;
  std::string pdf;

  // The order matters. The test application comes first, then the server is opened, and the data
  // module's Database1 is pointed at the server's API before the report form is created. The
  // fields are then set to company "0" and the whole of 2025.
  Screen() {
    vcltest::app();
    server = srv::Server::open(database());
    vcl::Application().createForm(DataModule_Library);
    // Without this handle the form's queries would have no connection to the database.
    DataModule_Library->Database1->SetHandle(server->api());
    vcl::Application().createForm(F_RCurvaABC);
    F_RCurvaABC->mEmpresa->setText("0");
    F_RCurvaABC->edtInicial->setText("01/01/2025");
    F_RCurvaABC->EdtFinal->setText("31/12/2025");
    // One PDF path is reused, so each run overwrites the previous file.
    pdf = (std::filesystem::temp_directory_path() / "ven068-bench.pdf").string();
  }
  // Teardown runs in the reverse order of setup: the form, then the data module. The server is
  // released afterwards, when the unique_ptr member is destroyed after this body.
  ~Screen() {
    delete F_RCurvaABC;
    FreeAndNil(DataModule_Library);
  }
  // The recorder exists only for the length of one click and sends the printout to the pdf path. A
  // run here therefore does the same work as a user printing.
  void print() {
    vcl::PrintDialogRecorder printer;
    printer.printToFile(pdf);
    // The print button is passed as the sender, as the tests do for a full run.
    F_RCurvaABC->B_VisualizaClick(F_RCurvaABC->B_Imprime);
  }
};

// This is a function-local static, so it is built on the first call and then shared. The database
// build and form setup happen in the first benchmark, before its timed loop starts.
Screen &screen() {
  static Screen s;
  return s;
}

// Each iteration is a complete run: the statement, then the report, then the PDF.
void WholeRun(benchmark::State &state) {
  Screen &s = screen();
  for (auto _ : state)
    s.print();
  // This reads the row count of the query left open by the last run, so it counts the statement's
  // rows, not the pages.
  state.counters["rows"] = F_RCurvaABC->Q_Relatorio->RecordCount();
}

// A single untimed run binds the parameters first. After that, each iteration only closes and
// reopens the query, which times the statement alone.
void Statement(benchmark::State &state) {
  Screen &s = screen();
  s.print(); // binds the parameters as a run does
  for (auto _ : state) {
    // Close is needed first, because Open on a query that is already open would not run the
    // statement again.
    F_RCurvaABC->Q_Relatorio->Close();
    F_RCurvaABC->Q_Relatorio->Open();
  }
}

// After one untimed run, each iteration rebuilds the report from the query that is already open
// and writes it out, without running the statement again.
void Generation(benchmark::State &state) {
  Screen &s = screen();
  s.print();
  for (auto _ : state)
    report::writePdf(F_RCurvaABC->Relatorio->generate(), s.pdf);
}

// The same shape for SQLite itself: plain sums, CASE for DECODE, ROW_NUMBER for ROWNUM, no conversions.
constexpr const char *kDirect = R"sql(
SELECT S6.*, ROW_NUMBER() OVER () CONTADOR FROM (
 SELECT CODIGO_PRODUTO, DESCRICAO_PRODUTO, QUANTIDADE, PESO,
        ROUND(CASE WHEN PESO = 0 THEN 0 ELSE VALOR / PESO END, 4) PRECO_MEDIO, ROUND(VALOR, 2) VALOR,
        ROUND(CASE WHEN SUM(PESO) OVER () = 0 THEN 0 ELSE PESO / SUM(PESO) OVER () * 100 END, 4) PART
 FROM (
  SELECT CODIGO_PRODUTO, DESCRICAO_PRODUTO,
         CASE WHEN ?1 = 1 THEN SUM(V - VD) ELSE SUM(V) END VALOR,
         CASE WHEN ?1 = 1 THEN SUM(P - PD) ELSE SUM(P) END PESO,
         CASE WHEN ?1 = 1 THEN SUM(Q - QD) ELSE SUM(Q) END QUANTIDADE
  FROM (
   SELECT R.CODIGO_PRODUTO, R.DESCRICAO_PRODUTO, SUM(R.QUANTIDADE_UNITARIA) Q, 0 QD,
          ROUND(SUM(R.VALOR_PRODUTO_ITEM), 3) V, 0 VD, SUM(R.QUANTIDADE_PESO) P, 0 PD
   FROM "ORBEX_VEN.V_RELACAO_FATURAMENTO" R
   LEFT JOIN "ORBEX_VEN.CATEGORIA_PEDIDO" C ON R.CATEGORIA_SAIDA = C.SEQUENCIAL_CATEGORIA_PEDIDO
   WHERE C.OPERACAO = 'V' AND R.SITUACAO <> 'C'
     AND (R.CODIGO_EMPRESA IN (SELECT A.CODIGO_EMPRESA FROM "ORBEX_FIS.EMPRESA" A
                               WHERE A.CODIGO_EMPRESA IN (SELECT NUMERO FROM "ORBEX.CLAUSULA_IN" WHERE CHAVE = 1))
          OR R.CODIGO_EMPRESA = CASE WHEN ?2 = 0 THEN R.CODIGO_EMPRESA ELSE ?2 END)
     AND R.CODIGO_REPRESENTANTE = CASE WHEN ?3 = 0 THEN R.CODIGO_REPRESENTANTE ELSE ?3 END
     AND COALESCE(R.CGC_MATRIZ_CLIENTE, 'X') = CASE WHEN ?4 IS NULL THEN COALESCE(R.CGC_MATRIZ_CLIENTE, 'X') ELSE ?4 END
     AND COALESCE(R.CODIGO_CLIENTE, 0) = CASE WHEN ?5 = 0 THEN COALESCE(R.CODIGO_CLIENTE, 0) ELSE ?5 END
     AND R.SEQUENCIAL_REGIAO_VENDA = CASE WHEN ?6 = 0 THEN R.SEQUENCIAL_REGIAO_VENDA ELSE ?6 END
     AND R.DATA_MOVIMENTO BETWEEN ?7 AND ?8
     AND COALESCE(R.QUANTIDADE_PESO, 0) > 0 AND COALESCE(R.QUANTIDADE_UNITARIA, 0) > 0
   GROUP BY R.CODIGO_PRODUTO, R.DESCRICAO_PRODUTO
   UNION ALL
   SELECT R.CODIGO_PRODUTO, R.DESCRICAO_PRODUTO, 0, SUM(COALESCE(D.QUANTIDADE_RECEPCAO, R.QUANTIDADE_DEVOLVIDA)), 0,
          ROUND(SUM(D.VALOR_TOTAL_ITEM_BO), 3), 0, SUM(COALESCE(D.PESO, R.PESO_DEVOLVIDO))
   FROM "ORBEX_VEN.V_RELACAO_FATURAMENTO" R, "ORBEX_VEN.MOTIVO_DEVOLUCAO_VENDA" M, "ORBEX.V_BOLETIM_OCORRENCIA_DEVOLUCAO" D
   WHERE R.CODIGO_MOTIVO_DEVOLUCAO_VENDA = M.CODIGO_MOTIVO_DEVOLUCAO_VENDA
     AND R.ID_BOLETIM_OCORRENCIA_DEV = D.ID_BOLETIM_OCORRENCIA_DEV
     AND M.CODIGO_MOTIVO_DEVOLUCAO_VENDA = D.CODIGO_MOTIVO_DEVOLUCAO_VENDA
     AND R.SEQUENCIAL_PRODUTO = D.SEQUENCIAL_PRODUTO AND R.ORIGEM = 'D'
     AND (R.CODIGO_EMPRESA IN (SELECT A.CODIGO_EMPRESA FROM "ORBEX_FIS.EMPRESA" A
                               WHERE A.CODIGO_EMPRESA IN (SELECT NUMERO FROM "ORBEX.CLAUSULA_IN" WHERE CHAVE = 1))
          OR R.CODIGO_EMPRESA = CASE WHEN ?2 = 0 THEN R.CODIGO_EMPRESA ELSE ?2 END)
     AND R.CODIGO_REPRESENTANTE = CASE WHEN ?3 = 0 THEN R.CODIGO_REPRESENTANTE ELSE ?3 END
     AND COALESCE(R.CGC_MATRIZ_CLIENTE, 'X') = CASE WHEN ?4 IS NULL THEN COALESCE(R.CGC_MATRIZ_CLIENTE, 'X') ELSE ?4 END
     AND COALESCE(R.CODIGO_CLIENTE, 0) = CASE WHEN ?5 = 0 THEN COALESCE(R.CODIGO_CLIENTE, 0) ELSE ?5 END
     AND R.SEQUENCIAL_REGIAO_VENDA = CASE WHEN ?6 = 0 THEN R.SEQUENCIAL_REGIAO_VENDA ELSE ?6 END
     AND R.DATA_MOVIMENTO BETWEEN ?7 AND ?8
     AND COALESCE(D.QUANTIDADE_RECEPCAO, 0) > 0 AND COALESCE(R.QUANTIDADE_DEVOLVIDA, 0) > 0
     AND COALESCE(D.PESO, 0) > 0 AND COALESCE(R.PESO_DEVOLVIDO, 0) > 0
   GROUP BY R.CODIGO_PRODUTO, R.DESCRICAO_PRODUTO)
  GROUP BY CODIGO_PRODUTO, DESCRICAO_PRODUTO
  HAVING ?1 = 1 OR SUM(P) > 0)
 ORDER BY PESO DESC) S6
)sql";

// The statement is prepared once, outside the loop. Each iteration rebinds every parameter and
// steps through all rows, so the time covers execution and row fetching but not parsing.
void DirectSqlite(benchmark::State &state) {
  Screen &s = screen();
  s.print(); // key 1 holds the companies
  sqlite3 *db = s.server->sqliteHandle();
  sqlite3_stmt *st = nullptr;
  // If prepare fails, the benchmark reports SQLite's message and runs no iterations.
  if (sqlite3_prepare_v2(db, kDirect, -1, &st, nullptr) != SQLITE_OK) {
    state.SkipWithError(sqlite3_errmsg(db));
    return;
  }
  int rows = 0;
  for (auto _ : state) {
    // sqlite3_reset keeps the old bindings; they are bound again anyway so every iteration starts
    // from the same values.
    sqlite3_reset(st);
    // ?1 = 1 deducts returns. ?2 = 3 selects company 3. ?3 to ?6 set to 0 turn their filters off.
    sqlite3_bind_int(st, 1, 1);
    sqlite3_bind_int(st, 2, 3);
    for (int k = 3; k <= 6; ++k)
      sqlite3_bind_int(st, k, 0);
    // This must come after the loop above, which set ?4 to 0. The statement tests ?4 IS NULL, so
    // only NULL lets every head office through.
    sqlite3_bind_null(st, 4);
    // SQLITE_STATIC is enough here because the string literals live for the whole program.
    sqlite3_bind_text(st, 7, "2025-01-01 00:00:00", -1, SQLITE_STATIC);
    sqlite3_bind_text(st, 8, "2025-12-31 23:59:59", -1, SQLITE_STATIC);
    // The count is reset on each iteration, so the reported counter is the row count of the last
    // iteration.
    rows = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
      ++rows;
  }
  // The statement is finalized on the success path only; the early return above never prepared
  // one.
  sqlite3_finalize(st);
  state.counters["rows"] = rows;
}

// Each benchmark runs exactly three iterations and reports milliseconds, since a single iteration
// over a million rows is already long.
BENCHMARK(WholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Statement)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Generation)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DirectSqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
