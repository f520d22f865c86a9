// Interface identifiers in their braced text form "{8-4-4-4-12}", parsed at compile time for the bindings.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace soap {

struct TGUID {
  uint32_t d1 = 0;
  uint16_t d2 = 0, d3 = 0;
  std::array<uint8_t, 8> d4{};

  // Accepts exactly "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" with hex digits of either case.
  static constexpr std::optional<TGUID> TryParse(std::string_view text);
  // As TryParse; a malformed text throws (which stops compilation in a constant expression).
  static constexpr TGUID Parse(std::string_view text);

  std::string toString() const; // upper-case braced form
  friend constexpr bool operator==(const TGUID &, const TGUID &) = default;
};

namespace detail {
constexpr int HexValue(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  return -1;
}
void ThrowMalformedGuid(std::string_view text);
} // namespace detail

constexpr std::optional<TGUID> TGUID::TryParse(std::string_view text) {
  if (text.size() != 38 || text.front() != '{' || text.back() != '}')
    return std::nullopt;
  for (std::size_t dash : {9u, 14u, 19u, 24u})
    if (text[dash] != '-')
      return std::nullopt;
  uint8_t bytes[16] = {};
  std::size_t nibble = 0;
  for (std::size_t i = 1; i + 1 < text.size(); ++i) {
    if (i == 9 || i == 14 || i == 19 || i == 24)
      continue;
    const int v = detail::HexValue(text[i]);
    if (v < 0)
      return std::nullopt;
    bytes[nibble / 2] = static_cast<uint8_t>(bytes[nibble / 2] * 16 + v);
    ++nibble;
  }
  TGUID g;
  g.d1 = (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
  g.d2 = static_cast<uint16_t>((bytes[4] << 8) | bytes[5]);
  g.d3 = static_cast<uint16_t>((bytes[6] << 8) | bytes[7]);
  for (int i = 0; i < 8; ++i)
    g.d4[i] = bytes[8 + i];
  return g;
}

constexpr TGUID TGUID::Parse(std::string_view text) {
  const std::optional<TGUID> g = TryParse(text);
  if (!g)
    detail::ThrowMalformedGuid(text);
  return *g;
}

} // namespace soap
