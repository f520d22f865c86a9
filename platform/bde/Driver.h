// Drivers that open a database's own connection, found by the database's driver name.
#pragma once

#include "platform/bde/session_api.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace bde {

class TStringList;

// An open connection of the library's own; destroying it ends the connection.
class Connection {
public:
  virtual ~Connection() = default;
  virtual const curva_session_api &api() const = 0;
};

// What a driver gets to connect. The secrets are wiped when the request goes away.
struct ConnectRequest {
  std::string databaseName;
  const TStringList *params = nullptr; // the database's parameter lines
  std::string dataSource;              // the parameter "SERVER NAME", else the deployment setting
  std::string userName;                // "USER NAME", else the setting
  std::string password;                // "PASSWORD", else the setting
  std::string driverModule;            // deployment setting: a session-driver module to use instead of ODBC

  ConnectRequest() = default;
  ConnectRequest(const ConnectRequest &) = delete;
  ConnectRequest &operator=(const ConnectRequest &) = delete;
  ~ConnectRequest();
};

using DriverFactory = std::function<std::unique_ptr<Connection>(const ConnectRequest &)>;

// Replaces the driver of that name (case-insensitive); an empty factory restores the built-in one.
// Built in: "ORACLE" opens the deployment's driver module when one is set, else ODBC; "ODBC" opens ODBC.
void RegisterDriver(std::string name, DriverFactory factory);
DriverFactory FindDriver(std::string_view name);

// The production driver: unixODBC with the data source, user and password of the request. A data
// source that contains '=' is taken as a full connection string.
std::unique_ptr<Connection> OpenOdbcConnection(const ConnectRequest &request);
// Loads a module that exports curva_driver_entry (platform/bde/driver_api.h) and connects through it.
std::unique_ptr<Connection> OpenModuleConnection(const std::string &path, const ConnectRequest &request);

} // namespace bde
