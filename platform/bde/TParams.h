// Parameters of a statement: one per distinct ":name" marker, each with a typed value to bind.
#pragma once

#include "platform/bde/FieldType.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bde {

class Statement;

class TParam {
public:
  explicit TParam(std::string name) : name_(std::move(name)) {}

  const std::string &Name() const { return name_; }
  TFieldType DataType() const { return dataType_; }
  // True once a value (also Null) has been given; an unassigned parameter refuses to bind.
  bool Bound() const { return bound_; }
  bool IsNull() const { return value_.isNullOrEmpty(); }

  void SetAsString(std::string v);
  void SetAsInteger(int64_t v);
  void SetAsFloat(double v);
  void SetAsCurrency(double v);
  void SetAsBoolean(bool v);
  void SetAsDate(rtl::TDateTime v); // the time of day is dropped
  void SetAsDateTime(rtl::TDateTime v);
  void SetAsBlob(std::vector<uint8_t> v);
  // Binds SQL NULL; the type stays as it was.
  void Clear();
  // Takes the parameter type from the variant's type; arrays and references are refused.
  void SetValue(const rtl::Variant &v);

  const rtl::Variant &Value() const { return value_; }
  std::string AsString() const { return value_.toString(); }
  double AsFloat() const { return value_.toDouble(); }
  int64_t AsInteger() const { return value_.toInt64(); }
  rtl::TDateTime AsDateTime() const { return value_.toDateTime(); }

  // Takes src's type, value and bound state; the name stays.
  void AssignValue(const TParam &src);

  void bindTo(Statement &st) const;

private:
  friend class TParams;
  void set(TFieldType t, rtl::Variant v);

  std::string name_;
  TFieldType dataType_ = TFieldType::ftUnknown;
  rtl::Variant value_;
  bool bound_ = false;
};

class TParams {
public:
  TParams() = default;
  TParams(const TParams &o);
  TParams &operator=(const TParams &o);
  TParams(TParams &&) noexcept = default;
  TParams &operator=(TParams &&) noexcept = default;

  int Count() const { return static_cast<int>(items_.size()); }
  TParam &operator[](int i);
  const TParam &operator[](int i) const;
  TParam &Items(int i) { return (*this)[i]; }
  // Case-insensitive; throws EDatabaseError "Parameter 'X' not found".
  TParam &ParamByName(std::string_view name);
  const TParam &ParamByName(std::string_view name) const;
  TParam *FindParam(std::string_view name);
  const TParam *FindParam(std::string_view name) const;
  // Gives every parameter that has a namesake in other that one's type and value.
  void AssignValues(const TParams &other);
  void Clear() { items_.clear(); }
  // Rebuilds the list from the markers of sql in order of first appearance; parameters whose name
  // survives keep their object and value.
  void ParseSQL(std::string_view sql);
  void bindTo(Statement &st) const;

private:
  std::vector<std::unique_ptr<TParam>> items_;
};

} // namespace bde
