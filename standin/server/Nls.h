// The session's language and format settings, as the server's language-settings procedure sets them.
#pragma once

#include <string>

namespace standin::server {

struct Nls {
  char decimal = ',';
  char group = '.';
  // Wide enough that a text with or without its time converts to a date.
  std::string dateFormat = "DD/MM/YYYY HH24:MI:SS";
};

// Brazilian Portuguese: the settings of every session of the stand-in.
inline Nls brazilianNls() { return Nls{}; }

} // namespace standin::server
