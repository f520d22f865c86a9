// Calls through the session table; every failure is read back from last_error at once, while valid.
#include "platform/bde/Statement.h"

#include "platform/bde/Errors.h"
#include "platform/bde/WipeSecret.h"
#include "platform/rtl/Exceptions.h"

#include <cmath>
#include <cstring>

namespace bde {

// Checks run in order: null, magic, version range, size, then the function entries. The first one
// that fails throws.
void ValidateSessionApi(const curva_session_api *api) {
  if (!api) throw EDatabaseError("Invalid database handle: the handle is null");
  if (api->magic != CURVA_SESSION_MAGIC) throw EDatabaseError("Invalid database handle: not a session table");
  if (api->version < CURVA_SESSION_VERSION_MIN || api->version > CURVA_SESSION_VERSION)
    throw EDatabaseError("Invalid database handle: session table version " + std::to_string(api->version) +
                         " is not a supported version (" + std::to_string(CURVA_SESSION_VERSION_MIN) + " to " +
                         std::to_string(CURVA_SESSION_VERSION) + ")");
  // Only a version 2 or later table must span the whole struct. A version 1 table needs only
  // CURVA_SESSION_SIZE_V1 bytes, so fields past that size are never read from it.
  const size_t size = api->version >= 2 ? sizeof(curva_session_api) : CURVA_SESSION_SIZE_V1;
  if (api->size < size)
    throw EDatabaseError("Invalid database handle: session table is too small (" + std::to_string(api->size) +
                         " bytes)");
  // column_declared_type is required only from version 2; declaredType never calls it on an older
  // table.
  if (!api->prepare || !api->bind_null || !api->bind_integer || !api->bind_float || !api->bind_text ||
      !api->bind_datetime || !api->bind_blob || !api->execute || !api->fetch || !api->rows_affected ||
      !api->column_count || !api->column_name || !api->column_type || !api->column_integer ||
      !api->column_float || !api->column_text || !api->column_datetime || !api->column_blob || !api->finalize ||
      !api->last_error || (api->version >= 2 && !api->column_declared_type))
    throw EDatabaseError("Invalid database handle: session table lacks a function");
}

// Each secret is wiped before the vector releases its storage.
SecretList::~SecretList() { clear(); }

void SecretList::add(std::string secret) {
  // Empty secrets are skipped, so redact never searches for empty text.
  if (!secret.empty()) secrets_.push_back(std::move(secret));
}

void SecretList::clear() {
  for (auto &s : secrets_) wipeSecret(s);
  secrets_.clear();
}

std::string SecretList::redact(std::string text) const {
  for (const auto &s : secrets_) {
    // The search restarts 3 bytes past the replacement, the length of "***". Example: secret "pw"
    // in "a pw pw" gives "a *** ***". Secrets are applied in list order, each to the text already
    // redacted by the earlier ones.
    for (size_t pos = text.find(s); pos != std::string::npos; pos = text.find(s, pos + 3))
      text.replace(pos, s.size(), "***");
  }
  return text;
}

rtl::TDateTime FromCurvaDateTime(const curva_datetime &d) {
  rtl::DateParts p;
  p.year = d.year;
  p.month = d.month;
  p.day = d.day;
  p.hour = d.hour;
  p.minute = d.minute;
  p.second = d.second;
  p.msec = d.msec;
  return rtl::EncodeDateTime(p);
}

curva_datetime ToCurvaDateTime(rtl::TDateTime t) {
  rtl::DateParts p = rtl::DecodeDateTime(t);
  return curva_datetime{p.year, p.month, p.day, p.hour, p.minute, p.second, p.msec};
}

// st_ is set only after a successful prepare. If construction throws, no destructor runs, so a
// statement handed back with a failure code is finalized here.
Statement::Statement(const curva_session_api &api, std::string_view sql, const SecretList *secrets)
    : api_(&api), secrets_(secrets) {
  curva_stmt *st = nullptr;
  int rc = api_->prepare(api_->session, sql.data(), sql.size(), &st);
  if (rc != CURVA_OK || !st) {
    if (st) api_->finalize(st);
    // fail reads last_error straight after the failing call, then throws.
    fail();
  }
  st_ = st;
}

Statement::~Statement() {
  if (st_) api_->finalize(st_);
}

// The source gives up its statement so only one destructor finalizes it. Move assignment is
// deleted.
Statement::Statement(Statement &&o) noexcept : api_(o.api_), st_(o.st_), secrets_(o.secrets_) { o.st_ = nullptr; }

void Statement::fail() {
  int code = 0;
  const char *msg = api_->last_error(api_->session, &code);
  // An empty or null engine message becomes a fixed text. Secrets are then masked before the
  // exception is thrown.
  std::string text = msg && *msg ? std::string(msg) : std::string("Unknown database error");
  if (secrets_) text = secrets_->redact(std::move(text));
  throw EDBEngineError(code, std::move(text));
}

void Statement::check(int rc) {
  if (rc != CURVA_OK) fail();
}

// Each bind passes the parameter name as a C string, and any non-OK result throws through fail.
void Statement::bindNull(const std::string &name) { check(api_->bind_null(st_, name.c_str())); }
void Statement::bindInteger(const std::string &name, int64_t v) { check(api_->bind_integer(st_, name.c_str(), v)); }
void Statement::bindFloat(const std::string &name, double v) { check(api_->bind_float(st_, name.c_str(), v)); }
void Statement::bindText(const std::string &name, std::string_view v) {
  check(api_->bind_text(st_, name.c_str(), v.data(), v.size()));
}
void Statement::bindDateTime(const std::string &name, rtl::TDateTime v) {
  curva_datetime d = ToCurvaDateTime(v);
  check(api_->bind_datetime(st_, name.c_str(), &d));
}
void Statement::bindBlob(const std::string &name, const std::vector<uint8_t> &v) {
  check(api_->bind_blob(st_, name.c_str(), v.data(), v.size()));
}

void Statement::execute() { check(api_->execute(st_)); }

bool Statement::fetch() {
  // CURVA_ROW means a row is current and CURVA_DONE means the end. Any other code is an error and
  // throws.
  int rc = api_->fetch(st_);
  if (rc == CURVA_ROW) return true;
  if (rc == CURVA_DONE) return false;
  fail();
}

// The engine's count is returned as is, without a status check.
int64_t Statement::rowsAffected() { return api_->rows_affected(st_); }

int Statement::columnCount() {
  // A negative count from the engine is treated as no columns.
  int n = api_->column_count(st_);
  return n < 0 ? 0 : n;
}

std::string Statement::columnName(int i) {
  const char *name = api_->column_name(st_, i);
  return name ? std::string(name) : std::string();
}

int Statement::columnType(int i) { return api_->column_type(st_, i); }

int Statement::declaredType(int i) {
  // A version 1 table has no such entry: its columns are of unknown type.
  if (api_->version < 2) return CURVA_NULL;
  return api_->column_declared_type(st_, i);
}

rtl::Variant Statement::columnValue(int i) {
  switch (api_->column_type(st_, i)) {
  case CURVA_INTEGER:
    // Integers are converted to double, so magnitudes above 2^53 may round.
    return rtl::Variant(static_cast<double>(api_->column_integer(st_, i)));
  case CURVA_FLOAT:
    return rtl::Variant(api_->column_float(st_, i));
  case CURVA_TEXT: {
    size_t len = 0;
    const char *p = api_->column_text(st_, i, &len);
    // A null text pointer yields an empty string, and the reported length is then ignored.
    return rtl::Variant(std::string(p ? p : "", p ? len : 0));
  }
  case CURVA_DATETIME: {
    curva_datetime d{};
    check(api_->column_datetime(st_, i, &d));
    return rtl::Variant::FromDate(FromCurvaDateTime(d));
  }
  case CURVA_BLOB: {
    size_t len = 0;
    const auto *p = static_cast<const uint8_t *>(api_->column_blob(st_, i, &len));
    return rtl::Variant::FromBlob(p ? std::vector<uint8_t>(p, p + len) : std::vector<uint8_t>());
  }
  case CURVA_NULL:
    return rtl::Variant::Null();
  default:
    // The message numbers columns from 1: index 0 is reported as "Column 1".
    throw EDatabaseError("Column " + std::to_string(i + 1) + " has an unknown value type");
  }
}

} // namespace bde
