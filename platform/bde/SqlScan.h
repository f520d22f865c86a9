// Finds the ":name" parameter markers of a statement, outside quotes and comments.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace bde {

struct ParamMarker {
  size_t pos = 0;   // offset of the ':'
  size_t len = 0;   // length including the ':'
  std::string name; // as written, without the ':'
};

// ":name" and ":1" are markers; "::" and ":=" are not, nor anything inside '...', "..." or comments.
std::vector<ParamMarker> FindParamMarkers(std::string_view sql);

// ASCII case-insensitive comparison, the rule for parameter, field and database names.
bool SameName(std::string_view a, std::string_view b);

} // namespace bde
