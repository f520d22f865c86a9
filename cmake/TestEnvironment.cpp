// Linked into every test binary: the tree's font configuration unless the caller set one, so that a
// test run by itself, outside CTest, draws with the same faces. Runs before any static object or Qt
// can read fonts; the programs a test starts inherit it.
#include <cstdlib>

namespace {

__attribute__((constructor(101))) void useTheTreesFonts() { ::setenv("FONTCONFIG_FILE", CURVA_TEST_FONTS, 0); }

} // namespace
