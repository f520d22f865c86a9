// Value marshalling between SQLite and the server, and the built-in functions that give SQLite the
// production server's semantics: NULL for empty text, date arithmetic, decimal rounding, errors on /0.
#include "standin/server/SqliteValues.h"

#include "standin/server/FormatModels.h"
#include "standin/server/OraError.h"
#include "standin/server/Session.h"
#include "standin/server/Utf8Text.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

namespace standin::server {

// ==================================================================== marshalling

Value readValue(sqlite3_value *v) {
  // Text that parses as an ISO date becomes a Date, because resultValue and bindValue pass dates
  // through SQLite as ISO text; any other text stays text.
  switch (sqlite3_value_type(v)) {
  case SQLITE_INTEGER:
    return Value(static_cast<std::int64_t>(sqlite3_value_int64(v)));
  case SQLITE_FLOAT:
    return Value(sqlite3_value_double(v));
  case SQLITE_TEXT: {
    const char *p = reinterpret_cast<const char *>(sqlite3_value_text(v));
    std::string_view s(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
    DateTime d;
    if (parseIso(s, d))
      return Value(d);
    return Value(std::string(s));
  }
  case SQLITE_BLOB: {
    const auto *p = static_cast<const std::uint8_t *>(sqlite3_value_blob(v));
    int n = sqlite3_value_bytes(v);
    return Value(Blob{std::vector<std::uint8_t>(p, p + n)});
  }
  default:
    return Value();
  }
}

Value readColumn(sqlite3_stmt *st, int column) {
  sqlite3_value *v = sqlite3_column_value(st, column);
  // A missing value pointer reads as NULL.
  return v ? readValue(v) : Value();
}

void resultValue(sqlite3_context *ctx, const Value &v) {
  switch (v.type()) {
  case Value::Type::Null:
    sqlite3_result_null(ctx);
    break;
  case Value::Type::Integer:
    sqlite3_result_int64(ctx, v.integer());
    break;
  case Value::Type::Float:
    sqlite3_result_double(ctx, v.floating());
    break;
  case Value::Type::Text:
    // Empty text becomes NULL, since the production server has no empty string.
    if (v.text().empty())
      sqlite3_result_null(ctx);
    else
      sqlite3_result_text(ctx, v.text().data(), static_cast<int>(v.text().size()), SQLITE_TRANSIENT);
    break;
  case Value::Type::Date: {
    // Dates leave as ISO text, which readValue turns back into a Date when the next function reads
    // it.
    std::string iso = toIso(v.date());
    sqlite3_result_text(ctx, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
    break;
  }
  case Value::Type::Blob:
    sqlite3_result_blob(ctx, v.blob().bytes.data(), static_cast<int>(v.blob().bytes.size()), SQLITE_TRANSIENT);
    break;
  }
}

int bindValue(sqlite3_stmt *st, int index, const Value &v) {
  switch (v.type()) {
  case Value::Type::Null:
    return sqlite3_bind_null(st, index);
  case Value::Type::Integer:
    return sqlite3_bind_int64(st, index, v.integer());
  case Value::Type::Float:
    return sqlite3_bind_double(st, index, v.floating());
  case Value::Type::Text:
    if (v.text().empty())
      return sqlite3_bind_null(st, index);
    return sqlite3_bind_text(st, index, v.text().data(), static_cast<int>(v.text().size()), SQLITE_TRANSIENT);
  case Value::Type::Date: {
    std::string iso = toIso(v.date());
    return sqlite3_bind_text(st, index, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
  }
  case Value::Type::Blob:
    // An empty blob binds NULL, like empty text.
    if (v.blob().bytes.empty())
      return sqlite3_bind_null(st, index);
    return sqlite3_bind_blob(st, index, v.blob().bytes.data(), static_cast<int>(v.blob().bytes.size()),
                             SQLITE_TRANSIENT);
  }
  // Reached only for a type outside the switch.
  return SQLITE_MISUSE;
}

Value valueOf(const Number &n) {
  // Integers pass through unchanged; a double must be finite, or it is refused as 1426.
  if (n.isInteger)
    return Value(n.i);
  if (!std::isfinite(n.d))
    throw OraError(1426, "numeric overflow");
  return Value(n.d);
}

namespace {

// These names appear in ORA-00932 messages; both number kinds read as NUMBER.
const char *typeName(const Value &v) {
  switch (v.type()) {
  case Value::Type::Integer:
  case Value::Type::Float:
    return "NUMBER";
  case Value::Type::Text:
    return "CHAR";
  case Value::Type::Date:
    return "DATE";
  case Value::Type::Blob:
    return "BLOB";
  default:
    return "NULL";
  }
}

[[noreturn]] void inconsistent(const char *expected, const Value &got) {
  throw OraError(932, std::string("inconsistent datatypes: expected ") + expected + " got " + typeName(got));
}

} // namespace

std::optional<Number> toNumber(const Value &v, const Nls &nls) {
  switch (v.type()) {
  case Value::Type::Null:
    return std::nullopt;
  case Value::Type::Integer:
    return Number::of(v.integer());
  case Value::Type::Float:
    return Number::of(v.floating());
  case Value::Type::Text: {
    Number n;
    // Text parses with the session's decimal separator, so under a decimal comma "1,5" reads as
    // 1.5. Text that does not parse is 1722.
    if (!parseNumber(v.text(), nls.decimal, n))
      throw OraError(1722, "invalid number");
    return n;
  }
  default:
    // Dates and blobs are not numbers and give 932.
    inconsistent("NUMBER", v);
  }
}

std::optional<std::string> toText(const Value &v, const Nls &nls) {
  switch (v.type()) {
  case Value::Type::Null:
    return std::nullopt;
  case Value::Type::Integer:
    return std::to_string(v.integer());
  case Value::Type::Float:
    return numberToText(Number::of(v.floating()), nls.decimal);
  case Value::Type::Text:
    return v.text();
  case Value::Type::Date:
    // A date turns into text in the session's date format.
    return formatDate(v.date(), nls.dateFormat);
  default:
    inconsistent("CHAR", v);
  }
}

std::optional<DateTime> toDate(const Value &v, const Nls &nls, const DateTime &now) {
  switch (v.type()) {
  case Value::Type::Null:
    return std::nullopt;
  case Value::Type::Date:
    return v.date();
  case Value::Type::Text:
    // Text parses in the session's date format, and now supplies any parts the text leaves out.
    return parseDate(v.text(), nls.dateFormat, now);
  default:
    inconsistent("DATE", v);
  }
}

// ==================================================================== registration

namespace {

// The user data of each registered function: its body and the session it takes language settings
// and the clock from. registerFunction allocates it, and SQLite deletes it through the destructor
// passed there.
struct Binding {
  FunctionBody body;
  Session *session;
};

void trampoline(sqlite3_context *ctx, int argc, sqlite3_value **argv) {
  auto *b = static_cast<Binding *>(sqlite3_user_data(ctx));
  try {
    // Up to 8 arguments are read into a stack array; more go into a vector.
    std::array<Value, 8> small;
    std::vector<Value> large;
    std::span<Value> args;
    if (argc <= static_cast<int>(small.size())) {
      args = std::span<Value>(small.data(), static_cast<size_t>(argc));
    } else {
      large.resize(static_cast<size_t>(argc));
      args = large;
    }
    for (int k = 0; k < argc; ++k)
      args[static_cast<size_t>(k)] = readValue(argv[k]);
    // Any exception from reading, the body or the result becomes an SQLite error through
    // resultCurrentException.
    resultValue(ctx, b->body(*b->session, args));
  } catch (...) {
    resultCurrentException(ctx);
  }
}

} // namespace

void registerFunction(sqlite3 *db, const char *name, FunctionBody body, Session &session, bool deterministic) {
  // SQLITE_DETERMINISTIC lets SQLite treat calls with the same arguments as giving the same
  // result.
  int flags = SQLITE_UTF8 | (deterministic ? SQLITE_DETERMINISTIC : 0);
  // An argument count of -1 registers the name for any number of arguments; each body checks its
  // own count with arity.
  sqlite3_create_function_v2(db, name, -1, flags, new Binding{body, &session}, trampoline, nullptr, nullptr,
                             [](void *p) { delete static_cast<Binding *>(p); });
}

// ==================================================================== built-ins

namespace {

using Args = std::span<const Value>;

// Too few arguments is 938, too many is 939.
void arity(Args a, size_t min, size_t max) {
  if (a.size() < min)
    throw OraError(938, "not enough arguments for function");
  if (a.size() > max)
    throw OraError(939, "too many arguments for function");
}

bool anyNull(Args a) {
  for (const Value &v : a)
    if (v.isNull())
      return true;
  return false;
}

// Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2; beyond ±9e18 the result is 1428.
// Callers rule out NULL first, because toNumber gives nullopt for it.
std::int64_t wholeNumber(const Value &v, const Nls &nls) {
  Number n = *toNumber(v, nls);
  if (n.isInteger)
    return n.i;
  double t = std::trunc(n.d);
  if (t > 9.0e18 || t < -9.0e18)
    throw OraError(1428, "argument is out of range");
  return static_cast<std::int64_t>(t);
}

// Text parses in the session's date format, with SYSDATE completing partial dates.
DateTime dateArg(Session &s, const Value &v) { return *toDate(v, s.nls, s.sysdate()); }

Value numberValue(double d) {
  // Whole results read as integers, as the production server has one NUMBER type.
  if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9.0e15)
    return Value(static_cast<std::int64_t>(d));
  // Fractions, and whole values of 9e15 or more, stay floats; valueOf refuses non-finite ones.
  return valueOf(Number::of(d));
}

Value addNumbers(const Number &a, const Number &b, int sign) {
  if (a.isInteger && b.isInteger) {
    std::int64_t r;
    // Whole operands add exactly; an int64 overflow falls through to double arithmetic below.
    bool overflow = sign > 0 ? __builtin_add_overflow(a.i, b.i, &r) : __builtin_sub_overflow(a.i, b.i, &r);
    if (!overflow)
      return Value(r);
  }
  // The double result goes through decimalNumber, as columnFloat does for native sums.
  return valueOf(decimalNumber(sign > 0 ? a.value() + b.value() : a.value() - b.value()));
}

Value oraAdd2(Session &s, Args a) {
  if (anyNull(a))
    return {};
  // Adding a number to a date adds days, in either order: a date plus 1.5 moves 36 hours.
  bool da = a[0].type() == Value::Type::Date, db = a[1].type() == Value::Type::Date;
  if (da && db)
    throw OraError(975, "date + date not allowed");
  if (da)
    return Value(addDays(a[0].date(), toNumber(a[1], s.nls)->value()));
  if (db)
    return Value(addDays(a[1].date(), toNumber(a[0], s.nls)->value()));
  return addNumbers(*toNumber(a[0], s.nls), *toNumber(a[1], s.nls), +1);
}

// a + b + c ... from the left, as the chain was written.
Value oraAdd(Session &s, Args a) {
  arity(a, 2, 255);
  // Each step is a two-argument oraAdd2. A NULL anywhere in the chain gives NULL, and a date may
  // appear at any position.
  Value acc = a[0];
  for (size_t k = 1; k < a.size(); ++k) {
    const Value pair[2] = {acc, a[k]};
    acc = oraAdd2(s, pair);
  }
  return acc;
}

Value oraSub(Session &s, Args a) {
  arity(a, 2, 2);
  if (anyNull(a))
    return {};
  bool da = a[0].type() == Value::Type::Date, db = a[1].type() == Value::Type::Date;
  // Date minus date gives the days between them; a whole difference comes back as an integer.
  if (da && db)
    return numberValue(daysBetween(a[0].date(), a[1].date()));
  if (da)
    return Value(addDays(a[0].date(), -toNumber(a[1], s.nls)->value()));
  // Number minus date is refused as 932.
  if (db)
    inconsistent("NUMBER", a[1]);
  return addNumbers(*toNumber(a[0], s.nls), *toNumber(a[1], s.nls), -1);
}

Value oraMul(Session &s, Args a) {
  arity(a, 2, 2);
  if (anyNull(a))
    return {};
  Number x = *toNumber(a[0], s.nls), y = *toNumber(a[1], s.nls);
  // Whole products stay integers unless they overflow int64.
  if (x.isInteger && y.isInteger) {
    std::int64_t r;
    if (!__builtin_mul_overflow(x.i, y.i, &r))
      return Value(r);
  }
  return valueOf(decimalNumber(x.value() * y.value()));
}

Value oraDiv(Session &s, Args a) {
  arity(a, 2, 2);
  if (anyNull(a))
    return {};
  Number x = *toNumber(a[0], s.nls), y = *toNumber(a[1], s.nls);
  // The divisor is tested through value(), so 0.0 is refused as well as integer 0.
  if (y.value() == 0)
    throw OraError(1476, "divisor is equal to zero");
  // Never integer division: 7/2 is 3.5; an exact quotient stays an integer.
  if (x.isInteger && y.isInteger && !(x.i == std::numeric_limits<std::int64_t>::min() && y.i == -1) && x.i % y.i == 0)
    return Value(x.i / y.i);
  // INT64_MIN / -1 is kept out of the integer path because it overflows. That case and inexact
  // quotients go through double.
  return valueOf(decimalNumber(x.value() / y.value()));
}

Value oraNeg(Session &s, Args a) {
  arity(a, 1, 1);
  if (a[0].isNull())
    return {};
  Number x = *toNumber(a[0], s.nls);
  // Negating INT64_MIN overflows int64, so that value is negated as a double.
  if (x.isInteger && x.i != std::numeric_limits<std::int64_t>::min())
    return Value(-x.i);
  return valueOf(Number::of(-x.value()));
}

Value oraConcat(Session &s, Args a) {
  arity(a, 2, 255);
  std::string r;
  for (const Value &v : a)
    r += toText(v, s.nls).value_or("");
  // When every part is empty or NULL, the result is NULL.
  return r.empty() ? Value() : Value(std::move(r));
}

// Returns -1, 0 or 1. If either side is a number, both compare as numbers, and a text side must
// parse or it gives 1722. Otherwise a date on either side makes both dates. Blobs compare only for
// equality, any difference reading as 1. Text compares bytewise.
int compareValues(Session &s, const Value &x, const Value &y) {
  auto cmp = [](auto p, auto q) { return p < q ? -1 : p > q ? 1 : 0; };
  if (x.isNumber() || y.isNumber()) {
    Number p = *toNumber(x, s.nls), q = *toNumber(y, s.nls);
    if (p.isInteger && q.isInteger)
      return cmp(p.i, q.i);
    return cmp(p.value(), q.value());
  }
  if (x.type() == Value::Type::Date || y.type() == Value::Type::Date)
    return cmp(toEpochSeconds(dateArg(s, x)), toEpochSeconds(dateArg(s, y)));
  if (x.type() == Value::Type::Blob || y.type() == Value::Type::Blob) {
    if (x.type() != y.type())
      inconsistent("BLOB", x.type() == Value::Type::Blob ? y : x);
    return x.blob() == y.blob() ? 0 : 1;
  }
  return cmp(x.text(), y.text());
}

Value oraDecodeEq(Session &s, Args a) {
  arity(a, 2, 2);
  // Two NULLs count as equal and one NULL as unequal, so DECODE can match a NULL against NULL.
  if (a[0].isNull() || a[1].isNull())
    return Value(a[0].isNull() && a[1].isNull() ? 1 : 0);
  return Value(compareValues(s, a[0], a[1]) == 0 ? 1 : 0);
}

// DECODE returns the type of its first result: a numeric first result turns a text result into a number.
Value oraDecodeType(Session &s, Args a) {
  arity(a, 2, 2);
  if (a[1].isNumber() && a[0].type() == Value::Type::Text)
    return valueOf(*toNumber(a[0], s.nls));
  return a[0];
}

// The arguments after a text convert into text before they compare; after a number into numbers, after a date
// into dates.
Value oraGreatestLeast(Session &s, Args a, int sign) {
  arity(a, 1, 255);
  if (anyNull(a))
    return {};
  // With text first, each other argument is turned into text and compared bytewise. GREATEST('b',
  // 10) compares "10" with "b" and gives 'b'.
  if (a[0].type() == Value::Type::Text) {
    std::string best = a[0].text();
    for (size_t k = 1; k < a.size(); ++k)
      if (std::string t = *toText(a[k], s.nls); sign > 0 ? t > best : t < best)
        best = std::move(t);
    return Value(std::move(best));
  }
  size_t best = 0;
  for (size_t k = 1; k < a.size(); ++k)
    if (compareValues(s, a[k], a[best]) * sign > 0)
      best = k;
  // The winner converts to the first argument's type, so GREATEST(1, '5') gives the number 5.
  if (a[0].isNumber())
    return valueOf(*toNumber(a[best], s.nls));
  if (a[0].type() == Value::Type::Date)
    return Value(dateArg(s, a[best]));
  return a[best];
}

Value oraGreatest(Session &s, Args a) { return oraGreatestLeast(s, a, +1); }

// A scalar sub-query's row count and its value: a second row is the production server's error.
Value oraSingleRow(Session &, Args a) {
  arity(a, 2, 2);
  // a[0] is the row count; more than one row is 1427, and otherwise the value passes through.
  if (!a[0].isNull() && a[0].isNumber() && a[0].number() > 1)
    throw OraError(1427, "single-row subquery returns more than one row");
  return a[1];
}
Value oraLeast(Session &s, Args a) { return oraGreatestLeast(s, a, -1); }

Value roundOrTrunc(Session &s, Args a, bool truncate) {
  arity(a, 1, 2);
  if (anyNull(a))
    return {};
  if (a[0].type() == Value::Type::Date) {
    // Dates round or truncate to the day ("DD") by default; numbers round or truncate to 0 decimal
    // places.
    std::string fmt = a.size() > 1 ? *toText(a[1], s.nls) : "DD";
    return Value(truncate ? truncDate(a[0].date(), fmt) : roundDate(a[0].date(), fmt));
  }
  std::int64_t places = a.size() > 1 ? wholeNumber(a[1], s.nls) : 0;
  return valueOf(roundNumber(*toNumber(a[0], s.nls), places, truncate));
}

Value oraRound(Session &s, Args a) { return roundOrTrunc(s, a, false); }
Value oraTrunc(Session &s, Args a) { return roundOrTrunc(s, a, true); }

Value textOrNull(std::string r) { return r.empty() ? Value() : Value(std::move(r)); }

Value oraToChar(Session &s, Args a) {
  arity(a, 1, 2);
  if (anyNull(a))
    return {};
  // With one argument, numbers and dates turn into text in the session's formats.
  if (a.size() == 1)
    return textOrNull(*toText(a[0], s.nls));
  std::string fmt = *toText(a[1], s.nls);
  if (a[0].type() == Value::Type::Date)
    return textOrNull(formatDate(a[0].date(), fmt));
  // Text is parsed as a number with the session's decimal separator before it is formatted.
  if (a[0].type() == Value::Type::Text)
    return textOrNull(formatNumber(*toNumber(a[0], s.nls), fmt, s.nls));
  return textOrNull(formatNumber(*toNumber(a[0], s.nls), fmt, s.nls));
}

Value oraToDate(Session &s, Args a) {
  arity(a, 1, 2);
  if (anyNull(a))
    return {};
  if (a[0].type() == Value::Type::Date)
    return a[0];
  std::string text = *toText(a[0], s.nls);
  // Without a format, the session's date format applies. SYSDATE fills missing parts, which is why
  // ORA_TO_DATE is registered non-deterministic.
  std::string fmt = a.size() > 1 ? *toText(a[1], s.nls) : s.nls.dateFormat;
  return Value(parseDate(text, fmt, s.sysdate()));
}

Value oraToNumber(Session &s, Args a) {
  arity(a, 1, 2);
  if (anyNull(a))
    return {};
  // With a format, text parses by that format; otherwise it parses with the session's decimal
  // separator.
  if (a.size() > 1 && a[0].type() == Value::Type::Text)
    return valueOf(parseNumberFormat(a[0].text(), *toText(a[1], s.nls), s.nls));
  return valueOf(*toNumber(a[0], s.nls));
}

Value oraAddMonths(Session &s, Args a) {
  arity(a, 2, 2);
  if (anyNull(a))
    return {};
  // The month count is truncated, so ADD_MONTHS(d, 1.9) adds one month.
  return Value(addMonths(dateArg(s, a[0]), wholeNumber(a[1], s.nls)));
}

Value oraLastDay(Session &s, Args a) {
  arity(a, 1, 1);
  if (anyNull(a))
    return {};
  return Value(lastDay(dateArg(s, a[0])));
}

Value oraMonthsBetween(Session &s, Args a) {
  arity(a, 2, 2);
  if (anyNull(a))
    return {};
  return numberValue(monthsBetween(dateArg(s, a[0]), dateArg(s, a[1])));
}

Value oraExtract(Session &s, Args a) {
  arity(a, 2, 2);
  // Only the date is checked for NULL. Any field name other than YEAR or MONTH gives the day.
  if (a[1].isNull())
    return {};
  DateTime d = dateArg(s, a[1]);
  const std::string &f = a[0].text();
  return Value(f == "YEAR" ? d.year : f == "MONTH" ? d.month : d.day);
}

Value oraDateLiteral(Session &, Args a) {
  arity(a, 1, 1);
  const std::string &t = a[0].type() == Value::Type::Text ? a[0].text() : std::string();
  DateTime d;
  // Anything but a 10-character text that parses as a date, once midnight is appended, gives 1861.
  if (t.size() != 10 || !parseIso(t + " 00:00:00", d))
    throw OraError(1861, "literal does not match format string");
  return Value(d);
}

// ---- text

std::string textArg(Session &s, const Value &v) { return toText(v, s.nls).value_or(""); }

Value oraSubstr(Session &s, Args a) {
  arity(a, 2, 3);
  if (anyNull(a))
    return {};
  std::string t = textArg(s, a[0]);
  std::int64_t chars = textLength(t);
  std::int64_t pos = wholeNumber(a[1], s.nls);
  // Position 0 counts as 1, and a negative position counts from the end: SUBSTR('abcdef', -2)
  // starts at 5 and gives 'ef'.
  if (pos == 0)
    pos = 1;
  if (pos < 0)
    pos = chars + pos + 1;
  // A start past either end, or a length below 1, gives NULL.
  if (pos < 1 || pos > chars)
    return {};
  std::int64_t len = a.size() > 2 ? wholeNumber(a[2], s.nls) : chars;
  if (len < 1)
    return {};
  size_t from = byteOffsetOfChar(t, pos - 1);
  // The end is clamped to the text's length. Positions count characters and become byte offsets
  // only here, so a multibyte UTF-8 character is never split.
  size_t to = byteOffsetOfChar(t, std::min(chars, pos - 1 + len));
  return textOrNull(t.substr(from, to - from));
}

Value oraInstr(Session &s, Args a) {
  arity(a, 2, 4);
  if (anyNull(a))
    return {};
  std::string t = textArg(s, a[0]), sub = textArg(s, a[1]);
  std::int64_t pos = a.size() > 2 ? wholeNumber(a[2], s.nls) : 1;
  std::int64_t occ = a.size() > 3 ? wholeNumber(a[3], s.nls) : 1;
  // An occurrence below 1 is 1428, and a start position of 0 gives 0.
  if (occ < 1)
    throw OraError(1428, "argument '" + std::to_string(occ) + "' is out of range");
  if (pos == 0)
    return Value(0);
  // Turns the byte offset of a match into a 1-based character position.
  auto charIndex = [&](size_t byte) { return textLength(std::string_view(t).substr(0, byte)) + 1; };
  if (pos > 0) {
    size_t at = byteOffsetOfChar(t, pos - 1);
    for (;;) {
      at = t.find(sub, at);
      if (at == std::string::npos)
        return Value(0);
      if (--occ == 0)
        return Value(charIndex(at));
      // Advancing a single byte lets overlapping matches count: INSTR('aaa', 'aa', 1, 2) is 2.
      ++at;
    }
  }
  std::int64_t chars = textLength(t);
  std::int64_t startChar = chars + pos; // 0-based char where the backward search starts
  if (startChar < 0)
    return Value(0);
  // A negative position searches backward from that many characters before the end.
  // INSTR('abcabc', 'bc', -1) starts at character index 5, finds byte 4 and gives 5.
  size_t at = byteOffsetOfChar(t, startChar);
  for (;;) {
    at = t.rfind(sub, at);
    if (at == std::string::npos)
      return Value(0);
    if (--occ == 0)
      return Value(charIndex(at));
    // The search stops at the start, so at never steps below zero.
    if (at == 0)
      return Value(0);
    --at;
  }
}

Value oraLength(Session &s, Args a) {
  arity(a, 1, 1);
  if (anyNull(a))
    return {};
  return Value(textLength(textArg(s, a[0])));
}

Value oraUpper(Session &s, Args a) {
  arity(a, 1, 1);
  // Results that come out empty read as NULL, like every text function here.
  return anyNull(a) ? Value() : textOrNull(upperText(textArg(s, a[0])));
}
Value oraLower(Session &s, Args a) {
  arity(a, 1, 1);
  return anyNull(a) ? Value() : textOrNull(lowerText(textArg(s, a[0])));
}
Value oraInitcap(Session &s, Args a) {
  arity(a, 1, 1);
  return anyNull(a) ? Value() : textOrNull(initcapText(textArg(s, a[0])));
}

std::vector<std::string> utf8Chars(std::string_view s) {
  std::vector<std::string> out;
  for (size_t k = 0; k < s.size();) {
    size_t n = 1;
    // Continuation bytes (10xxxxxx) join the lead byte before them, so each entry is one whole
    // character.
    while (k + n < s.size() && (static_cast<unsigned char>(s[k + n]) & 0xC0) == 0x80)
      ++n;
    out.emplace_back(s.substr(k, n));
    k += n;
  }
  return out;
}

Value trimSides(Session &s, Args a, bool left, bool right) {
  if (anyNull(a))
    return {};
  std::vector<std::string> chars = utf8Chars(textArg(s, a[0]));
  // The default set is a single space; trimming compares whole characters, not bytes.
  std::vector<std::string> set = a.size() > 1 ? utf8Chars(textArg(s, a[1])) : std::vector<std::string>{" "};
  auto inSet = [&](const std::string &c) { return std::find(set.begin(), set.end(), c) != set.end(); };
  size_t b = 0, e = chars.size();
  while (left && b < e && inSet(chars[b]))
    ++b;
  while (right && e > b && inSet(chars[e - 1]))
    --e;
  std::string r;
  for (size_t k = b; k < e; ++k)
    r += chars[k];
  return textOrNull(std::move(r));
}

Value oraTrim(Session &s, Args a) {
  // TRIM takes exactly one argument here, while LTRIM and RTRIM also accept a set of characters to
  // strip.
  arity(a, 1, 1);
  return trimSides(s, a, true, true);
}
Value oraLtrim(Session &s, Args a) {
  arity(a, 1, 2);
  return trimSides(s, a, true, false);
}
Value oraRtrim(Session &s, Args a) {
  arity(a, 1, 2);
  return trimSides(s, a, false, true);
}

Value pad(Session &s, Args a, bool left) {
  arity(a, 2, 3);
  if (anyNull(a))
    return {};
  std::vector<std::string> chars = utf8Chars(textArg(s, a[0]));
  std::int64_t n = wholeNumber(a[1], s.nls);
  if (n < 1)
    return {};
  // The target length is capped at 32767 characters.
  if (n > 32767)
    n = 32767;
  std::vector<std::string> fill = a.size() > 2 ? utf8Chars(textArg(s, a[2])) : std::vector<std::string>{" "};
  std::string r;
  // A text at least n characters long is cut to n: LPAD('abc', 2) is 'ab'.
  if (static_cast<std::int64_t>(chars.size()) >= n) {
    for (std::int64_t k = 0; k < n; ++k)
      r += chars[static_cast<size_t>(k)];
    return textOrNull(std::move(r));
  }
  std::string padding;
  for (std::int64_t k = 0; k < n - static_cast<std::int64_t>(chars.size()); ++k)
    padding += fill[static_cast<size_t>(k) % fill.size()];
  std::string body;
  for (const std::string &c : chars)
    body += c;
  return textOrNull(left ? padding + body : body + padding);
}

Value oraLpad(Session &s, Args a) { return pad(s, a, true); }
Value oraRpad(Session &s, Args a) { return pad(s, a, false); }

Value oraReplace(Session &s, Args a) {
  arity(a, 2, 3);
  // Only a NULL first argument gives NULL. A NULL search string leaves the text unchanged, and a
  // NULL replacement removes the matches.
  if (a[0].isNull())
    return {};
  std::string t = textArg(s, a[0]);
  std::string from = textArg(s, a[1]);
  std::string to = a.size() > 2 ? textArg(s, a[2]) : "";
  if (from.empty())
    return textOrNull(std::move(t));
  std::string r;
  for (size_t at = 0;;) {
    size_t hit = t.find(from, at);
    if (hit == std::string::npos) {
      r.append(t, at);
      break;
    }
    r.append(t, at, hit - at).append(to);
    // The search resumes after each match, so inserted text is never searched again.
    at = hit + from.size();
  }
  return textOrNull(std::move(r));
}

// ---- numbers

Value oraAbs(Session &s, Args a) {
  arity(a, 1, 1);
  if (anyNull(a))
    return {};
  Number n = *toNumber(a[0], s.nls);
  // INT64_MIN has no positive int64, so its absolute value is taken as a double.
  if (n.isInteger && n.i != std::numeric_limits<std::int64_t>::min())
    return Value(n.i < 0 ? -n.i : n.i);
  return valueOf(Number::of(std::fabs(n.value())));
}

Value oraMod(Session &s, Args a) {
  arity(a, 2, 2);
  if (anyNull(a))
    return {};
  Number x = *toNumber(a[0], s.nls), y = *toNumber(a[1], s.nls);
  // MOD(x, 0) is x.
  if (y.value() == 0)
    return valueOf(x);
  // A divisor of -1 answers 0 directly, since INT64_MIN % -1 overflows. Otherwise the result takes
  // the sign of x: MOD(-7, 3) is -1.
  if (x.isInteger && y.isInteger)
    return Value(y.i == -1 ? 0 : x.i % y.i);
  return numberValue(std::fmod(x.value(), y.value()));
}

Value floorCeil(Session &s, Args a, bool up) {
  arity(a, 1, 1);
  if (anyNull(a))
    return {};
  Number n = *toNumber(a[0], s.nls);
  // Integers are already whole and return unchanged.
  if (n.isInteger)
    return Value(n.i);
  return numberValue(up ? std::ceil(n.d) : std::floor(n.d));
}

Value oraFloor(Session &s, Args a) { return floorCeil(s, a, false); }
Value oraCeil(Session &s, Args a) { return floorCeil(s, a, true); }

Value oraSign(Session &s, Args a) {
  arity(a, 1, 1);
  if (anyNull(a))
    return {};
  double v = toNumber(a[0], s.nls)->value();
  return Value(v > 0 ? 1 : v < 0 ? -1 : 0);
}

// ---- session

Value oraSysdate(Session &s, Args a) {
  arity(a, 0, 0);
  // While the session freezes the clock for a statement, this is the statement's time, so every
  // call in one statement agrees.
  return Value(s.sysdate());
}

Value oraUser(Session &s, Args a) {
  arity(a, 0, 0);
  return Value(s.user);
}

// The LIMIT that "ROWNUM <= n", "ROWNUM < n" or "ROWNUM = n" stands for.
Value oraRownumLimit(Session &s, Args a) {
  arity(a, 2, 2);
  // A NULL bound limits to no rows.
  if (a[1].isNull())
    return Value(0);
  double n = toNumber(a[1], s.nls)->value();
  const std::string &op = a[0].text();
  // ROWNUM <= 3.5 gives 3, ROWNUM < 3 gives 2 and ROWNUM < 3.5 gives 3. ROWNUM = n gives 1 for n =
  // 1 and 0 for any other n.
  double limit = op == "<=" ? std::floor(n) : op == "<" ? std::ceil(n) - 1 : (n == 1 ? 1 : 0);
  // The limit is clamped to 0..9e18 so the conversion to int64 stays in range.
  if (limit < 0)
    limit = 0;
  if (limit > 9.0e18)
    limit = 9.0e18;
  return Value(static_cast<std::int64_t>(limit));
}

// ---- implicit conversion into a column's type

Value oraAsNumber(Session &s, Args a) {
  arity(a, 1, 1);
  // NULL stays NULL; any other value must convert, or the conversion's error is raised.
  if (a[0].isNull())
    return {};
  return valueOf(*toNumber(a[0], s.nls));
}

Value oraAsDate(Session &s, Args a) {
  arity(a, 1, 1);
  if (a[0].isNull())
    return {};
  return Value(dateArg(s, a[0]));
}

Value oraAsText(Session &s, Args a) {
  arity(a, 1, 1);
  if (a[0].isNull())
    return {};
  return textOrNull(*toText(a[0], s.nls));
}

// ---- declared sizes of the column that receives a value

// NUMBER(p, s): rounded to s decimals, refused with more than p - s integer digits.
Value oraFitNumber(Session &s, Args a) {
  arity(a, 3, 3);
  if (a[0].isNull())
    return {};
  // Precision and scale are read as integers.
  const std::int64_t precision = a[1].integer(), scale = a[2].integer();
  const Number n = roundNumber(*toNumber(a[0], s.nls), scale, false);
  // For NUMBER(5, 2), 123.456 stores as 123.46, while 999.996 rounds to 1000.00, reaches 10^3 and
  // is refused as 1438.
  if (std::fabs(n.value()) >= std::pow(10.0, static_cast<double>(precision - scale)))
    throw OraError(1438, "value larger than specified precision allowed for this column");
  return valueOf(n);
}

// VARCHAR2(n): refused with more than n characters; the third argument names the column.
Value oraFitText(Session &s, Args a) {
  arity(a, 3, 3);
  if (a[0].isNull())
    return {};
  std::string text = *toText(a[0], s.nls);
  // Characters count, not bytes, so a three-character UTF-8 text fits a maximum of 3 whatever its
  // byte length.
  const std::int64_t length = textLength(text), maximum = a[1].integer();
  if (length > maximum)
    throw OraError(12899, "value too large for column " + a[2].text() + " (actual: " + std::to_string(length) +
                              ", maximum: " + std::to_string(maximum) + ")");
  return textOrNull(std::move(text));
}

struct Def {
  const char *name;
  FunctionBody body;
  bool deterministic;
};

// Each name is the SQL function that translated statements call. ORA_TO_DATE, ORA_SYSDATE and
// ORA_USER are marked non-deterministic because they read the session.
constexpr Def kDefs[] = {
    {"ORA_ADD", oraAdd, true},
    {"ORA_SUB", oraSub, true},
    {"ORA_MUL", oraMul, true},
    {"ORA_DIV", oraDiv, true},
    {"ORA_NEG", oraNeg, true},
    {"ORA_CONCAT", oraConcat, true},
    {"ORA_DECODE_EQ", oraDecodeEq, true},
    {"ORA_DECODE_TYPE", oraDecodeType, true},
    {"ORA_GREATEST", oraGreatest, true},
    {"ORA_LEAST", oraLeast, true},
    {"ORA_ROUND", oraRound, true},
    {"ORA_SINGLE_ROW", oraSingleRow, true},
    {"ORA_TRUNC", oraTrunc, true},
    {"ORA_TO_CHAR", oraToChar, true},
    {"ORA_TO_DATE", oraToDate, false}, // missing parts default to the current month
    {"ORA_TO_NUMBER", oraToNumber, true},
    {"ORA_ADD_MONTHS", oraAddMonths, true},
    {"ORA_LAST_DAY", oraLastDay, true},
    {"ORA_MONTHS_BETWEEN", oraMonthsBetween, true},
    {"ORA_EXTRACT", oraExtract, true},
    {"ORA_DATE_LITERAL", oraDateLiteral, true},
    {"ORA_SUBSTR", oraSubstr, true},
    {"ORA_INSTR", oraInstr, true},
    {"ORA_LENGTH", oraLength, true},
    {"ORA_UPPER", oraUpper, true},
    {"ORA_LOWER", oraLower, true},
    {"ORA_INITCAP", oraInitcap, true},
    {"ORA_TRIM", oraTrim, true},
    {"ORA_LTRIM", oraLtrim, true},
    {"ORA_RTRIM", oraRtrim, true},
    {"ORA_LPAD", oraLpad, true},
    {"ORA_RPAD", oraRpad, true},
    {"ORA_REPLACE", oraReplace, true},
    {"ORA_ABS", oraAbs, true},
    {"ORA_MOD", oraMod, true},
    {"ORA_FLOOR", oraFloor, true},
    {"ORA_CEIL", oraCeil, true},
    {"ORA_SIGN", oraSign, true},
    {"ORA_SYSDATE", oraSysdate, false},
    {"ORA_USER", oraUser, false},
    {"ORA_ROWNUM_LIMIT", oraRownumLimit, true},
    {"ORA_AS_NUMBER", oraAsNumber, true},
    // Deterministic within a statement: SYSDATE, which completes partial dates, is fixed per statement.
    {"ORA_AS_DATE", oraAsDate, true},
    {"ORA_AS_TEXT", oraAsText, true},
    {"ORA_FIT_NUMBER", oraFitNumber, true},
    {"ORA_FIT_TEXT", oraFitText, true},
};

} // namespace

// Every function holds a pointer to this one session, so the session must outlive the functions
// registered on db.
void registerBuiltins(sqlite3 *db, Session &session) {
  for (const Def &d : kDefs)
    registerFunction(db, d.name, d.body, session, d.deterministic);
}

void resultCurrentException(sqlite3_context *ctx) noexcept {
  try {
    // Rethrows the exception in flight, so this may be called only inside a catch block, as
    // trampoline does.
    throw;
  } catch (const OraError &e) {
    // The server error's message becomes the SQLite error text.
    sqlite3_result_error(ctx, e.what(), -1);
  } catch (const std::bad_alloc &) {
    // Running out of memory is reported through SQLite's own out-of-memory result.
    sqlite3_result_error_nomem(ctx);
  } catch (const std::exception &e) {
    sqlite3_result_error(ctx, oraMessage(600, std::string("internal error code, arguments: [") + e.what() + "]").c_str(),
                         -1);
  } catch (...) {
    sqlite3_result_error(ctx, oraMessage(600, "internal error code").c_str(), -1);
  }
}

} // namespace standin::server
