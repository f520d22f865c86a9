// Printing generated pages: the print dialog (replaceable, so that tests never block), printers
// and PDF files.
#pragma once

#include "platform/report/Page.h"

#include <QString>

#include <string>
#include <vector>

class QPrinter;

namespace report {

class Report;

struct PrintDialogOptions {
  bool allowPrintToFile = false;
  int minPage = 1;
  int maxPage = 1;
  QString documentName;
};

class PrintPresenter {
public:
  virtual ~PrintPresenter() = default;
  // Shows the print dialog on printer; the choices (printer, page range, copies, output file)
  // stay in printer. False when the user cancels.
  virtual bool execPrintDialog(QPrinter &printer, const PrintDialogOptions &options) = 0;
  // Called for every print job just before pages go out, also without a dialog.
  virtual void preparePrinter(QPrinter &) {}
};

// The presenter in use: the platform's print dialog unless a test installed another.
PrintPresenter &printPresenter();
// Installs presenter (borrowed) until the guard ends.
class ScopedPrintPresenter {
public:
  explicit ScopedPrintPresenter(PrintPresenter &presenter);
  ~ScopedPrintPresenter();
  ScopedPrintPresenter(const ScopedPrintPresenter &) = delete;
  ScopedPrintPresenter &operator=(const ScopedPrintPresenter &) = delete;

private:
  PrintPresenter *previous_;
};

// Generates the report and prints it on its printer, through the print dialog when the report
// asks for it. False when the dialog was cancelled. Throws report::Error when no printer opens.
bool printToPrinter(Report &report);

// Pages fromPage..toPage (1-based, 0 = to the end) of pages on an opened printer's settings.
void printPages(const std::vector<Page> &pages, QPrinter &printer, int fromPage = 1, int toPage = 0);

// Writes every page to a PDF file (replacing it). Throws report::Error when it cannot be written.
void writePdf(const std::vector<Page> &pages, const std::string &path, const std::string &title = {});

} // namespace report
