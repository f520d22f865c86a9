// SUM and AVG as the production server computes them on NUMBER: exact decimal sums, also as window
// aggregates (SUM() OVER ()), so that 0,1 + 0,2 - 0,3 is exactly 0.
#pragma once

struct sqlite3;

namespace standin::server {

struct Session;

// Registers ORA_SUM and ORA_AVG on the connection.
void registerAggregates(sqlite3 *db, Session &session);

} // namespace standin::server
