// Test helper: runs statements through the session function table and reads typed results back.
#pragma once

#include "platform/bde/session_api.h"
#include "standin/server/Server.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace standin::server::test {

// The outcome of one run. On a failed step, rc is CURVA_ERROR and code and message come from
// last_error. Columns and rows are filled only for a statement that reports columns. affected is
// read after execute.
struct Result {
  int rc = CURVA_OK;      // CURVA_ERROR when any step failed
  int code = 0;           // last_error code on failure
  std::string message;    // last_error text on failure
  std::vector<std::string> columns;
  Rows rows;
  std::int64_t affected = 0;
};

// Converts column i of the current row by the type the API reports. Any type not listed becomes a
// null Value.
inline Value readCell(const curva_session_api *api, curva_stmt *st, int i) {
  switch (api->column_type(st, i)) {
  case CURVA_INTEGER:
    return Value(api->column_integer(st, i));
  case CURVA_FLOAT:
    return Value(api->column_float(st, i));
  case CURVA_TEXT: {
    // Text is copied with its reported length instead of up to a NUL, so embedded NUL bytes are
    // kept.
    size_t len = 0;
    const char *p = api->column_text(st, i, &len);
    return Value(std::string(p, len));
  }
  case CURVA_DATETIME: {
    // The struct starts zeroed, and only its six date and time fields are carried into the Value.
    curva_datetime d{};
    api->column_datetime(st, i, &d);
    return Value(DateTime{d.year, d.month, d.day, d.hour, d.minute, d.second});
  }
  case CURVA_BLOB: {
    size_t len = 0;
    const auto *p = static_cast<const std::uint8_t *>(api->column_blob(st, i, &len));
    return Value(Blob{std::vector<std::uint8_t>(p, p + len)});
  }
  default:
    return Value();
  }
}

// Binds by name with the API call for the Value's type and returns that call's status. A type not
// matched by the switch returns CURVA_ERROR.
inline int bindCell(const curva_session_api *api, curva_stmt *st, const std::string &name, const Value &v) {
  switch (v.type()) {
  case Value::Type::Null:
    return api->bind_null(st, name.c_str());
  case Value::Type::Integer:
    return api->bind_integer(st, name.c_str(), v.integer());
  case Value::Type::Float:
    return api->bind_float(st, name.c_str(), v.floating());
  case Value::Type::Text:
    return api->bind_text(st, name.c_str(), v.text().data(), v.text().size());
  case Value::Type::Date: {
    const DateTime &d = v.date();
    // The trailing field is always passed as zero.
    curva_datetime c{d.year, d.month, d.day, d.hour, d.minute, d.second, 0};
    return api->bind_datetime(st, name.c_str(), &c);
  }
  case Value::Type::Blob:
    return api->bind_blob(st, name.c_str(), v.blob().bytes.data(), v.blob().bytes.size());
  }
  return CURVA_ERROR;
}

// Prepares, binds, executes and fetches every row; stops at the first failure.
inline Result run(const curva_session_api *api, const std::string &sql, const Binds &binds = {}) {
  Result r;
  // Gives back the Result built so far, with the error. Because the return value is built before
  // locals are destroyed, last_error is read before Closer finalizes the statement.
  auto fail = [&] {
    r.rc = CURVA_ERROR;
    r.message = api->last_error(api->session, &r.code);
    return r;
  };
  curva_stmt *st = nullptr;
  if (api->prepare(api->session, sql.data(), sql.size(), &st) != CURVA_OK)
    return fail();
  // From here on, every return finalizes the statement, including the failure returns. A failed
  // prepare returns before Closer exists, so finalize never gets the null pointer.
  struct Closer {
    const curva_session_api *api;
    curva_stmt *st;
    ~Closer() { api->finalize(st); }
  } closer{api, st};
  for (const auto &[name, value] : binds)
    if (bindCell(api, st, name, value) != CURVA_OK)
      return fail();
  if (api->execute(st) != CURVA_OK)
    return fail();
  r.affected = api->rows_affected(st);
  for (int k = 0; k < api->column_count(st); ++k)
    r.columns.emplace_back(api->column_name(st, k));
  // A statement without columns, such as an insert, delete or block, returns here without
  // fetching.
  if (r.columns.empty())
    return r;
  for (;;) {
    // CURVA_DONE ends the loop, and CURVA_ROW reads every column. Any other status is a failure,
    // returned together with the rows read so far.
    int f = api->fetch(st);
    if (f == CURVA_DONE)
      break;
    if (f != CURVA_ROW)
      return fail();
    std::vector<Value> row;
    for (int k = 0; k < static_cast<int>(r.columns.size()); ++k)
      row.push_back(readCell(api, st, k));
    r.rows.push_back(std::move(row));
  }
  return r;
}

// Floats print with 17 significant digits, so two doubles that differ only in the last bit print
// differently in a failure message.
inline std::string describe(const Value &v) {
  switch (v.type()) {
  case Value::Type::Null:
    return "NULL";
  case Value::Type::Integer:
    return std::to_string(v.integer()) + " (integer)";
  case Value::Type::Float: {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g (float)", v.floating());
    return buf;
  }
  case Value::Type::Text:
    return "'" + v.text() + "'";
  case Value::Type::Date: {
    const DateTime &d = v.date();
    char buf[64];
    std::snprintf(buf, sizeof buf, "DATE %04d-%02d-%02d %02d:%02d:%02d", d.year, d.month, d.day, d.hour, d.minute,
                  d.second);
    return buf;
  }
  case Value::Type::Blob:
    return "BLOB(" + std::to_string(v.blob().bytes.size()) + ")";
  }
  return "?";
}

// Two rows holding integer 1 and NULL print as "[1 (integer)][NULL]".
inline std::string describe(const Rows &rows) {
  std::string s;
  for (const auto &row : rows) {
    s += "[";
    for (size_t k = 0; k < row.size(); ++k)
      s += (k ? ", " : "") + describe(row[k]);
    s += "]";
  }
  return s;
}

// Numbers compare by value whatever their storage; everything else exactly.
inline bool sameValue(const Value &a, const Value &b) {
  if (a.isNumber() && b.isNumber())
    return a.number() == b.number();
  return a == b;
}

// Row counts and each row's width must match before any cells are compared with sameValue.
inline bool sameRows(const Rows &a, const Rows &b) {
  if (a.size() != b.size())
    return false;
  for (size_t r = 0; r < a.size(); ++r) {
    if (a[r].size() != b[r].size())
      return false;
    for (size_t c = 0; c < a[r].size(); ++c)
      if (!sameValue(a[r][c], b[r][c]))
        return false;
  }
  return true;
}

inline Rows oneRow(Value v) { return Rows{{std::move(v)}}; }

inline DateTime date(int y, int m, int d, int hh = 0, int mi = 0, int ss = 0) { return DateTime{y, m, d, hh, mi, ss}; }

// One row of a dialect table: a statement and what the production server returns for it.
struct DialectCase {
  const char *what;
  // run passes the data and size of this string, so a NUL byte inside it reaches prepare.
  std::string sql; // may hold a NUL byte
  Rows expected;
  // When this is nonzero, expected rows and affected are not checked.
  int error = 0; // the server error instead of rows
  Binds binds = {};
  // Checked only when set and when the statement succeeded.
  std::optional<std::int64_t> affected = {}; // of a change: the rows it changes
};

// The adapter's translation of a statement, or why it has none: what a failed row shows.
inline std::string translation(const Server &server, const std::string &sql) {
  // An exception from translate becomes its message, so a failing check still prints the reason.
  try {
    return server.translate(sql);
  } catch (const std::exception &e) {
    return e.what();
  }
}

// Runs one row and checks its rows, or its error.
inline void expectAsProduction(const Server &server, const DialectCase &c) {
  // Every failure message carries the case label and its statement. Mismatches also show the
  // adapter's translation.
  SCOPED_TRACE(std::string(c.what) + ": " + c.sql);
  Result r = run(server.api(), c.sql, c.binds);
  if (c.error) {
    EXPECT_EQ(r.rc, CURVA_ERROR) << describe(r.rows) << "\n" << translation(server, c.sql);
    EXPECT_EQ(r.code, c.error) << r.message;
    return;
  }
  EXPECT_EQ(r.rc, CURVA_OK) << r.message << "\n" << translation(server, c.sql);
  if (r.rc == CURVA_OK && c.affected) {
    EXPECT_EQ(r.affected, *c.affected) << translation(server, c.sql);
  }
  if (r.rc == CURVA_OK) {
    EXPECT_TRUE(sameRows(r.rows, c.expected)) << "got " << describe(r.rows) << "\nwanted " << describe(c.expected)
                                              << "\n" << translation(server, c.sql);
  }
}

} // namespace standin::server::test
