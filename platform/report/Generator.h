// The layout engine: walks a report's bands over its pipelines and fills pages.
#pragma once

#include "platform/report/Report.h"

#include <vector>

namespace report {

class Generator {
public:
  explicit Generator(Report &report) : r_(report) {}
  std::vector<Page> run();

private:
  struct Frame {
    ReportBody *body;
    double x; // left edge of the part's bands on the page
    std::vector<DBCalc *> calcs;
    std::vector<Group *> calcGroups; // the group that restarts each calc (null: never)
  };

  void startPage();
  void finishPage();
  void ensureSpace(double height);
  void printBand(Band &band, Frame &frame);
  void printSplit(Band &band, Frame &frame, double height);
  void runBody(Frame &frame);
  void runRecords(Frame &frame);
  void printGroupHeaders(Frame &frame, size_t from, bool firstRecord);
  void printGroupFooters(Frame &frame, size_t from);
  RenderContext context(const Frame &frame, double y);
  double bandHeight(const Band &band, const RenderContext &ctx, double from) const;
  void render(const Band &band, Frame &frame, double y, double from, double to, const Component *skip);
  void collectCalcs(Frame &frame);

  Report &r_;
  std::vector<Page> pages_;
  Frame page_{nullptr, 0, {}, {}};
  double y_ = 0;
  double bottom_ = 0;
  double bodyTop_ = 0; // where the body starts on the current page, under its header
  bool bodyOnPage_ = false;
  rtl::TDateTime now_ = 0;
};

} // namespace report
