// One column of an open query, read (and, with cached updates, written) at the query's current row.
#pragma once

#include "platform/bde/FieldType.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bde {

class TQuery;

class TField {
public:
  TField(TQuery &dataSet, int index, std::string name, TFieldType type);
  TField(const TField &) = delete;
  TField &operator=(const TField &) = delete;

  const std::string &FieldName() const { return name_; }
  int Index() const { return index_; } // 0-based position in the query's fields
  TFieldType DataType() const { return type_; }
  TQuery &DataSet() const { return *dataSet_; }
  // The title shown for the field; its name until set.
  const std::string &DisplayLabel() const { return label_.empty() ? name_ : label_; }
  void SetDisplayLabel(std::string label) { label_ = std::move(label); }
  const std::string &DisplayName() const { return DisplayLabel(); }

  // The value at the current row; Null on an empty result.
  rtl::Variant Value() const;
  bool IsNull() const;
  // Null reads as "", 0, 30/12/1899 and False. Text that is no number raises EConvertError.
  std::string AsString() const;
  std::string DisplayText() const { return AsString(); }
  double AsFloat() const;
  int64_t AsInteger() const;
  rtl::TDateTime AsDateTime() const;
  bool AsBoolean() const;
  std::vector<uint8_t> AsBytes() const; // a blob's bytes, or the text's bytes

  // Changes the current row in the client copy only (the query must have cached updates); the
  // value is converted to the field's type.
  void SetValue(const rtl::Variant &v);
  void SetAsString(std::string v) { SetValue(rtl::Variant(std::move(v))); }
  void SetAsInteger(int64_t v) { SetValue(rtl::Variant(v)); }
  void SetAsFloat(double v) { SetValue(rtl::Variant(v)); }
  void SetAsDateTime(rtl::TDateTime v) { SetValue(rtl::Variant::FromDate(v)); }
  void Clear() { SetValue(rtl::Variant::Null()); }

private:
  const rtl::Variant &cell() const;

  TQuery *dataSet_;
  int index_;
  std::string name_;
  std::string label_;
  TFieldType type_;
};

} // namespace bde
