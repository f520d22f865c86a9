// Reading a written workbook back before it replaces the target. libxlsxwriter writes each part
// into a temporary file and ignores the writes that fail there, so a part cut short is seen only here.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace xls {

// What is wrong with the package at path, or "" when it is whole: every part inflates and matches
// its checksum, every XML part is a well-formed document, and sheet i + 1 holds cells[i] cells. Told in
// Portuguese, to follow the head of rtl::fileWriteFailure; the XML parser's own words stay as it gives them.
std::string packageFault(const std::string &path, const std::vector<size_t> &cells);

} // namespace xls
