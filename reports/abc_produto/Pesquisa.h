// The two shared search dialogs as the "VEN068" lookups call them.
#pragma once

#include "platform/rtl/Variant.h"

#include <optional>
#include <string>
#include <vector>

// The single-result dialog in its word-search style: the picked row's column ResultField, or Null.
rtl::Variant Pesquisa(const std::string &Sql, int ResultField, int DefaultField, int DefaultOperator);
// The multi-select dialog (first column SEL): the picked values as text, or nothing when cancelled.
std::optional<std::vector<std::string>> PesquisaVarios(const std::string &Sql, int ResultField);
