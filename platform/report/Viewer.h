// The page viewer: shows a report's generated pages one at a time in a scroll box, with paging,
// zoom and printing of the bound report.
#pragma once

#include "platform/report/Report.h"

#include <QScrollArea>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace report {

enum class ZoomSetting { PageWidth, WholePage, Percentage };

class Viewer : public QScrollArea, public ScreenDevice {
public:
  explicit Viewer(QWidget *parent = nullptr);
  ~Viewer() override;

  // Binds the viewer as the report's screen device: printing the report to the screen shows its
  // pages here. The report must outlive the binding (setReport(nullptr) or the viewer's end).
  void setReport(Report *report);
  Report *report() const { return report_; }
  // Prints the bound report on the printer, through its print dialog when it asks for one; the
  // report's device and the pages shown stay as they are. False when cancelled or unbound.
  bool print();

  int pageCount() const;
  int absolutePageNo() const { return pageCount() ? page_ + 1 : 0; }
  void firstPage();
  void priorPage();
  void nextPage();
  void lastPage();
  // Goes to a page that exists: numbers below 1 give the first, past the end the last.
  void gotoPage(int page);
  const Page *currentPage() const;

  ZoomSetting zoomSetting() const { return zoom_; }
  void setZoomSetting(ZoomSetting zoom);
  int zoomPercentage() const { return percent_; }
  // Also switches the zoom setting to a percentage.
  void setZoomPercentage(int percent);
  // Screen pixels per millimetre of the page at the current zoom (100 % is 96 pixels an inch).
  double pixelsPerMm() const;
  // Dead space around the page, in pixels.
  static constexpr int kMargin = 30;

  QString status() const { return status_; }
  std::function<void()> onPageChange;
  std::function<void()> onStatusChange;

  void pagesReady(std::shared_ptr<const std::vector<Page>> pages) override;

protected:
  void resizeEvent(QResizeEvent *e) override;

private:
  class Sheet;
  void relayout();
  void changePage(int index);
  void updateStatus();

  Sheet *sheet_;
  Report *report_ = nullptr;
  std::shared_ptr<const std::vector<Page>> pages_;
  int page_ = 0;
  ZoomSetting zoom_ = ZoomSetting::PageWidth;
  int percent_ = 100;
  QString status_;
};

} // namespace report
