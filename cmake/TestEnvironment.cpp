// Linked into every test binary: the tree's font configuration, its folder for test output, the source
// and build trees and a runtime folder unless the caller set them, so that a test run by itself, outside
// CTest, finds what it reads, draws with the same faces and leaves nothing in the temporary folder. Runs
// before any static object or Qt can read them; the programs a test starts inherit them.
#include <cstdlib>
#include <sys/stat.h>

namespace {

__attribute__((constructor(101))) void useTheTreesEnvironment() {
  ::setenv("FONTCONFIG_FILE", CURVA_TEST_FONTS, 0);
  ::setenv("CURVA_TEST_OUTPUT", CURVA_TEST_OUTPUT_DIR, 0);
  // The trees the test was built from and in, for the files it reads and the programs it starts.
  ::setenv("CURVA_SOURCE_DIR", CURVA_TEST_SOURCE_DIR, 0);
  ::setenv("CURVA_BINARY_DIR", CURVA_TEST_BINARY_DIR, 0);
  // Without one Qt makes runtime-<user> in the temporary folder, and leaves it there.
  if (!std::getenv("XDG_RUNTIME_DIR")) {
    ::mkdir(CURVA_TEST_RUNTIME, 0700);
    ::setenv("XDG_RUNTIME_DIR", CURVA_TEST_RUNTIME, 1);
  }
}

} // namespace
