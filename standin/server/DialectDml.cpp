// The dialect adapter: INSERT, UPDATE, DELETE, blocks and SET ROLE.
#include "standin/server/DialectParser.h"

namespace standin::server::dialect {

std::string Parser::conditions(bool allowRownum) {
  std::vector<Ex> conj = conjuncts();
  std::string s;
  for (Ex &c : conj) {
    if (c.hasRownum && !allowRownum)
      unsupported("ROWNUM in this statement");
    if (!c.outerQuals.empty() || !c.bareOuter.empty())
      unsupported("outer-join mark outside a query");
    s += (s.empty() ? "" : " AND ") + c.sql;
  }
  return s;
}

namespace {

// Implicit conversion of a value (SQL text) into the type of the column that receives it, and its declared size;
// known: the value's type where it is sure, else Other.
std::string convertInto(const ObjectInfo *target, const std::string &column, const std::string &value,
                        ColumnType known) {
  const ColumnInfo *c = target ? target->column(column) : nullptr;
  if (!c)
    return value;
  if (std::string fitted = fitToColumn(*target, *c, value); fitted != value)
    return fitted; // the fitting converts too
  if (c->type == known)
    return value;
  const char *f = conversionInto(c->type);
  return f ? std::string(f) + "(" + value + ")" : value;
}

std::string convertInto(const ObjectInfo *target, const std::string &column, const Ex &e) {
  if (e.kind == Ex::Kind::Null)
    return e.sql;
  const ColumnType known = e.kind == Ex::Kind::Number   ? ColumnType::Number
                           : e.kind == Ex::Kind::String ? ColumnType::Text
                                                        : ColumnType::Other;
  return convertInto(target, column, e.sql, known);
}

// A column that receives values exists as written, and receives one; SQLite would find it whatever the case of
// its letters, and take the last of two values. named: the columns named before it, which it joins.
void checkTargetColumn(const ObjectInfo *target, const std::vector<NamePart> &parts, std::vector<std::string> &named) {
  if (target && !target->column(parts.back().text))
    throw OraError::withMessage(904, oraMessage(904, displayParts(parts) + ": invalid identifier"));
  if (std::find(named.begin(), named.end(), parts.back().text) != named.end())
    throw OraError(957, "duplicate column name");
  named.push_back(parts.back().text);
}

} // namespace

// The table a change names and its alias, if any; its scope is a FROM list of one for the expressions of its SET
// and WHERE clauses.
Parser::ChangeTarget Parser::changeTarget() {
  ChangeTarget t;
  t.name = tableName(nameChain());
  std::string alias;
  t.exposed = acceptAlias(alias) ? alias : t.name.exposed;
  FromItem item;
  item.names.push_back(t.exposed);
  addStoredColumns(item, t.name.info);
  t.scope.push_back(std::move(item));
  return t;
}

std::string Parser::insert() {
  expectKw("INSERT", 900, "invalid SQL statement");
  expectKw("INTO", 925, "missing INTO keyword");
  TableName name = tableName(nameChain());
  std::string alias;
  acceptAlias(alias);
  std::vector<std::string> cols;
  if (atOp("(") && !atQueryStart(1)) {
    ++i_;
    do
      checkTargetColumn(name.info, nameChain(), cols);
    while (acceptOp(","));
    expectOp(")");
  }
  std::string sql = "INSERT INTO " + quoteIdentifier(name.stored);
  if (!cols.empty()) {
    sql += " (";
    for (size_t k = 0; k < cols.size(); ++k)
      sql += (k ? ", " : "") + quoteIdentifier(cols[k]);
    sql += ")";
  }
  // Without a list the values go into every column, in order.
  if (cols.empty() && name.info)
    for (const ColumnInfo &c : name.info->columns)
      cols.push_back(c.name);
  if (acceptKw("VALUES")) {
    expectOp("(");
    std::vector<Ex> values;
    do
      values.push_back(expr());
    while (acceptOp(","));
    expectOp(")");
    sql += " VALUES (";
    for (size_t k = 0; k < values.size(); ++k) {
      if (values[k].hasRownum || !values[k].outerQuals.empty())
        throw OraError(976, "Specified pseudocolumn or operator not allowed here.");
      sql += (k ? ", " : "") + (k < cols.size() ? convertInto(name.info, cols[k], values[k]) : values[k].sql);
    }
    sql += ")";
    return sql;
  }
  if (atQueryStart() || atOp("(")) {
    QueryOut q = query();
    // The selected rows pass through a named sub-query so that each value converts into its column's type and
    // is fitted to its size, as a value of VALUES is. The type a branch of a compound query gives need not be
    // every branch's, so a selected value's type is not taken as sure.
    std::string names, values;
    bool converted = false;
    for (size_t k = 0; k < cols.size(); ++k) {
      const std::string v = quoteIdentifier(std::to_string(k + 1));
      const std::string into = convertInto(name.info, cols[k], v, ColumnType::Other);
      converted = converted || into != v;
      names += (k ? ", " : "") + v;
      values += (k ? ", " : "") + into;
    }
    if (!converted)
      return sql + " " + q.sql;
    return "WITH \"ORA_ROWS\"(" + names + ") AS (" + q.sql + ") " + sql + " SELECT " + values + " FROM \"ORA_ROWS\"";
  }
  throw OraError(926, "missing VALUES keyword");
}

std::string Parser::update() {
  expectKw("UPDATE", 900, "invalid SQL statement");
  const ChangeTarget target = changeTarget();
  const TableName &name = target.name;
  const std::string &exposed = target.exposed;
  ScopeGuard scope(*this, target.scope);
  expectKw("SET", 971, "missing SET keyword");
  std::string sets;
  std::vector<std::string> named;
  do {
    checkTargetColumn(name.info, nameChain(), named);
    const std::string col = named.back();
    if (!acceptOp("="))
      throw OraError(927, "missing equal sign");
    Ex e = expr();
    sets += (sets.empty() ? "" : ", ") + quoteIdentifier(col) + " = " + convertInto(name.info, col, e);
  } while (acceptOp(","));
  std::string sql = "UPDATE " + quoteIdentifier(name.stored) + " AS " + quoteIdentifier(exposed) + " SET " + sets;
  if (acceptKw("WHERE"))
    sql += " WHERE " + conditions(false);
  return sql;
}

std::string Parser::remove() {
  expectKw("DELETE", 900, "invalid SQL statement");
  acceptKw("FROM");
  if (peek().kind != TokKind::Ident && peek().kind != TokKind::QuotedIdent)
    throw OraError(903, "invalid table name");
  const ChangeTarget target = changeTarget();
  ScopeGuard scope(*this, target.scope);
  std::string sql =
      "DELETE FROM " + quoteIdentifier(target.name.stored) + " AS " + quoteIdentifier(target.exposed);
  if (acceptKw("WHERE"))
    sql += " WHERE " + conditions(false);
  return sql;
}

void Parser::plsError(const Token &at, const std::string &pls) {
  size_t line = 1, col = 1;
  for (size_t k = 0; k < at.pos && k < src_.size(); ++k) {
    if (src_[k] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  std::string where = "line " + std::to_string(line) + ", column " + std::to_string(col) + ":\n";
  throw OraError::withMessage(6550, oraMessage(6550, where + pls));
}

void Parser::plsqlBlock() {
  if (atKw("DECLARE"))
    unsupported("declarations in a block");
  ++i_; // BEGIN
  auto symbol = [&](const Token &t) {
    return t.kind == TokKind::End ? std::string("end-of-file") : std::string(src_.substr(t.pos, t.len));
  };
  while (!atKw("END")) {
    const Token &at = peek();
    if (at.kind == TokKind::End)
      plsError(at, "PLS-00103: Encountered the symbol \"end-of-file\"");
    if (atKw("NULL") && atOp(";", 1)) {
      i_ += 2;
      continue;
    }
    if (atKw("INSERT") || atKw("UPDATE") || atKw("DELETE")) {
      beginStep();
      out_.steps.back().sql = atKw("INSERT") ? insert() : atKw("UPDATE") ? update() : remove();
    } else if (atKw("SELECT")) {
      plsError(at, "PLS-00428: an INTO clause is expected in this SELECT statement");
    } else if (at.kind == TokKind::QuotedIdent || (at.kind == TokKind::Ident && !isReserved(at.text))) {
      std::vector<NamePart> parts = nameChain();
      std::string name = joinParts(parts);
      const RoutineInfo *r = cat_.routine(name);
      if (!r)
        plsError(at, "PLS-00201: identifier '" + name + "' must be declared");
      if (r->kind != RoutineKind::Procedure)
        plsError(at, "PLS-00221: '" + parts.back().text + "' is not a procedure or is undefined");
      beginStep();
      std::vector<Ex> args;
      if (acceptOp("(")) {
        if (!atOp(")"))
          do
            args.push_back(expr());
          while (acceptOp(","));
        expectOp(")");
      }
      if (static_cast<int>(args.size()) < r->minArgs || static_cast<int>(args.size()) > r->maxArgs)
        plsError(at, "PLS-00306: wrong number or types of arguments in call to '" + parts.back().text + "'");
      for (Ex &a : args)
        if (a.hasRownum || !a.outerQuals.empty())
          throw OraError(976, "Specified pseudocolumn or operator not allowed here.");
      out_.steps.back().sql = "SELECT " + fn(quoteIdentifier(r->sqlName), args).sql;
    } else {
      plsError(at, "PLS-00103: Encountered the symbol \"" + symbol(at) + "\"");
    }
    if (!acceptOp(";"))
      plsError(peek(), "PLS-00103: Encountered the symbol \"" + symbol(peek()) + "\" when expecting \";\"");
  }
  ++i_; // END
  if (peek().kind == TokKind::Ident && !isReserved(peek().text))
    ++i_; // END label
  acceptOp(";");
  if (!atEnd())
    plsError(peek(), "PLS-00103: Encountered the symbol \"" + symbol(peek()) + "\"");
}

void Parser::setRole() {
  i_ += 2; // SET ROLE
  if (acceptKw("ALL")) {
    if (atKw("EXCEPT"))
      unsupported("SET ROLE ALL EXCEPT");
    out_.roleAll = true;
    return;
  }
  if (acceptKw("NONE")) {
    out_.roleNone = true;
    return;
  }
  do {
    if (!atName())
      throw OraError(1937, "missing or invalid role name");
    RoleRequest r;
    r.role = peek().text;
    ++i_;
    if (acceptKw("IDENTIFIED")) {
      expectKw("BY", 924, "missing BY keyword");
      const Token &pw = peek();
      if (pw.kind == TokKind::Ident || pw.kind == TokKind::Number)
        r.password = std::string(src_.substr(pw.pos, pw.len)); // passwords keep their letter case
      else if (pw.kind == TokKind::QuotedIdent)
        r.password = pw.text;
      else
        throw OraError(988, "missing or invalid password(s)");
      r.hasPassword = true;
      ++i_;
    }
    out_.roles.push_back(std::move(r));
  } while (acceptOp(","));
}

} // namespace standin::server::dialect
