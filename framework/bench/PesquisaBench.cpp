// The search dialog over a pick list of 100,000 rows on the stand-in database: opening until it shows,
// a search, a re-sort by a title click; and an export of 100,000 rows by 10 columns to .xlsx.
// Targets: shown and re-sorted within 0.3 s each; the export within 2 s.
#include "framework/C_PesquisaGlobal5.h"
#include "framework/C_Print_Form5.h"
#include "platform/bde/TDatabase.h"
#include "platform/bde/TQuery.h"
#include "platform/vcl/MessageDlg.h"
#include "shell/U_Datamodule_Library.h"
#include "standin/server/Area.h"
#include "standin/server/Server.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <filesystem>
#include <unistd.h>

namespace {

using namespace vcl;
using standin::server::Value;

constexpr int kRows = 100000;
const std::string kSql = "select codigo \"Código\", nome \"Nome\", cidade \"Cidade\" from orbex_ven.t_lista";

// One server with the pick list and the export table, built once.
struct Base {
  std::unique_ptr<standin::server::Server> server = standin::server::Server::openInMemory();
  bde::TDatabase db;
  Base() {
    server->executeDdl("CREATE TABLE ORBEX_VEN.T_LISTA (CODIGO NUMBER, NOME VARCHAR2(60), CIDADE VARCHAR2(40));"
                       "CREATE TABLE ORBEX_VEN.T_EXPORTA (C1 NUMBER, C2 VARCHAR2(20), C3 DATE, C4 NUMBER, C5 VARCHAR2(20),"
                       " C6 NUMBER, C7 VARCHAR2(20), C8 NUMBER, C9 VARCHAR2(20), C10 NUMBER);");
    const char *cidades[] = {"GOIÂNIA", "ANÁPOLIS", "SÃO PAULO", "CAMPINAS", "PALMAS"};
    {
      standin::server::TableWriter w(*server, "ORBEX_VEN.T_LISTA", {"CODIGO", "NOME", "CIDADE"});
      for (int i = 0; i < kRows; ++i)
        w.add({Value(std::int64_t(i + 1)), Value("CLIENTE " + std::to_string((i * 7919) % kRows)),
               Value(std::string(cidades[i % 5]))});
    }
    {
      standin::server::TableWriter w(*server, "ORBEX_VEN.T_EXPORTA",
                                     {"C1", "C2", "C3", "C4", "C5", "C6", "C7", "C8", "C9", "C10"});
      for (int i = 0; i < kRows; ++i)
        w.add({Value(i * 1.5), Value("00" + std::to_string(i)), Value(standin::server::DateTime{2024, 1 + i % 12, 1 + i % 28}),
               Value(std::int64_t(i)), Value(std::string("TEXTO")), Value(-i * 0.25), Value("X" + std::to_string(i % 97)),
               Value(std::int64_t(i % 1000)), Value(std::string()), Value(i / 3.0)});
    }
    db.SetDatabaseName("Data_Base");
    db.SetHandle(server->api());
  }
};

Base &base() {
  static Base b;
  return b;
}

// Opening: the statement runs, the grid fills and the dialog is shown; cancelled at once.
void BM_PesquisaAbre(benchmark::State &state) {
  base();
  vcl::setModalHook([](TForm &f) { static_cast<TF_PesquisaGlobal5 &>(f).B_Cancela->Click(); });
  for (auto _ : state)
    benchmark::DoNotOptimize(F_PesquisaGlobal5->Open(kSql, 1, 2, 3, pgWordSearch, ""));
  vcl::setModalHook({});
}
BENCHMARK(BM_PesquisaAbre)->Unit(benchmark::kMillisecond);

// While the dialog is up: a search that keeps a fifth of the rows, and a re-sort by a title click.
void BM_PesquisaBuscaEOrdena(benchmark::State &state) {
  base();
  const bool sort = state.range(0) == 1;
  vcl::setModalHook([&](TForm &f) {
    auto &d = static_cast<TF_PesquisaGlobal5 &>(f);
    d.ComboBox1->setItemIndex(2);
    int i = 0;
    for (auto _ : state) {
      if (sort) {
        d.DBGrid1->TitleClick(i++ % 2);
      } else {
        d.Word_Search->setText(i++ % 2 ? "paulo" : "palmas");
        d.Pesquisar1->Click();
      }
    }
    d.B_Cancela->Click();
  });
  F_PesquisaGlobal5->Open(kSql, 1, 2, 3, pgWordSearch, "");
  vcl::setModalHook({});
}
BENCHMARK(BM_PesquisaBuscaEOrdena)->Arg(0)->Arg(1)->ArgNames({"ordena"})->Unit(benchmark::kMillisecond);

// The export of the rows of an open query (the query itself is read once, outside the timing).
void BM_ExportaXlsx(benchmark::State &state) {
  base();
  bde::TQuery q("Data_Base");
  q.SQL().Add("select * from orbex_ven.t_exporta");
  q.Open();
  auto *form = create<TF_Print_Form5>(&Application());
  MessageRecorder boxes; // answers "No" to opening the spreadsheet
  const std::string path =
      (std::filesystem::temp_directory_path() / ("curva-bench-" + std::to_string(::getpid()) + ".xlsx")).string();
  for (auto _ : state) {
    boxes.answer(mbNo);
    form->exportar_excel2(q, path);
  }
  std::filesystem::remove(path);
  Free(form);
}
BENCHMARK(BM_ExportaXlsx)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  F_PesquisaGlobal5 = create<TF_PesquisaGlobal5>(&Application());
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  FreeAndNil(F_PesquisaGlobal5);
  return 0;
}
