// A print job to a file, for the tests that kill one midway: prints <pages> numbered pages to <path>
// on a printer without a dialog, as the stand-in host does.
#include "platform/report/Components.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"

#include <QApplication>
#include <QPrinter>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char **argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <path> <pages>\n", argv[0]);
    return 2;
  }
  QApplication app(argc, argv);
  const QString path = QString::fromLocal8Bit(argv[1]);
  const int pages = std::atoi(argv[2]);
  report::MemoryPipeline rows("Linhas", {"N"});
  for (int i = 1; i <= pages; ++i) rows.addRow({rtl::Variant(int32_t(i))});
  report::Report r("ppRelatorio");
  r.pipeline = &rows;
  auto &n = r.detailBand().add<report::DBText>("txtN", "N");
  n.setBounds(0, 0, 20, 5);
  r.detailBand().height = 250; // one row a page
  auto &pg = r.footerBand().add<report::SystemVariable>("pagina", report::SystemVariable::Kind::PageNumber);
  pg.setBounds(100, 0, 20, 5);
  pg.displayFormat = "'Página '0";
  r.footerBand().height = 6;
  r.device = report::Device::Printer;
  r.showPrintDialog = false;
  report::setPrinterHook([&](QPrinter &p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(path);
  });
  try {
    r.print();
  } catch (const std::exception &e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
