// The bracketed registration texts such as [Namespace="urn:x", ArrayItemName="item"].
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace soap {

using ExtraInfo = std::vector<std::pair<std::string, std::string>>;

// An empty text gives no pairs. Keys must be among allowedKeys and appear once; anything that is not
// '[' Key="Value" {, Key="Value"} ']' throws ERegistryError naming the text.
ExtraInfo ParseExtraInfo(std::string_view text, std::initializer_list<std::string_view> allowedKeys);

// The value of key, or empty.
std::string ExtraValue(const ExtraInfo &info, std::string_view key);

} // namespace soap
