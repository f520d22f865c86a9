// Parameter values and their binding through the session table.
#include "platform/bde/TParams.h"

#include "platform/bde/Errors.h"
#include "platform/bde/SqlScan.h"
#include "platform/bde/Statement.h"

#include <cmath>
#include <limits>

namespace bde {

// Every typed setter goes through here, so each one also marks the parameter as bound.
void TParam::set(TFieldType t, rtl::Variant v) {
  dataType_ = t;
  value_ = std::move(v);
  bound_ = true;
}

void TParam::SetAsString(std::string v) { set(TFieldType::ftString, rtl::Variant(std::move(v))); }
void TParam::SetAsInteger(int64_t v) { set(TFieldType::ftInteger, rtl::Variant(v)); }
void TParam::SetAsFloat(double v) { set(TFieldType::ftFloat, rtl::Variant(v)); }
void TParam::SetAsCurrency(double v) { set(TFieldType::ftCurrency, rtl::Variant::FromCurrency(v)); }
void TParam::SetAsBoolean(bool v) { set(TFieldType::ftBoolean, rtl::Variant(v)); }
// floor drops the fractional part of the day, which holds the time of day, e.g. 45000.75 binds as
// 45000.0.
void TParam::SetAsDate(rtl::TDateTime v) { set(TFieldType::ftDate, rtl::Variant::FromDate(std::floor(v))); }
void TParam::SetAsDateTime(rtl::TDateTime v) { set(TFieldType::ftDateTime, rtl::Variant::FromDate(v)); }
void TParam::SetAsBlob(std::vector<uint8_t> v) { set(TFieldType::ftBlob, rtl::Variant::FromBlob(std::move(v))); }

// dataType_ is left as it was; bindTo still sends NULL because it checks for a null value before
// looking at the type.
void TParam::Clear() {
  value_ = rtl::Variant::Null();
  bound_ = true;
}

void TParam::SetValue(const rtl::Variant &v) {
  using rtl::VarType;
  // Smallint keeps its own type, the other integer kinds become ftInteger or ftLargeint, and Date
  // becomes ftDateTime rather than ftDate, so the time of day is kept.
  switch (v.type()) {
  case VarType::Empty:
  case VarType::Null:
    Clear();
    return;
  case VarType::Smallint:
    set(TFieldType::ftSmallint, v);
    return;
  case VarType::Integer:
  case VarType::ShortInt:
  case VarType::Byte:
  case VarType::Word:
    set(TFieldType::ftInteger, v);
    return;
  case VarType::LongWord:
  case VarType::Int64:
  case VarType::UInt64:
    set(TFieldType::ftLargeint, v);
    return;
  case VarType::Single:
  case VarType::Double:
    set(TFieldType::ftFloat, v);
    return;
  case VarType::Currency:
    set(TFieldType::ftCurrency, v);
    return;
  case VarType::Date:
    set(TFieldType::ftDateTime, v);
    return;
  case VarType::Boolean:
    set(TFieldType::ftBoolean, v);
    return;
  case VarType::String:
  case VarType::UString:
  case VarType::OleStr:
    set(TFieldType::ftString, v);
    return;
  case VarType::Blob:
    set(TFieldType::ftBlob, v);
    return;
  default:
    // Any other variant type throws and leaves the parameter's type, value and bound state
    // unchanged.
    throw EDatabaseError("Parameter '" + name_ + "': unsupported value type");
  }
}

// The bound flag is copied too, so assigning from an unbound source makes this parameter unbound
// again.
void TParam::AssignValue(const TParam &src) {
  dataType_ = src.dataType_;
  value_ = src.value_;
  bound_ = src.bound_;
}

void TParam::bindTo(Statement &st) const {
  // TParams::bindTo binds in list order, so the parameters before this one are already bound on
  // the statement when this throws.
  if (!bound_) throw EDatabaseError("No value for parameter '" + name_ + "'");
  // Null is checked before the type, so a cleared parameter binds NULL whatever its type.
  if (value_.isNullOrEmpty()) {
    st.bindNull(name_);
    return;
  }
  switch (dataType_) {
  case TFieldType::ftSmallint:
  case TFieldType::ftInteger:
  case TFieldType::ftLargeint:
    st.bindInteger(name_, value_.toInt64());
    return;
  case TFieldType::ftBoolean:
    // The server has no Boolean type: the platform sends 1 and 0.
    st.bindInteger(name_, value_.toBool() ? 1 : 0);
    return;
  case TFieldType::ftFloat:
  case TFieldType::ftCurrency:
    st.bindFloat(name_, value_.toDouble());
    return;
  case TFieldType::ftDate:
  case TFieldType::ftTime:
  case TFieldType::ftDateTime:
    st.bindDateTime(name_, value_.toDateTime());
    return;
  case TFieldType::ftBlob:
    st.bindBlob(name_, value_.bytes());
    return;
  case TFieldType::ftString:
  case TFieldType::ftUnknown:
    st.bindText(name_, value_.toString());
    return;
  }
}

// Each parameter is copied into a new object, so values set on the copy do not reach the source.
TParams::TParams(const TParams &o) {
  items_.reserve(o.items_.size());
  for (const auto &p : o.items_) items_.push_back(std::make_unique<TParam>(*p));
}

TParams &TParams::operator=(const TParams &o) {
  if (this != &o) {
    // The copy is built first; if building it throws, this list stays as it was.
    TParams copy(o);
    items_ = std::move(copy.items_);
  }
  return *this;
}

TParam &TParams::operator[](int i) {
  if (i < 0 || i >= Count()) throw EDatabaseError("Parameter index out of range (" + std::to_string(i) + ")");
  return *items_[static_cast<size_t>(i)];
}

// The const overloads reuse the non-const ones through const_cast; those lookups modify nothing.
const TParam &TParams::operator[](int i) const { return const_cast<TParams &>(*this)[i]; }

TParam *TParams::FindParam(std::string_view name) {
  for (auto &p : items_)
    if (SameName(p->Name(), name)) return p.get();
  return nullptr;
}

const TParam *TParams::FindParam(std::string_view name) const { return const_cast<TParams &>(*this).FindParam(name); }

TParam &TParams::ParamByName(std::string_view name) {
  if (TParam *p = FindParam(name)) return *p;
  throw EDatabaseError("Parameter '" + std::string(name) + "' not found");
}

const TParam &TParams::ParamByName(std::string_view name) const {
  return const_cast<TParams &>(*this).ParamByName(name);
}

// Parameters without a namesake in other keep their values, and extra parameters in other are
// ignored.
void TParams::AssignValues(const TParams &other) {
  for (auto &p : items_)
    if (const TParam *src = other.FindParam(p->Name())) p->AssignValue(*src);
}

void TParams::ParseSQL(std::string_view sql) {
  std::vector<std::unique_ptr<TParam>> next;
  // Example: markers ":x", ":X" and ":y" with an old list [y bound to 5, z] give [x new and
  // unbound, y still 5]; ":X" is a duplicate of x, and z is destroyed when items_ is replaced.
  for (const auto &m : FindParamMarkers(sql)) {
    bool seen = false;
    for (const auto &p : next)
      if (SameName(p->Name(), m.name)) seen = true;
    if (seen) continue;
    std::unique_ptr<TParam> kept;
    // The null test is needed because entries already moved into next leave empty pointers behind
    // in items_.
    for (auto &p : items_)
      if (p && SameName(p->Name(), m.name)) {
        kept = std::move(p);
        break;
      }
    // A kept parameter takes the spelling of its first marker, e.g. an old "ID" becomes "id".
    if (kept) kept->name_ = m.name;
    next.push_back(kept ? std::move(kept) : std::make_unique<TParam>(m.name));
  }
  items_ = std::move(next);
}

void TParams::bindTo(Statement &st) const {
  // The first unbound parameter throws, and the parameters after it are not bound.
  for (const auto &p : items_) p->bindTo(st);
}

} // namespace bde
