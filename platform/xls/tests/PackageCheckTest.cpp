// The check of a written package: a whole workbook passes; a part cut short, broken, or missing cells,
// as a temporary file that refused a write leaves it, is named.
#include "platform/xls/PackageCheck.h"
#include "platform/xls/Workbook.h"

#include <gtest/gtest.h>

#include <unzip.h>
#include <zip.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

using Parts = std::map<std::string, std::string>;

// Loads every entry's uncompressed bytes, keyed by name. The loop stops at the end of the list or
// at the first error.
Parts readParts(const std::string &path) {
  Parts parts;
  unzFile z = unzOpen64(path.c_str());
  if (!z)
    throw std::runtime_error("no zip: " + path);
  for (int r = unzGoToFirstFile(z); r == UNZ_OK; r = unzGoToNextFile(z)) {
    char name[256];
    unzGetCurrentFileInfo64(z, nullptr, name, sizeof name, nullptr, 0, nullptr, 0);
    unzOpenCurrentFile(z);
    std::string bytes;
    char buffer[4096];
    int n;
    while ((n = unzReadCurrentFile(z, buffer, sizeof buffer)) > 0) bytes.append(buffer, size_t(n));
    unzCloseCurrentFile(z);
    parts[name] = bytes;
  }
  unzClose(z);
  return parts;
}

// Writes the map as a fresh deflated zip. The entries go in name order, not the original order,
// which packageFault does not depend on.
void writeParts(const std::string &path, const Parts &parts) {
  zipFile z = zipOpen64(path.c_str(), APPEND_STATUS_CREATE);
  for (const auto &[name, bytes] : parts) {
    zipOpenNewFileInZip(z, name.c_str(), nullptr, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION);
    zipWriteInFileInZip(z, bytes.data(), unsigned(bytes.size()));
    zipCloseFileInZip(z);
  }
  zipClose(z, nullptr);
}

// Erases the first text from `from` up to and including `to`.
void cut(std::string &s, const std::string &from, const std::string &to) {
  // `to` is searched from `a`, so the match lies at or after `from`. It may be the very text at
  // `a`, when `from` begins with `to`.
  const size_t a = s.find(from), b = s.find(to, a);
  ASSERT_NE(a, std::string::npos);
  ASSERT_NE(b, std::string::npos);
  // The erase length runs through the end of `to`. For example, with a = 10, b = 30 and to =
  // "</row>", 26 characters go.
  s.erase(a, b + to.size() - a);
}

TEST(PackageCheck, NamesThePartThatATemporaryFileLeftIncomplete) {
  // The process id keeps runs apart.
  const fs::path dir = fs::temp_directory_path() / ("curva-package-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string good = (dir / "good.xlsx").string(), bad = (dir / "bad.xlsx").string();
  {
    xls::Workbook book(good);
    xls::Worksheet &s = book.addWorksheet("Vendas");
    // There are 20 rows with columns A and B in each, so 40 cells. The rewrite of B goes into the
    // same row's column set and is not counted twice.
    for (int i = 0; i < 20; ++i) {
      s.writeNumber(i, 0, i);
      s.writeString(i, 1, "linha " + std::to_string(i));
      s.writeString(i, 1, "linha " + std::to_string(i) + "!"); // the same cell again: still one cell
    }
    book.save(); // the check counted each cell once
  }
  const Parts whole = readParts(good);
  ASSERT_TRUE(whole.count("xl/worksheets/sheet1.xml"));

  struct Case {
    const char *name;
    std::function<void(Parts &)> spoil;
    std::vector<size_t> cells;
    std::string fault; // how the answer begins; the parser's own words follow it
  };
  const std::string sheet = "xl/worksheets/sheet1.xml";
  // In "a hole that breaks the XML", `to` is found at `a` itself, so only the "</row>" closing row
  // 3 is erased. Row 4 then opens inside row 3, giving the tag mismatch. "A hole across rows"
  // removes B3, A4 and B4: 40 - 3 = 37. "A hole of whole rows" removes row 3: 40 - 2 = 38. {40, 0}
  // asks for a second sheet, whose part never appears.
  const Case cases[] = {
      {"whole", [](Parts &) {}, {40}, ""},
      {"sheet cut in a row", [&](Parts &p) { p[sheet].resize(p[sheet].find("<row r=\"9\"") + 20); }, {40},
       "a parte xl/worksheets/sheet1.xml não é um documento XML completo ("},
      {"styles empty", [](Parts &p) { p["xl/styles.xml"].clear(); }, {40},
       "a parte xl/styles.xml não é um documento XML completo ("},
      {"a hole that breaks the XML", [&](Parts &p) { cut(p[sheet], "</row><row r=\"4\"", "</row>"); }, {40},
       "a parte xl/worksheets/sheet1.xml não é um documento XML completo (Opening and ending tag mismatch"},
      // What is left reads as a row with some text in it.
      {"a hole across rows that stays XML", [&](Parts &p) { cut(p[sheet], "<c r=\"B3\"", "<row r=\"5\""); }, {40},
       "a parte xl/worksheets/sheet1.xml contém 37 das 40 células gravadas"},
      {"a hole of whole rows", [&](Parts &p) { cut(p[sheet], "<row r=\"3\"", "</row>"); }, {40},
       "a parte xl/worksheets/sheet1.xml contém 38 das 40 células gravadas"},
      {"more cells than written", [](Parts &) {}, {1}, "a parte xl/worksheets/sheet1.xml contém 40 da 1 célula gravada"},
      {"a sheet without its part", [](Parts &) {}, {40, 0}, "o pacote não tem a parte da planilha 2"},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.name);
    Parts parts = whole;
    c.spoil(parts);
    writeParts(bad, parts);
    const std::string fault = xls::packageFault(bad, c.cells);
    // Only the prefix is compared, because the parser's message follows it.
    EXPECT_EQ(fault.substr(0, c.fault.size()), c.fault);
    // This makes "whole" come back empty and every other case come back non-empty.
    EXPECT_EQ(fault.empty(), c.fault.empty()) << fault;
  }
  // A path that does not exist gets the same answer as a file that is not a zip.
  EXPECT_EQ(xls::packageFault((dir / "none.xlsx").string(), {}), "o arquivo gravado não é um pacote zip");
  fs::remove_all(dir);
}

} // namespace
