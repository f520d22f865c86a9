// The XML Schema date-time value: date, time with exact fraction of a second, and an optional offset from UTC.
#pragma once

#include "platform/soap/Remotable.h"

#include <optional>
#include <string>
#include <string_view>

namespace soap {

class TXSDateTime final : public TRemotable {
public:
  struct Parts {
    int year = 1, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
    std::string fraction;                 // digits after the seconds' point, exactly as given
    std::optional<int> offsetMinutes;     // from UTC; absent when the value has no time zone
    bool operator==(const Parts &) const = default;
  };

  TXSDateTime() = default; // 0001-01-01T00:00:00 without time zone
  // Throws rtl::EConvertError on an impossible date, time or offset.
  explicit TXSDateTime(const Parts &parts);
  // The XML Schema lexical form "[-]YYYY-MM-DDThh:mm:ss[.s+][Z|(+|-)hh:mm]"; throws rtl::EConvertError otherwise.
  explicit TXSDateTime(std::string_view text);

  static const ClassInfo SoapInfo;
  const ClassInfo &classInfo() const override { return SoapInfo; }

  const Parts &parts() const { return parts_; }
  void setParts(const Parts &parts); // validates; on failure keeps the old value
  void setText(std::string_view text); // validates; on failure keeps the old value
  std::string text() const;           // the lexical form, "Z" for offset zero

  bool operator==(const TXSDateTime &other) const { return parts_ == other.parts_; }

private:
  Parts parts_;
};

} // namespace soap
