// Print dialog through a presenter: QPrintDialog for people and drivers, a recorder for tests.
#include "platform/vcl/PrintDialog.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QVariant>

#include <memory>

namespace vcl {

namespace {

class QtPrintDialogPresenter : public PrintDialogPresenter {
public:
  bool present(TPrintDialog &d, QPrinter &printer) override {
    // The dialog is parented to the active window so it opens over it. An unnamed component's
    // dialog is named "PrintDialog".
    QPrintDialog dlg(&printer, QApplication::activeWindow());
    dlg.setObjectName(QString::fromStdString(d.Name().empty() ? "PrintDialog" : d.Name()));
    dlg.setAttribute(Qt::WA_QuitOnClose, false);
    QAbstractPrintDialog::PrintDialogOptions o = QAbstractPrintDialog::PrintShowPageSize;
    // Printing to a file is offered only when poPrintToFile is set and poDisablePrintToFile is
    // not. Page size and collation are always offered.
    if ((d.Options & poPrintToFile) && !(d.Options & poDisablePrintToFile))
      o |= QAbstractPrintDialog::PrintToFile;
    if (d.Options & poPageNums)
      o |= QAbstractPrintDialog::PrintPageRange;
    if (d.Options & poSelection)
      o |= QAbstractPrintDialog::PrintSelection;
    o |= QAbstractPrintDialog::PrintCollateCopies;
    dlg.setOptions(o);
    // If both bounds are zero, Qt keeps its own page limits.
    if (d.MinPage || d.MaxPage)
      dlg.setMinMax(d.MinPage, d.MaxPage);
    // The range is prefilled only when the component asks for pages and FromPage is positive.
    if (d.PrintRange == prPageNums && d.FromPage > 0) {
      printer.setFromTo(d.FromPage, d.ToPage);
      dlg.setPrintRange(QAbstractPrintDialog::PageRange);
    }
    dlg.setWindowModality(Qt::ApplicationModal);
    if (dlg.exec() != QDialog::Accepted)
      return false;
    // A driver without a person at the dialog names the file to print to.
    const QString file = dlg.property("outputFileName").toString();
    if (!file.isEmpty()) {
      // A file chosen through the property is always written as PDF.
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(file);
    }
    return true;
  }
};

QtPrintDialogPresenter g_qtPrintPresenter;
PrintDialogPresenter *g_printPresenter = &g_qtPrintPresenter;

} // namespace

// Passing nullptr reinstalls the QPrintDialog presenter, and the previous presenter is returned so
// a caller can restore it.
PrintDialogPresenter *setPrintDialogPresenter(PrintDialogPresenter *presenter) {
  PrintDialogPresenter *old = g_printPresenter;
  g_printPresenter = presenter ? presenter : &g_qtPrintPresenter;
  return old;
}

PrintDialogPresenter &printDialogPresenter() { return *g_printPresenter; }

TPrintDialog::TPrintDialog(QObject *owner, std::string_view name) : QObject(owner) {
  setObjectName(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

bool TPrintDialog::Execute(QPrinter *printer) {
  // A printer made here is destroyed on return, so every result is copied into the fields first.
  // On cancel the fields are left untouched.
  std::unique_ptr<QPrinter> own;
  if (!printer) {
    own = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer = own.get();
  }
  if (!printDialogPresenter().present(*this, *printer))
    return false;
  switch (printer->printRange()) {
  case QPrinter::PageRange:
    PrintRange = prPageNums;
    FromPage = printer->fromPage();
    ToPage = printer->toPage();
    break;
  case QPrinter::Selection: PrintRange = prSelection; break;
  default: PrintRange = prAllPages; break;
  }
  Copies = printer->copyCount();
  FileName = printer->outputFileName().toStdString();
  // Printing to a file is inferred from whether the printer has an output file name.
  PrintToFile = !FileName.empty();
  return true;
}

PrintDialogRecorder::PrintDialogRecorder() : previous_(setPrintDialogPresenter(this)) {}
PrintDialogRecorder::~PrintDialogRecorder() { setPrintDialogPresenter(previous_); }

bool PrintDialogRecorder::present(TPrintDialog &d, QPrinter &printer) {
  // Each call is recorded before the accept check, so cancelled dialogs count too. Settings from
  // reject, printToFile and pageRange persist for every later call.
  shown_.push_back({d.Name(), d.Options, d.MinPage, d.MaxPage});
  if (!accept_)
    return false;
  if (!file_.empty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(file_));
  }
  // The page range is set only when the test gave a positive start page.
  if (from_ > 0) {
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(from_, to_);
  }
  return true;
}

} // namespace vcl
