// Printing generated pages: through the platform's print dialog (which tests replace by a recorder)
// onto printers, and into PDF files.
#pragma once

#include "platform/report/Page.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QPrinter;

namespace report {

class Report;

// Runs on every print job's printer just before pages go out, dialog or not: the stand-in host and
// tests point it at a file. Returns the previous hook; an empty one leaves printers as they are.
using PrinterHook = std::function<void(QPrinter &)>;
PrinterHook setPrinterHook(PrinterHook hook);

// Generates the report and prints it on its printer, through the print dialog (page range, and
// printing to a file when the report allows it) when the report asks for one. False when the dialog
// was cancelled. Throws report::Error when no printer opens.
bool printToPrinter(Report &report);

// Pages fromPage..toPage (1-based, 0 = to the end) of pages on an opened printer's settings: its page
// order, copies and collation. A printer that prints to a file writes it as writePdf does, and fails
// as it does.
void printPages(const std::vector<Page> &pages, QPrinter &printer, int fromPage = 1, int toPage = 0);

// Writes every page to a PDF file, through a temporary file in its folder renamed over it once every
// byte is written, so that a job that dies midway or a full disk leaves the previous file. Throws
// report::Error naming the file and the cause when it cannot be written (also for an existing file
// the user may not write, which stays as it was).
void writePdf(const std::vector<Page> &pages, const std::string &path, const std::string &title = {});

} // namespace report
