// Inside of a Server: the connection, the session, the catalog, the statement log and the executor of
// translated statements that both the function table and the direct calls use.
#pragma once

#include "platform/bde/session_api.h"
#include "standin/server/Area.h"
#include "standin/server/Catalog.h"
#include "standin/server/Dialect.h"
#include "standin/server/OraError.h"
#include "standin/server/Server.h"
#include "standin/server/Session.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace standin::server {

class Statement;

// A translated statement with its prepared SQLite statements, kept for reuse after finalize.
struct Prepared {
  Translation tr;
  std::vector<sqlite3_stmt *> stmts;
  std::vector<std::string> names;
  std::vector<ColumnType> types; // of the result columns, from their declared types
  // The statement as translated for the numbers and dates bound to some of its binds (Translation's
  // textComparedBinds, textConvertedBinds and columnTypeBinds), keyed by those binds and types. One per
  // combination met at execute and no count caps them: with n such binds at most 3^n - 1. They live as long as
  // the statement: open, or among the 32 idle ones givePrepared keeps.
  std::vector<std::pair<std::string, std::unique_ptr<Prepared>>> variants;
  ~Prepared();
  void reset(); // every statement, the variants' too
};

// The server error an SQLite failure on db stands for.
OraError sqliteError(sqlite3 *db, int rc);

class Server::Impl final : public Registry {
public:
  Impl();
  ~Impl() override;

  void function(std::string_view name, int minArgs, int maxArgs, ColumnType returns, RoutineBody body) override;
  void procedure(std::string_view name, int minArgs, int maxArgs, RoutineBody body) override;

  void installSchema();
  void applyDdl(std::string_view script, bool views);
  void refreshCatalog();
  void exec(const std::string &sqliteText); // raw SQLite, for DDL and savepoints
  void setError(int code, std::string text);
  // The statement cache: a prepared statement for this text, if one is idle; and its return.
  std::unique_ptr<Prepared> takePrepared(std::string_view sql);
  void givePrepared(std::string sql, std::unique_ptr<Prepared> p);

  Server *owner = nullptr;
  sqlite3 *db = nullptr;
  Session session;
  Catalog catalog;
  std::vector<std::string> log;
  std::vector<Binds> logBinds; // beside log
  curva_session_api table{};
  int errorCode = 0;
  std::string errorText;
  std::set<Statement *> statements; // open through the function table
  int savepoints = 0;
  std::deque<std::pair<std::string, std::unique_ptr<Prepared>>> cache; // most recent first

private:
  void addRoutine(RoutineKind kind, std::string_view name, int minArgs, int maxArgs, ColumnType returns,
                  RoutineBody body);
};

// One statement: its translation, its SQLite statements, its binds and its cursor.
class Statement {
public:
  Statement(Server::Impl &impl, std::string_view sql);
  ~Statement();
  Statement(const Statement &) = delete;
  Statement &operator=(const Statement &) = delete;

  Server::Impl &impl() const { return impl_; }
  const std::string &text() const { return text_; }
  StatementKind kind() const { return p_->tr.kind; }
  // Names match without regard to case and with or without the leading colon; throws ORA-01036.
  void bind(std::string_view name, Value v);
  Binds boundValues() const; // by upper-case name; unbound names are left out
  void execute();
  bool fetch(); // true while a row is current
  bool hasRow() const { return hasRow_; }
  std::int64_t rowsAffected() const { return rowsAffected_; }
  int columnCount() const { return static_cast<int>(p_->names.size()); }
  const std::string &columnName(int i) const { return p_->names[static_cast<size_t>(i)]; }
  // The declared type; for a bind alone, the type of its bound value; for date arithmetic over binds, as the
  // translation for their bound types gives it (after execute).
  ColumnType columnType(int i) const;
  Value column(int i) const;
  sqlite3_stmt *cursor() const { return run_->stmts.empty() ? nullptr : run_->stmts.front(); }
  // Per column text kept for the function table while the row is current.
  std::vector<std::string> &textCache() { return textCache_; }

private:
  void bindStep(size_t step);
  int step(size_t step);
  Prepared &variantFor(const std::map<std::string, ColumnType> &boundTypes);
  void runSetRole();

  Server::Impl &impl_;
  std::string text_;
  std::unique_ptr<Prepared> p_;
  Prepared *run_ = nullptr; // what runs: p_ or one of its variants
  std::vector<std::optional<Value>> binds_;
  std::vector<std::string> textCache_;
  DateTime now_;
  bool executed_ = false, hasRow_ = false, pending_ = false, finished_ = false;
  std::int64_t rowsAffected_ = 0;
};

// Fills the function table of impl.
void initSessionApi(Server::Impl &impl);

} // namespace standin::server
