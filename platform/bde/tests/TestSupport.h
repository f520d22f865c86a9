// Helpers for the database layer's tests: environment overrides and a scratch folder.
#pragma once

#include "platform/rtl/ScopedEnv.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace bde::test {

using rtl::ScopedEnv;

class TempDir {
public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "bde-test-XXXXXX").string();
    path_ = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path &path() const { return path_; }

private:
  std::filesystem::path path_;
};

// No deployment settings from the person running the tests leak in.
struct IsolatedSettings {
  TempDir config;
  ScopedEnv xdg{"XDG_CONFIG_HOME", config.path().string()};
  ScopedEnv file{"CURVA_DB_SETTINGS", std::nullopt};
  ScopedEnv ds{"CURVA_DB_DATA_SOURCE", std::nullopt};
  ScopedEnv user{"CURVA_DB_USER_NAME", std::nullopt};
  ScopedEnv pw{"CURVA_DB_PASSWORD", std::nullopt};
  ScopedEnv role{"CURVA_DB_ROLE_PASSWORD", std::nullopt};
  ScopedEnv module{"CURVA_DB_DRIVER_MODULE", std::nullopt};
  ScopedEnv logos{"CURVA_SLIP_LOGO_FOLDER", std::nullopt};
};

} // namespace bde::test
