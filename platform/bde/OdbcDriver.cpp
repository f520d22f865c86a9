// The production driver: the session function table over unixODBC. Named markers become '?', each
// occurrence bound to its name's one value; results are read column by column into the current row.
#include "platform/bde/Driver.h"
#include "platform/bde/Errors.h"
#include "platform/bde/SqlScan.h"
#include "platform/bde/WipeSecret.h"
#include "platform/rtl/Convert.h"

#include <sql.h>
#include <sqlext.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace bde {

namespace {

// "[unixODBC][Driver Manager]text" -> "text": the user sees the server's words.
std::string stripVendorTags(std::string s) {
  while (!s.empty() && s[0] == '[') {
    size_t e = s.find(']');
    if (e == std::string::npos) break;
    s.erase(0, e + 1);
  }
  return s;
}

int oraCode(const std::string &msg) {
  size_t p = msg.find("ORA-");
  if (p == std::string::npos) return 0;
  int v = 0;
  const char *b = msg.data() + p + 4;
  std::from_chars(b, msg.data() + msg.size(), v);
  return v;
}

struct Session;

struct BindValue {
  int type = CURVA_NULL;
  int64_t i = 0;
  double f = 0;
  std::string bytes;
  SQL_TIMESTAMP_STRUCT ts{};
};

struct Cell {
  int type = CURVA_NULL;
  int64_t i = 0;
  double f = 0;
  std::string bytes; // text or blob
  curva_datetime dt{};
};

struct Column {
  std::string name;
  SQLSMALLINT sqlType = 0;
};

struct Stmt {
  Session *s = nullptr;
  SQLHSTMT h = SQL_NULL_HSTMT;
  std::vector<std::string> occurrences; // upper-cased names, one per '?'
  std::map<std::string, BindValue> binds;
  std::vector<SQLLEN> indicators;
  std::vector<Column> cols;
  std::vector<Cell> row;
  std::string scratch;
  SQLLEN rowCount = 0;
};

struct Session {
  curva_session_api api{};
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  std::string lastError;
  int lastCode = 0;

  int fail(std::string msg, int code = 0) {
    lastError = std::move(msg);
    lastCode = code;
    return CURVA_ERROR;
  }
  int diag(SQLSMALLINT type, SQLHANDLE h, const char *fallback) {
    SQLCHAR state[6] = {0};
    SQLINTEGER native = 0;
    SQLCHAR text[2048] = {0};
    SQLSMALLINT len = 0;
    SQLRETURN rc = SQLGetDiagRec(type, h, 1, state, &native, text, sizeof text, &len);
    if (!SQL_SUCCEEDED(rc)) return fail(fallback);
    std::string msg = stripVendorTags(reinterpret_cast<char *>(text));
    int code = native ? static_cast<int>(native) : oraCode(msg);
    return fail(msg.empty() ? std::string(fallback) : msg, code);
  }
};

Session *sess(curva_session *s) { return reinterpret_cast<Session *>(s); }
Stmt *stm(curva_stmt *s) { return reinterpret_cast<Stmt *>(s); }

int bindValue(curva_stmt *cs, const char *name, BindValue v) {
  Stmt *st = stm(cs);
  std::string key = rtl::UpperCase(name ? name : "");
  bool known = false;
  for (const auto &o : st->occurrences) known = known || o == key;
  if (!known) return st->s->fail("Parameter '" + std::string(name ? name : "") + "' is not in the statement");
  st->binds[key] = std::move(v);
  return CURVA_OK;
}

int apiPrepare(curva_session *cs, const char *sql, size_t len, curva_stmt **out) {
  Session *s = sess(cs);
  *out = nullptr;
  std::string text(sql, len);
  auto markers = FindParamMarkers(text);
  auto st = std::make_unique<Stmt>();
  st->s = s;
  std::string odbcText;
  size_t last = 0;
  for (const auto &m : markers) {
    odbcText.append(text, last, m.pos - last);
    odbcText += '?';
    last = m.pos + m.len;
    st->occurrences.push_back(rtl::UpperCase(m.name));
  }
  odbcText.append(text, last, std::string::npos);
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, s->dbc, &st->h)))
    return s->diag(SQL_HANDLE_DBC, s->dbc, "Cannot allocate a statement");
  SQLRETURN rc = SQLPrepare(st->h, reinterpret_cast<SQLCHAR *>(odbcText.data()), static_cast<SQLINTEGER>(odbcText.size()));
  if (!SQL_SUCCEEDED(rc)) {
    int r = s->diag(SQL_HANDLE_STMT, st->h, "Cannot prepare the statement");
    SQLFreeHandle(SQL_HANDLE_STMT, st->h);
    return r;
  }
  *out = reinterpret_cast<curva_stmt *>(st.release());
  return CURVA_OK;
}

int apiBindNull(curva_stmt *st, const char *name) { return bindValue(st, name, BindValue{}); }
int apiBindInteger(curva_stmt *st, const char *name, int64_t v) {
  BindValue b;
  b.type = CURVA_INTEGER;
  b.i = v;
  return bindValue(st, name, std::move(b));
}
int apiBindFloat(curva_stmt *st, const char *name, double v) {
  BindValue b;
  b.type = CURVA_FLOAT;
  b.f = v;
  return bindValue(st, name, std::move(b));
}
int apiBindText(curva_stmt *st, const char *name, const char *p, size_t len) {
  BindValue b;
  b.type = CURVA_TEXT;
  b.bytes.assign(p ? p : "", p ? len : 0);
  return bindValue(st, name, std::move(b));
}
int apiBindDateTime(curva_stmt *st, const char *name, const curva_datetime *v) {
  BindValue b;
  b.type = CURVA_DATETIME;
  b.ts.year = static_cast<SQLSMALLINT>(v->year);
  b.ts.month = static_cast<SQLUSMALLINT>(v->month);
  b.ts.day = static_cast<SQLUSMALLINT>(v->day);
  b.ts.hour = static_cast<SQLUSMALLINT>(v->hour);
  b.ts.minute = static_cast<SQLUSMALLINT>(v->minute);
  b.ts.second = static_cast<SQLUSMALLINT>(v->second);
  b.ts.fraction = static_cast<SQLUINTEGER>(v->msec) * 1000000u;
  return bindValue(st, name, std::move(b));
}
int apiBindBlob(curva_stmt *st, const char *name, const void *p, size_t len) {
  BindValue b;
  b.type = CURVA_BLOB;
  b.bytes.assign(static_cast<const char *>(p ? p : ""), p ? len : 0);
  return bindValue(st, name, std::move(b));
}

int apiExecute(curva_stmt *cs) {
  Stmt *st = stm(cs);
  Session *s = st->s;
  SQLFreeStmt(st->h, SQL_CLOSE);
  SQLFreeStmt(st->h, SQL_RESET_PARAMS);
  st->cols.clear();
  st->row.clear();
  st->indicators.assign(st->occurrences.size(), 0);
  for (size_t k = 0; k < st->occurrences.size(); ++k) {
    auto it = st->binds.find(st->occurrences[k]);
    if (it == st->binds.end()) return s->fail("No value for parameter '" + st->occurrences[k] + "'");
    BindValue &v = it->second;
    SQLUSMALLINT n = static_cast<SQLUSMALLINT>(k + 1);
    SQLLEN &ind = st->indicators[k];
    SQLRETURN rc;
    switch (v.type) {
    case CURVA_INTEGER:
      ind = 0;
      rc = SQLBindParameter(st->h, n, SQL_PARAM_INPUT, SQL_C_SBIGINT, SQL_BIGINT, 0, 0, &v.i, 0, &ind);
      break;
    case CURVA_FLOAT:
      ind = 0;
      rc = SQLBindParameter(st->h, n, SQL_PARAM_INPUT, SQL_C_DOUBLE, SQL_DOUBLE, 0, 0, &v.f, 0, &ind);
      break;
    case CURVA_TEXT:
      ind = static_cast<SQLLEN>(v.bytes.size());
      rc = SQLBindParameter(st->h, n, SQL_PARAM_INPUT, SQL_C_CHAR, v.bytes.size() > 4000 ? SQL_LONGVARCHAR : SQL_VARCHAR,
                            v.bytes.empty() ? 1 : v.bytes.size(), 0, v.bytes.data(), ind, &ind);
      break;
    case CURVA_DATETIME:
      ind = 0;
      rc = SQLBindParameter(st->h, n, SQL_PARAM_INPUT, SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 23, 3, &v.ts, 0, &ind);
      break;
    case CURVA_BLOB:
      ind = static_cast<SQLLEN>(v.bytes.size());
      rc = SQLBindParameter(st->h, n, SQL_PARAM_INPUT, SQL_C_BINARY, SQL_LONGVARBINARY,
                            v.bytes.empty() ? 1 : v.bytes.size(), 0, v.bytes.data(), ind, &ind);
      break;
    default:
      ind = SQL_NULL_DATA;
      rc = SQLBindParameter(st->h, n, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0, nullptr, 0, &ind);
      break;
    }
    if (!SQL_SUCCEEDED(rc)) return s->diag(SQL_HANDLE_STMT, st->h, "Cannot bind a parameter");
  }
  SQLRETURN rc = SQLExecute(st->h);
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) return s->diag(SQL_HANDLE_STMT, st->h, "The statement failed");
  st->rowCount = 0;
  SQLRowCount(st->h, &st->rowCount);
  SQLSMALLINT n = 0;
  SQLNumResultCols(st->h, &n);
  for (SQLSMALLINT i = 1; i <= n; ++i) {
    SQLCHAR name[512] = {0};
    SQLSMALLINT nameLen = 0, type = 0, digits = 0, nullable = 0;
    SQLULEN size = 0;
    if (!SQL_SUCCEEDED(SQLDescribeCol(st->h, i, name, sizeof name, &nameLen, &type, &size, &digits, &nullable)))
      return s->diag(SQL_HANDLE_STMT, st->h, "Cannot describe a column");
    st->cols.push_back({reinterpret_cast<char *>(name), type});
  }
  st->row.assign(st->cols.size(), Cell{});
  return CURVA_OK;
}

// Reads a character or binary column in pieces; false on a driver error.
bool readLong(Stmt *st, SQLUSMALLINT col, SQLSMALLINT ctype, Cell &cell) {
  char chunk[4096];
  const SQLLEN room = ctype == SQL_C_CHAR ? static_cast<SQLLEN>(sizeof chunk) - 1 : static_cast<SQLLEN>(sizeof chunk);
  std::string out;
  for (;;) {
    SQLLEN ind = 0;
    SQLRETURN rc = SQLGetData(st->h, col, ctype, chunk, sizeof chunk, &ind);
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) return false;
    if (ind == SQL_NULL_DATA) {
      cell.type = CURVA_NULL;
      return true;
    }
    bool more = rc == SQL_SUCCESS_WITH_INFO && (ind == SQL_NO_TOTAL || ind > room);
    size_t got = more ? static_cast<size_t>(room)
                 : ind == SQL_NO_TOTAL ? (ctype == SQL_C_CHAR ? std::strlen(chunk) : sizeof chunk)
                                       : static_cast<size_t>(ind);
    out.append(chunk, got);
    if (!more) break;
  }
  cell.type = ctype == SQL_C_CHAR ? CURVA_TEXT : CURVA_BLOB;
  cell.bytes = std::move(out);
  return true;
}

int apiFetch(curva_stmt *cs) {
  Stmt *st = stm(cs);
  Session *s = st->s;
  if (st->cols.empty()) return CURVA_DONE;
  SQLRETURN rc = SQLFetch(st->h);
  if (rc == SQL_NO_DATA) return CURVA_DONE;
  if (!SQL_SUCCEEDED(rc)) return s->diag(SQL_HANDLE_STMT, st->h, "Cannot fetch a row");
  for (size_t i = 0; i < st->cols.size(); ++i) {
    Cell &cell = st->row[i];
    cell = Cell{};
    SQLUSMALLINT col = static_cast<SQLUSMALLINT>(i + 1);
    SQLLEN ind = 0;
    bool ok = true;
    switch (st->cols[i].sqlType) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT:
    case SQL_BIT:
      ok = SQL_SUCCEEDED(SQLGetData(st->h, col, SQL_C_SBIGINT, &cell.i, 0, &ind));
      cell.type = ind == SQL_NULL_DATA ? CURVA_NULL : CURVA_INTEGER;
      break;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
      ok = SQL_SUCCEEDED(SQLGetData(st->h, col, SQL_C_DOUBLE, &cell.f, 0, &ind));
      cell.type = ind == SQL_NULL_DATA ? CURVA_NULL : CURVA_FLOAT;
      break;
    case SQL_DECIMAL:
    case SQL_NUMERIC: {
      // As text, so that whole numbers stay exact and fractions are read without the C locale.
      ok = readLong(st, col, SQL_C_CHAR, cell);
      if (ok && cell.type == CURVA_TEXT) {
        const std::string t = cell.bytes;
        const char *b = t.data(), *e = t.data() + t.size();
        if (b != e && *b == '+') ++b;
        int64_t iv = 0;
        double dv = 0;
        if (auto r = std::from_chars(b, e, iv); r.ec == std::errc() && r.ptr == e) {
          cell.type = CURVA_INTEGER;
          cell.i = iv;
        } else if (auto r2 = std::from_chars(b, e, dv); r2.ec == std::errc() && r2.ptr == e) {
          cell.type = CURVA_FLOAT;
          cell.f = dv;
        }
        if (cell.type != CURVA_TEXT) cell.bytes.clear();
      }
      break;
    }
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIMESTAMP:
    case SQL_TYPE_TIME:
    case SQL_DATE:
    case SQL_TIMESTAMP: {
      SQL_TIMESTAMP_STRUCT ts{};
      ok = SQL_SUCCEEDED(SQLGetData(st->h, col, SQL_C_TYPE_TIMESTAMP, &ts, sizeof ts, &ind));
      if (ind == SQL_NULL_DATA) {
        cell.type = CURVA_NULL;
      } else {
        cell.type = CURVA_DATETIME;
        cell.dt = curva_datetime{ts.year, ts.month, ts.day, ts.hour, ts.minute, ts.second,
                                 static_cast<int32_t>(ts.fraction / 1000000u)};
        if (cell.dt.year == 0) cell.dt = curva_datetime{1899, 12, 30, ts.hour, ts.minute, ts.second, 0};
      }
      break;
    }
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
      ok = readLong(st, col, SQL_C_BINARY, cell);
      break;
    default:
      ok = readLong(st, col, SQL_C_CHAR, cell);
      break;
    }
    if (!ok) return s->diag(SQL_HANDLE_STMT, st->h, "Cannot read a column");
  }
  return CURVA_ROW;
}

int64_t apiRowsAffected(curva_stmt *st) { return stm(st)->rowCount; }
int apiColumnCount(curva_stmt *st) { return static_cast<int>(stm(st)->cols.size()); }
const char *apiColumnName(curva_stmt *cs, int i) {
  Stmt *st = stm(cs);
  return i >= 0 && static_cast<size_t>(i) < st->cols.size() ? st->cols[static_cast<size_t>(i)].name.c_str() : nullptr;
}
const Cell *cellAt(curva_stmt *cs, int i) {
  Stmt *st = stm(cs);
  return i >= 0 && static_cast<size_t>(i) < st->row.size() ? &st->row[static_cast<size_t>(i)] : nullptr;
}
int apiColumnType(curva_stmt *st, int i) {
  const Cell *c = cellAt(st, i);
  return c ? c->type : CURVA_NULL;
}
// The column's type as the driver describes it.
int apiColumnDeclaredType(curva_stmt *cs, int i) {
  Stmt *st = stm(cs);
  if (i < 0 || static_cast<size_t>(i) >= st->cols.size()) return CURVA_NULL;
  switch (st->cols[static_cast<size_t>(i)].sqlType) {
  case SQL_TINYINT:
  case SQL_SMALLINT:
  case SQL_INTEGER:
  case SQL_BIGINT:
  case SQL_BIT:
    return CURVA_INTEGER;
  case SQL_REAL:
  case SQL_FLOAT:
  case SQL_DOUBLE:
  case SQL_DECIMAL:
  case SQL_NUMERIC:
    return CURVA_FLOAT;
  case SQL_TYPE_DATE:
  case SQL_TYPE_TIMESTAMP:
  case SQL_TYPE_TIME:
  case SQL_DATE:
  case SQL_TIMESTAMP:
    return CURVA_DATETIME;
  case SQL_BINARY:
  case SQL_VARBINARY:
  case SQL_LONGVARBINARY:
    return CURVA_BLOB;
  case SQL_CHAR:
  case SQL_VARCHAR:
  case SQL_LONGVARCHAR:
  case SQL_WCHAR:
  case SQL_WVARCHAR:
  case SQL_WLONGVARCHAR:
    return CURVA_TEXT;
  default:
    return CURVA_NULL;
  }
}
int64_t apiColumnInteger(curva_stmt *st, int i) {
  const Cell *c = cellAt(st, i);
  if (!c) return 0;
  return c->type == CURVA_FLOAT ? static_cast<int64_t>(c->f) : c->i;
}
double apiColumnFloat(curva_stmt *st, int i) {
  const Cell *c = cellAt(st, i);
  if (!c) return 0;
  return c->type == CURVA_INTEGER ? static_cast<double>(c->i) : c->f;
}
const char *apiColumnText(curva_stmt *cs, int i, size_t *len) {
  const Cell *c = cellAt(cs, i);
  Stmt *st = stm(cs);
  if (!c || c->type == CURVA_NULL) {
    if (len) *len = 0;
    return nullptr;
  }
  if (c->type == CURVA_TEXT || c->type == CURVA_BLOB) {
    if (len) *len = c->bytes.size();
    return c->bytes.c_str();
  }
  char buf[64];
  if (c->type == CURVA_INTEGER) std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(c->i));
  else if (c->type == CURVA_FLOAT) std::snprintf(buf, sizeof buf, "%.17g", c->f);
  else
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", c->dt.year, c->dt.month, c->dt.day, c->dt.hour,
                  c->dt.minute, c->dt.second);
  st->scratch = buf;
  if (len) *len = st->scratch.size();
  return st->scratch.c_str();
}
int apiColumnDateTime(curva_stmt *cs, int i, curva_datetime *out) {
  const Cell *c = cellAt(cs, i);
  if (!c || c->type != CURVA_DATETIME) return stm(cs)->s->fail("Column is not a date");
  *out = c->dt;
  return CURVA_OK;
}
const void *apiColumnBlob(curva_stmt *cs, int i, size_t *len) { return apiColumnText(cs, i, len); }
void apiFinalize(curva_stmt *cs) {
  Stmt *st = stm(cs);
  if (!st) return;
  if (st->h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, st->h);
  delete st;
}
const char *apiLastError(curva_session *cs, int *code) {
  Session *s = sess(cs);
  if (code) *code = s->lastCode;
  return s->lastError.c_str();
}

// A connection-string value, braced when it holds characters the syntax gives a meaning.
std::string odbcValue(const std::string &v) {
  if (v.find_first_of(";{}=") == std::string::npos && (v.empty() || (v.front() != ' ' && v.back() != ' '))) return v;
  std::string r = "{";
  for (char c : v) {
    r += c;
    if (c == '}') r += '}';
  }
  return r + "}";
}

class OdbcConnection : public Connection {
public:
  explicit OdbcConnection(const ConnectRequest &req) {
    s_.api.magic = CURVA_SESSION_MAGIC;
    s_.api.version = CURVA_SESSION_VERSION;
    s_.api.size = sizeof(curva_session_api);
    s_.api.session = reinterpret_cast<curva_session *>(&s_);
    s_.api.prepare = apiPrepare;
    s_.api.bind_null = apiBindNull;
    s_.api.bind_integer = apiBindInteger;
    s_.api.bind_float = apiBindFloat;
    s_.api.bind_text = apiBindText;
    s_.api.bind_datetime = apiBindDateTime;
    s_.api.bind_blob = apiBindBlob;
    s_.api.execute = apiExecute;
    s_.api.fetch = apiFetch;
    s_.api.rows_affected = apiRowsAffected;
    s_.api.column_count = apiColumnCount;
    s_.api.column_name = apiColumnName;
    s_.api.column_type = apiColumnType;
    s_.api.column_integer = apiColumnInteger;
    s_.api.column_float = apiColumnFloat;
    s_.api.column_text = apiColumnText;
    s_.api.column_datetime = apiColumnDateTime;
    s_.api.column_blob = apiColumnBlob;
    s_.api.finalize = apiFinalize;
    s_.api.last_error = apiLastError;
    s_.api.column_declared_type = apiColumnDeclaredType;

    if (req.dataSource.empty())
      throw EDatabaseError("No data source is configured for database '" + req.databaseName +
                           "' (set CURVA_DB_DATA_SOURCE or data_source in the settings file)");
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &s_.env)))
      throw EDatabaseError("Cannot start the ODBC driver manager");
    SQLSetEnvAttr(s_.env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, s_.env, &s_.dbc))) {
      release();
      throw EDatabaseError("Cannot allocate an ODBC connection");
    }
    std::string conn = req.dataSource.find('=') != std::string::npos ? req.dataSource
                                                                       : "DSN=" + odbcValue(req.dataSource);
    if (!req.userName.empty()) conn += ";UID=" + odbcValue(req.userName);
    if (!req.password.empty()) conn += ";PWD=" + odbcValue(req.password);
    SQLRETURN rc = SQLDriverConnect(s_.dbc, nullptr, reinterpret_cast<SQLCHAR *>(conn.data()),
                                    static_cast<SQLSMALLINT>(conn.size()), nullptr, 0, nullptr, SQL_DRIVER_NOPROMPT);
    wipeSecret(conn);
    if (!SQL_SUCCEEDED(rc)) {
      s_.diag(SQL_HANDLE_DBC, s_.dbc, "Cannot connect to the data source");
      std::string msg = s_.lastError;
      int code = s_.lastCode;
      SQLFreeHandle(SQL_HANDLE_DBC, s_.dbc);
      s_.dbc = SQL_NULL_HDBC;
      release();
      throw EDBEngineError(code, "Cannot connect database '" + req.databaseName + "': " + msg);
    }
    connected_ = true;
  }
  ~OdbcConnection() override {
    if (connected_) SQLDisconnect(s_.dbc);
    if (s_.dbc != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, s_.dbc);
    release();
  }
  const curva_session_api &api() const override { return s_.api; }

private:
  void release() {
    if (s_.env != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, s_.env);
    s_.env = SQL_NULL_HENV;
  }
  Session s_;
  bool connected_ = false;
};

} // namespace

std::unique_ptr<Connection> OpenOdbcConnection(const ConnectRequest &request) {
  return std::make_unique<OdbcConnection>(request);
}

} // namespace bde
