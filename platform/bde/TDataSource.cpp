// Data source: follows one query and passes its events on.
#include "platform/bde/TDataSource.h"

#include "platform/bde/TQuery.h"

#include <algorithm>

namespace bde {

// SetDataSet registers this source with the query and fires DataSetChanged. A null argument
// returns early and fires nothing.
TDataSource::TDataSource(TQuery *dataSet) { SetDataSet(dataSet); }

TDataSource::~TDataSource() {
  // Unregisters so the query never calls back into a destroyed source.
  if (dataSet_) dataSet_->RemoveListener(this);
}

void TDataSource::SetDataSet(TQuery *dataSet) {
  if (dataSet == dataSet_) return;
  if (dataSet_) dataSet_->RemoveListener(this);
  dataSet_ = dataSet;
  if (dataSet_) dataSet_->AddListener(this);
  forward(DataEvent::DataSetChanged, dataSet_);
}

void TDataSource::AddListener(DataSetListener *l) {
  if (l && std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}

void TDataSource::RemoveListener(DataSetListener *l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

void TDataSource::onDataEvent(DataEvent event, TQuery *dataSet) {
  // The dying query is dropped without RemoveListener. Followers hear Destroyed, then
  // DataSetChanged with null.
  if (event == DataEvent::Destroyed) {
    dataSet_ = nullptr;
    forward(DataEvent::Destroyed, dataSet);
    forward(DataEvent::DataSetChanged, nullptr);
    return;
  }
  forward(event, dataSet);
}

void TDataSource::forward(DataEvent event, TQuery *dataSet) {
  // The loop iterates a copy so followers may add or remove during dispatch. One removed mid-loop
  // is skipped by the membership check.
  auto copy = listeners_;
  for (auto *l : copy)
    if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->onDataEvent(event, dataSet);
}

} // namespace bde
