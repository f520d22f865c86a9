// The host's session: one stand-in server session on the database file, behind a table that can make
// chosen statements fail (a lost connection, for tests of failure paths).
#include "standin/host/ServerSession.h"

#include "standin/server/Server.h"

#include <cmath>

namespace standin::host {

struct ServerSession::Proxy {
  curva_session_api table{};
  const curva_session_api *real = nullptr;
  std::string pattern;
  bool failed = false;

  static Proxy *of(curva_session *s) { return reinterpret_cast<Proxy *>(s); }

  static int prepare(curva_session *s, const char *sql, size_t len, curva_stmt **out) {
    Proxy *p = of(s);
    p->failed = false;
    if (!p->pattern.empty() && std::string_view(sql, len).find(p->pattern) != std::string_view::npos) {
      p->failed = true;
      *out = nullptr;
      return CURVA_ERROR;
    }
    return p->real->prepare(p->real->session, sql, len, out);
  }
  static const char *lastError(curva_session *s, int *code) {
    Proxy *p = of(s);
    if (p->failed) {
      if (code) *code = 3113;
      return "ORA-03113: end-of-file on communication channel";
    }
    return p->real->last_error(p->real->session, code);
  }
};

ServerSession::ServerSession(const std::string &path, bool createDemo) {
  if (createDemo) standin::server::createDemoDatabase(path);
  server_ = standin::server::Server::open(path);
  proxy_ = std::make_unique<Proxy>();
  proxy_->real = server_->api();
  proxy_->table = *proxy_->real;
  proxy_->table.session = reinterpret_cast<curva_session *>(proxy_.get());
  proxy_->table.prepare = &Proxy::prepare;
  proxy_->table.last_error = &Proxy::lastError;
}

ServerSession::~ServerSession() = default;

const curva_session_api *ServerSession::api() { return &proxy_->table; }

void ServerSession::setClockOffsetSeconds(double seconds) {
  server_->setClockOffset(static_cast<std::int64_t>(std::llround(seconds)));
}

void ServerSession::failStatements(std::string pattern) { proxy_->pattern = std::move(pattern); }

} // namespace standin::host
