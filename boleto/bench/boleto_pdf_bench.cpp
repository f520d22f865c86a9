// A thousand slips of mixed banks, each filled and written to its own PDF file in the temporary folder,
// against a bare QPdfWriter page of the same content.
#include "boleto/Cobranca.h"
#include "boleto/ImpressaoBoleto.h"
#include "boleto/tests/TitulosBoleto.h"
#include "platform/report/Units.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

namespace {

using namespace boleto;
using Relogio = std::chrono::steady_clock;

double Ms(Relogio::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The items of a slip's pages as plain QPainter calls: texts in QFonts at their baselines, rules,
// bars and pictures.
class PaginaNua {
public:
  explicit PaginaNua(const std::vector<report::Page> &paginas) : paginas_(paginas) {
    for (const report::Page &p : paginas_)
      for (const report::PageItem &item : p.items)
        if (auto *t = std::get_if<report::TextItem>(&item); t && t->face && !fontes_.contains(t->face)) {
          QFont f(t->face->familyName());
          f.setPointSizeF(t->face->font().size);
          f.setBold(t->face->font().bold);
          f.setItalic(t->face->font().italic);
          fontes_.emplace(t->face, f);
        }
  }

  void Gravar(const QString &arquivo) const {
    QPdfWriter w(arquivo);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    const double u = w.resolution() / report::kMmPerInch;
    QPainter pintor(&w);
    for (size_t i = 0; i < paginas_.size(); ++i) {
      if (i)
        w.newPage();
      for (const report::PageItem &item : paginas_[i].items) {
        if (auto *t = std::get_if<report::TextItem>(&item)) {
          if (!t->face)
            continue;
          pintor.setFont(fontes_.at(t->face));
          pintor.drawText(QPointF(t->box.left() * u, (t->box.top() + t->face->ascent()) * u), t->text);
        } else if (auto *l = std::get_if<report::LineItem>(&item)) {
          pintor.setPen(QPen(l->color, l->weight * u));
          pintor.drawLine(l->from * u, l->to * u);
        } else if (auto *r = std::get_if<report::RectItem>(&item)) {
          const QRectF caixa(r->box.topLeft() * u, r->box.size() * u);
          if (r->fill.isValid())
            pintor.fillRect(caixa, r->fill);
          if (r->outline.isValid()) {
            pintor.setPen(QPen(r->outline, r->outlineWeight * u));
            pintor.drawRect(caixa);
          }
        } else if (auto *im = std::get_if<report::ImageItem>(&item); im && im->image) {
          pintor.drawImage(QRectF(im->box.topLeft() * u, im->box.size() * u), *im->image);
        }
      }
    }
  }

private:
  std::vector<report::Page> paginas_;
  std::map<const report::FontFace *, QFont> fontes_;
};

std::vector<std::unique_ptr<TTitulo>> MilTitulos() {
  std::vector<std::unique_ptr<TTitulo>> titulos;
  const auto &bancos = teste::BancosTeste();
  for (int i = 0; i < 1000; ++i) {
    auto t = teste::TituloTeste(bancos[static_cast<size_t>(i) % bancos.size()]);
    t->NumeroDocumento = "NF" + std::to_string(i); // one file each
    titulos.push_back(std::move(t));
  }
  return titulos;
}

// The whole path from title to file, and in the same run a bare QPdfWriter page of each bank's slip:
// counters give the cost per slip, per bare page and their ratio.
void BM_MilBoletosEmPdf(benchmark::State &state) {
  QTemporaryDir pasta;
  ::setenv("TMPDIR", pasta.path().toUtf8().constData(), 1);
  std::vector<std::unique_ptr<TTitulo>> titulos = MilTitulos();
  std::vector<PaginaNua> nuas;
  for (const auto &b : teste::BancosTeste()) {
    auto t = teste::TituloTeste(b);
    nuas.emplace_back(CriarBoletoPreenchido(*t)->generate());
  }
  const QString arquivoNu = QDir(pasta.path()).filePath("nua.pdf");
  std::vector<std::string> linhas;
  double boletos = 0, nua = 0;
  int rodadas = 0;
  for (auto _ : state) {
    const Relogio::time_point inicio = Relogio::now();
    for (auto &t : titulos)
      benchmark::DoNotOptimize(t->GerarPDF("", "A", linhas));
    boletos += Ms(Relogio::now() - inicio) / 1000;
    state.PauseTiming();
    const Relogio::time_point inicioNua = Relogio::now();
    constexpr int kNuas = 100;
    for (int i = 0; i < kNuas; ++i)
      nuas[static_cast<size_t>(i) % nuas.size()].Gravar(arquivoNu);
    nua += Ms(Relogio::now() - inicioNua) / kNuas;
    ++rodadas;
    QDir d(pasta.path());
    for (const QString &f : d.entryList(QDir::Files))
      d.remove(f);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  state.counters["ms_por_boleto"] = boletos / rodadas;
  state.counters["ms_qpdfwriter_nua"] = nua / rodadas;
  state.counters["razao"] = boletos / nua;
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
