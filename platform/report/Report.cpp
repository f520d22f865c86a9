// The report: its page bands, generation and the choice of output device.
#include "platform/report/Report.h"

#include "platform/report/Error.h"
#include "platform/report/Generator.h"
#include "platform/report/Printing.h"

namespace report {

// pages_ starts as an empty shared vector, so pages() can be dereferenced before any generation.
Report::Report(std::string name) : name_(std::move(name)), pages_(std::make_shared<const std::vector<Page>>()) {}
Report::~Report() = default;

Band &Report::headerBand() {
  if (!header_) header_ = std::make_unique<Band>(BandKind::Header, *this);
  return *header_;
}

Band &Report::footerBand() {
  if (!footer_) footer_ = std::make_unique<Band>(BandKind::Footer, *this);
  return *footer_;
}

std::vector<Band *> Report::bands() const {
  std::vector<Band *> out;
  if (header_) out.push_back(header_.get());
  for (Band *b : ReportBody::bands()) out.push_back(b);
  if (footer_) out.push_back(footer_.get());
  return out;
}

const std::vector<Page> &Report::generate() {
  // The new vector is built in full before it replaces pages_, so a generation that throws leaves
  // the earlier pages. A viewer still holding the old shared pointer keeps those pages alive.
  pages_ = std::make_shared<const std::vector<Page>>(Generator(*this).run());
  return *pages_;
}

bool Report::print() {
  switch (device) {
  case Device::Screen:
    generate();
    // Without an attached viewer, the pages are generated and kept but not shown.
    if (screen_) screen_->pagesReady(pages_);
    return true;
  case Device::Printer:
    return printToPrinter(*this);
  case Device::PdfFile:
    // Checked before generating, so a report with no output file does no layout work.
    if (textFileName.empty()) throw Error("O relatório " + name_ + " não tem arquivo de saída");
    generate();
    writePdf(*pages_, textFileName, title);
    return true;
  }
  return false;
}

} // namespace report
