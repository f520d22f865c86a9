// The state of the one server session that a Server object holds: user, clock, language settings,
// package variables and enabled roles.
#pragma once

#include "standin/server/Dates.h"
#include "standin/server/Nls.h"
#include "standin/server/Value.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace standin::server {

struct Session {
  std::string user = "DEMO";
  Nls nls = brazilianNls();
  std::int64_t clockOffset = 0;
  // A fixed clock for tests: SYSDATE is this (plus the offset) instead of the local clock.
  std::optional<DateTime> fixedClock;
  // SYSDATE is read once per statement, as on the production server.
  bool clockFrozen = false;
  DateTime statementTime;
  std::map<std::string, Value, std::less<>> packageState;
  std::map<std::string, std::string, std::less<>> roles; // role -> password ("" accepts any)
  std::set<std::string, std::less<>> enabledRoles;

  DateTime clock() const {
    return fixedClock ? fromEpochSeconds(toEpochSeconds(*fixedClock) + clockOffset) : localClock(clockOffset);
  }
  DateTime sysdate() const { return clockFrozen ? statementTime : clock(); }
};

} // namespace standin::server
