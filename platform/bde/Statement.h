// C++ side of the session function table: checking a table handed in, and one statement with RAII.
#pragma once

#include "platform/bde/session_api.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bde {

// Throws EDatabaseError when api is not a usable session table of a version this build takes (null,
// wrong magic, version or size, a missing function).
void ValidateSessionApi(const curva_session_api *api);

// Texts that must never appear in an error message (passwords of an own connection).
class SecretList {
public:
  SecretList() = default;
  SecretList(const SecretList &) = delete;
  SecretList &operator=(const SecretList &) = delete;
  ~SecretList();
  void add(std::string secret);
  void clear();
  std::string redact(std::string text) const;

private:
  std::vector<std::string> secrets_;
};

rtl::TDateTime FromCurvaDateTime(const curva_datetime &d);
curva_datetime ToCurvaDateTime(rtl::TDateTime t);

// One prepared statement of a session. Server failures become EDBEngineError.
class Statement {
public:
  Statement(const curva_session_api &api, std::string_view sql, const SecretList *secrets = nullptr);
  ~Statement();
  Statement(Statement &&o) noexcept;
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;
  Statement &operator=(Statement &&) = delete;

  void bindNull(const std::string &name);
  void bindInteger(const std::string &name, int64_t v);
  void bindFloat(const std::string &name, double v);
  void bindText(const std::string &name, std::string_view v);
  void bindDateTime(const std::string &name, rtl::TDateTime v);
  void bindBlob(const std::string &name, const std::vector<uint8_t> &v);

  void execute();
  bool fetch(); // true while a row is current
  int64_t rowsAffected();

  int columnCount();
  std::string columnName(int i);
  // The value of column i in the current row; a numeric column gives a Double, as the engine's
  // Oracle driver maps every NUMBER to a floating-point field.
  rtl::Variant columnValue(int i);
  int columnType(int i); // of the value in the current row
  // The type the server describes for column i (CURVA_NULL: unknown), from the statement, not its rows.
  int declaredType(int i);

private:
  [[noreturn]] void fail();
  void check(int rc);

  const curva_session_api *api_;
  curva_stmt *st_ = nullptr;
  const SecretList *secrets_;
};

} // namespace bde
