// 1,000 pages of 50 rows and 8 columns to PDF through the engine, and the same texts drawn
// straight onto a QPdfWriter, for the engine's overhead as a ratio.
#include "platform/report/PagePainter.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/rtl/FormatFloat.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kPages = 1000;
constexpr int kRowsPerPage = 50;
// 50,000 rows in all.
constexpr int kRows = kPages * kRowsPerPage;

// left and width are in millimetres within the band. An empty format prints the value unformatted,
// and right selects right alignment.
struct Column {
  const char *field;
  double left, width;
  const char *format;
  bool right;
};

// The product ranking's columns.
constexpr Column kColumns[] = {
    {"CODIGO", 0.816, 11.642, "", true},
    {"DESCRICAO", 15.875, 70.850, "", false},
    {"QUANTIDADE", 87.881, 13.670, "#,0.00;-#,0.00", true},
    {"PESO", 103.168, 17.643, "#,0.00;-#,0.00", true},
    {"PRECO", 122.515, 21.020, "#,0.0000;-#,0.0000", true},
    {"VALOR", 144.759, 24.254, "#,0.00;-#,0.00", true},
    {"PART", 169.795, 14.145, "#,0.0000;-#,0.0000", true},
    {"CONTADOR", 187.325, 9.525, "", true},
};

using report::MemoryPipeline;

MemoryPipeline &rows() {
  // The pipeline is built once, on the first call, and kept for the whole process. main() calls
  // this before the benchmarks, so building the rows is never timed.
  static std::unique_ptr<MemoryPipeline> p = [] {
    std::vector<std::string> fields;
    for (const Column &c : kColumns) fields.push_back(c.field);
    auto m = std::make_unique<MemoryPipeline>("Produtos", fields);
    for (int i = 0; i < kRows; ++i) {
      // Every column's value changes with the row, so each cell's text differs.
      m->addRow({rtl::Variant(int32_t(10000 + i)), rtl::Variant("PRODUTO CARNE BOVINA CORTE " + std::to_string(i)),
                 rtl::Variant(1000.0 + i * 0.5), rtl::Variant(25000.25 - i * 0.3), rtl::Variant(21.8765 + i * 1e-4),
                 rtl::Variant(546789.12 - i), rtl::Variant(0.0123 + i * 1e-6), rtl::Variant(int32_t(i + 1))});
    }
    return m;
  }();
  return *p;
}

std::unique_ptr<report::Report> makeReport() {
  using namespace report;
  auto r = std::make_unique<Report>("ppRelatorio");
  r->pipeline = &rows();
  // 297 − 10 − 10 − 20 − 7 leaves 250 mm for 5 mm detail rows, which is 50 rows a page. 50,000
  // rows therefore make the 1,000 pages checked in the benchmark.
  r->page.marginTop = r->page.marginBottom = 10;
  Band &h = r->headerBand();
  h.height = 20;
  auto &title = h.add<Label>("lblTitulo", "Curva ABC de Venda de Produto");
  title.setBounds(116.946, 10.054, 79.904, 6);
  title.font.size = 14;
  title.font.bold = true;
  title.alignment = TextAlign::Right;
  h.add<Line>("ln").setBounds(0, 16.14, 196.85, 1);
  Band &d = r->detailBand();
  d.height = 5;
  for (const Column &c : kColumns) {
    auto &t = d.add<DBText>(std::string("txt") + c.field, c.field);
    t.setBounds(c.left, 0, c.width, 4);
    t.font.size = 8;
    t.displayFormat = c.format;
    if (c.right) t.alignment = TextAlign::Right;
  }
  Band &f = r->footerBand();
  f.height = 7;
  f.add<Line>("lnRodape").setBounds(0, 0, 196.85, 1);
  f.add<Label>("lblEmpresa", "QUORVEL Software").setBounds(1.058, 1, 40, 4);
  auto &pg = f.add<SystemVariable>("varPagina", SystemVariable::Kind::PageNumber);
  pg.setBounds(186.532, 1, 8.2, 4);
  pg.alignment = TextAlign::Right;
  return r;
}

// In the system's temporary folder; every iteration writes over the same file.
std::string outFile(const char *name) { return QDir::temp().filePath(name).toStdString(); }

void BM_EngineGenerateAndWritePdf(benchmark::State &state) {
  auto r = makeReport();
  const std::string path = outFile("report-bench-engine.pdf");
  for (auto _ : state) {
    const auto &pages = r->generate();
    // A wrong page count marks the run as failed, though this iteration still writes its file.
    if (pages.size() != kPages) state.SkipWithError("wrong page count");
    // Timed along with generation, including writing through a temporary file and the rename.
    report::writePdf(pages, path);
  }
}

void BM_EngineGenerateOnly(benchmark::State &state) {
  auto r = makeReport();
  // DoNotOptimize on the page count keeps the generation from being dropped as unused. This times
  // layout without any PDF writing.
  for (auto _ : state) benchmark::DoNotOptimize(r->generate().size());
}

// The same texts, already formatted, drawn with plain QPainter calls.
void BM_RawQPdfWriter(benchmark::State &state) {
  // Every cell is formatted before the timed loop, so this baseline times only the drawing of the
  // same texts the engine prints.
  std::vector<QString> cells;
  cells.reserve(kRows * 8);
  MemoryPipeline &p = rows();
  for (p.first(); !p.eof(); p.next())
    for (const Column &c : kColumns)
      cells.push_back(QString::fromStdString(*c.format ? rtl::FormatFloat(c.format, p.value(c.field).toDouble())
                                                       : p.value(c.field).toString()));
  const QString path = QString::fromStdString(outFile("report-bench-raw.pdf"));
  for (auto _ : state) {
    QPdfWriter w(path);
    w.setPageSize(QPageSize(QPageSize::A4));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    // resolution() is in dots per inch; dividing by 25.4 gives dots per millimetre for the
    // coordinates below.
    const double dpmm = w.resolution() / 25.4;
    QPainter painter(&w);
    QFont f("Liberation Sans");
    f.setPointSizeF(8);
    QFont big("Liberation Sans");
    big.setPointSizeF(14);
    big.setBold(true);
    size_t cell = 0;
    for (int page = 0; page < kPages; ++page) {
      // A new page is started only between pages, so the file ends with exactly kPages pages.
      if (page) w.newPage();
      painter.setFont(big);
      painter.drawText(QPointF(130 * dpmm, 25 * dpmm), "Curva ABC de Venda de Produto");
      painter.drawLine(QPointF(6.35 * dpmm, 26 * dpmm), QPointF(203 * dpmm, 26 * dpmm));
      painter.setFont(f);
      for (int row = 0; row < kRowsPerPage; ++row)
        for (const Column &c : kColumns)
          painter.drawText(QPointF((6.35 + c.left) * dpmm, (33 + row * 5) * dpmm), cells[cell++]);
      painter.drawLine(QPointF(6.35 * dpmm, 280 * dpmm), QPointF(203 * dpmm, 280 * dpmm));
      painter.drawText(QPointF(7.4 * dpmm, 284 * dpmm), "QUORVEL Software");
      painter.drawText(QPointF(194 * dpmm, 284 * dpmm), QString::number(page + 1));
    }
    // Ending the painter finishes the file, so that work falls inside the timing.
    painter.end();
  }
}

BENCHMARK(BM_EngineGenerateAndWritePdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_EngineGenerateOnly)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RawQPdfWriter)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv) {
  // The offscreen platform lets fonts and the PDF writer run without a display; a platform already
  // set in the environment is kept.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  rows(); // build the data outside the timings
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
