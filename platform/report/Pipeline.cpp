// In-memory rows for pipelines fed by code.
#include "platform/report/Pipeline.h"

#include "platform/report/Error.h"

#include <strings.h>

namespace report {

MemoryPipeline::MemoryPipeline(std::string name, std::vector<std::string> fields)
    : DataPipeline(std::move(name)), fields_(std::move(fields)) {}

// A row whose value count differs from the field count throws, and nothing is added.
void MemoryPipeline::addRow(std::vector<rtl::Variant> row) {
  if (row.size() != fields_.size())
    throw Error("Linha com " + std::to_string(row.size()) + " valores para " + std::to_string(fields_.size()) +
                " campos em " + name());
  rows_.push_back(std::move(row));
}

void MemoryPipeline::clear() {
  rows_.clear();
  // With no rows, position 0 is already the end.
  cur_ = 0;
}

void MemoryPipeline::next() {
  // The position stops at rows_.size(), the end, and never goes past it.
  if (!eof()) ++cur_;
}

int MemoryPipeline::indexOf(std::string_view field) const {
  for (size_t i = 0; i < fields_.size(); ++i)
    if (fields_[i].size() == field.size() && strncasecmp(fields_[i].data(), field.data(), field.size()) == 0)
      return static_cast<int>(i);
  throw Error("Campo '" + std::string(field) + "' não encontrado em " + name());
}

rtl::Variant MemoryPipeline::value(std::string_view field) const {
  // The name is checked before the end is, so an unknown field throws even past the last row; past
  // the end, a known field reads as Null.
  int i = indexOf(field);
  if (eof()) return rtl::Variant::Null();
  return rows_[cur_][i];
}

void MemoryPipeline::gotoBookmark(int64_t mark) {
  // A mark may equal rows_.size(), so a bookmark taken at the end can be restored.
  if (mark < 0 || mark > static_cast<int64_t>(rows_.size())) throw Error("Marca de linha inválida em " + name());
  cur_ = mark;
}

} // namespace report
