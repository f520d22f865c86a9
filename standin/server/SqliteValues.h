// Values between SQLite and the server: dates travel as "YYYY-MM-DD HH:MM:SS" text, and the conversions
// of the production server between numbers, texts and dates under the session's settings.
#pragma once

#include "standin/server/Numbers.h"
#include "standin/server/Nls.h"
#include "standin/server/Value.h"

#include <optional>
#include <span>

struct sqlite3;
struct sqlite3_context;
struct sqlite3_value;
struct sqlite3_stmt;

namespace standin::server {

struct Session;

Value readValue(sqlite3_value *v);
Value readColumn(sqlite3_stmt *st, int column);
void resultValue(sqlite3_context *ctx, const Value &v);
// Reports the exception being handled as the SQL function's error; call it inside a catch block.
void resultCurrentException(sqlite3_context *ctx) noexcept;
// Binds v to parameter index (1-based); returns the SQLite result code.
int bindValue(sqlite3_stmt *st, int index, const Value &v);

Value valueOf(const Number &n);
// Conversions; NULL stays empty. Failures throw OraError (ORA-01722, ORA-00932, the date errors).
std::optional<Number> toNumber(const Value &v, const Nls &nls);
std::optional<std::string> toText(const Value &v, const Nls &nls);
std::optional<DateTime> toDate(const Value &v, const Nls &nls, const DateTime &now);

// The built-in functions of the dialect (ORA_ADD, ORA_ROUND, ORA_TO_CHAR, ...) on one connection.
void registerBuiltins(sqlite3 *db, Session &session);

// The shape of every function the server registers: errors are thrown as OraError.
using FunctionBody = Value (*)(Session &session, std::span<const Value> args);
void registerFunction(sqlite3 *db, const char *name, FunctionBody body, Session &session, bool deterministic);

} // namespace standin::server
