// A session-driver module over the stand-in server: lets a plug-in open a connection of its own to a
// stand-in database file (the data source) where production goes through ODBC. When the environment
// names a log file (CURVA_STANDIN_DRIVER_LOG), each session appends its statements there as it ends.
#include "platform/bde/driver_api.h"
#include "standin/server/Server.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>

namespace {

std::map<const curva_session_api *, std::unique_ptr<standin::server::Server>> &sessions() {
  static std::map<const curva_session_api *, std::unique_ptr<standin::server::Server>> s;
  return s;
}

void writeError(char *err, size_t len, const std::string &text) {
  if (!err || !len) return;
  std::strncpy(err, text.c_str(), len - 1);
  err[len - 1] = '\0';
}

const curva_session_api *connect(const curva_connect_args *args, int *code, char *err, size_t errLen) {
  try {
    if (!args || !args->data_source || !*args->data_source) {
      if (code) *code = 12154;
      writeError(err, errLen, "ORA-12154: TNS:could not resolve the connect identifier specified");
      return nullptr;
    }
    auto server = standin::server::Server::open(args->data_source);
    if (args->user_name && *args->user_name) server->setSessionUser(args->user_name);
    const curva_session_api *api = server->api();
    sessions()[api] = std::move(server);
    return api;
  } catch (const std::exception &e) {
    if (code) *code = 12154;
    writeError(err, errLen, e.what());
    return nullptr;
  }
}

void disconnect(const curva_session_api *api) {
  auto it = sessions().find(api);
  if (it == sessions().end()) return;
  if (const char *log = std::getenv("CURVA_STANDIN_DRIVER_LOG")) {
    std::ofstream out(log, std::ios::app);
    for (const auto &line : it->second->statementLog()) out << line << "\n";
    out << "-- disconnected\n";
  }
  sessions().erase(it);
}

const curva_driver_api kDriver = {CURVA_DRIVER_MAGIC, CURVA_DRIVER_VERSION, sizeof(curva_driver_api), connect,
                                  disconnect};

} // namespace

extern "C" __attribute__((visibility("default"))) const curva_driver_api *curva_driver_entry(void) { return &kDriver; }
