// Field reads and client-side writes at the current row of the owning query.
#include "platform/bde/TField.h"

#include "platform/bde/Errors.h"
#include "platform/bde/TQuery.h"
#include "platform/rtl/Convert.h"

#include <cmath>

namespace bde {

TField::TField(TQuery &dataSet, int index, std::string name, TFieldType type)
    : dataSet_(&dataSet), index_(index), name_(std::move(name)), type_(type) {}

// cell() goes through the query's cell(), which throws on a closed query and returns a shared Null
// when there is no current row, so every As* getter on an empty result converts Null.
const rtl::Variant &TField::cell() const { return dataSet_->cell(index_); }

rtl::Variant TField::Value() const { return cell(); }

bool TField::IsNull() const { return cell().isNullOrEmpty(); }

std::string TField::AsString() const { return cell().toString(); }

double TField::AsFloat() const { return cell().toDouble(); }

int64_t TField::AsInteger() const { return cell().toInt64(); }

rtl::TDateTime TField::AsDateTime() const { return cell().toDateTime(); }

// Null is checked first so an empty cell reads False instead of being handed to toBool.
bool TField::AsBoolean() const { return cell().isNullOrEmpty() ? false : cell().toBool(); }

std::vector<uint8_t> TField::AsBytes() const {
  const rtl::Variant &v = cell();
  if (v.type() == rtl::VarType::Blob) return v.bytes();
  // A non-blob value gives the bytes of its text, e.g. the integer 42 gives the two bytes '4' and
  // '2'.
  std::string s = v.toString();
  return std::vector<uint8_t>(s.begin(), s.end());
}

void TField::SetValue(const rtl::Variant &v) {
  rtl::Variant stored;
  if (v.isNullOrEmpty()) {
    stored = rtl::Variant::Null();
  } else {
    // Only float, date-time and blob fields keep a typed value; every other field type, integers
    // included, is stored as text.
    switch (type_) {
    case TFieldType::ftFloat:
      stored = rtl::Variant(v.toDouble());
      break;
    case TFieldType::ftDateTime:
      stored = rtl::Variant::FromDate(v.toDateTime());
      break;
    case TFieldType::ftBlob:
      stored = v.type() == rtl::VarType::Blob ? v : rtl::Variant::FromBlob([&] {
        std::string s = v.toString();
        return std::vector<uint8_t>(s.begin(), s.end());
      }());
      break;
    default:
      stored = rtl::Variant(v.toString());
      break;
    }
  }
  // setCell throws unless cached updates are on and a row is current.
  dataSet_->setCell(index_, std::move(stored));
}

} // namespace bde
