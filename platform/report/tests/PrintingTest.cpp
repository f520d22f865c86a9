// Printing: the print dialog's options, page ranges, printing to a file, cancelling, no dialog.
#include "platform/report/Error.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/tests/PdfProbe.h"
#include "platform/vcl/PrintDialog.h"

#include <QDir>
#include <QFile>
#include <QPrinter>

#include <gtest/gtest.h>

using namespace report;
using namespace report::testing;

namespace {

// Five pages, each with its number.
struct FivePages {
  FivePages() : rows("Linhas", {"N"}) {
    for (int i = 1; i <= 5; ++i) rows.addRow({rtl::Variant(int32_t(i))});
    r.pipeline = &rows;
    auto &n = r.detailBand().add<DBText>("txtN", "N");
    n.setBounds(0, 0, 20, 5);
    r.detailBand().height = 250; // one row a page
    auto &pg = r.footerBand().add<SystemVariable>("pagina", SystemVariable::Kind::PageNumber);
    pg.setBounds(100, 0, 20, 5);
    pg.displayFormat = "'Página '0";
    r.footerBand().height = 6;
    r.device = Device::Printer;
  }
  MemoryPipeline rows;
  Report r{"ppRelatorio"};
};

std::string outFile(const char *name) {
  QString path = QDir(outputDir("report")).filePath(name);
  QFile::remove(path);
  return path.toStdString();
}

// The number after "Página" on each page of the file.
QStringList pageLabels(const std::string &pdf) {
  QStringList out;
  for (const PdfPage &p : readPdf(pdf)) {
    QString label;
    for (size_t i = 0; i + 1 < p.words.size(); ++i)
      if (p.words[i].text == "Página") label = p.words[i + 1].text;
    out << label;
  }
  return out;
}

TEST(Printing, DialogOffersPageRangeAndFileAndPrintsTheChosenPages) {
  FivePages f;
  f.r.allowPrintToFile = true;
  vcl::PrintDialogRecorder dialog;
  const std::string pdf = outFile("printed-range.pdf");
  dialog.printToFile(pdf);
  dialog.pageRange(2, 3);
  ASSERT_TRUE(f.r.print());
  ASSERT_EQ(dialog.count(), 1u);
  EXPECT_TRUE(dialog.shown()[0].options & vcl::poPageNums);
  EXPECT_TRUE(dialog.shown()[0].options & vcl::poPrintToFile);
  EXPECT_EQ(dialog.shown()[0].minPage, 1);
  EXPECT_EQ(dialog.shown()[0].maxPage, 5);
  EXPECT_EQ(pageLabels(pdf), (QStringList{"2", "3"}));

  // A range past the end prints what exists.
  dialog.pageRange(4, 9);
  ASSERT_TRUE(f.r.print());
  EXPECT_EQ(pageLabels(pdf), (QStringList{"4", "5"}));
}

TEST(Printing, PrintToFileIsOfferedOnlyWhenTheReportAllowsIt) {
  FivePages f;
  vcl::PrintDialogRecorder dialog;
  dialog.printToFile(outFile("not-offered.pdf"));
  f.r.print();
  EXPECT_FALSE(dialog.shown().at(0).options & vcl::poPrintToFile);
}

TEST(Printing, CancellingTheDialogPrintsNothing) {
  FivePages f;
  vcl::PrintDialogRecorder dialog;
  const std::string pdf = outFile("cancelled.pdf");
  dialog.printToFile(pdf);
  dialog.reject();
  EXPECT_FALSE(f.r.print());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

TEST(Printing, WithoutDialogEveryPageGoesToThePrinterAndCopiesRepeatThem) {
  FivePages f;
  f.r.showPrintDialog = false;
  f.r.copies = 2;
  vcl::PrintDialogRecorder dialog;
  const std::string pdf = outFile("no-dialog.pdf");
  PrinterHook old = setPrinterHook([&](QPrinter &p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(pdf));
  });
  ASSERT_TRUE(f.r.print());
  setPrinterHook(old);
  EXPECT_EQ(dialog.count(), 0u);
  EXPECT_EQ(pageLabels(pdf), (QStringList{"1", "2", "3", "4", "5", "1", "2", "3", "4", "5"}));
}

TEST(Printing, APrinterThatCannotStartIsAnError) {
  FivePages f;
  f.r.showPrintDialog = false;
  PrinterHook old = setPrinterHook([](QPrinter &p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName("/nao/existe/impressao.pdf");
  });
  EXPECT_THROW(f.r.print(), Error);
  setPrinterHook(old);
}

} // namespace
