// Spreadsheet files (.xlsx) written through libxlsxwriter. Cells go straight to the library as they are
// written, row after row (each finished row leaves memory; a cell above the current row is refused);
// saving writes a temporary file in the target's folder and renames it over the target, so a
// failed save leaves an existing file as it was; an existing file the user may not write is refused
// when the workbook is made. The library's own temporary files go in the target's folder too, so that
// the save needs room on that disk only, and the package is read back before it replaces the target.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace rtl {
class AtomicFile;
}
struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

namespace xls {

class Error : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// Column width of a new column, in characters of the default font.
inline constexpr double kDefaultColumnWidth = 8.43;

class Workbook;

// Rows and columns count from 0. A cell left unwritten is empty.
class Worksheet {
public:
  const std::string &name() const { return name_; }
  void writeNumber(int row, int col, double value);
  // A date-time as days since 30/12/1899 (the fraction is the time of day), shown as a date and time.
  void writeDateTime(int row, int col, double serial);
  void writeString(int row, int col, const std::string &value);
  double columnWidth(int col) const;
  void setColumnWidth(int col, double width);
  // Gives the column an entry of its own (at its current width).
  void touchColumn(int col);

private:
  friend class Workbook;
  Worksheet(Workbook &book, lxw_worksheet *sheet, std::string name) : book_(book), sheet_(sheet), name_(std::move(name)) {}
  void check(int error) const;
  void checkCell(int row, int col);
  void applyColumns();
  // The cells written so far, each counted once.
  size_t cells() const { return cells_ + rowCols_.size(); }
  // Flushes the rows waiting in the library's temporary file; their size in bytes.
  long flushRows() const;

  Workbook &book_;
  lxw_worksheet *sheet_;
  std::string name_;
  std::map<int, double> widths_;
  int row_ = 0; // the row being written
  size_t cells_ = 0;      // in the rows above row_
  std::set<int> rowCols_; // the columns written in row_
};

class Workbook {
public:
  // The workbook will be saved as path; nothing is written there before save(). Throws Error when
  // path cannot be written.
  explicit Workbook(std::string path);
  ~Workbook();
  Workbook(const Workbook &) = delete;
  Workbook &operator=(const Workbook &) = delete;

  const std::string &path() const { return path_; }
  // Sheet names are unique (without regard to case) and at most 31 characters.
  Worksheet &addWorksheet(const std::string &name);
  Worksheet &worksheet(int i) const { return *sheets_.at(static_cast<size_t>(i)); }

  // Writes the file; throws Error and leaves the target untouched when anything fails. Once.
  void save();

private:
  friend class Worksheet;
  lxw_format *dateTimeFormat();
  void reserve(long bytes);

  std::string path_;
  std::unique_ptr<rtl::AtomicFile> file_; // the save's temporary file until it is renamed
  lxw_workbook *book_ = nullptr;
  lxw_format *dateTime_ = nullptr;
  std::vector<std::unique_ptr<Worksheet>> sheets_;
};

} // namespace xls
