// An in-memory server behind the session table: answers statements from a handler and records them.
#pragma once

#include "platform/bde/session_api.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bde::test {

struct FakeValue {
  int type = CURVA_NULL;
  int64_t i = 0;
  double f = 0;
  std::string s; // text or blob bytes
  curva_datetime dt{};

  static FakeValue Null() { return {}; }
  static FakeValue Int(int64_t v) { FakeValue x; x.type = CURVA_INTEGER; x.i = v; return x; }
  static FakeValue Float(double v) { FakeValue x; x.type = CURVA_FLOAT; x.f = v; return x; }
  static FakeValue Text(std::string v) { FakeValue x; x.type = CURVA_TEXT; x.s = std::move(v); return x; }
  static FakeValue Blob(std::string v) { FakeValue x; x.type = CURVA_BLOB; x.s = std::move(v); return x; }
  static FakeValue Date(curva_datetime v) { FakeValue x; x.type = CURVA_DATETIME; x.dt = v; return x; }
};

struct FakeResult {
  std::vector<std::string> columns; // empty: the statement returns no rows
  std::vector<std::vector<FakeValue>> rows;
  // The columns' declared types (CURVA_NULL: unknown); when empty, each column is described as the
  // type of its first value that is not null.
  std::vector<int> types;
  int64_t rowsAffected = 0;
  int errorCode = 0;
  std::string error; // non-empty: execute fails with this server error

  // One row with one column.
  static FakeResult Single(std::string column, FakeValue value) {
    FakeResult r;
    r.columns = {std::move(column)};
    r.rows = {{std::move(value)}};
    return r;
  }

  static FakeResult Error(int code, std::string message) {
    FakeResult r;
    r.errorCode = code;
    r.error = std::move(message);
    return r;
  }
};

struct FakeCall {
  std::string sql;
  std::map<std::string, FakeValue> binds; // by upper-cased name
};

class FakeServer {
public:
  FakeServer();
  FakeServer(const FakeServer &) = delete;
  FakeServer &operator=(const FakeServer &) = delete;

  const curva_session_api *api() const { return &api_; }
  curva_session_api &mutableApi() { return api_; }

  // Decides the answer to each executed statement; by default every statement returns nothing.
  std::function<FakeResult(const FakeCall &)> handler;
  // Shorthand: statements whose text contains the key get that result (first match wins; the
  // handler, when set, is asked only when no key matches).
  void on(std::string contains, FakeResult result);

  std::vector<FakeCall> calls; // every executed statement, in order
  int openStatements = 0;      // prepared and not yet finalized

  // internals used by the C functions
  FakeResult answer(const FakeCall &call);
  std::string lastError;
  int lastCode = 0;

private:
  curva_session_api api_{};
  std::vector<std::pair<std::string, FakeResult>> canned_;
};

curva_datetime MakeDateTime(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0);

} // namespace bde::test
