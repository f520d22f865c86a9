// Format models of TO_CHAR, TO_DATE and TO_NUMBER; failures throw OraError.
#pragma once

#include "standin/server/Nls.h"
#include "standin/server/Numbers.h"
#include "standin/server/Value.h"

#include <string>
#include <string_view>

namespace standin::server {

std::string formatDate(const DateTime &d, std::string_view fmt);
DateTime parseDate(std::string_view text, std::string_view fmt, const DateTime &now);
std::string formatNumber(const Number &n, std::string_view fmt, const Nls &nls);
Number parseNumberFormat(std::string_view text, std::string_view fmt, const Nls &nls);

} // namespace standin::server
