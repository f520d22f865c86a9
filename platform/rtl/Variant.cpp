// Variant construction, type tests and conversions.
#include "platform/rtl/Variant.h"

#include "platform/rtl/Convert.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>

namespace rtl {

Variant Variant::Null() {
  Variant v;
  v.type_ = VarType::Null;
  return v;
}

Variant::Variant(int16_t x) : type_(VarType::Smallint), v_(static_cast<int64_t>(x)) {}
Variant::Variant(int32_t x) : type_(VarType::Integer), v_(static_cast<int64_t>(x)) {}
Variant::Variant(int64_t x) : type_(VarType::Int64), v_(x) {}
Variant::Variant(float x) : type_(VarType::Single), v_(static_cast<double>(x)) {}
Variant::Variant(double x) : type_(VarType::Double), v_(x) {}
Variant::Variant(bool x) : type_(VarType::Boolean), v_(x) {}
Variant::Variant(const char *x) : type_(VarType::String), v_(std::string(x ? x : "")) {}
Variant::Variant(std::string x) : type_(VarType::String), v_(std::move(x)) {}

Variant Variant::FromDate(TDateTime t) {
  Variant v(t);
  v.type_ = VarType::Date;
  return v;
}

Variant Variant::FromCurrency(double x) {
  Variant v(std::round(x * 10000.0) / 10000.0);
  v.type_ = VarType::Currency;
  return v;
}

Variant Variant::FromUString(std::string utf8) {
  Variant v(std::move(utf8));
  v.type_ = VarType::UString;
  return v;
}

Variant Variant::FromOleStr(std::string utf8) {
  Variant v(std::move(utf8));
  v.type_ = VarType::OleStr;
  return v;
}

Variant Variant::FromBlob(std::vector<uint8_t> bytes) {
  Variant v;
  v.type_ = VarType::Blob;
  v.v_ = std::move(bytes);
  return v;
}

Variant Variant::Of(VarType type, int64_t x) {
  Variant v(x);
  v.type_ = type;
  return v;
}

bool Variant::isNumeric() const {
  switch (type_) {
  case VarType::Smallint:
  case VarType::Integer:
  case VarType::Single:
  case VarType::Double:
  case VarType::Currency:
  case VarType::ShortInt:
  case VarType::Byte:
  case VarType::Word:
  case VarType::LongWord:
  case VarType::Int64:
  case VarType::UInt64:
    return true;
  default:
    return false;
  }
}

bool Variant::isString() const {
  return type_ == VarType::String || type_ == VarType::UString || type_ == VarType::OleStr;
}

std::string Variant::toString() const {
  if (std::holds_alternative<std::monostate>(v_)) return "";
  if (auto s = std::get_if<std::string>(&v_)) return *s;
  if (auto b = std::get_if<bool>(&v_)) return *b ? "True" : "False";
  if (auto i = std::get_if<int64_t>(&v_)) return IntToStr(*i);
  if (auto d = std::get_if<double>(&v_)) return type_ == VarType::Date ? DateTimeToStr(*d) : FloatToStr(*d);
  const auto &bytes = std::get<std::vector<uint8_t>>(v_);
  return std::string(bytes.begin(), bytes.end());
}

double Variant::toDouble() const {
  if (std::holds_alternative<std::monostate>(v_)) return 0;
  if (auto i = std::get_if<int64_t>(&v_)) return static_cast<double>(*i);
  if (auto d = std::get_if<double>(&v_)) return *d;
  if (auto b = std::get_if<bool>(&v_)) return *b ? -1 : 0;
  if (auto s = std::get_if<std::string>(&v_)) return StrToFloat(*s);
  throw EConvertError("Could not convert variant of type (Blob) into type (Double)");
}

int64_t Variant::toInt64() const {
  if (auto i = std::get_if<int64_t>(&v_)) return *i;
  if (auto s = std::get_if<std::string>(&v_)) {
    if (auto i = TryStrToInt(*s)) return *i;
    return static_cast<int64_t>(std::llround(StrToFloat(*s)));
  }
  // Platform rule: floating values round to the nearest integer, halves to even.
  return static_cast<int64_t>(std::nearbyint(toDouble()));
}

TDateTime Variant::toDateTime() const {
  if (auto s = std::get_if<std::string>(&v_)) return StrToDateTime(*s);
  return toDouble();
}

bool Variant::toBool() const {
  if (auto b = std::get_if<bool>(&v_)) return *b;
  if (auto s = std::get_if<std::string>(&v_)) {
    std::string u = UpperCase(Trim(*s));
    if (u == "TRUE") return true;
    if (u == "FALSE") return false;
  }
  return toDouble() != 0;
}

const std::vector<uint8_t> &Variant::bytes() const {
  static const std::vector<uint8_t> empty;
  if (auto b = std::get_if<std::vector<uint8_t>>(&v_)) return *b;
  return empty;
}

bool Variant::operator==(const Variant &o) const { return type_ == o.type_ && v_ == o.v_; }

} // namespace rtl
