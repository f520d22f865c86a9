// Wiping a secret (a password, a connection string that holds one) before its memory is given back.
#pragma once

#include <string>

namespace bde {

// Overwrites every byte of s through a volatile pointer, so that the stores are not dropped as dead,
// then empties it.
inline void wipeSecret(std::string &s) noexcept {
  volatile char *p = s.data();
  for (size_t i = 0; i < s.size(); ++i) p[i] = 0;
  s.clear();
}

} // namespace bde
