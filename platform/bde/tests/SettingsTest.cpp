// Deployment settings: owner-only file, environment over file, messages that never show a value.
#include "TestSupport.h"
#include "platform/bde/DeploymentSettings.h"
#include "platform/bde/Errors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace bde {
namespace {

// Each call rewrites the same database.conf in dir, so cases in a loop replace one another. The
// stream is closed at the end of its statement, before the mode is set.
std::string writeFile(const test::TempDir &dir, const std::string &text, mode_t mode) {
  auto path = (dir.path() / "database.conf").string();
  std::ofstream(path) << text;
  ::chmod(path.c_str(), mode);
  return path;
}

// Returns the message of an EDatabaseError from Load, or "" when loading succeeds. Any other
// exception escapes to the test.
std::string loadError() {
  DeploymentSettings s;
  try {
    DeploymentSettings::Load(s);
  } catch (const EDatabaseError &e) {
    return e.message();
  }
  return "";
}

TEST(Settings, OwnerOnlyFileIsReadAndEnvironmentWins) {
  test::IsolatedSettings iso;
  test::TempDir dir;
  // Comments, blank lines and spaces around keys and values are skipped. A value is split at its
  // first '=' only, so "p=w;{x}" stays whole.
  auto path = writeFile(dir,
                        "# deployment\n data_source = PROD \nuser_name=curva\npassword = p=w;{x}\n\nrole_password=r\n",
                        0600);
  test::ScopedEnv file("CURVA_DB_SETTINGS", path);
  {
    DeploymentSettings s;
    DeploymentSettings::Load(s);
    EXPECT_EQ(s.dataSource, "PROD");
    EXPECT_EQ(s.userName, "curva");
    EXPECT_EQ(s.password, "p=w;{x}");
    EXPECT_EQ(s.rolePassword, "r");
    // A known key that the file leaves out reads as "".
    EXPECT_EQ(s.driverModule, "");
  }
  // An environment variable overrides the file for its key. The other keys still come from the
  // file.
  test::ScopedEnv user("CURVA_DB_USER_NAME", "other");
  EXPECT_EQ(DeploymentSetting("user_name"), "other");
  EXPECT_EQ(DeploymentSetting("role_password"), "r");
  // A known but unset key gives nullopt, while an unknown key name throws.
  EXPECT_EQ(DeploymentSetting("driver_module"), std::nullopt);
  EXPECT_THROW(DeploymentSetting("nonsense"), EDatabaseError);
}

TEST(Settings, TheSlipLogoFolderComesFromTheFileOrItsOwnVariable) {
  test::IsolatedSettings iso;
  test::TempDir dir;
  auto path = writeFile(dir, "slip_logo_folder = /srv/curva/logos\n", 0600);
  test::ScopedEnv file("CURVA_DB_SETTINGS", path);
  EXPECT_EQ(DeploymentSetting("slip_logo_folder"), "/srv/curva/logos");
  test::ScopedEnv env("CURVA_SLIP_LOGO_FOLDER", "/opt/logos");
  // This key's variable is CURVA_SLIP_LOGO_FOLDER, outside the CURVA_DB_ naming of the other keys.
  EXPECT_EQ(DeploymentSetting("slip_logo_folder"), "/opt/logos");
}

TEST(Settings, DefaultFileUnderTheConfigFolderIsOptional) {
  test::IsolatedSettings iso;
  // With no file at the default place, Load succeeds.
  EXPECT_EQ(loadError(), "");
  std::filesystem::create_directories(iso.config.path() / "curva");
  auto path = (iso.config.path() / "curva" / "database.conf").string();
  std::ofstream(path) << "data_source=DEFAULTED\n";
  ::chmod(path.c_str(), 0600);
  EXPECT_EQ(DeploymentSetting("data_source"), "DEFAULTED");
}

// Any permission bit for group or others is refused (0644, 0640, 0620). Only the first case checks
// the full hint.
TEST(Settings, RefusedFilesNameTheProblemButNoValue) {
  test::IsolatedSettings iso;
  test::TempDir dir;
  struct Case {
    const char *text;
    mode_t mode;
    const char *expect;
  } cases[] = {
      {"password=topsecret\n", 0644, "may be read or changed by others; allow only its owner (chmod 600)"},
      {"password=topsecret\n", 0640, "may be read or changed by others"},
      {"password=topsecret\n", 0620, "may be read or changed by others"},
      {"topsecret\n", 0600, "Line 1 of the database settings file"},
      {"data_source=x\ntopsecret=1\n", 0600, "Line 2 of the database settings file"},
  };
  for (const auto &c : cases) {
    auto path = writeFile(dir, c.text, c.mode);
    test::ScopedEnv file("CURVA_DB_SETTINGS", path);
    std::string err = loadError();
    EXPECT_NE(err.find(c.expect), std::string::npos) << err;
    // Every refusal is checked for leaking the file's contents: the value must not appear in the
    // message.
    EXPECT_EQ(err.find("topsecret"), std::string::npos) << err;
  }
  test::ScopedEnv file("CURVA_DB_SETTINGS", (dir.path() / "absent.conf").string());
  // A missing file gives the same "Cannot read" message that a symbolic link gets below.
  EXPECT_NE(loadError().find("Cannot read the database settings file"), std::string::npos);
}

TEST(Settings, SymlinkedFileIsRefused) {
  test::IsolatedSettings iso;
  test::TempDir dir;
  auto path = writeFile(dir, "data_source=x\n", 0600);
  auto link = (dir.path() / "link.conf").string();
  // The link points at a valid owner-only file, so the refusal comes from the link itself.
  std::filesystem::create_symlink(path, link);
  test::ScopedEnv file("CURVA_DB_SETTINGS", link);
  EXPECT_NE(loadError().find("Cannot read the database settings file"), std::string::npos);
}

// A settings path that is not a regular file is refused at once; a FIFO would otherwise block the
// connection until some writer opened it.
TEST(Settings, NonRegularFilesAreRefusedWithoutBlocking) {
  test::IsolatedSettings iso;
  test::TempDir dir;
  const std::string fifo = (dir.path() / "fifo.conf").string();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A FIFO, a directory and a device are each refused by their type.
  for (const std::string &path : {fifo, dir.path().string(), std::string("/dev/null")}) {
    test::ScopedEnv file("CURVA_DB_SETTINGS", path);
    EXPECT_NE(loadError().find("is not a regular file"), std::string::npos) << path;
  }
}

// Any name that contains one of the secret words, in any letter case, anywhere in the name.
TEST(Settings, SecretNamesAreThoseThatContainASecretWord) {
  struct Case {
    const char *name;
    bool secret;
  } cases[] = {
      {"PASSWORD", true},       {"password", true},      {"Role Password", true},   {"ROLE_PASSWORD", true},
      {"role_password", true},  {"PASSWORDS", true},     {"Senha_Banco", true},     {"SENHA", true},
      {"db_passwd", true},      {"Client Secret", true}, {"API_TOKEN", true},       {"tokenAcesso", true},
      {"USER NAME", false},     {"LANGUAGE", false},     {"DEFAULT COMPANY", false}, {"", false},
      {"data_source", false},   {"SERVER NAME", false},  {"PASS", false},           {"SENH", false},
      {"SECRE T", false},       {"TOKE", false},
  };
  for (const auto &c : cases) EXPECT_EQ(IsSecretName(c.name), c.secret) << c.name;
  // A key's source is its name followed by its environment variable in parentheses.
  EXPECT_EQ(SettingSource("role_password"), "role_password (CURVA_DB_ROLE_PASSWORD)");
}

} // namespace
} // namespace bde
