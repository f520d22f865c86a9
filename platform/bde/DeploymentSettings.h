// Connection secrets and choices of the deployment: environment variables over an owner-only file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace bde {

// Keys: data_source, user_name, password, role_password, driver_module, slip_logo_folder.
// Environment: CURVA_DB_<KEY in capitals> (CURVA_DB_PASSWORD); CURVA_SLIP_LOGO_FOLDER for the folder of
// the payment slips' bank logos. File: CURVA_DB_SETTINGS names it, else
// $XDG_CONFIG_HOME/curva/database.conf or ~/.config/curva/database.conf when present; lines
// "key = value", '#' comments. A file others may read, or that another user owns, is refused.
// The values are read afresh at every call and never cached.
struct DeploymentSettings {
  std::string dataSource, userName, password, rolePassword, driverModule, slipLogoFolder;

  DeploymentSettings() = default;
  DeploymentSettings(const DeploymentSettings &) = delete;
  DeploymentSettings &operator=(const DeploymentSettings &) = delete;
  ~DeploymentSettings();

  // Throws EDatabaseError on a refused or malformed file; the message never carries a value.
  static void Load(DeploymentSettings &out);
};

// One setting by key ("role_password"); empty when unset. Throws as Load.
std::optional<std::string> DeploymentSetting(std::string_view key);
// Where a setting is given, for messages: "role_password (CURVA_DB_ROLE_PASSWORD)".
std::string SettingSource(std::string_view key);
// Whether a parameter of that name holds a secret: its name contains SENHA, PASSWORD, PASSWD, SECRET or
// TOKEN in any letter case ("ROLE PASSWORD", "Senha_Banco"). Its value is never shown or logged.
bool IsSecretName(std::string_view name);

} // namespace bde
