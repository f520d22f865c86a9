// Minimal UTF-8 reading and writing for the field formatters: one code point at a time,
// every invalid byte read as one replacement character so that nothing is skipped.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace boleto::utf8 {

inline constexpr char32_t Substituto = 0xFFFD;

// Reads the code point at texto[pos] and advances pos past it.
inline char32_t Ler(std::string_view texto, size_t &pos) {
  const auto b0 = static_cast<unsigned char>(texto[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int extra;
  char32_t cp;
  char32_t minimo;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1, cp = b0 & 0x1F, minimo = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2, cp = b0 & 0x0F, minimo = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3, cp = b0 & 0x07, minimo = 0x10000;
  } else {
    ++pos;
    return Substituto;
  }
  if (texto.size() - pos <= static_cast<size_t>(extra)) {
    ++pos; // the sequence is cut short by the end of the text
    return Substituto;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(texto[pos + i]);
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return Substituto;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return Substituto;
  }
  pos += extra + 1;
  return cp;
}

inline void Escrever(std::string &destino, char32_t cp) {
  if (cp < 0x80) {
    destino += static_cast<char>(cp);
  } else if (cp < 0x800) {
    destino += static_cast<char>(0xC0 | (cp >> 6));
    destino += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    destino += static_cast<char>(0xE0 | (cp >> 12));
    destino += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    destino += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    destino += static_cast<char>(0xF0 | (cp >> 18));
    destino += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    destino += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    destino += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Eight bytes at a time: whole collection files pass through here.
inline bool SoAscii(std::string_view texto) {
  const char *p = texto.data();
  size_t n = texto.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t bloco;
    std::memcpy(&bloco, p, 8);
    if (bloco & 0x8080808080808080u)
      return false;
  }
  for (; n > 0; ++p, --n)
    if (static_cast<unsigned char>(*p) >= 0x80)
      return false;
  return true;
}

} // namespace boleto::utf8
