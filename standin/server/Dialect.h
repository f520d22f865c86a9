// The dialect adapter: turns one statement as the plug-ins send it into the SQLite statements that run it.
#pragma once

#include "standin/server/Catalog.h"

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace standin::server {

enum class StatementKind { Query, Dml, Block, SetRole };

// One SQLite statement; its parameter ?k+1 takes the bind named bindNames[params[k]].
struct Step {
  std::string sql;
  std::vector<int> params;
};

struct RoleRequest {
  std::string role;
  bool hasPassword = false;
  std::string password;
};

struct Translation {
  StatementKind kind = StatementKind::Query;
  std::vector<Step> steps; // a query or a DML statement has one; a block one per statement in it
  std::vector<std::string> bindNames; // upper-case, in order of first use
  // A query's result columns as far as the statement tells them (a UNION's from its branches); Other where
  // only the rows tell, empty when a star over a source of unknown columns hides them.
  std::vector<ColumnType> columnTypes;
  // The same for the columns a compound query (UNION, INTERSECT, MINUS) gives, from its branches, also
  // through sub-selects: what a column without a declared type is described as. Other elsewhere.
  std::vector<ColumnType> unionColumnTypes;
  // Per result column that is a bind alone, the bind's name (its bound value tells the type); else empty.
  std::vector<std::string> columnBinds;
  // Per result column that is not a bind alone, the binds whose bound values decide its type (date arithmetic
  // over them, ROUND or TRUNC of one): bound as numbers or dates, the statement runs as translated again with
  // them in boundTypes, and that translation describes the column.
  std::vector<std::vector<std::string>> columnTypeBinds;
  // Binds that meet a text in a comparison, alone or giving the type of an NVL, COALESCE, ROUND, TRUNC,
  // GREATEST, LEAST, CASE, DECODE or scalar sub-query: bound as numbers or dates, the text converts into them
  // instead, so the statement runs as translated again with them in boundTypes.
  std::vector<std::string> textComparedBinds;
  // Binds that LIKE matches or that convert into text (a result of NVL, COALESCE, NVL2 or DECODE whose type is
  // text): bound as numbers or dates, they become the text the session shows them, so the statement runs as
  // translated again with them in boundTypes.
  std::vector<std::string> textConvertedBinds;
  // SET ROLE
  bool roleAll = false, roleNone = false;
  std::vector<RoleRequest> roles;
};

// Throws OraError for what the production server would refuse, and ORA-03001 for what the stand-in does not do.
// boundTypes: binds known to hold numbers or dates, by name (see Translation::textComparedBinds and
// textConvertedBinds).
Translation translateStatement(std::string_view sql, const Catalog &catalog,
                               const std::map<std::string, ColumnType> &boundTypes = {});

// The server's own schema definitions (CREATE TABLE, CREATE INDEX, CREATE VIEW) into SQLite statements.
// Views become temporary views, recreated on every open, so they may read every schema.
std::vector<std::string> translateDdl(std::string_view ddl, const Catalog &catalog);

// The statement text with secrets (the password after IDENTIFIED BY) replaced by "***".
std::string maskSecrets(std::string_view sql);

// The SQL that stores the value (SQL text) in the column: fitted to the column's declared size (ORA-01438,
// ORA-12899) after converting into its type; the value itself when the column declares no size.
std::string fitToColumn(const ObjectInfo &table, const ColumnInfo &column, const std::string &value);

// Statements of a script, split at the semicolons outside literals and comments.
std::vector<std::string> splitScript(std::string_view script);

// "ORBEX_FIS.EMPRESA" -> "\"ORBEX_FIS.EMPRESA\"": how a stored object is named in SQLite text.
std::string quoteIdentifier(std::string_view name);

} // namespace standin::server
