// Data pipelines: the rows a report or sub-report walks, read by field name.
#pragma once

#include "platform/rtl/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace report {

class DataPipeline {
public:
  explicit DataPipeline(std::string name = {}) : name_(std::move(name)) {}
  virtual ~DataPipeline() = default;
  DataPipeline(const DataPipeline &) = delete;
  DataPipeline &operator=(const DataPipeline &) = delete;

  const std::string &name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  virtual void first() = 0;
  virtual void next() = 0;
  virtual bool eof() const = 0;
  // The value of a field of the current row (name case-insensitive); throws report::Error for a
  // field the rows do not have.
  virtual rtl::Variant value(std::string_view field) const = 0;

  // A mark of the current row, and a return to it: the engine looks one row ahead to see a group
  // end, then comes back so that group footers read the group's last row.
  virtual int64_t bookmark() const = 0;
  virtual void gotoBookmark(int64_t mark) = 0;

private:
  std::string name_;
};

// Rows held in memory, for layouts fed by code and for tests.
class MemoryPipeline : public DataPipeline {
public:
  MemoryPipeline(std::string name, std::vector<std::string> fields);

  void addRow(std::vector<rtl::Variant> row); // one value per field, in field order
  int rowCount() const { return static_cast<int>(rows_.size()); }
  void clear();

  void first() override { cur_ = 0; }
  void next() override;
  bool eof() const override { return cur_ >= static_cast<int64_t>(rows_.size()); }
  rtl::Variant value(std::string_view field) const override;
  int64_t bookmark() const override { return cur_; }
  void gotoBookmark(int64_t mark) override;

private:
  int indexOf(std::string_view field) const;

  std::vector<std::string> fields_;
  std::vector<std::vector<rtl::Variant>> rows_;
  int64_t cur_ = 0;
};

} // namespace report
