// A thousand slips of mixed banks, each filled and written to its own PDF file in the temporary folder.
#include "boleto/Cobranca.h"
#include "boleto/ImpressaoBoleto.h"
#include "boleto/tests/TitulosBoleto.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace boleto;

void BM_MilBoletosEmPdf(benchmark::State &state) {
  QTemporaryDir pasta;
  ::setenv("TMPDIR", pasta.path().toUtf8().constData(), 1);
  std::vector<std::unique_ptr<TTitulo>> titulos;
  const auto &bancos = teste::BancosTeste();
  for (int i = 0; i < 1000; ++i) {
    auto t = teste::TituloTeste(bancos[static_cast<size_t>(i) % bancos.size()]);
    t->NumeroDocumento = "NF" + std::to_string(i); // one file each
    titulos.push_back(std::move(t));
  }
  std::vector<std::string> linhas;
  for (auto _ : state) {
    for (auto &t : titulos)
      benchmark::DoNotOptimize(t->GerarPDF("", "A", linhas));
    state.PauseTiming();
    QDir d(pasta.path());
    for (const QString &f : d.entryList(QDir::Files))
      d.remove(f);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_MilBoletosEmPdf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The steps of one slip, to see where its time goes: build, fill, lay out, write.
void BM_EtapasDeUmBoleto(benchmark::State &state) {
  QTemporaryDir pasta;
  auto t = teste::TituloTeste(teste::BancosTeste()[9]);
  const std::string arquivo = pasta.filePath("b.pdf").toStdString();
  for (auto _ : state) {
    if (state.range(0) == 0) {
      TBoleto b;
      benchmark::DoNotOptimize(&b);
    } else {
      std::unique_ptr<TBoleto> b = CriarBoletoPreenchido(*t);
      if (state.range(0) >= 2)
        b->generate();
      if (state.range(0) >= 3)
        GerarArquivoPDF(*b, arquivo, "A");
    }
  }
}
BENCHMARK(BM_EtapasDeUmBoleto)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char **argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
