// A session-driver module over the fake server, for the test of module loading.
#include "FakeSession.h"
#include "platform/bde/driver_api.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

using bde::test::FakeResult;
using bde::test::FakeServer;
using bde::test::FakeValue;

// One open session: its fake server and copies of the connect arguments that every statement
// echoes back.
struct Conn {
  FakeServer server;
  std::string dataSource, user, params;
  bool hasPassword = false;
};

// Maps each session table handed out by connect to its Conn, so disconnect can find and free it
// from the pointer alone.
std::map<const curva_session_api *, Conn *> &open() {
  static std::map<const curva_session_api *, Conn *> m;
  return m;
}

// Data source "refuse" fails like a denied logon; otherwise a Conn is made whose every statement
// returns one row of the arguments, with the password reduced to non-empty or not.
const curva_session_api *connect(const curva_connect_args *a, int *code, char *err, size_t len) {
  if (std::strcmp(a->data_source, "refuse") == 0) {
    *code = 1017;
    std::snprintf(err, len, "ORA-01017: invalid username/password; logon denied");
    return nullptr;
  }
  auto *c = new Conn;
  c->dataSource = a->data_source;
  c->user = a->user_name;
  c->params = a->params;
  c->hasPassword = a->password && *a->password;
  c->server.handler = [c](const bde::test::FakeCall &) {
    FakeResult r;
    r.columns = {"DATA_SOURCE", "USER_NAME", "HAS_PASSWORD", "PARAMS"};
    r.rows = {{FakeValue::Text(c->dataSource), FakeValue::Text(c->user), FakeValue::Int(c->hasPassword ? 1 : 0),
               FakeValue::Text(c->params)}};
    return r;
  };
  open()[c->server.api()] = c;
  return c->server.api();
}

// Tables that connect did not hand out, or that were already ended, are ignored.
void disconnect(const curva_session_api *api) {
  auto it = open().find(api);
  if (it == open().end()) return;
  delete it->second;
  open().erase(it);
}

const curva_driver_api kDriver = {CURVA_DRIVER_MAGIC, CURVA_DRIVER_VERSION, sizeof(curva_driver_api), connect,
                                  disconnect};

} // namespace

// The entry is resolved by the name CURVA_DRIVER_ENTRY, so it needs C linkage and default
// visibility.
extern "C" __attribute__((visibility("default"))) const curva_driver_api *curva_driver_entry(void) {
  return &kDriver;
}
