// Reads a written .xlsx back for tests: unzips its parts with the unzip program and parses the sheet
// XML, independently of the library that wrote it.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace xlstest {

struct Cell {
  std::string type;  // "n" number, "s" shared string, "str", "inlineStr", "b"
  std::string value; // the number as written, or the text (shared strings resolved)
  bool dateFormat = false; // the cell's style has a date-time number format
  bool isText() const { return type == "s" || type == "inlineStr" || type == "str"; }
  bool isNumber() const { return type == "n"; }
};

class XlsxProbe {
public:
  // Throws std::runtime_error when the file is no readable workbook.
  explicit XlsxProbe(const std::string &path);

  const std::vector<std::string> &sheetNames() const { return sheets_; }
  // The cells of sheet i (0-based) by reference ("A1").
  std::map<std::string, Cell> cells(int sheet) const;
  // Column widths of sheet i by 0-based column.
  std::map<int, double> columnWidths(int sheet) const;

private:
  std::string part(const std::string &name) const;
  std::string path_;
  std::vector<std::string> sheets_;
  std::vector<std::string> shared_;
  std::vector<bool> dateStyles_;
};

} // namespace xlstest
