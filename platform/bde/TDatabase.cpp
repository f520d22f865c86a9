// Database component: the library's list of named databases, attaching host tables, own connections.
#include "platform/bde/TDatabase.h"

#include "platform/bde/DeploymentSettings.h"
#include "platform/bde/Driver.h"
#include "platform/bde/Errors.h"
#include "platform/bde/SqlScan.h"
#include "platform/bde/TQuery.h"

#include <algorithm>

namespace bde {

namespace {
// One list per library: every plug-in links its own copy of this layer.
std::vector<TDatabase *> &databases() {
  // Function-local static, so the list exists before the first TDatabase registers.
  static std::vector<TDatabase *> list;
  return list;
}
} // namespace

TDatabase *FindDatabase(std::string_view databaseName) {
  // An empty name never matches; otherwise the first case-insensitive match wins.
  if (databaseName.empty()) return nullptr;
  for (TDatabase *db : databases())
    if (SameName(db->DatabaseName(), databaseName)) return db;
  return nullptr;
}

TDatabase::TDatabase() {
  // Any parameter change throws while connected.
  params_.OnChanging = [this] {
    if (Connected())
      throw EDatabaseError("Cannot change the parameters of database '" + databaseName_ + "' while it is connected");
  };
  databases().push_back(this);
}

TDatabase::~TDatabase() {
  try {
    // Close may throw while closing data sets; the error is swallowed so deregistration below
    // still happens.
    Close();
  } catch (...) {
    // A destructor cannot report; the connection is gone either way.
  }
  auto &list = databases();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void TDatabase::SetDatabaseName(std::string name) {
  // A change in case only, e.g. "Main" to "MAIN", is always allowed. It skips the duplicate check,
  // which would find this database itself.
  if (SameName(name, databaseName_)) {
    databaseName_ = std::move(name);
    return;
  }
  if (Connected()) throw EDatabaseError("Cannot rename database '" + databaseName_ + "' while it is connected");
  if (FindDatabase(name)) throw EDatabaseError("Duplicate database name '" + name + "'");
  databaseName_ = std::move(name);
}

void TDatabase::SetDriverName(std::string name) {
  if (Connected()) throw EDatabaseError("Cannot change the driver of database '" + databaseName_ + "' while it is connected");
  driverName_ = std::move(name);
}

void TDatabase::Open() {
  if (Connected()) return;
  // opening_ rejects a nested Open, e.g. from the driver or AfterConnect. Reset clears it on every
  // exit, including throws.
  if (opening_) throw EDatabaseError("Database '" + databaseName_ + "' is already being connected");
  opening_ = true;
  struct Reset {
    bool &flag;
    ~Reset() { flag = false; }
  } reset{opening_};

  DriverFactory factory = FindDriver(driverName_);
  if (!factory) throw EDatabaseError("Driver '" + driverName_ + "' is not available");
  DeploymentSettings settings;
  DeploymentSettings::Load(settings);
  ConnectRequest req;
  req.databaseName = databaseName_;
  req.params = &params_;
  // Each parameter falls back to the deployment setting when empty.
  req.dataSource = params_.Values("SERVER NAME");
  if (req.dataSource.empty()) req.dataSource = settings.dataSource;
  req.userName = params_.Values("USER NAME");
  if (req.userName.empty()) req.userName = settings.userName;
  req.password = params_.Values("PASSWORD");
  if (req.password.empty()) req.password = settings.password;
  req.driverModule = settings.driverModule;

  // Secrets are collected before the driver runs so its error messages can be masked.
  secrets_.clear();
  secrets_.add(req.password);
  secrets_.add(settings.rolePassword);
  std::unique_ptr<Connection> conn;
  try {
    conn = factory(req);
    if (!conn) throw EDatabaseError("Driver '" + driverName_ + "' opened no connection");
    ValidateSessionApi(&conn->api());
  } catch (const EDBEngineError &e) {
    std::string msg = secrets_.redact(e.message());
    secrets_.clear();
    throw EDBEngineError(e.NativeError(), std::move(msg));
  } catch (const rtl::Exception &e) {
    std::string msg = secrets_.redact(e.message());
    secrets_.clear();
    throw EDatabaseError(std::move(msg));
  } catch (...) {
    secrets_.clear();
    throw;
  }
  own_ = std::move(conn);
  api_ = &own_->api();
  // A failing AfterConnect closes the new connection before rethrowing.
  if (AfterConnect) {
    try {
      AfterConnect(this);
    } catch (...) {
      Close();
      throw;
    }
  }
}

void TDatabase::Close() {
  // Data sets close first, then the session pointer and any owned connection are dropped, then
  // secrets are wiped.
  CloseDataSets();
  api_ = nullptr;
  own_.reset();
  secrets_.clear();
}

void TDatabase::SetHandle(const curva_session_api *handle) {
  // An attached table is not owned. A null handle just disconnects, and a rejected one leaves the
  // database closed.
  if (Connected()) Close();
  if (!handle) return;
  ValidateSessionApi(handle);
  api_ = handle;
}

TQuery *TDatabase::DataSets(int i) const {
  if (i < 0 || i >= DataSetCount()) throw EDatabaseError("Data set index out of range (" + std::to_string(i) + ")");
  return dataSets_[static_cast<size_t>(i)];
}

void TDatabase::CloseDataSets() {
  // Closing a query takes it off the list.
  while (!dataSets_.empty()) dataSets_.back()->Close();
}

void TDatabase::registerDataSet(TQuery *q) {
  // A query is listed at most once.
  if (std::find(dataSets_.begin(), dataSets_.end(), q) == dataSets_.end()) dataSets_.push_back(q);
}

void TDatabase::unregisterDataSet(TQuery *q) {
  dataSets_.erase(std::remove(dataSets_.begin(), dataSets_.end(), q), dataSets_.end());
}

} // namespace bde
