// A link from controls to a query: it forwards the query's events to whoever follows the link.
#pragma once

#include "platform/bde/DataSetListener.h"

#include <string>
#include <vector>

namespace bde {

class TQuery;

class TDataSource : private DataSetListener {
public:
  explicit TDataSource(TQuery *dataSet = nullptr);
  ~TDataSource() override;
  TDataSource(const TDataSource &) = delete;
  TDataSource &operator=(const TDataSource &) = delete;

  const std::string &Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  TQuery *DataSet() const { return dataSet_; }
  // Followers hear DataSetChanged with the new query.
  void SetDataSet(TQuery *dataSet);

  void AddListener(DataSetListener *l);
  void RemoveListener(DataSetListener *l);

private:
  void onDataEvent(DataEvent event, TQuery *dataSet) override;
  void forward(DataEvent event, TQuery *dataSet);

  std::string name_;
  TQuery *dataSet_ = nullptr;
  std::vector<DataSetListener *> listeners_;
};

} // namespace bde
