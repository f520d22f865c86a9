// Localizer: reading the translation file, choosing the language, activation and the host-folder step.
#include "platform/grid/GridTexts.h"
#include "platform/grid/Localizer.h"
#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;
using grid::TcxLocalizer;
using grid::TextId;

namespace {

// Each test gets its own temporary folder and a fresh grid::Initialize / grid::Finalize pair, so
// translated texts left active by one test cannot reach the next.
class LocalizerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id and the test name are both in the folder name, so two test runs at once, or
    // two tests in one run, never share a translation file.
    dir_ = fs::temp_directory_path() / ("grid-localizer-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    grid::Initialize();
  }
  void TearDown() override {
    grid::Finalize();
    fs::remove_all(dir_);
  }
  // Writes the given bytes as the translation file of dir_. Binary mode keeps them exactly as
  // given, so the "\r\n" endings and non-ASCII bytes reach the loader unchanged.
  void write(const std::string &bytes) {
    std::ofstream(grid::TranslationFile(dir_), std::ios::binary) << bytes;
  }
  fs::path dir_;
};

// Two sections with a comment line between them. The "sDateEditToday = &Hoje \r\n" line has spaces
// around the key and value and a CR before the newline.
const char *kTwoLanguages = "[English]\n"
                            "sGridNoDataInfoText=<No data to display>\n"
                            "\n"
                            "; Portuguese texts of the grid suite\n"
                            "[Português (Brasil)]\n"
                            "sGridNoDataInfoText=<Nenhum dado para exibir>\n"
                            "sDateEditToday = &Hoje \r\n"
                            "sDateEditInvalidDate=Data inválida\n";

// Loading from the host folder selects index 1 of this two-section file and activates it. The
// spaced key is still recognised and its value reads "&Hoje", so spaces and the CR are trimmed.
// The ';' line raises no warning.
TEST_F(LocalizerTest, HostFolderStepSelectsSecondLanguageAndActivates) {
  write(kTwoLanguages);
  TcxLocalizer loc;
  ASSERT_TRUE(grid::LoadTranslationFrom(loc, dir_));
  ASSERT_EQ(loc.Languages().size(), 2u);
  EXPECT_EQ(loc.Languages()[1].Name, "Português (Brasil)");
  EXPECT_EQ(loc.LanguageIndex(), 1);
  EXPECT_TRUE(loc.Active());
  EXPECT_TRUE(loc.Warnings().empty());
  EXPECT_EQ(grid::Text(TextId::NoDataToDisplay), "<Nenhum dado para exibir>");
  EXPECT_EQ(grid::Text(TextId::DateToday), "&Hoje");
  EXPECT_EQ(grid::Text(TextId::DateInvalid), "Data inválida");
  // A text the file does not translate keeps the built-in one.
  EXPECT_EQ(grid::Text(TextId::DateClear), "&Clear");
}

TEST_F(LocalizerTest, OneLanguageFileSelectsIt) {
  write("[Português]\nsGridNoDataInfoText=<Sem dados>\n");
  TcxLocalizer loc;
  ASSERT_TRUE(grid::LoadTranslationFrom(loc, dir_));
  EXPECT_EQ(loc.LanguageIndex(), 0);
  EXPECT_EQ(grid::Text(TextId::NoDataToDisplay), "<Sem dados>");
}

// An empty file still counts as loaded. It leaves no language selected (index -1) but the
// localizer is active, so every text keeps its built-in value.
TEST_F(LocalizerTest, EmptyFileLoadsWithoutLanguage) {
  write("");
  TcxLocalizer loc;
  ASSERT_TRUE(grid::LoadTranslationFrom(loc, dir_));
  EXPECT_EQ(loc.LanguageIndex(), -1);
  EXPECT_TRUE(loc.Active());
  EXPECT_EQ(grid::Text(TextId::NoDataToDisplay), "<No data to display>");
}

// With no file, LoadTranslationFrom returns false and leaves the localizer inactive with no
// languages.
TEST_F(LocalizerTest, MissingFileChangesNothing) {
  TcxLocalizer loc;
  EXPECT_FALSE(grid::LoadTranslationFrom(loc, dir_));
  EXPECT_FALSE(loc.Active());
  EXPECT_TRUE(loc.Languages().empty());
  EXPECT_EQ(grid::Text(TextId::NoDataToDisplay), "<No data to display>");
}

TEST_F(LocalizerTest, MalformedLinesAreSkippedAndListed) {
  write("orphan=before any section\n"
        "[Um]\n"
        "no equals sign here\n"
        "=no key\n"
        "[Dois\n"
        "sGridNoDataInfoText=still in Um\n"
        "[Dois]\n"
        "sGridNoDataInfoText=<Dois>\n");
  TcxLocalizer loc;
  ASSERT_TRUE(grid::LoadTranslationFrom(loc, dir_));
  ASSERT_EQ(loc.Languages().size(), 2u);
  ASSERT_EQ(loc.Warnings().size(), 5u);
  EXPECT_NE(loc.Warnings()[0].find("linha 1"), std::string::npos);
  EXPECT_NE(loc.Warnings()[3].find("linha 5"), std::string::npos);
  // After the broken section heading the following line belongs to no section.
  EXPECT_NE(loc.Warnings()[4].find("linha 6"), std::string::npos);
  EXPECT_TRUE(loc.Languages()[0].Texts.empty());
  EXPECT_EQ(grid::Text(TextId::NoDataToDisplay), "<Dois>");
}

// The first file holds a byte that is not valid UTF-8, yet it must give the same string as the
// UTF-8 literal. In the second text, the leading BOM bytes must not become part of the section
// name.
TEST_F(LocalizerTest, Latin1FileIsReadAsLatin1AndBomIsIgnored) {
  write("[A]\n[B]\nsDateEditInvalidDate=Data inv\xE1lida\n");
  TcxLocalizer loc;
  ASSERT_TRUE(grid::LoadTranslationFrom(loc, dir_));
  EXPECT_EQ(grid::Text(TextId::DateInvalid), "Data inválida");

  TcxLocalizer bom;
  bom.LoadFromText("\xEF\xBB\xBF[X]\nsDateEditToday=Hoje\n");
  ASSERT_EQ(bom.Languages().size(), 1u);
  EXPECT_EQ(bom.Languages()[0].Name, "X");
}

// A folder sits where the file should be, so the host-folder step reports failure instead of
// throwing. A direct LoadFromFile of an absent file throws, and the message names that file.
TEST_F(LocalizerTest, UnreadableFileIsAClearError) {
  fs::create_directories(grid::TranslationFile(dir_)); // a folder where the file should be
  TcxLocalizer loc;
  EXPECT_FALSE(grid::LoadTranslationFrom(loc, dir_));
  try {
    loc.LoadFromFile(dir_ / "nope.ini");
    FAIL();
  } catch (const rtl::Exception &e) {
    EXPECT_NE(std::string(e.what()).find("nope.ini"), std::string::npos);
  }
}

// With a single section only index 0 is accepted; both 1 and -2 throw.
TEST_F(LocalizerTest, IndexOutOfRangeIsRefused) {
  TcxLocalizer loc;
  loc.LoadFromText("[A]\n");
  EXPECT_THROW(loc.SetLanguageIndex(1), rtl::Exception);
  EXPECT_THROW(loc.SetLanguageIndex(-2), rtl::Exception);
  EXPECT_NO_THROW(loc.SetLanguageIndex(0));
}

// Built-in texts come back in three ways: deactivating, destroying the localizer at the end of the
// inner block, and grid::Finalize while a localizer is still active.
TEST_F(LocalizerTest, DeactivatingOrFreeingOrFinalizingRestoresBuiltInTexts) {
  {
    TcxLocalizer loc;
    loc.LoadFromText("[A]\nsDateEditToday=Hoy\n");
    loc.SetLanguageIndex(0);
    loc.SetActive(true);
    EXPECT_EQ(grid::Text(TextId::DateToday), "Hoy");
    loc.SetActive(false);
    EXPECT_EQ(grid::Text(TextId::DateToday), "&Today");
    loc.SetActive(true);
    EXPECT_EQ(grid::Text(TextId::DateToday), "Hoy");
  }
  EXPECT_EQ(grid::Text(TextId::DateToday), "&Today");

  TcxLocalizer loc;
  loc.LoadFromText("[A]\nsDateEditToday=Hoy\n");
  loc.SetLanguageIndex(0);
  loc.SetActive(true);
  grid::Finalize();
  EXPECT_FALSE(grid::Initialized());
  EXPECT_EQ(grid::Text(TextId::DateToday), "&Today");
}

// Needs the CURVA_SOURCE_DIR environment variable to locate the shipped file. Its first section
// must equal the built-in texts, and its second must have a key for each text id checked.
TEST_F(LocalizerTest, ShippedFileTranslatesEveryTextOfTheSuite) {
  const char *src = std::getenv("CURVA_SOURCE_DIR");
  ASSERT_NE(src, nullptr);
  fs::copy_file(fs::path(src) / "platform/grid/traducaodevexpress.ini", grid::TranslationFile(dir_));
  TcxLocalizer loc;
  ASSERT_TRUE(grid::LoadTranslationFrom(loc, dir_));
  EXPECT_TRUE(loc.Warnings().empty());
  ASSERT_EQ(loc.Languages().size(), 2u);
  for (TextId id : {TextId::NoDataToDisplay, TextId::DateToday, TextId::DateClear, TextId::DateInvalid}) {
    EXPECT_EQ(loc.Languages()[0].Texts.at(grid::TextKey(id)), grid::DefaultText(id));
    EXPECT_TRUE(loc.Languages()[1].Texts.count(grid::TextKey(id))) << grid::TextKey(id);
  }
  EXPECT_EQ(grid::Text(TextId::DateInvalid), "Data inválida");
}

// The test executable must be named grid_tests and sit in the folder that HostExecutableFolder
// returns.
TEST(HostFolder, IsTheRunningExecutablesFolder) {
  const auto folder = grid::HostExecutableFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_TRUE(fs::exists(folder / "grid_tests"));
}

} // namespace
