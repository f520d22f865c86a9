// The shared search dialogs behind the "VEN068" lookups. The dialogs are still being built: until they
// take statements, every lookup behaves as a cancelled one.
#include "reports/abc_produto/Pesquisa.h"

rtl::Variant Pesquisa(const std::string &, int, int, int) { return rtl::Variant::Null(); }

std::optional<std::vector<std::string>> PesquisaVarios(const std::string &, int) { return std::nullopt; }
