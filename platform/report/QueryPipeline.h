// A pipeline over a query, directly or through a data source, as report layouts bind their data.
#pragma once

#include "platform/report/Pipeline.h"

namespace bde {
class TDataSource;
class TQuery;
} // namespace bde

namespace report {

// Walks the query's buffered rows. The query is whatever the data source points at when the report
// prints; a closed query (or a data source without one) has no rows. Unknown fields raise the
// database layer's error, which names the field.
class QueryPipeline : public DataPipeline {
public:
  QueryPipeline(std::string name, bde::TQuery &query);
  QueryPipeline(std::string name, bde::TDataSource &source);

  void first() override;
  void next() override;
  bool eof() const override;
  rtl::Variant value(std::string_view field) const override;
  int64_t bookmark() const override;
  void gotoBookmark(int64_t mark) override;

private:
  bde::TQuery *query() const;
  bde::TQuery *query_ = nullptr;
  bde::TDataSource *source_ = nullptr;
};

} // namespace report
