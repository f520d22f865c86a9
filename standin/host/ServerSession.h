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

private:
  std::unique_ptr<standin::server::Server> server_;
};

} // namespace standin::host
