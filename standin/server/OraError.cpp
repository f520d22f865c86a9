// Formatting and reading back of ORA-style error messages.
#include "standin/server/OraError.h"

#include <cstdio>

namespace standin::server {

std::string oraMessage(int code, std::string_view text) {
  char prefix[32];
  std::snprintf(prefix, sizeof prefix, "ORA-%05d: ", code);
  return std::string(prefix).append(text);
}

int oraCodeOf(std::string_view message) {
  if (message.size() < 9 || message.substr(0, 4) != "ORA-")
    return 0;
  int code = 0;
  for (size_t i = 4; i < 9; ++i) {
    char c = message[i];
    if (c < '0' || c > '9')
      return 0;
    code = code * 10 + (c - '0');
  }
  return code;
}

OraError::OraError(int code, std::string_view text) : std::runtime_error(oraMessage(code, text)), code_(code) {}

OraError::OraError(Raw, int code, std::string message) : std::runtime_error(std::move(message)), code_(code) {}

OraError OraError::withMessage(int code, std::string message) { return OraError(Raw{}, code, std::move(message)); }

} // namespace standin::server
