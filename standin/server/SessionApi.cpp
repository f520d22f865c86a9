// The host's session function table over the stand-in server. Nothing thrown inside gets past these
// functions: failures become CURVA_ERROR with the server's code and text behind last_error.
#include "standin/server/ServerImpl.h"

#include "standin/server/FormatModels.h"
#include "standin/server/SqliteValues.h"

#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <new>

namespace standin::server {

namespace {

// The session handle the host holds is the Impl's own address, set in initSessionApi, so this cast
// only turns it back.
Server::Impl *implOf(curva_session *s) { return reinterpret_cast<Server::Impl *>(s); }
// Statement handles are Statement objects that prepare releases and finalize deletes.
Statement *stmtOf(curva_stmt *st) { return reinterpret_cast<Statement *>(st); }

// Runs f and returns its result. An exception instead records a server code and message on impl,
// which last_error reads back, and the call reports CURVA_ERROR. Server errors keep their own
// code, running out of memory becomes 4030, and any other exception becomes 600 with its text in
// the message.
template <class F> int guarded(Server::Impl &impl, F &&f) {
  try {
    return f();
  } catch (const OraError &e) {
    impl.setError(e.code(), e.what());
  } catch (const std::bad_alloc &) {
    impl.setError(4030, oraMessage(4030, "out of process memory"));
  } catch (const std::exception &e) {
    impl.setError(600, oraMessage(600, std::string("internal error code, arguments: [") + e.what() + "]"));
  } catch (...) {
    impl.setError(600, oraMessage(600, "internal error code"));
  }
  return CURVA_ERROR;
}

int prepare(curva_session *s, const char *sql, size_t len, curva_stmt **out) {
  if (!s || !out)
    return CURVA_ERROR;
  *out = nullptr;
  Server::Impl &impl = *implOf(s);
  return guarded(impl, [&] {
    // A null text is accepted only with length zero, which prepares an empty statement. A null
    // pointer with a nonzero length is refused as 900.
    if (!sql && len)
      throw OraError(900, "invalid SQL statement");
    auto st = std::make_unique<Statement>(impl, std::string_view(sql ? sql : "", len));
    // Recorded in the open set so the Server can finalize statements the host leaves open;
    // finalize removes the entry again.
    impl.statements.insert(st.get());
    *out = reinterpret_cast<curva_stmt *>(st.release());
    return CURVA_OK;
  });
}

int bindValueNamed(curva_stmt *st, const char *name, Value v) {
  if (!st)
    return CURVA_ERROR;
  Statement &s = *stmtOf(st);
  return guarded(s.impl(), [&] {
    if (!name)
      throw OraError(1036, "illegal variable name/number");
    s.bind(name, std::move(v));
    return CURVA_OK;
  });
}

int bindNull(curva_stmt *st, const char *name) { return bindValueNamed(st, name, Value()); }
int bindInteger(curva_stmt *st, const char *name, int64_t v) { return bindValueNamed(st, name, Value(v)); }

int bindFloat(curva_stmt *st, const char *name, double v) {
  // NaN and infinities never reach the statement: they are refused as 1426 before the name is
  // looked at.
  if (st && !std::isfinite(v)) {
    stmtOf(st)->impl().setError(1426, oraMessage(1426, "numeric overflow"));
    return CURVA_ERROR;
  }
  return bindValueNamed(st, name, Value(v));
}

int bindText(curva_stmt *st, const char *name, const char *utf8, size_t len) {
  // A null pointer of length zero binds empty text, which bindValue turns into NULL, the
  // production server having no empty string.
  if (st && !utf8 && len) {
    stmtOf(st)->impl().setError(1036, oraMessage(1036, "illegal variable name/number"));
    return CURVA_ERROR;
  }
  return bindValueNamed(st, name, Value(std::string(utf8 ? utf8 : "", len)));
}

int bindDatetime(curva_stmt *st, const char *name, const curva_datetime *v) {
  if (!st)
    return CURVA_ERROR;
  // A null date pointer binds NULL.
  if (!v)
    return bindNull(st, name);
  // The server's dates keep whole seconds.
  DateTime d{v->year, v->month, v->day, v->hour, v->minute, v->second};
  // 1847 is recorded first and then replaced by a narrower error when the month, year or time is
  // out of range. For example, month 13 ends as 1843, while 31 February keeps 1847.
  if (!isValidDate(d)) {
    stmtOf(st)->impl().setError(1847, oraMessage(1847, "day of month must be between 1 and last day of month"));
    if (d.month < 1 || d.month > 12)
      stmtOf(st)->impl().setError(1843, oraMessage(1843, "not a valid month"));
    else if (d.year < 1 || d.year > 9999)
      stmtOf(st)->impl().setError(1841, oraMessage(1841, "(full) year must be between -4713 and +9999, and not be 0"));
    else if (d.hour < 0 || d.hour > 23 || d.minute < 0 || d.minute > 59 || d.second < 0 || d.second > 59)
      stmtOf(st)->impl().setError(1850, oraMessage(1850, "hour must be between 0 and 23"));
    return CURVA_ERROR;
  }
  return bindValueNamed(st, name, Value(d));
}

int bindBlob(curva_stmt *st, const char *name, const void *data, size_t len) {
  if (st && !data && len) {
    stmtOf(st)->impl().setError(1036, oraMessage(1036, "illegal variable name/number"));
    return CURVA_ERROR;
  }
  const auto *p = static_cast<const std::uint8_t *>(data);
  // A zero-length blob binds NULL, like empty text.
  return bindValueNamed(st, name, len ? Value(Blob{std::vector<std::uint8_t>(p, p + len)}) : Value());
}

int execute(curva_stmt *st) {
  if (!st)
    return CURVA_ERROR;
  Statement &s = *stmtOf(st);
  return guarded(s.impl(), [&] {
    // The log keeps the latest statements: a long-running host or a benchmark must not grow without end.
    std::vector<std::string> &log = s.impl().log;
    std::vector<Binds> &binds = s.impl().logBinds;
    constexpr size_t kKeep = 10000;
    // Trimming happens only when the log reaches 20000 entries, dropping the oldest 10000. The log
    // therefore holds between 10000 and 19999 earlier statements before each push, which keeps the
    // header's promise of the latest 10000.
    if (log.size() >= 2 * kKeep) {
      log.erase(log.begin(), log.begin() + kKeep);
      binds.erase(binds.begin(), binds.begin() + std::min(binds.size(), kKeep));
    }
    // The entry is written before execute, so a statement that fails is logged too.
    log.push_back(maskSecrets(s.text()));
    // A role statement's binds could carry its password.
    binds.push_back(s.kind() == StatementKind::SetRole ? Binds{} : s.boundValues());
    s.execute();
    return CURVA_OK;
  });
}

int fetch(curva_stmt *st) {
  if (!st)
    return CURVA_ERROR;
  Statement &s = *stmtOf(st);
  return guarded(s.impl(), [&] { return s.fetch() ? CURVA_ROW : CURVA_DONE; });
}

int64_t rowsAffected(curva_stmt *st) { return st ? stmtOf(st)->rowsAffected() : 0; }

int columnCount(curva_stmt *st) { return st ? stmtOf(st)->columnCount() : 0; }

const char *columnName(curva_stmt *st, int i) {
  if (!st || i < 0 || i >= stmtOf(st)->columnCount())
    return nullptr;
  return stmtOf(st)->columnName(i).c_str();
}

int columnDeclaredType(curva_stmt *st, int i) {
  if (!st || i < 0 || i >= stmtOf(st)->columnCount())
    return CURVA_NULL;
  switch (stmtOf(st)->columnType(i)) {
  // Every declared NUMBER column reports as float; columnType below tells integer from float for
  // each row.
  case ColumnType::Number:
    return CURVA_FLOAT;
  case ColumnType::Text:
    return CURVA_TEXT;
  case ColumnType::Date:
    return CURVA_DATETIME;
  case ColumnType::Blob:
    return CURVA_BLOB;
  default:
    return CURVA_NULL;
  }
}

// The current row's SQLite value of column i, or null when there is none.
sqlite3_stmt *cell(curva_stmt *st, int i) {
  if (!st)
    return nullptr;
  Statement &s = *stmtOf(st);
  if (!s.hasRow() || i < 0 || i >= s.columnCount())
    return nullptr;
  // Callers read column i from this cursor; the checks above guarantee a current row and a valid
  // index.
  return s.cursor();
}

// Dates travel through SQLite as ISO text, so a text cell that looks like an ISO date counts as a
// date.
bool isDate(sqlite3_stmt *c, int i) {
  if (sqlite3_column_type(c, i) != SQLITE_TEXT)
    return false;
  const char *p = reinterpret_cast<const char *>(sqlite3_column_text(c, i));
  return p && looksLikeIsoDate(std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(c, i))));
}

int columnType(curva_stmt *st, int i) {
  sqlite3_stmt *c = cell(st, i);
  if (!c)
    return CURVA_NULL;
  switch (sqlite3_column_type(c, i)) {
  case SQLITE_INTEGER:
    return CURVA_INTEGER;
  case SQLITE_FLOAT:
    return CURVA_FLOAT;
  case SQLITE_TEXT:
    return isDate(c, i) ? CURVA_DATETIME : CURVA_TEXT;
  case SQLITE_BLOB:
    return CURVA_BLOB;
  default:
    return CURVA_NULL;
  }
}

// The text parses with the session's decimal separator; text that does not parse reads as 0.
double textNumber(curva_stmt *st, sqlite3_stmt *c, int i) {
  const char *p = reinterpret_cast<const char *>(sqlite3_column_text(c, i));
  Number n;
  if (p && parseNumber(p, stmtOf(st)->impl().session.nls.decimal, n))
    return n.value();
  return 0;
}

int64_t columnInteger(curva_stmt *st, int i) {
  sqlite3_stmt *c = cell(st, i);
  if (!c)
    return 0;
  switch (sqlite3_column_type(c, i)) {
  case SQLITE_INTEGER:
    return sqlite3_column_int64(c, i);
  case SQLITE_FLOAT:
    // SQLite converts the double to an integer by truncating it toward zero.
    return sqlite3_column_int64(c, i);
  case SQLITE_TEXT: {
    if (isDate(c, i))
      return 0;
    double d = textNumber(st, c, i);
    // Magnitudes at or above 9.2e18 lie outside int64 and give 0.
    return std::fabs(d) < 9.2e18 ? static_cast<int64_t>(d) : 0;
  }
  default:
    return 0;
  }
}

double columnFloat(curva_stmt *st, int i) {
  sqlite3_stmt *c = cell(st, i);
  if (!c)
    return 0;
  switch (sqlite3_column_type(c, i)) {
  case SQLITE_INTEGER:
    return sqlite3_column_double(c, i);
  case SQLITE_FLOAT:
    // Native sums and averages carry binary noise; the production server's NUMBER does not.
    return decimalNumber(sqlite3_column_double(c, i)).value();
  case SQLITE_TEXT:
    // A date cell reads as 0 when asked for a number.
    return isDate(c, i) ? 0 : textNumber(st, c, i);
  default:
    return 0;
  }
}

const char *columnText(curva_stmt *st, int i, size_t *len) {
  if (len)
    *len = 0;
  sqlite3_stmt *c = cell(st, i);
  if (!c)
    return nullptr;
  Statement &s = *stmtOf(st);
  const Nls &nls = s.impl().session.nls;
  // Converted text lives in the statement's per-column cache, so the returned pointer stays valid
  // while the row is current.
  std::string &cache = s.textCache()[static_cast<size_t>(i)];
  // Formatting can throw, and nothing may escape to the host, so any failure returns null without
  // recording an error.
  try {
    switch (sqlite3_column_type(c, i)) {
    case SQLITE_INTEGER:
      cache = std::to_string(sqlite3_column_int64(c, i));
      break;
    case SQLITE_FLOAT:
      cache = numberToText(Number::of(sqlite3_column_double(c, i)), nls.decimal);
      break;
    case SQLITE_TEXT: {
      const char *p = reinterpret_cast<const char *>(sqlite3_column_text(c, i));
      size_t n = static_cast<size_t>(sqlite3_column_bytes(c, i));
      DateTime d;
      // Text that is not a date is returned straight from SQLite's buffer, without copying.
      if (!parseIso(std::string_view(p, n), d)) {
        if (len)
          *len = n;
        return p;
      }
      // A date read as text reads in the session's date format.
      cache = formatDate(d, nls.dateFormat);
      break;
    }
    default:
      return nullptr;
    }
  } catch (...) {
    return nullptr;
  }
  if (len)
    *len = cache.size();
  return cache.c_str();
}

int columnDatetime(curva_stmt *st, int i, curva_datetime *out) {
  if (!st || !out)
    return CURVA_ERROR;
  Statement &s = *stmtOf(st);
  sqlite3_stmt *c = cell(st, i);
  DateTime d;
  // Only ISO text converts; numbers and other text fall through to the errors below.
  if (c && sqlite3_column_type(c, i) == SQLITE_TEXT) {
    const char *p = reinterpret_cast<const char *>(sqlite3_column_text(c, i));
    if (p && parseIso(std::string_view(p, static_cast<size_t>(sqlite3_column_bytes(c, i))), d)) {
      *out = curva_datetime{d.year, d.month, d.day, d.hour, d.minute, d.second, 0};
      return CURVA_OK;
    }
  }
  // A missing row, an index out of range or a NULL cell gives 1405; any other value gives 932.
  if (!c || sqlite3_column_type(c, i) == SQLITE_NULL)
    s.impl().setError(1405, oraMessage(1405, "fetched column value is NULL"));
  else
    s.impl().setError(932, oraMessage(932, "inconsistent datatypes: expected DATE"));
  return CURVA_ERROR;
}

const void *columnBlob(curva_stmt *st, int i, size_t *len) {
  if (len)
    *len = 0;
  sqlite3_stmt *c = cell(st, i);
  if (!c)
    return nullptr;
  int t = sqlite3_column_type(c, i);
  // Text is handed out as its bytes too; numbers and NULL give null with length 0.
  if (t != SQLITE_BLOB && t != SQLITE_TEXT)
    return nullptr;
  const void *p = sqlite3_column_blob(c, i);
  if (len)
    *len = static_cast<size_t>(sqlite3_column_bytes(c, i));
  return p;
}

void finalize(curva_stmt *st) {
  if (!st)
    return;
  Statement *s = stmtOf(st);
  // The statement is removed from the open set before deletion, so the Server will not finalize it
  // a second time.
  s->impl().statements.erase(s);
  delete s;
}

const char *lastError(curva_session *s, int *code) {
  // Without a session there is no error to report, so the code is 0 and the text is empty.
  if (!s) {
    if (code)
      *code = 0;
    return "";
  }
  Server::Impl &impl = *implOf(s);
  if (code)
    *code = impl.errorCode;
  // The pointer stays valid until the next setError replaces the text.
  return impl.errorText.c_str();
}

} // namespace

void initSessionApi(Server::Impl &impl) {
  curva_session_api &t = impl.table;
  // Magic, version and size describe the table's layout to the host.
  t.magic = CURVA_SESSION_MAGIC;
  t.version = CURVA_SESSION_VERSION;
  t.size = sizeof(curva_session_api);
  // The session handle is the Impl itself, which implOf casts back.
  t.session = reinterpret_cast<curva_session *>(&impl);
  t.prepare = prepare;
  t.bind_null = bindNull;
  t.bind_integer = bindInteger;
  t.bind_float = bindFloat;
  t.bind_text = bindText;
  t.bind_datetime = bindDatetime;
  t.bind_blob = bindBlob;
  t.execute = execute;
  t.fetch = fetch;
  t.rows_affected = rowsAffected;
  t.column_count = columnCount;
  t.column_name = columnName;
  t.column_type = columnType;
  t.column_integer = columnInteger;
  t.column_float = columnFloat;
  t.column_text = columnText;
  t.column_datetime = columnDatetime;
  t.column_blob = columnBlob;
  t.finalize = finalize;
  t.last_error = lastError;
  t.column_declared_type = columnDeclaredType;
}

} // namespace standin::server
