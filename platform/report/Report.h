// A banded report: page set-up, page header and footer, events, generation and its output devices.
#pragma once

#include "platform/report/Band.h"
#include "platform/report/Page.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace report {

struct PageSetup {
  double paperWidth = 210;  // mm, as the sheet lies for printing (landscape swaps the two)
  double paperHeight = 297;
  bool landscape = false;
  double marginTop = 6.35, marginBottom = 6.35, marginLeft = 6.35, marginRight = 6.35;

  double pageWidth() const { return landscape ? paperHeight : paperWidth; }
  double pageHeight() const { return landscape ? paperWidth : paperHeight; }
  double printableWidth() const { return pageWidth() - marginLeft - marginRight; }
};

enum class Device { Screen, Printer, PdfFile };

// Where generated pages go when the report prints to the screen: the page viewer.
class ScreenDevice {
public:
  virtual ~ScreenDevice() = default;
  virtual void pagesReady(std::shared_ptr<const std::vector<Page>> pages) = 0;
};

class Report : public ReportBody {
public:
  explicit Report(std::string name = {});
  ~Report() override;

  const std::string &name() const { return name_; }
  PageSetup page;
  // The document's name in print queues and PDF files.
  std::string title;

  Band &headerBand(); // top of every page
  Band &footerBand(); // bottom of every page
  Band *header() const { return header_.get(); }
  Band *footer() const { return footer_.get(); }
  std::vector<Band *> bands() const override;

  // Runs at the start of every generation (for the screen, the printer or a file).
  std::function<void(Report &)> onBeforePrint;

  Device device = Device::Screen;
  bool showPrintDialog = true;
  bool allowPrintToFile = false;
  std::string textFileName; // the PdfFile device's output
  std::string printerName;  // empty: the system's default printer
  int copies = 1;

  // Lays out every page, running the events. Errors of events and pipelines propagate; the
  // pages of an earlier generation stay as they were.
  const std::vector<Page> &generate();
  const std::vector<Page> &pages() const { return *pages_; }
  // The pages of the last generation, shared: a viewer keeps showing them while a later
  // generation (printing from the preview) builds new ones.
  std::shared_ptr<const std::vector<Page>> sharedPages() const { return pages_; }

  // Prints to the current device: the attached viewer (Screen), a printer through the print
  // dialog when showPrintDialog is set (Printer), or textFileName (PdfFile). False when the
  // user cancelled the print dialog.
  bool print();

  ScreenDevice *screen() const { return screen_; }
  void setScreen(ScreenDevice *screen) { screen_ = screen; }

private:
  std::string name_;
  std::unique_ptr<Band> header_;
  std::unique_ptr<Band> footer_;
  std::shared_ptr<const std::vector<Page>> pages_;
  ScreenDevice *screen_ = nullptr;
};

} // namespace report
