// The fake server's function table. Like a real server it rejects binds of names the statement lacks
// and statements with a name left unbound.
#include "FakeSession.h"

#include "platform/bde/SqlScan.h"

#include <memory>

namespace bde::test {

namespace {

// ASCII-only upper-casing; markers and bind names are both upper-cased so that ":k" and "K" match.
std::string upper(std::string s) {
  for (char &c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return s;
}

// names holds the upper-cased markers found at prepare, binds the values by those names; cur is
// the current row index, -1 before the first fetch.
struct Stmt {
  FakeServer *server;
  std::string sql;
  std::vector<std::string> names;
  std::map<std::string, FakeValue> binds;
  FakeResult result;
  bool executed = false;
  int cur = -1;
};

// The opaque session and statement handles are really FakeServer and Stmt pointers.
FakeServer *srv(curva_session *s) { return reinterpret_cast<FakeServer *>(s); }
Stmt *stm(curva_stmt *s) { return reinterpret_cast<Stmt *>(s); }

// Stores the code and message on the server, where last_error reads them, and returns CURVA_ERROR.
int fail(FakeServer *s, int code, std::string msg) {
  s->lastCode = code;
  s->lastError = std::move(msg);
  return CURVA_ERROR;
}

// Markers are collected before the error check; on "#prepare-error" the unique_ptr frees the
// statement, so openStatements counts only statements that were handed out.
int prepare(curva_session *ss, const char *sql, size_t len, curva_stmt **out) {
  auto st = std::make_unique<Stmt>();
  st->server = srv(ss);
  st->sql.assign(sql, len);
  for (const auto &m : FindParamMarkers(st->sql)) st->names.push_back(upper(m.name));
  if (st->sql.find("#prepare-error") != std::string::npos)
    return fail(srv(ss), 900, "ORA-00900: invalid SQL statement");
  srv(ss)->openStatements++;
  *out = reinterpret_cast<curva_stmt *>(st.release());
  return CURVA_OK;
}

// Each marker name has one slot: for ":k or :K" a single bind of "k" fills slot "K" and covers
// both; a name that is not a marker fails with 1036.
int bind(curva_stmt *cs, const char *name, FakeValue v) {
  Stmt *st = stm(cs);
  std::string key = upper(name);
  for (const auto &n : st->names)
    if (n == key) {
      st->binds[key] = std::move(v);
      return CURVA_OK;
    }
  return fail(st->server, 1036, "ORA-01036: illegal variable name/number");
}

int bindNull(curva_stmt *st, const char *n) { return bind(st, n, FakeValue::Null()); }
int bindInteger(curva_stmt *st, const char *n, int64_t v) { return bind(st, n, FakeValue::Int(v)); }
int bindFloat(curva_stmt *st, const char *n, double v) { return bind(st, n, FakeValue::Float(v)); }
int bindText(curva_stmt *st, const char *n, const char *p, size_t len) {
  return bind(st, n, FakeValue::Text(std::string(p, len)));
}
int bindDateTime(curva_stmt *st, const char *n, const curva_datetime *v) { return bind(st, n, FakeValue::Date(*v)); }
int bindBlob(curva_stmt *st, const char *n, const void *p, size_t len) {
  return bind(st, n, FakeValue::Blob(std::string(static_cast<const char *>(p), len)));
}

// Any marker without a value fails with 1008 before the call is recorded; otherwise the call is
// recorded before it is answered, so statements that the answer fails still appear in calls.
int execute(curva_stmt *cs) {
  Stmt *st = stm(cs);
  for (const auto &n : st->names)
    if (!st->binds.count(n)) return fail(st->server, 1008, "ORA-01008: not all variables bound");
  FakeCall call{st->sql, st->binds};
  st->server->calls.push_back(call);
  st->result = st->server->answer(call);
  if (!st->result.error.empty()) return fail(st->server, st->result.errorCode, st->result.error);
  st->executed = true;
  st->cur = -1;
  return CURVA_OK;
}

// Fetch before a successful execute fails with 1002. With two rows, cur goes -1 to 0 (ROW), 0 to 1
// (ROW), then CURVA_DONE without moving.
int fetch(curva_stmt *cs) {
  Stmt *st = stm(cs);
  if (!st->executed) return fail(st->server, 1002, "ORA-01002: fetch out of sequence");
  if (st->cur + 1 >= static_cast<int>(st->result.rows.size())) return CURVA_DONE;
  ++st->cur;
  return CURVA_ROW;
}

// nullptr when no row is current or i is out of range; the column readers then return 0, empty or
// CURVA_NULL.
const FakeValue *cell(curva_stmt *cs, int i) {
  Stmt *st = stm(cs);
  if (st->cur < 0 || st->cur >= static_cast<int>(st->result.rows.size())) return nullptr;
  const auto &row = st->result.rows[static_cast<size_t>(st->cur)];
  return i >= 0 && static_cast<size_t>(i) < row.size() ? &row[static_cast<size_t>(i)] : nullptr;
}

int64_t rowsAffected(curva_stmt *st) { return stm(st)->result.rowsAffected; }
int columnCount(curva_stmt *st) { return static_cast<int>(stm(st)->result.columns.size()); }
const char *columnName(curva_stmt *cs, int i) {
  auto &c = stm(cs)->result.columns;
  return i >= 0 && static_cast<size_t>(i) < c.size() ? c[static_cast<size_t>(i)].c_str() : nullptr;
}
// The type of the value in the current row, so a null cell reports CURVA_NULL whatever the column
// holds.
int columnType(curva_stmt *st, int i) {
  const FakeValue *v = cell(st, i);
  return v ? v->type : CURVA_NULL;
}
// Explicit types win, and a list shorter than the columns gives CURVA_NULL; otherwise rows {null}
// and {Int(1)} describe the column as CURVA_INTEGER, and an empty result as CURVA_NULL.
int columnDeclaredType(curva_stmt *cs, int i) {
  const FakeResult &r = stm(cs)->result;
  if (i < 0 || static_cast<size_t>(i) >= r.columns.size()) return CURVA_NULL;
  if (!r.types.empty()) return static_cast<size_t>(i) < r.types.size() ? r.types[static_cast<size_t>(i)] : CURVA_NULL;
  // Without declared types the fake's schema is what its rows hold.
  for (const auto &row : r.rows)
    if (static_cast<size_t>(i) < row.size() && row[static_cast<size_t>(i)].type != CURVA_NULL)
      return row[static_cast<size_t>(i)].type;
  return CURVA_NULL;
}
int64_t columnInteger(curva_stmt *st, int i) {
  const FakeValue *v = cell(st, i);
  return v ? v->i : 0;
}
double columnFloat(curva_stmt *st, int i) {
  const FakeValue *v = cell(st, i);
  return v ? v->f : 0;
}
const char *columnText(curva_stmt *st, int i, size_t *len) {
  const FakeValue *v = cell(st, i);
  if (len) *len = v ? v->s.size() : 0;
  return v ? v->s.c_str() : nullptr;
}
int columnDateTime(curva_stmt *st, int i, curva_datetime *out) {
  const FakeValue *v = cell(st, i);
  if (!v || v->type != CURVA_DATETIME) return fail(stm(st)->server, 932, "ORA-00932: inconsistent datatypes");
  *out = v->dt;
  return CURVA_OK;
}
// Blob bytes are kept in the same string as text, so reading them is the same.
const void *columnBlob(curva_stmt *st, int i, size_t *len) { return columnText(st, i, len); }
// Balances the count taken in prepare and frees the statement.
void finalize(curva_stmt *cs) {
  Stmt *st = stm(cs);
  st->server->openStatements--;
  delete st;
}
const char *apiLastError(curva_session *s, int *code) {
  if (code) *code = srv(s)->lastCode;
  return srv(s)->lastError.c_str();
}

} // namespace

// Fills a version 2 table whose session pointer is this server; the table points back at the
// object, which is why FakeServer cannot be copied.
FakeServer::FakeServer() {
  api_.magic = CURVA_SESSION_MAGIC;
  api_.version = CURVA_SESSION_VERSION;
  api_.size = sizeof(curva_session_api);
  api_.session = reinterpret_cast<curva_session *>(this);
  api_.prepare = prepare;
  api_.bind_null = bindNull;
  api_.bind_integer = bindInteger;
  api_.bind_float = bindFloat;
  api_.bind_text = bindText;
  api_.bind_datetime = bindDateTime;
  api_.bind_blob = bindBlob;
  api_.execute = execute;
  api_.fetch = fetch;
  api_.rows_affected = rowsAffected;
  api_.column_count = columnCount;
  api_.column_name = columnName;
  api_.column_type = columnType;
  api_.column_integer = columnInteger;
  api_.column_float = columnFloat;
  api_.column_text = columnText;
  api_.column_datetime = columnDateTime;
  api_.column_blob = columnBlob;
  api_.finalize = finalize;
  api_.last_error = apiLastError;
  api_.column_declared_type = columnDeclaredType;
}

void FakeServer::on(std::string contains, FakeResult result) { canned_.emplace_back(std::move(contains), std::move(result)); }

// Canned keys are tried in the order added, then the handler; with neither, the result has no
// columns, no rows and no error.
FakeResult FakeServer::answer(const FakeCall &call) {
  for (const auto &[key, r] : canned_)
    if (call.sql.find(key) != std::string::npos) return r;
  if (handler) return handler(call);
  return {};
}

curva_datetime MakeDateTime(int y, int mo, int d, int h, int mi, int s, int ms) {
  return curva_datetime{y, mo, d, h, mi, s, ms};
}

} // namespace bde::test
