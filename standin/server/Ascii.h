// ASCII case folding for names, keywords and format models: the server folds only unquoted ASCII letters.
#pragma once

#include <string>
#include <string_view>

namespace standin::server {

inline std::string upperAscii(std::string_view s) {
  std::string r(s);
  for (char &c : r)
    if (c >= 'a' && c <= 'z')
      c = static_cast<char>(c - 32);
  return r;
}

} // namespace standin::server
