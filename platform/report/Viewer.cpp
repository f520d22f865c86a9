// Page viewer: a sheet widget in a scroll box, painted by the page painter at the zoom's scale.
#include "platform/report/Viewer.h"

#include "platform/report/PagePainter.h"
#include "platform/report/Units.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace report {

namespace {
// At 96 pixels an inch this is about 3.78 pixels a millimetre, the scale at 100 %.
constexpr double kScreenPixelsPerMm = 96.0 / kMmPerInch;
// The platform's default scroll-bar increment, in pixels.
constexpr int kIncrement = 8;
const QColor kButtonShadow(160, 160, 160);
const QColor kWindow(255, 255, 255);
} // namespace

class Viewer::Sheet : public QWidget {
public:
  // The sheet is created without a parent. setWidget in the viewer's constructor gives it to the
  // scroll area.
  explicit Sheet(Viewer &viewer) : QWidget(nullptr), viewer_(viewer) { setFocusPolicy(Qt::NoFocus); }

protected:
  void paintEvent(QPaintEvent *) override {
    QPainter p(this);
    // The whole widget is painted grey first, and the page's white sheet is drawn over it inset by
    // kMargin.
    p.fillRect(rect(), kButtonShadow);
    const Page *page = viewer_.currentPage();
    if (!page) return;
    const double s = viewer_.pixelsPerMm();
    // For example, A4 at 100 % gives 210 × 3.78 ≈ 794 by 297 × 3.78 ≈ 1123 pixels, starting at
    // (30, 30).
    QRectF sheet(kMargin, kMargin, page->size.width() * s, page->size.height() * s);
    p.fillRect(sheet, kWindow);
    paintPage(p, *page, sheet);
  }

private:
  Viewer &viewer_;
};

Viewer::Viewer(QWidget *parent) : QScrollArea(parent), sheet_(new Sheet(*this)) {
  setFocusPolicy(Qt::NoFocus);
  setAlignment(Qt::AlignCenter);
  // The sheet keeps the size relayout() gives it, and the scroll bars appear when it is larger
  // than the viewport.
  setWidgetResizable(false);
  setWidget(sheet_);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, kButtonShadow);
  setPalette(pal);
  setBackgroundRole(QPalette::Window);
  verticalScrollBar()->setSingleStep(kIncrement);
  horizontalScrollBar()->setSingleStep(kIncrement);
  verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
  horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
  relayout();
}

Viewer::~Viewer() {
  // The viewer only unbinds when the report still points at this viewer, so a viewer bound to it
  // later keeps its binding.
  if (report_ && report_->screen() == this) report_->setScreen(nullptr);
}

void Viewer::setReport(Report *report) {
  if (report_ && report_->screen() == this) report_->setScreen(nullptr);
  report_ = report;
  if (report_) report_->setScreen(this);
}

bool Viewer::print() {
  if (!report_) return false;
  const Device saved = report_->device;
  report_->device = Device::Printer;
  // The destructor puts the saved device back even when print() throws, for example when no
  // printer opens.
  struct Restore {
    Report *r;
    Device d;
    ~Restore() { r->device = d; }
  } restore{report_, saved};
  return report_->print();
}

int Viewer::pageCount() const { return pages_ ? static_cast<int>(pages_->size()) : 0; }

const Page *Viewer::currentPage() const {
  return pages_ && page_ >= 0 && page_ < pageCount() ? &(*pages_)[page_] : nullptr;
}

void Viewer::firstPage() { gotoPage(1); }
// On page 1 this asks for page 0, which gotoPage clamps back to 1. With no pages, gotoPage returns
// before changing anything.
void Viewer::priorPage() { gotoPage(absolutePageNo() - 1); }
void Viewer::nextPage() { gotoPage(absolutePageNo() + 1); }
void Viewer::lastPage() { gotoPage(pageCount()); }

void Viewer::gotoPage(int page) {
  if (pageCount() == 0) return;
  // Takes 1-based numbers and clamps them. With 5 pages, 0 shows page 1 and 9 shows page 5, which
  // is index 4.
  changePage(std::clamp(page, 1, pageCount()) - 1);
}

void Viewer::changePage(int index) {
  page_ = index;
  // relayout() runs first because the new page may have another size, and the zoom scale is worked
  // out from it.
  relayout();
  sheet_->update();
  if (onPageChange) onPageChange();
  updateStatus();
}

// Every new generation starts at its first page. With no pages the status is cleared.
void Viewer::pagesReady(std::shared_ptr<const std::vector<Page>> pages) {
  pages_ = std::move(pages);
  page_ = 0;
  changePage(0);
}

void Viewer::setZoomSetting(ZoomSetting zoom) {
  zoom_ = zoom;
  relayout();
}

void Viewer::setZoomPercentage(int percent) {
  // Values below 1 become 1, so the percentage scale never reaches zero.
  percent_ = std::max(1, percent);
  zoom_ = ZoomSetting::Percentage;
  relayout();
}

double Viewer::pixelsPerMm() const {
  const Page *page = currentPage();
  // With no page, the scale is worked out for a 210 by 297 mm sheet.
  const QSizeF size = page ? page->size : QSizeF(210, 297);
  const QSize area = maximumViewportSize();
  switch (zoom_) {
  case ZoomSetting::PageWidth: {
    // The vertical bar appears whenever the page is taller than the window at this width.
    double w = area.width() - 2 * kMargin;
    double s = w / size.width();
    // For example, a 600 by 400 pixel viewport with A4 gives w = 540 and s ≈ 2.57. The page is
    // then about 823 pixels tall, more than 400. The scale is recomputed with the bar's width
    // taken off, so no horizontal bar is needed.
    if (size.height() * s + 2 * kMargin > area.height()) s = (w - verticalScrollBar()->sizeHint().width()) / size.width();
    return std::max(s, 0.05);
  }
  case ZoomSetting::WholePage:
    // Fits the whole page using the smaller of the width and height scales, with the same 0.05
    // floor.
    return std::max(std::min((area.width() - 2 * kMargin) / size.width(), (area.height() - 2 * kMargin) / size.height()),
                    0.05);
  case ZoomSetting::Percentage:
    break;
  }
  // For example, 150 % gives 1.5 × 3.78 ≈ 5.67 pixels a millimetre.
  return percent_ / 100.0 * kScreenPixelsPerMm;
}

void Viewer::relayout() {
  const Page *page = currentPage();
  const QSizeF size = page ? page->size : QSizeF(210, 297);
  const double s = pixelsPerMm();
  // Adding half a pixel before truncating rounds the size to the nearest pixel.
  sheet_->resize(int(size.width() * s + 2 * kMargin + 0.5), int(size.height() * s + 2 * kMargin + 0.5));
  sheet_->update();
}

void Viewer::resizeEvent(QResizeEvent *e) {
  QScrollArea::resizeEvent(e);
  // A percentage zoom does not depend on the window's size, so only the fitted zooms resize the
  // sheet here.
  if (zoom_ != ZoomSetting::Percentage) relayout();
}

void Viewer::updateStatus() {
  QString s = pageCount() ? QString("Página %1 de %2").arg(absolutePageNo()).arg(pageCount()) : QString();
  // Listeners are told only when the text really changes.
  if (s == status_) return;
  status_ = s;
  if (onStatusChange) onStatusChange();
}

} // namespace report
