// Case rules and lengths of the text functions, by characters of UTF-8.
#include "standin/server/Utf8Text.h"

#include <cstdint>

namespace standin::server {

namespace {

// Decodes one UTF-8 character at s[i]; advances i. Malformed bytes decode as themselves.
std::uint32_t decode(std::string_view s, size_t &i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  if (c < 0x80 || i + 1 >= s.size()) {
    ++i;
    return c;
  }
  if ((c & 0xE0) == 0xC0 && (static_cast<unsigned char>(s[i + 1]) & 0xC0) == 0x80) {
    std::uint32_t cp = ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(s[i + 1]) & 0x3Fu);
    i += 2;
    return cp;
  }
  ++i;
  return c | 0x80000000u; // not a two-byte sequence: copy the byte unchanged
}

void encode(std::uint32_t cp, std::string &out) {
  if (cp & 0x80000000u) {
    out += static_cast<char>(cp & 0xFF);
  } else if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Latin-1 letters cover the accented letters of Portuguese and Spanish.
std::uint32_t toUpper(std::uint32_t cp) {
  if (cp >= 'a' && cp <= 'z')
    return cp - 32;
  if (cp >= 0xE0 && cp <= 0xFE && cp != 0xF7)
    return cp - 32;
  return cp;
}

std::uint32_t toLower(std::uint32_t cp) {
  if (cp >= 'A' && cp <= 'Z')
    return cp + 32;
  if (cp >= 0xC0 && cp <= 0xDE && cp != 0xD7)
    return cp + 32;
  return cp;
}

bool isLetterOrDigit(std::uint32_t cp) {
  return (cp >= '0' && cp <= '9') || toUpper(cp) != toLower(cp);
}

} // namespace

std::string upperText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();)
    encode(toUpper(decode(s, i)), out);
  return out;
}

std::string lowerText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();)
    encode(toLower(decode(s, i)), out);
  return out;
}

std::string initcapText(std::string_view s) {
  std::string out;
  bool start = true;
  for (size_t i = 0; i < s.size();) {
    std::uint32_t cp = decode(s, i);
    encode(start ? toUpper(cp) : toLower(cp), out);
    start = !isLetterOrDigit(cp);
  }
  return out;
}

std::int64_t textLength(std::string_view s) {
  std::int64_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80)
      ++n;
  return n;
}

size_t byteOffsetOfChar(std::string_view s, std::int64_t chars) {
  if (chars <= 0)
    return 0;
  std::int64_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (n == chars)
        return i;
      ++n;
    }
  }
  return s.size();
}

} // namespace standin::server
