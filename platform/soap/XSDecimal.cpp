// The XML Schema decimal value.
#include "platform/soap/XSDecimal.h"

#include "platform/rtl/Exceptions.h"

namespace soap {

namespace {
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimLeadingZeros(std::string_view digits) {
  // Keeps at least one digit, so "000" becomes "0".
  while (digits.size() > 1 && digits.front() == '0')
    digits.remove_prefix(1);
  return digits;
}

std::string_view TrimTrailingZeros(std::string_view digits) {
  while (!digits.empty() && digits.back() == '0')
    digits.remove_suffix(1);
  return digits;
}
} // namespace

constinit const ClassInfo TXSDecimal::SoapInfo{
    {TypeKind::Class, "TXSDecimal"}, nullptr, {}, [] { return std::unique_ptr<TRemotable>(new TXSDecimal); },
    nullptr, false};

// std::to_string always gives a valid lexical form, so this delegation does not throw for any
// int64_t.
TXSDecimal::TXSDecimal(int64_t value) : TXSDecimal(std::string_view(std::to_string(value))) {}

TXSDecimal::TXSDecimal(std::string_view text) { setText(text); }

void TXSDecimal::setText(std::string_view text) {
  std::string_view rest = text;
  bool negative = false;
  if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
    negative = rest.front() == '-';
    rest.remove_prefix(1);
  }
  const std::size_t point = rest.find('.');
  std::string_view integer = rest.substr(0, point);
  std::string_view fraction = point == std::string_view::npos ? std::string_view() : rest.substr(point + 1);
  // There must be a digit on at least one side of the point: ".5" and "5." are valid, while ".",
  // "-" and "" are not.
  bool valid = !integer.empty() || !fraction.empty();
  for (char c : integer)
    valid = valid && IsDigit(c);
  for (char c : fraction)
    valid = valid && IsDigit(c);
  if (!valid)
    throw rtl::EConvertError("'" + std::string(text) + "' is not a valid decimal");

  // An empty integer part becomes "0": "-.5" is stored as integer "0", fraction "5", negative.
  integer_ = integer.empty() ? "0" : std::string(TrimLeadingZeros(integer));
  fraction_ = std::string(fraction);
  // Minus zero is zero.
  negative_ = negative && (integer_ != "0" || !TrimTrailingZeros(fraction_).empty());
}

std::string TXSDecimal::text() const {
  std::string s;
  if (negative_)
    s += '-';
  s += integer_;
  if (!fraction_.empty()) {
    s += '.';
    s += fraction_;
  }
  return s;
}

bool TXSDecimal::operator==(const TXSDecimal &other) const {
  // Only trailing fraction zeros are ignored. integer_ already has no leading zeros, so "01.50"
  // and "1.5" compare equal.
  return negative_ == other.negative_ && integer_ == other.integer_ &&
         TrimTrailingZeros(fraction_) == TrimTrailingZeros(other.fraction_);
}

} // namespace soap
