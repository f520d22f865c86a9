// Driver registry: built-in drivers on first use, replaceable by tests and hosts.
#include "platform/bde/Driver.h"

#include "platform/bde/SqlScan.h"
#include "platform/bde/WipeSecret.h"

#include <map>
#include <vector>

namespace bde {

namespace {
std::unique_ptr<Connection> openDeploymentDriver(const ConnectRequest &req) {
  if (!req.driverModule.empty()) return OpenModuleConnection(req.driverModule, req);
  return OpenOdbcConnection(req);
}

struct Entry {
  std::string name;
  DriverFactory factory;
};

std::vector<Entry> builtIns() { return {{"ORACLE", openDeploymentDriver}, {"ODBC", OpenOdbcConnection}}; }

std::vector<Entry> &registry() {
  static std::vector<Entry> list = builtIns();
  return list;
}
} // namespace

ConnectRequest::~ConnectRequest() {
  wipeSecret(password);
  wipeSecret(userName);
  wipeSecret(dataSource);
}

void RegisterDriver(std::string name, DriverFactory factory) {
  auto &list = registry();
  for (auto it = list.begin(); it != list.end(); ++it)
    if (SameName(it->name, name)) {
      list.erase(it);
      break;
    }
  if (!factory)
    for (auto &b : builtIns())
      if (SameName(b.name, name)) factory = b.factory;
  if (factory) list.push_back({std::move(name), std::move(factory)});
}

DriverFactory FindDriver(std::string_view name) {
  for (auto &e : registry())
    if (SameName(e.name, name)) return e.factory;
  return nullptr;
}

} // namespace bde
