// The XML Schema decimal value: an exact decimal number of any length, never a binary double.
#pragma once

#include "platform/soap/Remotable.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace soap {

class TXSDecimal final : public TRemotable {
public:
  TXSDecimal() = default; // zero
  explicit TXSDecimal(int64_t value);
  // The XML Schema lexical form: optional sign, digits, optional point and fraction digits.
  // Throws rtl::EConvertError on anything else.
  explicit TXSDecimal(std::string_view text);

  static const ClassInfo SoapInfo;
  const ClassInfo &classInfo() const override { return SoapInfo; }

  // Replaces the value; on malformed text throws rtl::EConvertError and keeps the old value.
  void setText(std::string_view text);
  // Without a plus sign or leading zeros, with the fraction digits as given ("-0012.50" gives "-12.50").
  std::string text() const;

  bool negative() const { return negative_; }
  int scale() const { return static_cast<int>(fraction_.size()); } // digits after the point

  // Equal values compare equal whatever their scale: 1.5 == 1.50.
  bool operator==(const TXSDecimal &other) const;

private:
  bool negative_ = false;
  std::string integer_ = "0"; // no leading zeros, at least one digit
  std::string fraction_;      // as given, trailing zeros kept
};

} // namespace soap
