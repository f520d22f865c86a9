// Workbook and worksheets over libxlsxwriter, saved through a temporary file and a rename.
#include "platform/xls/Workbook.h"

#include "platform/rtl/AtomicFile.h"
#include "platform/xls/PackageCheck.h"

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>

namespace xls {

namespace {
// libxlsxwriter's own limits.
constexpr int kMaxRow = 1048575;
constexpr int kMaxCol = 16383;

// The codes of workbook_close that a failed file operation gives, with its cause in errno.
bool writesFailed(lxw_error e) {
  return e == LXW_ERROR_CREATING_XLSX_FILE || e == LXW_ERROR_CREATING_TMPFILE || e == LXW_ERROR_READING_TMPFILE ||
         e == LXW_ERROR_ZIP_FILE_OPERATION || e == LXW_ERROR_ZIP_FILE_ADD || e == LXW_ERROR_ZIP_CLOSE;
}

} // namespace

void Worksheet::checkCell(int row, int col) {
  if (row < 0 || row > kMaxRow || col < 0 || col > kMaxCol)
    throw Error("cell (" + std::to_string(row) + ", " + std::to_string(col) + ") is outside a worksheet");
  if (row < row_)
    throw Error("worksheet " + name_ + ": row " + std::to_string(row) + " is already written");
  if (row > row_) {
    cells_ += rowCols_.size();
    rowCols_.clear();
  }
  row_ = row;
}

void Worksheet::check(int error) const {
  if (error != LXW_NO_ERROR)
    throw Error("worksheet " + name_ + ": " + lxw_strerror(static_cast<lxw_error>(error)));
  // The library writes the finished rows to a temporary file without looking at the result: a write
  // refused there is seen in the call that made it, with its cause still in errno.
  if (sheet_->optimize_tmpfile && std::ferror(sheet_->optimize_tmpfile))
    throw Error(rtl::EFileWriteError(book_.path(), errno != 0 ? errno : EIO).message());
}

long Worksheet::flushRows() const {
  FILE *rows = sheet_->optimize_tmpfile;
  if (!rows)
    return 0;
  if (std::fflush(rows) != 0 || std::ferror(rows))
    throw Error(rtl::EFileWriteError(book_.path(), errno != 0 ? errno : EIO).message());
  return std::ftell(rows);
}

void Worksheet::writeNumber(int row, int col, double value) {
  checkCell(row, col);
  check(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), value, nullptr));
  rowCols_.insert(col);
}

void Worksheet::writeDateTime(int row, int col, double serial) {
  checkCell(row, col);
  check(worksheet_write_number(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), serial,
                               book_.dateTimeFormat()));
  rowCols_.insert(col);
}

void Worksheet::writeString(int row, int col, const std::string &value) {
  checkCell(row, col);
  // An empty text is an empty cell.
  if (value.empty())
    return;
  check(worksheet_write_string(sheet_, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(col), value.c_str(),
                               nullptr));
  rowCols_.insert(col);
}

double Worksheet::columnWidth(int col) const {
  auto it = widths_.find(col);
  return it == widths_.end() ? kDefaultColumnWidth : it->second;
}

void Worksheet::setColumnWidth(int col, double width) {
  if (col < 0 || col > kMaxCol)
    throw Error("column " + std::to_string(col) + " is outside a worksheet");
  widths_[col] = width;
}

void Worksheet::touchColumn(int col) {
  if (col < 0 || col > kMaxCol)
    throw Error("column " + std::to_string(col) + " is outside a worksheet");
  widths_.emplace(col, kDefaultColumnWidth);
}

void Worksheet::applyColumns() {
  for (const auto &[col, width] : widths_)
    check(worksheet_set_column(sheet_, static_cast<lxw_col_t>(col), static_cast<lxw_col_t>(col), width, nullptr));
}

Workbook::Workbook(std::string path) : path_(std::move(path)) {
  if (path_.empty())
    throw Error("no file name for the workbook");
  try {
    file_ = std::make_unique<rtl::AtomicFile>(path_);
  } catch (const rtl::EFileWriteError &e) {
    throw Error(e.message());
  }
  // The library's temporary files beside the target (the library copies the folder's name): a full
  // system temporary folder does not matter, and the target's disk is the one that needs the room.
  const std::string &temp = file_->tempPath();
  std::string folder = temp.substr(0, temp.find_last_of('/') + 1);
  if (folder.empty())
    folder = ".";
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = folder.data();
  book_ = workbook_new_opt(temp.c_str(), &options);
  if (!book_)
    throw Error("cannot create the workbook " + path_);
}

Workbook::~Workbook() {
  if (book_)
    lxw_workbook_free(book_);
}

lxw_format *Workbook::dateTimeFormat() {
  if (!dateTime_) {
    dateTime_ = workbook_add_format(book_);
    format_set_num_format(dateTime_, "dd/mm/yyyy hh:mm:ss");
  }
  return dateTime_;
}

Worksheet &Workbook::addWorksheet(const std::string &name) {
  if (!book_)
    throw Error("the workbook " + path_ + " is already saved");
  const lxw_error valid = workbook_validate_sheet_name(book_, name.c_str());
  if (valid != LXW_NO_ERROR)
    throw Error("worksheet name \"" + name + "\": " + lxw_strerror(valid));
  lxw_worksheet *sheet = workbook_add_worksheet(book_, name.c_str());
  if (!sheet)
    throw Error("cannot add the worksheet " + name);
  sheets_.push_back(std::unique_ptr<Worksheet>(new Worksheet(*this, sheet, name)));
  return *sheets_.back();
}

// The library copies each sheet's rows from their temporary file into the sheet's part while the
// first still holds them; a disk without room for that copy is named now, with its cause, instead of
// being found afterwards as a part cut short.
void Workbook::reserve(long bytes) {
  if (bytes <= 0)
    return;
  try {
    rtl::AtomicFile room(path_); // never committed: its file goes when it does
    const int e = ::posix_fallocate(room.fd(), 0, bytes);
    if (e != 0 && e != EOPNOTSUPP && e != EINVAL)
      throw rtl::EFileWriteError(path_, e);
  } catch (const rtl::EFileWriteError &e) {
    throw Error(e.message());
  }
}

void Workbook::save() {
  if (!book_)
    throw Error("the workbook " + path_ + " is already saved");
  long largest = 0;
  std::vector<size_t> cells;
  for (auto &s : sheets_) {
    s->applyColumns();
    largest = std::max(largest, s->flushRows());
    cells.push_back(s->cells());
  }
  reserve(largest);
  lxw_workbook *book = book_;
  book_ = nullptr; // workbook_close frees it whatever happens
  errno = 0;
  const lxw_error closed = workbook_close(book);
  // libxlsxwriter's code names no cause: a write or close of the file that failed left it in errno.
  const int cause = errno;
  if (closed != LXW_NO_ERROR) {
    file_.reset();
    if (cause != 0 && writesFailed(closed))
      throw Error(rtl::EFileWriteError(path_, cause).message());
    throw Error(rtl::fileWriteFailure(path_, lxw_strerror(closed)));
  }
  // A part whose temporary file refused a write reaches the package cut short, and nothing said so.
  if (const std::string fault = packageFault(file_->tempPath(), cells); !fault.empty()) {
    file_.reset();
    throw Error(rtl::fileWriteFailure(path_, fault));
  }
  try {
    file_->commit();
  } catch (const rtl::EFileWriteError &e) {
    throw Error(e.message());
  }
}

} // namespace xls
