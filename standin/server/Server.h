// The stand-in ERP database: an SQLite database behind the host's session function table, speaking the
// production server's SQL dialect. One Server is one server session on one database.
#pragma once

#include "standin/server/Nls.h"
#include "standin/server/Value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct curva_session_api;
struct sqlite3;

namespace standin::server {

using Binds = std::vector<std::pair<std::string, Value>>;
using Rows = std::vector<std::vector<Value>>;

class Server {
public:
  // Opens the database file, creating it and every schema object that is missing. Throws OraError.
  static std::unique_ptr<Server> open(const std::string &path);
  static std::unique_ptr<Server> openInMemory();
  ~Server();
  Server(const Server &) = delete;
  Server &operator=(const Server &) = delete;

  // The function table of this session. Statements still open when the Server goes are finalized with it.
  const curva_session_api *api() const;

  // ---- session state
  void setSessionUser(std::string_view user); // USER; stored upper-case
  const std::string &sessionUser() const;
  // SYSDATE is the local clock plus this offset.
  void setClockOffset(std::int64_t seconds);
  std::int64_t clockOffset() const;
  // A fixed SYSDATE (still moved by the offset) for tests; nullopt returns to the local clock.
  void setFixedClock(std::optional<DateTime> clock);
  DateTime sysdate() const;
  // The session's language settings: decimal comma, group dot, dates "DD/MM/YYYY HH24:MI:SS" (a text
  // without its time converts too), Portuguese month and day names, binary text order. Every session
  // of the stand-in starts with them and the language-settings procedure sets them again.
  const Nls &nls() const;
  void setNls(const Nls &nls);
  // Package variables, by "SCHEMA.PACKAGE.VARIABLE"; NULL when never set.
  Value packageVariable(std::string_view name) const;
  void setPackageVariable(std::string_view name, Value value);
  // The company ORBEX.PKG_ORBEX holds for the session; NULL when none.
  Value currentCompany() const;
  // Roles: ORBEX_USER exists and accepts any password until one is set here.
  void setRolePassword(std::string_view role, std::string_view password);
  std::vector<std::string> enabledRoles() const;

  // The statements executed through the function table (at least the latest 10000), as sent, with
  // passwords masked.
  const std::vector<std::string> &statementLog() const;
  // The values bound to each statement of the log, in the same order, by upper-case name.
  const std::vector<Binds> &statementBinds() const;
  void clearStatementLog();
  // The texts of the statements kept prepared for reuse, most recent first.
  std::vector<std::string> cachedStatements() const;

  // ---- direct use (fixtures, demo data, routines); statements in the dialect, not logged; throw OraError
  Rows query(std::string_view sql, const Binds &binds = {});
  std::int64_t execute(std::string_view sql, const Binds &binds = {});
  // Schema definitions in the dialect (CREATE TABLE, CREATE INDEX, CREATE VIEW), separated by ";".
  void executeDdl(std::string_view script);
  // The SQLite text of a query or DML statement, for inspection.
  std::string translate(std::string_view sql) const;
  // The SQLite connection and the name an object is stored under ("ORBEX_FIS.EMPRESA" -> "\"ORBEX_FIS.EMPRESA\""),
  // for comparisons against raw SQLite.
  sqlite3 *sqliteHandle() const;
  static std::string storedName(std::string_view qualifiedName);

  class Impl;

private:
  friend class TableWriter; // fits the demo rows to the declared sizes
  explicit Server(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

struct DemoOptions;

// Creates (or replaces) a database file filled with deterministic demo data: the same options give the
// same rows.
void createDemoDatabase(const std::string &path);
void createDemoDatabase(const std::string &path, const DemoOptions &options);

} // namespace standin::server
