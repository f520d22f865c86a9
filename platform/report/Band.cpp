// Bands, groups and report parts: ownership of components and lookup by name.
#include "platform/report/Band.h"

#include "platform/report/Error.h"

namespace report {

Band::Band(BandKind kind, ReportBody &body, Group *group) : kind_(kind), body_(&body), group_(group) {
  body.dropIndex();
}

void Band::adopt(std::unique_ptr<Component> c) {
  body_->dropIndex();
  c->band_ = this;
  hasSubReports_ = hasSubReports_ || dynamic_cast<SubReport *>(c.get());
  components_.push_back(std::move(c));
}

Component *Band::find(std::string_view name) const {
  for (const auto &c : components_) {
    if (c->name() == name) return c.get();
    if (!hasSubReports_) continue;
    if (auto *sub = dynamic_cast<SubReport *>(c.get()))
      if (Component *inner = sub->report().findComponent(name)) return inner;
  }
  return nullptr;
}

Group::Group(ReportBody &body, std::string breakField)
    : breakField(std::move(breakField)), body_(&body),
      header_(std::make_unique<Band>(BandKind::GroupHeader, body, this)),
      footer_(std::make_unique<Band>(BandKind::GroupFooter, body, this)) {}

ReportBody::ReportBody() = default;
ReportBody::~ReportBody() = default;

Band &ReportBody::titleBand() {
  if (!title_) title_ = std::make_unique<Band>(BandKind::Title, *this);
  return *title_;
}

Band &ReportBody::summaryBand() {
  if (!summary_) summary_ = std::make_unique<Band>(BandKind::Summary, *this);
  return *summary_;
}

Band &ReportBody::detailBand() {
  if (details_.empty()) return addDetailBand();
  return *details_.front();
}

Band &ReportBody::addDetailBand() {
  details_.push_back(std::make_unique<Band>(BandKind::Detail, *this));
  return *details_.back();
}

Group &ReportBody::addGroup(std::string breakField) {
  groups_.push_back(std::make_unique<Group>(*this, std::move(breakField)));
  return *groups_.back();
}

std::vector<Band *> ReportBody::bands() const {
  std::vector<Band *> out;
  if (title_) out.push_back(title_.get());
  for (const auto &g : groups_) out.push_back(&g->header());
  for (const auto &d : details_) out.push_back(d.get());
  for (auto it = groups_.rbegin(); it != groups_.rend(); ++it) out.push_back(&(*it)->footer());
  if (summary_) out.push_back(summary_.get());
  return out;
}

Component *ReportBody::findComponent(std::string_view name) const {
  if (!indexed_) {
    const std::vector<Band *> all = bands();
    for (Band *b : all)
      if (b->hasSubReports()) {
        for (Band *band : all)
          if (Component *c = band->find(name)) return c;
        return nullptr;
      }
    index_.clear();
    for (Band *b : all)
      for (const auto &c : b->components()) index_.emplace(c->name(), c.get());
    indexed_ = true;
  }
  auto it = index_.find(name);
  return it == index_.end() ? nullptr : it->second;
}

void ReportBody::throwMissing(std::string_view name) {
  throw Error("Componente '" + std::string(name) + "' não encontrado no relatório");
}

SubReport::SubReport(std::string name) : Component(std::move(name)) {}

} // namespace report
