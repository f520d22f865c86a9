// Text functions by characters of UTF-8: case rules and lengths.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace standin::server {

std::string upperText(std::string_view s);
std::string lowerText(std::string_view s);
std::string initcapText(std::string_view s);
std::int64_t textLength(std::string_view s);
// Byte offset of the character with 0-based index `chars` (the end when past it).
size_t byteOffsetOfChar(std::string_view s, std::int64_t chars);

} // namespace standin::server
