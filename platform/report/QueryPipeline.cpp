// Pipeline over the rows of a query (or of the query a data source points at).
#include "platform/report/QueryPipeline.h"

#include "platform/bde/TDataSource.h"
#include "platform/bde/TQuery.h"

namespace report {

QueryPipeline::QueryPipeline(std::string name, bde::TQuery &query) : DataPipeline(std::move(name)), query_(&query) {}
QueryPipeline::QueryPipeline(std::string name, bde::TDataSource &source)
    : DataPipeline(std::move(name)), source_(&source) {}

bde::TQuery *QueryPipeline::query() const {
  // The data source is asked for its query on every call, so a data source pointed at another
  // query before printing is followed. No query, or one that is not active, gives null, and each
  // method below then acts as if there were no rows.
  bde::TQuery *q = source_ ? source_->DataSet() : query_;
  return q && q->Active() ? q : nullptr;
}

void QueryPipeline::first() {
  if (auto *q = query()) q->First();
}

void QueryPipeline::next() {
  if (auto *q = query()) q->Next();
}

bool QueryPipeline::eof() const {
  auto *q = query();
  return !q || q->Eof();
}

rtl::Variant QueryPipeline::value(std::string_view field) const {
  auto *q = query();
  if (!q) return rtl::Variant::Null();
  return q->FieldByName(field).Value();
}

int64_t QueryPipeline::bookmark() const {
  auto *q = query();
  return q ? q->RecNo() : 0;
}

void QueryPipeline::gotoBookmark(int64_t mark) {
  // Marks below 1 leave the position as it is, including the 0 that bookmark() returns when there
  // is no query.
  if (auto *q = query(); q && mark > 0) q->SetRecNo(static_cast<int>(mark));
}

} // namespace report
