// Interface identifiers.
#include "platform/soap/Guid.h"

#include "platform/rtl/Exceptions.h"

#include <cstdio>

namespace soap {

void detail::ThrowMalformedGuid(std::string_view text) {
  throw rtl::EConvertError("'" + std::string(text) + "' is not a valid interface identifier");
}

std::string TGUID::toString() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", unsigned(d1), unsigned(d2),
                unsigned(d3), d4[0], d4[1], d4[2], d4[3], d4[4], d4[5], d4[6], d4[7]);
  return buf;
}

} // namespace soap
