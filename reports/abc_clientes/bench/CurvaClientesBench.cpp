// The customer report on a year of orders (about a million item rows): the statement on the stand-in,
// the same computation written directly for SQLite, the report's generation, and the whole run.
#include "platform/bde/TDatabase.h"
#include "platform/report/tests/PdfProbe.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/PrintDialog.h"
#include "platform/vcl/tests/TestApp.h"
#include "reports/abc_clientes/U_RCurvaAbcClientesAnalitico.h"
#include "reports/abc_clientes/U_RCurvaAbcClientesAnaliticoSql.h"
#include "standin/server/Area.h"
#include "standin/server/Server.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QFile>

#include <filesystem>
#include <functional>
#include <memory>

namespace {

using standin::server::DateTime;
using standin::server::Server;
using standin::server::Value;

// Number of invoice item rows the generated database holds; it is also written into the cache file
// name, so a different count gets its own database file.
constexpr std::int64_t kItens = 1000000;

// Generated once per build folder: a year of orders takes about a minute to write.
Server &servidor() {
  // The function-local static is built once by this lambda, on the first call, and every benchmark
  // below then shares the same opened server.
  static std::unique_ptr<Server> s = [] {
    // The schema's fingerprint in the name: a cached database from before an index change would keep the
    // old indices and statistics.
    std::string ddl;
    // Each schema area's DDL is joined into one string, and that string is hashed into the file
    // name below.
    for (const standin::server::SchemaArea *area : standin::server::schemaAreas())
      ddl += area->ddl;
    // The path has the form CURVA_BINARY_DIR/bench-data/ven015_1000000_<h>.db, where <h> is the
    // DDL hash reduced modulo 1000000007; any change to a schema area's DDL gives a new name.
    const std::string path = std::string(CURVA_BINARY_DIR) + "/bench-data/ven015_" + std::to_string(kItens) + "_" +
                             std::to_string(std::hash<std::string>{}(ddl) % 1000000007) + ".db";
    // The database is generated only when no file exists at this path; otherwise the stored file
    // is reopened as it is.
    if (!std::filesystem::exists(path)) {
      std::filesystem::create_directories(std::filesystem::path(path).parent_path());
      standin::server::DemoOptions o;
      o.invoiceItems = kItens;
      // The database is written under a .tmp name and renamed only when complete, so a run
      // interrupted during generation never leaves a half-written file at the cached path.
      standin::server::createDemoDatabase(path + ".tmp", o);
      std::filesystem::rename(path + ".tmp", path);
    }
    auto server = Server::open(path);
    // The direct SQLite statement fixes USUARIO = 'DEMO' in its company filter, and the session
    // uses the same user.
    server->setSessionUser("DEMO");
    return server;
  }();
  return *s;
}

// The year the demo generator uses by default, which matches the dates of the generated orders.
int ano() { return standin::server::DemoOptions{}.year; }

// The binds are rebuilt on each call, and BM_Sentenca calls this inside its timed loop, so
// building them is part of the measured time; the period runs from 1 January to 31 December of
// ano().
standin::server::Binds filtros() {
  return {{"data_inicial", Value(DateTime{ano(), 1, 1, 0, 0, 0})},
          {"data_final", Value(DateTime{ano(), 12, 31, 0, 0, 0})},
          {"sequencial_regiao_venda", Value(0)},
          {"codigo_representante", Value(0)},
          {"codigo_cliente", Value(0)},
          {"codigo_produto", Value("0")},
          {"codigo_empresa", Value(0)},
          {"rede_clientes", Value(0)},
          {"cgc_matriz", Value()},
          {"venda", Value(0)}};
}

// Runs the report's RelatorioQuebra statement through the server's query path; the "linhas"
// counter holds the row count of the last iteration, for comparison with BM_SqliteDireto.
void BM_Sentenca(benchmark::State &state) {
  Server &s = servidor();
  std::size_t linhas = 0;
  for (auto _ : state)
    linhas = s.query(curvacli_sql::RelatorioQuebra, filtros()).size();
  state.counters["linhas"] = static_cast<double>(linhas);
}

// The same figures in SQLite's own SQL over the stored tables, in the same shape (each order totalled
// once): native arithmetic in place of the production server's exact NUMBER, no dialect translation.
constexpr const char *kSqliteDireto = R"sql(
WITH periodo(periodo, inicio, fim) AS (VALUES (1, ?1, ?2), (2, ?3, ?4)),
pedido_periodo AS MATERIALIZED (
  SELECT p.SEQUENCIAL_PEDIDO seq, p.CODIGO_REPRESENTANTE rep, p.CODIGO_CLIENTE cli, p.DATA_FATURAMENTO data,
         (1 - IFNULL(p.DESCONTO_PROMOCIONAL, 0) / 100.0) * (1 - IFNULL(p.DESCONTO_CONCEDIDO, 0) / 100.0) fator
    FROM "ORBEX_VEN.PEDIDO" p
    JOIN "ORBEX_VEN.CATEGORIA_PEDIDO" cp ON cp.SEQUENCIAL_CATEGORIA_PEDIDO = p.SEQUENCIAL_CATEGORIA_PEDIDO
    JOIN "ORBEX_FIN.REPRESENTANTE" r ON r.CODIGO_REPRESENTANTE = p.CODIGO_REPRESENTANTE
   WHERE p.DATA_FATURAMENTO >= (SELECT MIN(inicio) FROM periodo) AND p.DATA_FATURAMENTO < (SELECT MAX(fim) FROM periodo)
     AND IFNULL(p.SITUACAO, ' ') <> 'C' AND cp.OPERACAO = 'V'
     AND p.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM "ORBEX.USUARIO_EMPRESA" WHERE USUARIO = 'DEMO')
     AND EXISTS (SELECT 1 FROM "ORBEX_FIN.RELACIONAMENTO_TITULO_RECEBER" rt WHERE rt.SEQUENCIAL_PEDIDO = p.SEQUENCIAL_PEDIDO)
),
ipi AS MATERIALIZED (
  SELECT ns.SEQUENCIAL_PEDIDO seq, isp.SEQUENCIAL_PRODUTO prod, SUM(isp.VALOR_IPI) ipi
    FROM "ORBEX_MAT.NOTA_SAIDA" ns JOIN "ORBEX_VEN.ITEM_SAIDA_PRODUTO" isp ON isp.SEQUENCIAL_NOTA_SAIDA = ns.SEQUENCIAL_NOTA_SAIDA
   WHERE isp.VALOR_IPI <> 0 AND ns.SEQUENCIAL_PEDIDO IN (SELECT seq FROM pedido_periodo)
   GROUP BY 1, 2
),
pedido_total AS MATERIALIZED (
  SELECT pp.seq,
         SUM(CASE WHEN m.CODIGO_UNIDADE_MEDIDA = 'KG' THEN ip.QUANTIDADE_PESO - IFNULL(ip.QUANTIDADE_DEVOLVIDA, 0)
                  ELSE ip.QUANTIDADE_EXPEDIDO END) qtd,
         SUM(ROUND(ROUND((CASE WHEN m.CODIGO_UNIDADE_MEDIDA = 'KG' THEN ip.QUANTIDADE_PESO - IFNULL(ip.QUANTIDADE_DEVOLVIDA, 0)
                               ELSE ip.QUANTIDADE_EXPEDIDO END) * ip.VALOR_UNITARIO, 2) * pp.fator + IFNULL(i.ipi, 0), 2)) valor
    FROM pedido_periodo pp
    JOIN "ORBEX_VEN.ITEM_PEDIDO" ip ON ip.SEQUENCIAL_PEDIDO = pp.seq
    JOIN "ORBEX_VEN.PRODUTO" pr ON pr.SEQUENCIAL_PRODUTO = ip.SEQUENCIAL_PRODUTO
    JOIN "ORBEX_MAT.MATERIAL" m ON m.CODIGO_MATERIAL = pr.CODIGO_MATERIAL
    LEFT JOIN ipi i ON i.seq = pp.seq AND i.prod = ip.SEQUENCIAL_PRODUTO
   WHERE ip.QUANTIDADE > 0
   GROUP BY 1
),
cliente_periodo AS MATERIALIZED (
  SELECT pe.periodo, pp.rep, pp.cli, SUM(pt.qtd) qtd, SUM(pt.valor) valor, COUNT(*) pedidos
    FROM periodo pe
    JOIN pedido_periodo pp ON pp.data >= pe.inicio AND pp.data < pe.fim
    JOIN pedido_total pt ON pt.seq = pp.seq
   GROUP BY 1, 2, 3
  HAVING qtd > 0
),
classificado AS MATERIALIZED (
  SELECT *, ROW_NUMBER() OVER (PARTITION BY periodo, rep ORDER BY valor DESC) classe,
         ROUND(valor / IFNULL(NULLIF(SUM(valor) OVER (PARTITION BY periodo, rep), 0), 1) * 100, 3) part
    FROM cliente_periodo
),
lista AS MATERIALIZED (
  SELECT rep, cli,
         MAX(CASE WHEN periodo = 1 THEN classe ELSE 0 END) classe_atual,
         MAX(CASE WHEN periodo = 2 THEN classe ELSE 0 END) classe_anterior,
         MAX(CASE WHEN periodo = 1 THEN valor ELSE 0 END) valor_atual,
         MAX(CASE WHEN periodo = 2 THEN valor ELSE 0 END) valor_anterior,
         MAX(CASE WHEN periodo = 1 THEN part ELSE 0 END) part_atual,
         MAX(CASE WHEN periodo = 1 THEN pedidos ELSE 0 END) pedidos_atual,
         MAX(CASE WHEN periodo = 2 THEN pedidos ELSE 0 END) pedidos_anterior
    FROM classificado GROUP BY rep, cli
)
SELECT rep, cli, classe_atual, valor_atual,
       part_atual + CASE WHEN classe_atual = 1 THEN 100 - SUM(part_atual) OVER (PARTITION BY rep) ELSE 0 END,
       ROUND(SUM(valor_atual) OVER (PARTITION BY rep)
             / IFNULL(NULLIF(SUM(MAX(pedidos_atual, pedidos_anterior)) OVER (PARTITION BY rep), 0), 1), 2),
       CASE WHEN valor_atual >= valor_anterior THEN CASE WHEN valor_anterior = 0 THEN 0
                 ELSE ROUND((valor_atual / valor_anterior - 1) * 100, 2) END
            ELSE CASE WHEN valor_atual = 0 THEN 0 ELSE -ROUND((valor_anterior / valor_atual - 1) * 100, 2) END END
  FROM lista ORDER BY rep, classe_atual
)sql";

// Times the hand-written SQL on the same connection through the raw sqlite3 handle, with no
// dialect translation.
void BM_SqliteDireto(benchmark::State &state) {
  sqlite3 *db = servidor().sqliteHandle();
  const std::string y = std::to_string(ano());
  // These are the four text binds ?1 to ?4, which the statement uses as half-open ranges (>=
  // inicio, < fim); with a year of 2023 they would be period 1 = [2023-01-01, 2024-01-01) and
  // period 2 = [2022-12-01, 2023-12-01).
  const std::string binds[] = {y + "-01-01 00:00:00", std::to_string(ano() + 1) + "-01-01 00:00:00",
                               std::to_string(ano() - 1) + "-12-01 00:00:00", y + "-12-01 00:00:00"};
  std::size_t linhas = 0;
  for (auto _ : state) {
    sqlite3_stmt *st = nullptr;
    // The statement is prepared inside the loop, so the time to prepare it counts. If preparing
    // fails, the benchmark is marked skipped with SQLite's message and the function stops.
    if (sqlite3_prepare_v2(db, kSqliteDireto, -1, &st, nullptr) != SQLITE_OK) {
      state.SkipWithError(sqlite3_errmsg(db));
      return;
    }
    // A length of -1 makes SQLite read up to the NUL terminator, and SQLITE_TRANSIENT makes it
    // copy each string at bind time.
    for (int k = 0; k < 4; ++k)
      sqlite3_bind_text(st, k + 1, binds[k].c_str(), -1, SQLITE_TRANSIENT);
    // The count is reset on each iteration, so the counter reports a single run's rows.
    linhas = 0;
    // Stepping stops at the first result other than a row; an error ends the loop the same way
    // SQLITE_DONE does.
    while (sqlite3_step(st) == SQLITE_ROW)
      ++linhas;
    // Each iteration finalizes its own statement, so no prepared statement outlives the iteration.
    sqlite3_finalize(st);
  }
  state.counters["linhas"] = static_cast<double>(linhas);
}

// The screen on the benchmark database, with a whole year, the break and the customers not served.
struct Tela {
  // The test application must exist before the form is created. The database component is given
  // the alias "Data_Base" and the benchmark server's connection. The filters are then set to the
  // whole of ano() with company 0.
  Tela() {
    vcltest::app();
    db.SetDatabaseName("Data_Base");
    db.SetHandle(servidor().api());
    vcl::Application().createForm(F_RCurvaAbcClientesAnalitico);
    t = F_RCurvaAbcClientesAnalitico;
    vcltest::showActive(t);
    t->cxDataInicial->setDate(rtl::EncodeDate(ano(), 1, 1));
    t->cxDataFinal->setDate(rtl::EncodeDate(ano(), 12, 31));
    t->DBLookupComboEmpresa->setKeyValue(rtl::Variant(0));
  }
  // The form is freed while the database component is still open, and only then is the component
  // closed. FreeAndNil also clears the global form pointer.
  ~Tela() {
    vcl::FreeAndNil(F_RCurvaAbcClientesAnalitico);
    db.Close();
  }
  bde::TDatabase db;
  TF_RCurvaAbcClientesAnalitico *t = nullptr;
};

// A single Click with the print dialog rejected runs the statement; after that, each iteration
// times only the page generation of the report.
void BM_Geracao(benchmark::State &state) {
  Tela tela;
  // Message boxes raised while this recorder lives are captured instead of shown.
  vcl::MessageRecorder boxes;
  vcl::PrintDialogRecorder dialog;
  dialog.reject(); // the statement runs; the pages are generated below
  tela.t->B_Imprime->Click();
  std::size_t paginas = 0;
  for (auto _ : state) {
    // vGeraSubRelatorio is set again before every generate() call.
    tela.t->vGeraSubRelatorio = true;
    paginas = tela.t->ppReport->generate().size();
  }
  state.counters["paginas"] = static_cast<double>(paginas);
}

// Times the whole button run (statement, generation and PDF writing) with the print dialog
// answered by printing to a file; "bytes_pdf" is the size of the file left by the last iteration.
void BM_ExecucaoCompleta(benchmark::State &state) {
  Tela tela;
  vcl::MessageRecorder boxes;
  const std::string pdf = report::testing::outputDir("bench").toStdString() + "/ven015_ano.pdf";
  for (auto _ : state) {
    // A new recorder is made for each iteration, so its answer applies only to that iteration's
    // Click.
    vcl::PrintDialogRecorder dialog;
    dialog.printToFile(pdf);
    tela.t->B_Imprime->Click();
  }
  state.counters["bytes_pdf"] = static_cast<double>(QFile(QString::fromStdString(pdf)).size());
}

// Iterations(1) makes each benchmark run its body exactly once, so each reported time is a single
// run.
BENCHMARK(BM_Sentenca)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SqliteDireto)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_Geracao)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ExecucaoCompleta)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Defines main, which runs every benchmark registered above.
BENCHMARK_MAIN();
