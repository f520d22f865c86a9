// Band layout: page header and footer, title, groups with their breaks, details, sums, summary and
// sub-reports flowing across pages.
#include "platform/report/Generator.h"

#include "platform/report/Error.h"
#include "platform/report/Pipeline.h"

#include <algorithm>
#include <limits>

namespace report {
namespace {

constexpr double kEps = 1e-6;

bool hasStretchingMemo(const Band &band) {
  for (const auto &c : band.components())
    if (auto *m = dynamic_cast<Memo *>(c.get()); m && m->visible && m->stretch) return true;
  return false;
}

// Sub-reports are laid out apart from the band's other components.
bool isSubReport(const Band &band, const Component &c) {
  return band.hasSubReports() && dynamic_cast<const SubReport *>(&c);
}

SubReport *firstVisibleSubReport(const Band &band) {
  if (!band.hasSubReports()) return nullptr;
  for (const auto &c : band.components())
    if (auto *s = dynamic_cast<SubReport *>(c.get()); s && s->visible) return s;
  return nullptr;
}

} // namespace

std::vector<Page> Generator::run() {
  if (r_.onBeforePrint) r_.onBeforePrint(r_);
  const PageSetup &ps = r_.page;
  if (ps.pageWidth() <= 0 || ps.pageHeight() <= 0 || ps.printableWidth() <= 0 ||
      ps.pageHeight() - ps.marginTop - ps.marginBottom <= 0)
    throw Error("Configuração de página inválida no relatório " + r_.name());
  now_ = rtl::Now();
  page_ = Frame{&r_, ps.marginLeft, {}, {}};
  startPage();
  Frame top{&r_, ps.marginLeft, {}, {}};
  runBody(top);
  finishPage();
  return std::move(pages_);
}

RenderContext Generator::context(const Frame &frame, double y) {
  RenderContext ctx;
  ctx.page = pages_.empty() ? nullptr : &pages_.back();
  ctx.origin = QPointF(frame.x, y);
  ctx.pipeline = frame.body ? frame.body->pipeline : nullptr;
  ctx.pageNumber = static_cast<int>(pages_.size());
  ctx.printDateTime = now_;
  return ctx;
}

void Generator::startPage() {
  const PageSetup &ps = r_.page;
  Page page;
  page.number = static_cast<int>(pages_.size()) + 1;
  page.size = QSizeF(ps.pageWidth(), ps.pageHeight());
  pages_.push_back(std::move(page));
  y_ = ps.marginTop;
  Band *footer = r_.footer();
  bottom_ = ps.pageHeight() - ps.marginBottom - (footer && footer->visible ? footer->height : 0);
  bodyOnPage_ = false;
  if (Band *header = r_.header()) {
    if (header->onBeforePrint) header->onBeforePrint(*header);
    if (header->visible) {
      RenderContext ctx = context(page_, y_);
      double h = bandHeight(*header, ctx, 0);
      render(*header, page_, y_, 0, std::numeric_limits<double>::infinity(), nullptr);
      y_ += h;
    }
  }
  bodyTop_ = y_;
}

void Generator::finishPage() {
  Band *footer = r_.footer();
  if (!footer) return;
  if (footer->onBeforePrint) footer->onBeforePrint(*footer);
  if (!footer->visible) return;
  const PageSetup &ps = r_.page;
  render(*footer, page_, ps.pageHeight() - ps.marginBottom - footer->height, 0,
         std::numeric_limits<double>::infinity(), nullptr);
}

void Generator::ensureSpace(double height) {
  // A band taller than a whole page starts on a fresh page: a stretching memo splits it
  // (printSplit), anything else is cut by the sheet.
  if (bodyOnPage_ && y_ + height > bottom_ + kEps) {
    finishPage();
    startPage();
  }
}

double Generator::bandHeight(const Band &band, const RenderContext &ctx, double from) const {
  double h = band.height - from;
  for (const auto &c : band.components()) {
    if (!c->visible || c->top < from - kEps || isSubReport(band, *c)) continue;
    double ph = c->printHeight(ctx);
    if (ph > c->height + kEps) h = std::max(h, c->top - from + ph);
  }
  return std::max(h, 0.0);
}

void Generator::render(const Band &band, Frame &frame, double y, double from, double to, const Component *skip) {
  RenderContext ctx = context(frame, y);
  for (const auto &c : band.components()) {
    if (!c->visible || c.get() == skip || isSubReport(band, *c)) continue;
    if (c->top < from - kEps || c->top >= to - kEps) continue;
    c->render(ctx);
  }
}

void Generator::printBand(Band &band, Frame &frame) {
  if (band.onBeforePrint) band.onBeforePrint(band);
  if (!band.visible) return;
  SubReport *sub = firstVisibleSubReport(band);
  const double inf = std::numeric_limits<double>::infinity();
  if (!sub) {
    double h = bandHeight(band, context(frame, y_), 0);
    if (h > bottom_ - bodyTop_ + kEps && hasStretchingMemo(band)) {
      // Taller than a fresh page: it starts here and goes on over the next pages. A band that
      // nothing in it can split still moves whole to a fresh page.
      printSplit(band, frame, h);
      return;
    }
    ensureSpace(h);
    render(band, frame, y_, 0, inf, nullptr);
    y_ += h;
    bodyOnPage_ = true;
    return;
  }

  // Above the sub-report: the band's components that start higher up.
  const double above = std::max(0.0, sub->top);
  ensureSpace(above);
  render(band, frame, y_, -inf, sub->top, sub);
  y_ += above;
  bodyOnPage_ = true;

  // A sub-report over rows that has none prints nothing, not even its title or summary.
  Frame inner{&sub->report(), frame.x + sub->left, {}, {}};
  if (DataPipeline *p = inner.body->pipeline) p->first();
  if (!inner.body->pipeline || !inner.body->pipeline->eof()) runBody(inner);

  // Below it: the rest of the band, moved down by what the sub-report took.
  double from = sub->top + sub->height;
  for (const auto &c : band.components())
    if (c.get() != sub && c->visible && c->top >= sub->top - kEps) from = std::min(from, c->top);
  double h = bandHeight(band, context(frame, y_), from);
  if (h > kEps) {
    ensureSpace(h);
    render(band, frame, y_ - from, sub->top, inf, sub);
    y_ += h;
  }
}

void Generator::printSplit(Band &band, Frame &frame, double height) {
  // Cut where no component is cut (between a stretching memo's lines), then go on under the next
  // page's header; the page footer prints on each page as usual.
  double from = 0;
  while (true) {
    const double room = bottom_ - y_;
    // The rest fits, or a page header leaves no room at all (then it runs off as before).
    if (height - from <= room + kEps || room <= kEps) {
      RenderContext ctx = context(frame, y_ - from);
      for (const auto &c : band.components())
        if (c->visible && !isSubReport(band, *c)) c->renderSlice(ctx, from, std::numeric_limits<double>::infinity());
      y_ += height - from;
      bodyOnPage_ = true;
      return;
    }
    RenderContext ctx = context(frame, y_ - from);
    double cut = from + room;
    for (const auto &c : band.components())
      if (c->visible && !isSubReport(band, *c)) cut = std::min(cut, c->breakAt(ctx, from + room));
    // Nothing fits whole (one component taller than the page): cut it at the page's end rather
    // than loop.
    if (cut <= from + kEps) cut = from + room;
    for (const auto &c : band.components())
      if (c->visible && !isSubReport(band, *c)) c->renderSlice(ctx, from, cut);
    bodyOnPage_ = true;
    finishPage();
    startPage();
    from = cut;
  }
}

void Generator::collectCalcs(Frame &frame) {
  frame.calcs.clear();
  frame.calcGroups.clear();
  for (Band *b : frame.body->bands()) {
    for (const auto &c : b->components()) {
      if (auto *calc = dynamic_cast<DBCalc *>(c.get())) {
        calc->reset();
        frame.calcs.push_back(calc);
        frame.calcGroups.push_back(calc->resetGroup ? calc->resetGroup : b->group());
      }
    }
  }
}

void Generator::runBody(Frame &frame) {
  collectCalcs(frame);
  ReportBody &body = *frame.body;
  if (Band *title = body.title()) printBand(*title, frame);
  if (body.pipeline) {
    runRecords(frame);
  } else {
    for (const auto &d : body.details()) printBand(*d, frame);
  }
  if (Band *summary = body.summary()) printBand(*summary, frame);
}

void Generator::printGroupHeaders(Frame &frame, size_t from, bool firstRecord) {
  const auto &groups = frame.body->groups();
  for (size_t i = from; i < groups.size(); ++i) {
    Group &g = *groups[i];
    if (g.newPage && !firstRecord && bodyOnPage_) {
      finishPage();
      startPage();
    }
    for (size_t k = 0; k < frame.calcs.size(); ++k)
      if (frame.calcGroups[k] == &g) frame.calcs[k]->reset();
    printBand(g.header(), frame);
  }
}

void Generator::printGroupFooters(Frame &frame, size_t from) {
  const auto &groups = frame.body->groups();
  for (size_t i = groups.size(); i-- > from;) printBand(groups[i]->footer(), frame);
}

void Generator::runRecords(Frame &frame) {
  DataPipeline &p = *frame.body->pipeline;
  const auto &groups = frame.body->groups();
  p.first();
  if (p.eof()) return;
  printGroupHeaders(frame, 0, true);
  std::vector<rtl::Variant> keys(groups.size());
  while (true) {
    for (DBCalc *calc : frame.calcs) {
      DataPipeline &cp = calc->pipeline ? *calc->pipeline : p;
      calc->accumulate(calc->kind == DBCalc::Kind::Count ? rtl::Variant() : cp.value(calc->field));
    }
    for (const auto &d : frame.body->details()) printBand(*d, frame);

    for (size_t i = 0; i < groups.size(); ++i) keys[i] = p.value(groups[i]->breakField);
    const int64_t mark = p.bookmark();
    p.next();
    const bool end = p.eof();
    size_t level = groups.size();
    if (end) {
      level = 0;
    } else {
      for (size_t i = 0; i < groups.size(); ++i) {
        if (!(p.value(groups[i]->breakField) == keys[i])) {
          level = i;
          break;
        }
      }
    }
    if (end) {
      // Footers and the summary read the last row, not the end of the data.
      p.gotoBookmark(mark);
      printGroupFooters(frame, 0);
      return;
    }
    if (level < groups.size()) {
      p.gotoBookmark(mark);
      printGroupFooters(frame, level);
      p.gotoBookmark(mark);
      p.next();
      printGroupHeaders(frame, level, false);
    }
  }
}

} // namespace report
