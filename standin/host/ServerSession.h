// The host's database session on the stand-in ERP database.
#pragma once

#include "standin/host/ScriptRunner.h"

#include <memory>
#include <string>

namespace standin::server {
class Server;
}

namespace standin::host {

class ServerSession : public SessionProvider {
public:
  // Opens the database file; with createDemo, first fills a new demo database there.
  ServerSession(const std::string &path, bool createDemo);
  ~ServerSession() override;
  const curva_session_api *api() override;
  void setClockOffsetSeconds(double seconds) override;
  // Statements whose text contains pattern fail at prepare with ORA-03113 (a lost connection);
  // an empty pattern ends that.
  void failStatements(std::string pattern) override;

  struct Proxy;

private:
  std::unique_ptr<standin::server::Server> server_;
  std::unique_ptr<Proxy> proxy_;
};

} // namespace standin::host
