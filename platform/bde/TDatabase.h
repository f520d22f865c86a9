// A named database: runs on a host's session table (attached) or on a connection of its own.
#pragma once

#include "platform/bde/Statement.h"
#include "platform/bde/TStringList.h"
#include "platform/bde/session_api.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bde {

class Connection;
class TQuery;

class TDatabase {
public:
  TDatabase();
  ~TDatabase();
  TDatabase(const TDatabase &) = delete;
  TDatabase &operator=(const TDatabase &) = delete;

  const std::string &Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  // The name queries look the database up by; unique among the databases of this library.
  const std::string &DatabaseName() const { return databaseName_; }
  void SetDatabaseName(std::string name);
  // Selects the driver of an own connection; refused while connected.
  const std::string &DriverName() const { return driverName_; }
  void SetDriverName(std::string name);
  bool LoginPrompt() const { return loginPrompt_; }
  void SetLoginPrompt(bool on) { loginPrompt_ = on; }
  const std::string &SessionName() const { return sessionName_; }
  void SetSessionName(std::string name) { sessionName_ = std::move(name); }
  // "name=value" lines; changing them while connected raises EDatabaseError.
  TStringList &Params() { return params_; }
  const TStringList &Params() const { return params_; }

  bool Connected() const { return api_ != nullptr; }
  void SetConnected(bool on) { on ? Open() : Close(); }
  // Opens a connection of its own through the driver, then runs AfterConnect; nothing when connected.
  void Open();
  // Closes every open query, then detaches a host table or ends the own connection.
  void Close();

  // The session table the database runs on, null when closed.
  const curva_session_api *Handle() const { return api_; }
  // Attaching a host's table (checked first) makes the database connected without a connect:
  // AfterConnect does not run. Null detaches. The host's session is never ended here.
  void SetHandle(const curva_session_api *handle);
  // True while the database runs on a connection of its own.
  bool OwnsConnection() const { return own_ != nullptr; }

  // Runs after an own connection opened; a failure closes that connection again and propagates.
  std::function<void(TDatabase *)> AfterConnect;

  int DataSetCount() const { return static_cast<int>(dataSets_.size()); }
  TQuery *DataSets(int i) const;
  void CloseDataSets();

  // Error texts from an own connection have the deployment's secrets removed.
  const SecretList &secrets() const { return secrets_; }

private:
  friend class TQuery;
  void registerDataSet(TQuery *q);
  void unregisterDataSet(TQuery *q);

  std::string name_;
  std::string databaseName_;
  std::string driverName_;
  std::string sessionName_ = "Default";
  bool loginPrompt_ = true;
  TStringList params_;
  const curva_session_api *api_ = nullptr;
  std::unique_ptr<Connection> own_;
  SecretList secrets_;
  std::vector<TQuery *> dataSets_;
  bool opening_ = false;
};

// The database of this library with that name (case-insensitive), or null.
TDatabase *FindDatabase(std::string_view databaseName);

} // namespace bde
