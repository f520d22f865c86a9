// The bracketed registration texts.
#include "platform/soap/ExtraInfo.h"

#include "platform/soap/Errors.h"

#include <algorithm>

namespace soap {

namespace {
[[noreturn]] void Malformed(std::string_view text, std::string_view why) {
  throw ERegistryError("Malformed registration text '" + std::string(text) + "': " + std::string(why));
}

void SkipSpaces(std::string_view s, std::size_t &pos) {
  while (pos < s.size() && s[pos] == ' ')
    ++pos;
}
} // namespace

ExtraInfo ParseExtraInfo(std::string_view text, std::initializer_list<std::string_view> allowedKeys) {
  ExtraInfo info;
  if (text.empty())
    return info;
  if (text.size() < 2 || text.front() != '[' || text.back() != ']')
    Malformed(text, "not in brackets");
  const std::string_view body = text.substr(1, text.size() - 2);
  std::size_t pos = 0;
  for (;;) {
    SkipSpaces(body, pos);
    const std::size_t keyStart = pos;
    while (pos < body.size() && ((body[pos] >= 'A' && body[pos] <= 'Z') || (body[pos] >= 'a' && body[pos] <= 'z')))
      ++pos;
    const std::string_view key = body.substr(keyStart, pos - keyStart);
    if (key.empty())
      Malformed(text, "key expected");
    if (std::find(allowedKeys.begin(), allowedKeys.end(), key) == allowedKeys.end())
      Malformed(text, "key " + std::string(key) + " not allowed here");
    for (const auto &kv : info)
      if (kv.first == key)
        Malformed(text, "key " + std::string(key) + " given twice");
    if (pos >= body.size() || body[pos] != '=')
      Malformed(text, "'=' expected after " + std::string(key));
    ++pos;
    if (pos >= body.size() || body[pos] != '"')
      Malformed(text, "quoted value expected");
    const std::size_t valueEnd = body.find('"', pos + 1);
    if (valueEnd == std::string_view::npos)
      Malformed(text, "unterminated value");
    info.emplace_back(std::string(key), std::string(body.substr(pos + 1, valueEnd - pos - 1)));
    pos = valueEnd + 1;
    SkipSpaces(body, pos);
    if (pos == body.size())
      return info;
    if (body[pos] != ',')
      Malformed(text, "',' expected");
    ++pos;
  }
}

std::string ExtraValue(const ExtraInfo &info, std::string_view key) {
  for (const auto &kv : info)
    if (kv.first == key)
      return kv.second;
  return {};
}

} // namespace soap
