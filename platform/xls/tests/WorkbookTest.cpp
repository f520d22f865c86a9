// Workbooks written and read back from their XML: typed cells, empty cells, names, widths, and a failed
// save that leaves the existing file as it was.
#include "platform/rtl/TestFullFileSystem.h"
#include "platform/xls/Workbook.h"
#include "platform/xls/tests/XlsxProbe.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets its own folder, named by process id and test name. It is cleared first in case a
// previous run left it behind.
class WorkbookTest : public ::testing::Test {
protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("curva-xls-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    // Owner rights are restored first, so remove_all can enter the folder the locking test made
    // read-only.
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  std::string file(const std::string &name) const { return (dir / name).string(); }
  // Counts the folder's entries, so a test can see that no temporary file was left.
  size_t filesIn() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator())); }
  fs::path dir;
};

TEST_F(WorkbookTest, CellsReadBackWithTheirTypes) {
  const std::string path = file("a.xlsx");
  {
    xls::Workbook book(path);
    xls::Worksheet &s = book.addWorksheet("Relatório");
    book.addWorksheet("Sheet2");
    s.writeString(0, 0, "Código");
    s.writeNumber(1, 0, 12.5);
    s.writeNumber(1, 1, -7);
    // The .5 is half a day, so the time shown is noon.
    s.writeDateTime(1, 2, 45292.5); // 01/01/2024 12:00
    s.writeString(1, 3, "00123");
    // An empty text writes nothing, so E2 is absent further down.
    s.writeString(1, 4, ""); // empty
    // touchColumn gives column 5 an entry at the default width, with nothing written in it.
    s.touchColumn(5);
    s.setColumnWidth(3, 20);
    book.save();
  }
  xlstest::XlsxProbe probe(path);
  EXPECT_EQ(probe.sheetNames(), (std::vector<std::string>{"Relatório", "Sheet2"}));
  const auto cells = probe.cells(0);
  EXPECT_EQ(cells.at("A1").value, "Código");
  EXPECT_TRUE(cells.at("A1").isText());
  EXPECT_TRUE(cells.at("A2").isNumber());
  EXPECT_EQ(std::stod(cells.at("A2").value), 12.5);
  EXPECT_EQ(std::stod(cells.at("B2").value), -7);
  EXPECT_FALSE(cells.at("B2").dateFormat);
  EXPECT_TRUE(cells.at("C2").dateFormat);
  EXPECT_EQ(std::stod(cells.at("C2").value), 45292.5);
  EXPECT_TRUE(cells.at("D2").isText());
  EXPECT_EQ(cells.at("D2").value, "00123");
  EXPECT_EQ(cells.count("E2"), 0u);
  // Sheet2 has nothing written, so its part holds no cells.
  EXPECT_TRUE(probe.cells(1).empty());
  const auto widths = probe.columnWidths(0);
  EXPECT_EQ(widths.count(5), 1u);
  EXPECT_NEAR(widths.at(3), 20.71, 0.01); // the file adds the cell padding to the width asked for
  EXPECT_EQ(filesIn(), 1u); // no temporary file left
}

TEST_F(WorkbookTest, AFailedSaveLeavesTheExistingFile) {
  const std::string path = file("b.xlsx");
  std::ofstream(path) << "old contents";
  {
    // A sheet name the format refuses fails before anything is written.
    xls::Workbook book(path);
    // A '/' in the name is refused, and so is a 32-character name. "OK" is refused because "ok"
    // already exists.
    EXPECT_THROW(book.addWorksheet("a/b"), xls::Error);
    EXPECT_THROW(book.addWorksheet(std::string(32, 'x')), xls::Error);
    book.addWorksheet("ok");
    EXPECT_THROW(book.addWorksheet("OK"), xls::Error);
    // Row -1 is below zero. Column 20000 is above the last column, 16383.
    EXPECT_THROW(book.worksheet(0).writeNumber(-1, 0, 1), xls::Error);
    EXPECT_THROW(book.worksheet(0).writeNumber(0, 20000, 1), xls::Error);
    // Writing row 3 makes it the current row, so row 2 is above it and refused.
    book.worksheet(0).writeNumber(3, 0, 1);
    EXPECT_THROW(book.worksheet(0).writeString(2, 0, "above"), xls::Error);
    // Dropped without saving.
  }
  {
    // The target cannot be replaced: a folder stands at its name.
    const std::string folder = file("c.xlsx");
    // A folder at the target's name does not stop the constructor; only save() fails.
    fs::create_directories(folder);
    xls::Workbook book(folder);
    book.addWorksheet("S");
    EXPECT_THROW(book.save(), xls::Error);
    EXPECT_TRUE(fs::is_directory(folder));
    // The first save had already released the library's workbook, so a second call is refused.
    EXPECT_THROW(book.save(), xls::Error); // once
  }
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  EXPECT_EQ(text.str(), "old contents");
  // Only b.xlsx and the c.xlsx folder remain. Neither workbook left its temporary file behind.
  EXPECT_EQ(filesIn(), 2u);
  EXPECT_THROW(xls::Workbook(""), xls::Error);
  // A path whose parent folder is missing is refused when the workbook is made.
  EXPECT_THROW(xls::Workbook(file("missing/x.xlsx")), xls::Error);
}

TEST_F(WorkbookTest, AFolderOneCannotWriteInIsRefusedWhenTheWorkbookIsMade) {
  const fs::path locked = dir / "locked";
  fs::create_directories(locked);
  // The owner keeps read and search rights but loses write.
  fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  std::string folder = locked.string();
  int refusal = EACCES;
  // The superuser writes in any folder whatever its permissions, but not on a read-only file system.
  std::optional<rtl::TestFullFileSystem> readOnly;
  // Write access that is still granted means the process runs as superuser. The folder then moves
  // to a read-only mount, and the expected cause becomes EROFS instead of EACCES.
  if (::access(locked.c_str(), W_OK) == 0) {
    readOnly.emplace(folder, 4096, rtl::TestFullFileSystem::ReadOnly);
    if (readOnly->path().empty())
      GTEST_SKIP() << "no read-only file system of its own can be mounted here: " << readOnly->reason();
    folder = readOnly->path();
    refusal = EROFS;
  }
  const std::string path = folder + "/x.xlsx";
  try {
    xls::Workbook book(path);
    ADD_FAILURE() << "accepted a folder one cannot write in";
  } catch (const xls::Error &e) {
    // The message is the Portuguese head followed by the system's text for the cause.
    EXPECT_EQ(std::string(e.what()), "Não foi possível gravar o arquivo " + path + ": " + std::strerror(refusal));
  }
  // The refusal comes before any file, temporary or not, is made in the folder.
  EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(WorkbookTest, AReadOnlyFileIsRefusedBeforeAnythingIsWritten) {
  const std::string path = file("ro.xlsx");
  std::ofstream(path) << "old contents";
  // With write permission gone, the constructor refuses the file. The count of one entry shows no
  // temporary file was made.
  fs::permissions(path, fs::perms::owner_read);
  try {
    xls::Workbook book(path);
    ADD_FAILURE() << "accepted a read-only file";
  } catch (const xls::Error &e) {
    EXPECT_EQ(std::string(e.what()), "Não foi possível gravar o arquivo " + path + ": Permission denied");
  }
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  EXPECT_EQ(text.str(), "old contents");
  EXPECT_EQ(filesIn(), 1u);
}

TEST_F(WorkbookTest, ANewFileFollowsTheUmaskAndAReplacedOneKeepsItsMode) {
  const std::string replaced = file("old.xlsx");
  std::ofstream(replaced) << "old contents";
  fs::permissions(replaced, fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  // With umask 077, a new file gets owner read and write only. The previous mask is returned so it
  // can be restored after the loop.
  const mode_t mask = ::umask(077);
  for (const std::string &path : {file("new.xlsx"), replaced}) {
    xls::Workbook book(path);
    book.addWorksheet("S").writeNumber(0, 0, 1);
    book.save();
  }
  ::umask(mask);
  EXPECT_EQ(fs::status(file("new.xlsx")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(fs::status(replaced).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
  // The replaced file now holds the new workbook, with A1 read back as the text "1".
  EXPECT_EQ(xlstest::XlsxProbe(replaced).cells(0).at("A1").value, "1");
  EXPECT_EQ(filesIn(), 2u);
}

TEST_F(WorkbookTest, ProbeRefusesWhatIsNoWorkbook) {
  // The text begins with the zip signature "PK" but is no archive. The probe must still refuse it,
  // as it refuses a missing file.
  std::ofstream(file("n.xlsx")) << "PK not really";
  EXPECT_THROW(xlstest::XlsxProbe(file("n.xlsx")), std::runtime_error);
  EXPECT_THROW(xlstest::XlsxProbe(file("none.xlsx")), std::runtime_error);
}

} // namespace
