// Running one translated statement: binds by name, the steps of a block inside a savepoint, the cursor of a
// query, and SQLite failures turned into the production server's errors.
#include "standin/server/ServerImpl.h"

#include "standin/server/Ascii.h"
#include "standin/server/SqliteValues.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace standin::server {

namespace {

// rfind starting at position 0 can only match at the very start, so this is a prefix test that
// never scans the rest of s.
bool startsWith(const std::string &s, const char *p) { return s.rfind(p, 0) == 0; }

// "T.COL" -> "T"."COL"; stored names carry their schema: "ORBEX.T.COL" -> "ORBEX"."T"."COL".
std::string quotedPath(std::string_view name) {
  std::string r;
  size_t start = 0;
  for (;;) {
    size_t dot = name.find('.', start);
    // With no further dot, npos as the length takes the rest of the name; otherwise the segment
    // ends at the dot, so "A..B" gives "A"."".""B" and an empty name gives "".
    r += '"' + std::string(name.substr(start, dot == std::string_view::npos ? dot : dot - start)) + '"';
    if (dot == std::string_view::npos)
      return r;
    r += '.';
    start = dot + 1;
  }
}

// The numbers of a message, in order.
std::vector<long> numbersIn(const std::string &msg) {
  std::vector<long> numbers;
  for (size_t k = 0; k < msg.size();) {
    if (std::isdigit(static_cast<unsigned char>(msg[k]))) {
      size_t end = k;
      // std::stol reads the whole digit run and reports its length in end, so k skips past it; a
      // run too long for long makes std::stol throw std::out_of_range. For "table T has 4 columns
      // but 2 values were supplied" the result is {4, 2}.
      numbers.push_back(std::stol(msg.substr(k), &end));
      k += end;
    } else {
      ++k;
    }
  }
  return numbers;
}

} // namespace

OraError sqliteError(sqlite3 *db, int rc) {
  // With no connection only the generic text of the result code is available.
  std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
  // A message that already carries a code recognised by oraCodeOf is passed through with that code
  // and its text unchanged.
  if (int code = oraCodeOf(msg))
    return OraError::withMessage(code, msg);
  auto rest = [&](const char *p) { return msg.substr(std::strlen(p)); };
  auto contains = [&](const char *p) { return msg.find(p) != std::string::npos; };
  // Extended result codes keep their primary code in the low byte, e.g. 517 & 0xFF gives
  // SQLITE_BUSY, so every BUSY or LOCKED variant maps alike.
  int primary = rc & 0xFF;
  if (startsWith(msg, "no such table: ") || startsWith(msg, "no such view: "))
    return OraError(942, "table or view does not exist");
  if (startsWith(msg, "no such column: "))
    return OraError::withMessage(904, oraMessage(904, quotedPath(rest("no such column: ")) + ": invalid identifier"));
  if (startsWith(msg, "no such function: "))
    return OraError::withMessage(904, oraMessage(904, quotedPath(rest("no such function: ")) + ": invalid identifier"));
  if (contains("has no column named ")) {
    // 20 is the length of "has no column named ", so col is the rest of the message.
    std::string col = msg.substr(msg.find("has no column named ") + 20);
    return OraError::withMessage(904, oraMessage(904, '"' + col + "\": invalid identifier"));
  }
  if (startsWith(msg, "ambiguous column name"))
    return OraError(918, "column ambiguously defined");
  if (startsWith(msg, "UNIQUE constraint failed: "))
    return OraError(1, "unique constraint (" + rest("UNIQUE constraint failed: ") + ") violated");
  if (startsWith(msg, "PRIMARY KEY constraint failed"))
    return OraError(1, "unique constraint violated");
  if (startsWith(msg, "NOT NULL constraint failed: "))
    return OraError::withMessage(
        1400, oraMessage(1400, "cannot insert NULL into (" + quotedPath(rest("NOT NULL constraint failed: ")) + ")"));
  if (contains("values were supplied") || contains(" values for ")) {
    // "table T has 4 columns but 2 values were supplied" / "2 values for 3 columns"
    const std::vector<long> numbers = numbersIn(msg);
    // Only the last two numbers count, so digits in a table name such as T1 are ignored. "table T
    // has 4 columns but 2 values were supplied" gives {4, 2}, and since 2 > 4 is false, the values
    // are too few.
    bool tooMany = numbers.size() >= 2 && (contains(" values for ") ? numbers[numbers.size() - 2] > numbers.back()
                                                                    : numbers.back() > numbers[numbers.size() - 2]);
    return valueCountError(tooMany);
  }
  if (startsWith(msg, "cannot modify") && contains("because it is a view"))
    return OraError(1732, "data manipulation operation not legal on this view");
  if (contains("misuse of aggregate") || contains("aggregate functions are not allowed"))
    return OraError(934, "group function is not allowed here");
  if (contains("misuse of window function"))
    return OraError(30483, "window  functions are not allowed here");
  if (contains("datatype mismatch"))
    return OraError(932, "inconsistent datatypes");
  if (startsWith(msg, "SELECTs to the left and right"))
    return OraError(1789, "query block has incorrect number of result columns");
  if (contains("ORDER BY term does not match") || contains("ORDER BY term out of range"))
    return OraError(1785, "ORDER BY item must be the number of a SELECT-list expression");
  if (startsWith(msg, "sub-select returns ")) {
    // "sub-select returns 2 columns - expected 1"
    const std::vector<long> numbers = numbersIn(msg);
    // "sub-select returns 2 columns - expected 1" gives {2, 1}, and 2 > 1 means too many; any
    // other count of numbers reads as too few.
    const bool tooMany = numbers.size() == 2 && numbers[0] > numbers[1];
    return valueCountError(tooMany);
  }
  if (contains("row value misused"))
    return OraError(920, "invalid relational operator");
  if (contains("wrong number of arguments"))
    return OraError(909, "invalid number of arguments");
  // LIKE checks its escape when it runs, whether a literal, a bind or an expression gives it.
  if (contains("ESCAPE expression must be a single character"))
    return OraError(1425, "escape character must be character string of length 1");
  // Result-code checks come after the text checks, so a recognised message wins over its code.
  if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
    return OraError(54, "resource busy and acquire with NOWAIT specified or timeout expired");
  if (primary == SQLITE_NOMEM)
    return OraError(4030, "out of process memory");
  if (primary == SQLITE_READONLY)
    return OraError(16000, "database or pluggable database open for read-only access");
  if (primary == SQLITE_FULL)
    return OraError(1653, "unable to extend table");
  // Deep nesting overflows SQLite's parser, not the production server's: say so rather than an internal error.
  if (contains("parser stack overflow") || contains("Expression tree is too large"))
    return OraError::withMessage(3001, oraMessage(3001, "unimplemented feature") +
                                           " (statement nested too deeply for the stand-in's SQL engine)");
  // Any other limit of SQLite (arguments of a call, terms of a compound query, columns, text size): the
  // production server has none of these, so the stand-in names the limit rather than fail as if broken.
  if (primary == SQLITE_TOOBIG || contains("too many ") || contains("too large") || contains("too big") ||
      contains("too complex") || contains("at most "))
    return OraError::withMessage(3001, oraMessage(3001, "unimplemented feature") +
                                           " (beyond a limit of the stand-in's SQL engine: " + msg + ")");
  if (contains("syntax error") || contains("incomplete input"))
    return OraError::withMessage(900, oraMessage(900, "invalid SQL statement") + " (" + msg + ")");
  // Anything unrecognised becomes ORA-00600 carrying SQLite's own text.
  return OraError(600, "internal error code, arguments: [" + msg + "]");
}

Prepared::~Prepared() {
  // Each prepared step is finalized here, including those prepared before a later step failed in
  // prepareSteps.
  for (sqlite3_stmt *st : stmts)
    sqlite3_finalize(st);
}

void Prepared::reset() {
  for (sqlite3_stmt *st : stmts) {
    // Reset and clear every step, then each variant in turn, so a reused Prepared carries no open
    // cursor or old bindings.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
  }
  for (auto &v : variants)
    v.second->reset();
}

std::unique_ptr<Prepared> Server::Impl::takePrepared(std::string_view sql) {
  // Ownership moves to the caller and the entry leaves the cache, so two open statements with the
  // same text never share one Prepared: the second prepares its own. The text must match exactly,
  // with no case or space folding.
  for (auto it = cache.begin(); it != cache.end(); ++it)
    if (it->first == sql) {
      std::unique_ptr<Prepared> p = std::move(it->second);
      cache.erase(it);
      return p;
    }
  return nullptr;
}

void Server::Impl::givePrepared(std::string sql, std::unique_ptr<Prepared> p) {
  constexpr size_t kCacheSize = 32;
  // Resetting before storing ends any unfinished query and drops its bindings before the next
  // taker sees it.
  p->reset();
  // The newest entry goes first and the back is evicted beyond 32, so an entry taken and returned
  // counts as recent again; copies of one text returned by two statements can both sit here.
  cache.emplace_front(std::move(sql), std::move(p));
  if (cache.size() > kCacheSize)
    cache.pop_back();
}

std::vector<std::string> Server::cachedStatements() const {
  // Most recently returned first, in cache order.
  std::vector<std::string> texts;
  for (const auto &entry : impl_->cache)
    texts.push_back(entry.first);
  return texts;
}

namespace {

void prepareSteps(sqlite3 *db, Prepared &p) {
  for (const Step &s : p.tr.steps) {
    sqlite3_stmt *st = nullptr;
    // One sqlite3_stmt per translated step, kept in step order so stmts[s] pairs with tr.steps[s].
    int rc = sqlite3_prepare_v2(db, s.sql.c_str(), static_cast<int>(s.sql.size()), &st, nullptr);
    if (rc != SQLITE_OK) {
      // The error is captured before finalizing, so the message read belongs to this prepare.
      OraError e = sqliteError(db, rc);
      sqlite3_finalize(st);
      throw e;
    }
    p.stmts.push_back(st);
  }
}

ColumnType typeOfValue(const Value &v) {
  switch (v.type()) {
  // Integers and floats are both Number; any other type, NULL included, is Other.
  case Value::Type::Integer:
  case Value::Type::Float:
    return ColumnType::Number;
  case Value::Type::Text:
    return ColumnType::Text;
  case Value::Type::Date:
    return ColumnType::Date;
  case Value::Type::Blob:
    return ColumnType::Blob;
  default:
    return ColumnType::Other;
  }
}

} // namespace

Statement::Statement(Server::Impl &impl, std::string_view sql) : impl_(impl), text_(sql) {
  // A cached Prepared is reused as is, skipping translation and preparation.
  p_ = impl.takePrepared(sql);
  if (!p_) {
    auto p = std::make_unique<Prepared>();
    p->tr = translateStatement(sql, impl.catalog);
    prepareSteps(impl.db, *p);
    if (p->tr.kind == StatementKind::Query && !p->stmts.empty()) {
      // Names and types come from the first step only, and only for queries; other kinds leave
      // names empty, so textCache_ gets no entries.
      int n = sqlite3_column_count(p->stmts[0]);
      for (int k = 0; k < n; ++k) {
        const char *name = sqlite3_column_name(p->stmts[0], k);
        p->names.emplace_back(name ? name : "");
        // A column taken from a table or view (also through sub-selects) has its declared type; an
        // expression or a UNION column has the type the statement gives it, if any.
        const char *declared = sqlite3_column_decltype(p->stmts[0], k);
        const std::vector<ColumnType> &given = p->tr.columnTypes;
        // Order of preference: the declared type, then the translation's type at the same
        // position, then Other.
        p->types.push_back(declared                        ? columnTypeOf(declared)
                           : static_cast<size_t>(k) < given.size() ? given[static_cast<size_t>(k)]
                                                                   : ColumnType::Other);
      }
    }
    p_ = std::move(p);
  }
  run_ = p_.get();
  // One unset slot per bind name, so execute refuses to run until each has been bound.
  binds_.resize(p_->tr.bindNames.size());
  textCache_.resize(p_->names.size());
}

Statement::~Statement() {
  // The role statement's text holds its password: it is not kept for reuse.
  if (p_->tr.kind == StatementKind::SetRole)
    return;
  try {
    // givePrepared may throw while allocating; a destructor must not let that escape.
    impl_.givePrepared(std::move(text_), std::move(p_));
  } catch (...) {
    // Without room in the cache the prepared statement simply goes.
  }
}

void Statement::bind(std::string_view name, Value v) {
  if (!name.empty() && name.front() == ':')
    name.remove_prefix(1);
  // ":id", "id" and "ID" all find the bind name "ID"; binding a name again replaces the earlier
  // value.
  std::string upper = upperAscii(name);
  auto it = std::find(p_->tr.bindNames.begin(), p_->tr.bindNames.end(), upper);
  if (it == p_->tr.bindNames.end())
    throw OraError(1036, "illegal variable name/number");
  // The production server has no empty text: it binds as NULL.
  if (v.type() == Value::Type::Text && v.text().empty())
    v = Value();
  binds_[static_cast<size_t>(it - p_->tr.bindNames.begin())] = std::move(v);
}

ColumnType Statement::columnType(int i) const {
  const size_t k = static_cast<size_t>(i);
  const ColumnType declared = p_->types[k];
  const std::vector<std::vector<std::string>> &typeBinds = p_->tr.columnTypeBinds;
  // run_ differs from p_ only when the last execute chose a variant; then a column whose type
  // depends on binds takes the variant's type, if it names one.
  if (run_ != p_.get() && k < typeBinds.size() && !typeBinds[k].empty() && k < run_->tr.columnTypes.size() &&
      run_->tr.columnTypes[k] != ColumnType::Other)
    return run_->tr.columnTypes[k];
  const std::vector<std::string> &columnBinds = p_->tr.columnBinds;
  // Only a column with no declared type that is fed by a bind takes its type from the bound value.
  if (declared != ColumnType::Other || k >= columnBinds.size() || columnBinds[k].empty())
    return declared;
  const std::vector<std::string> &names = p_->tr.bindNames;
  const size_t b = static_cast<size_t>(std::find(names.begin(), names.end(), columnBinds[k]) - names.begin());
  // A bind name not in the list gives b equal to binds_.size(), and an unset bind also falls back
  // to the declared type.
  return b < binds_.size() && binds_[b] ? typeOfValue(*binds_[b]) : declared;
}

Prepared &Statement::variantFor(const std::map<std::string, ColumnType> &boundTypes) {
  std::string key;
  for (const auto &[name, type] : boundTypes)
    key += name + (type == ColumnType::Date ? "=D," : "=N,");
  for (auto &[k, v] : p_->variants)
    if (k == key)
      return *v;
  auto v = std::make_unique<Prepared>();
  v->tr = translateStatement(text_, impl_.catalog, boundTypes);
  // binds_ is indexed by the base translation's names, so a variant with other names would bind
  // the wrong values.
  if (v->tr.bindNames != p_->tr.bindNames)
    throw OraError(600, "internal error code, arguments: [binds of a retranslated statement differ]");
  prepareSteps(impl_.db, *v);
  // Variants live inside the base Prepared, so they are cached and reused with it.
  p_->variants.emplace_back(std::move(key), std::move(v));
  return *p_->variants.back().second;
}

Binds Statement::boundValues() const {
  Binds out;
  // Only bound values, in the order of the bind names.
  for (size_t k = 0; k < binds_.size(); ++k)
    if (binds_[k])
      out.emplace_back(p_->tr.bindNames[k], *binds_[k]);
  return out;
}

void Statement::bindStep(size_t s) {
  sqlite3_stmt *st = run_->stmts[s];
  // Reset and clear first so the same step can be bound and run again.
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  const std::vector<int> &params = run_->tr.steps[s].params;
  for (size_t k = 0; k < params.size(); ++k) {
    // params maps each SQLite parameter position, counted from 1, to a bind slot; params {2, 0}
    // puts binds_[2] in ?1 and binds_[0] in ?2. Every slot is known to be set, because execute
    // checks this first.
    int rc = bindValue(st, static_cast<int>(k + 1), *binds_[static_cast<size_t>(params[k])]);
    if (rc != SQLITE_OK)
      throw sqliteError(impl_.db, rc);
  }
}

int Statement::step(size_t s) {
  // SYSDATE keeps one value for the whole statement.
  Session &session = impl_.session;
  // Saving and restoring, rather than clearing, keeps the outer statement's frozen time once a
  // nested one finishes.
  bool wasFrozen = session.clockFrozen; // a routine's own statements run inside another statement
  DateTime was = session.statementTime;
  session.clockFrozen = true;
  session.statementTime = now_;
  int rc = sqlite3_step(run_->stmts[s]);
  session.clockFrozen = wasFrozen;
  session.statementTime = was;
  return rc;
}

void Statement::execute() {
  // Every bind must be set, even one no step uses.
  for (size_t k = 0; k < binds_.size(); ++k)
    if (!binds_[k])
      throw OraError(1008, "not all variables bound");
  executed_ = hasRow_ = pending_ = finished_ = false;
  rowsAffected_ = 0;
  // A text met by a bind that holds a number or a date converts into it, and a number or a date bound where a
  // text is wanted (LIKE, a text result of NVL or DECODE) becomes the text the session shows it, and a number or
  // a date bound under date arithmetic decides a result column's type: each is another translation.
  std::map<std::string, ColumnType> boundTypes;
  const std::vector<std::string> &names = p_->tr.bindNames;
  auto bound = [&](const std::string &name) -> const Value & {
    return *binds_[static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin())];
  };
  auto note = [&](const std::vector<std::string> &noted) {
    for (const std::string &name : noted)
      if (const Value &v = bound(name); v.isNumber() || v.type() == Value::Type::Date)
        boundTypes[name] = v.isNumber() ? ColumnType::Number : ColumnType::Date;
  };
  note(p_->tr.textComparedBinds);
  note(p_->tr.textConvertedBinds);
  for (const std::vector<std::string> &column : p_->tr.columnTypeBinds)
    note(column);
  Prepared *run = boundTypes.empty() ? p_.get() : &variantFor(boundTypes);
  if (run != run_) {
    // Leaving the previous Prepared resets its steps, which ends any cursor still open on them.
    for (sqlite3_stmt *st : run_->stmts)
      sqlite3_reset(st);
    run_ = run;
  }
  // One reading per execute: every step and every fetch of this run sees the same SYSDATE.
  now_ = impl_.session.sysdate();
  switch (p_->tr.kind) {
  case StatementKind::SetRole:
    runSetRole();
    finished_ = true;
    break;
  case StatementKind::Query: {
    // The first row is stepped here, so a runtime SQL error surfaces at execute; pending_ lets the
    // first fetch return it.
    bindStep(0);
    int rc = step(0);
    if (rc == SQLITE_ROW)
      pending_ = true;
    else if (rc == SQLITE_DONE)
      finished_ = true;
    else
      throw sqliteError(impl_.db, rc);
    break;
  }
  case StatementKind::Dml:
  case StatementKind::Block: {
    // A block is atomic, as a call is on the production server.
    bool savepoint = p_->tr.kind == StatementKind::Block && !run_->stmts.empty();
    // Names are numbered by nesting depth, so a block run from inside another block gets blk1
    // beside blk0.
    std::string name = "blk" + std::to_string(impl_.savepoints);
    if (savepoint) {
      impl_.exec("SAVEPOINT " + name);
      ++impl_.savepoints;
    }
    try {
      for (size_t s = 0; s < run_->stmts.size(); ++s) {
        bindStep(s);
        int rc;
        // Rows produced by a step of a DML or block are discarded.
        while ((rc = step(s)) == SQLITE_ROW) {
        }
        if (rc != SQLITE_DONE)
          throw sqliteError(impl_.db, rc);
        // sqlite3_changes64 repeats the count of the last completed write, so read-only and SELECT
        // steps are skipped to avoid adding it twice.
        if (sqlite3_stmt_readonly(run_->stmts[s]) == 0 && run_->tr.steps[s].sql.rfind("SELECT", 0) != 0)
          rowsAffected_ += sqlite3_changes64(impl_.db);
        sqlite3_reset(run_->stmts[s]);
      }
    } catch (...) {
      if (savepoint) {
        --impl_.savepoints;
        // Failures while rolling back are swallowed so the original error is the one rethrown; a
        // DML statement has no savepoint, so it gets no rollback here.
        try {
          impl_.exec("ROLLBACK TO " + name);
          impl_.exec("RELEASE " + name);
        } catch (const OraError &) {
        }
      }
      throw;
    }
    if (savepoint) {
      --impl_.savepoints;
      impl_.exec("RELEASE " + name);
    }
    finished_ = true;
    break;
  }
  }
  executed_ = true;
}

bool Statement::fetch() {
  // Fetching before execute, or from a non-query, is ORA-01002.
  if (!executed_ || p_->tr.kind != StatementKind::Query)
    throw OraError(1002, "fetch out of sequence");
  for (std::string &t : textCache_)
    t.clear();
  // This returns the row that execute already stepped.
  if (pending_) {
    pending_ = false;
    hasRow_ = true;
    return true;
  }
  // Once finished, every further fetch returns false without stepping.
  if (finished_) {
    hasRow_ = false;
    return false;
  }
  int rc = step(0);
  if (rc == SQLITE_ROW) {
    hasRow_ = true;
    return true;
  }
  hasRow_ = false;
  // On a step error the cursor is marked finished before throwing, so later fetches return false.
  finished_ = true;
  if (rc != SQLITE_DONE)
    throw sqliteError(impl_.db, rc);
  return false;
}

Value Statement::column(int i) const {
  // No row or an out-of-range index gives NULL rather than an error.
  if (!hasRow_ || i < 0 || i >= columnCount())
    return {};
  // run_ is the variant when one was chosen, so values come from the statement that actually ran.
  return readColumn(run_->stmts[0], i);
}

void Statement::runSetRole() {
  Session &s = impl_.session;
  // NONE empties the enabled set and ignores anything else requested.
  if (p_->tr.roleNone) {
    s.enabledRoles.clear();
    return;
  }
  std::set<std::string, std::less<>> roles;
  if (p_->tr.roleAll) {
    for (const auto &[role, password] : s.roles)
      roles.insert(role);
  }
  for (const RoleRequest &r : p_->tr.roles) {
    auto it = s.roles.find(r.role);
    if (it == s.roles.end())
      throw OraError(1924, "role '" + r.role + "' not granted or does not exist");
    // A role granted with an empty password needs none; otherwise the supplied password must match
    // exactly.
    if (!it->second.empty() && (!r.hasPassword || r.password != it->second))
      throw OraError(1979, "missing or invalid password for role '" + r.role + "'");
    roles.insert(r.role);
  }
  // Any failure above throws before this line, so the previous enabled set stays; on success the
  // new set replaces the old one rather than adding to it.
  s.enabledRoles = std::move(roles);
}

} // namespace standin::server
