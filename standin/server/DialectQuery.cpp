// The dialect adapter: statements and query blocks.
#include "standin/server/DialectParser.h"

#include "standin/server/Ascii.h"

#include <map>

namespace standin::server::dialect {

void Parser::statement() {
  if (atEnd())
    throw OraError(900, "invalid SQL statement");
  if (atQueryStart() || atOp("(")) {
    out_.kind = StatementKind::Query;
    beginStep();
    QueryOut q = query();
    out_.steps.back().sql = q.sql;
    out_.columnTypes = q.types;
    out_.unionColumnTypes = q.unionTypes;
    out_.columnBinds = q.binds;
    for (const BindTyping &t : q.typedBy)
      out_.columnTypeBinds.push_back(t.bind.empty() ? t.typeBinds : std::vector<std::string>());
  } else if (atKw("INSERT") || atKw("UPDATE") || atKw("DELETE")) {
    out_.kind = StatementKind::Dml;
    beginStep();
    out_.steps.back().sql = atKw("INSERT") ? insert() : atKw("UPDATE") ? update() : remove();
  } else if (atKw("BEGIN") || atKw("DECLARE")) {
    out_.kind = StatementKind::Block;
    plsqlBlock();
    return;
  } else if (atKw("SET") && atKw("ROLE", 1)) {
    out_.kind = StatementKind::SetRole;
    setRole();
  } else {
    throw OraError(900, "invalid SQL statement");
  }
  if (!atEnd()) {
    if (atOp(";"))
      throw OraError(911, "invalid character");
    throw OraError(933, "SQL command not properly ended");
  }
}

QueryOut Parser::query() {
  DepthGuard guard(*this);
  std::string with;
  bool pushed = false;
  if (acceptKw("WITH")) {
    ctes_.emplace_back();
    pushed = true;
    with = "WITH ";
    const size_t clauseRefs = tableRefs_.size();
    do {
      if (!atName())
        throw OraError(904, "invalid identifier");
      std::string name = peek().text;
      ++i_;
      expectKw("AS", 905, "missing keyword");
      expectOp("(");
      const size_t bodyRefs = tableRefs_.size();
      QueryOut q = query();
      expectOp(")");
      checkQueryName(name, clauseRefs, bodyRefs);
      if (with.size() > 5)
        with += ", ";
      // Each named sub-query is evaluated once, as the production server does with one it reads again;
      // SQLite would otherwise fold it into the query that reads it and may run it once per outer row.
      with += quoteIdentifier(name) + " AS MATERIALIZED (" + q.sql + ")";
      ctes_.back()[name] = Cte{std::move(q.columns), std::move(q.types), std::move(q.unionTypes)};
    } while (acceptOp(","));
    with += " ";
  }
  QueryOut q = compound();
  if (pushed)
    ctes_.pop_back();
  q.sql = with + q.sql;
  return q;
}

QueryOut Parser::compound() {
  struct Term {
    Block block;
    bool parenthesized = false;
  };
  auto term = [&]() {
    Term t;
    if (acceptOp("(")) {
      QueryOut q = query();
      expectOp(")");
      t.block.core = "SELECT * FROM (" + q.sql + ")";
      t.block.columns = q.columns;
      t.block.types = q.types;
      t.block.unionTypes = q.unionTypes;
      t.parenthesized = true;
    } else {
      if (!atKw("SELECT"))
        throw OraError(928, "missing SELECT keyword");
      t.block = block();
    }
    return t;
  };
  std::vector<Term> terms;
  std::vector<std::string> ops;
  terms.push_back(term());
  for (;;) {
    if (acceptKw("UNION"))
      ops.push_back(acceptKw("ALL") ? "UNION ALL" : "UNION");
    else if (acceptKw("INTERSECT"))
      ops.push_back("INTERSECT");
    else if (acceptKw("MINUS"))
      ops.push_back("EXCEPT");
    else
      break;
    terms.push_back(term());
  }
  std::vector<Ex> orderExprs;
  std::string order;
  if (atKw("ORDER") && terms.size() == 1 && !terms.front().parenthesized) {
    // The ORDER BY of one query block reads the block's FROM list and, when it groups, its GROUP BY expressions.
    Block &b = terms.front().block;
    ScopeGuard scope(*this, b.items);
    groupsOf_.back() = b.grouped ? &b.groups : nullptr;
    const OrderNames enclosing = std::exchange(orderNames_, OrderNames{&b.columns, scopes_.size() - 1});
    order = orderBy(&orderExprs, true);
    orderNames_ = enclosing;
  } else if (atKw("ORDER")) {
    order = orderBy(&orderExprs);
  }
  QueryOut q;
  q.columns = terms.front().block.columns;
  // A compound's column has the type of the first branch that gives it one.
  q.types = terms.front().block.types;
  for (const Term &t : terms)
    for (size_t k = 0; k < q.types.size() && k < t.block.types.size(); ++k)
      if (q.types[k] == ColumnType::Other)
        q.types[k] = t.block.types[k];
  q.unionTypes = terms.size() > 1 ? q.types : terms.front().block.unionTypes;
  if (terms.size() == 1) {
    const Block &b = terms.front().block;
    if (b.grouped)
      for (const Ex &o : orderExprs) {
        // A result name stands for its select expression; a number for its position.
        Ex named = o;
        std::erase_if(named.freeRefs, [&](const std::string &r) {
          return r.front() == '.' && std::find(b.columns.begin(), b.columns.end(), r.substr(1)) != b.columns.end();
        });
        if (o.kind != Ex::Kind::Number && !isGrouped(named, b.groups))
          throw OraError(979, "not a GROUP BY expression");
      }
    if (b.distinct)
      for (const Ex &o : orderExprs) {
        const bool listed =
            o.kind == Ex::Kind::Number ||
            (o.kind == Ex::Kind::Column && std::find(b.columns.begin(), b.columns.end(), o.column) != b.columns.end()) ||
            std::find(b.itemSql.begin(), b.itemSql.end(), o.sql) != b.itemSql.end();
        if (!listed)
          throw OraError(1791, "not a SELECTed expression");
      }
    q.singleRow = b.singleRow && b.limit.empty();
    q.binds = b.binds;
    q.typedBy = b.typedBy;
    q.sql = finish(terms.front().block, order);
    return q;
  }
  for (size_t k = 0; k < terms.size(); ++k) {
    if (k)
      q.sql += " " + ops[k - 1] + " ";
    q.sql += finish(terms[k].block, "");
  }
  q.sql += order;
  return q;
}

std::string Parser::finish(Block &b, const std::string &order) {
  if (b.limit.empty())
    return b.core + order;
  if (!order.empty())
    unsupported("ROWNUM predicate together with ORDER BY in one query block");
  // Wrapped so that the block keeps its own limit inside a compound query.
  return "SELECT * FROM (" + b.core + " LIMIT " + b.limit + ")";
}

std::string Parser::orderItems(std::vector<Ex> *exprs, bool ownScope) {
  std::string s;
  do {
    const size_t outer = ownScope ? outerRefs_.back().size() : 0;
    Ex e = expr();
    // Columns of the block that sub-queries in the item name count as its own.
    if (ownScope)
      e.freeRefs.insert(e.freeRefs.end(), outerRefs_.back().begin() + static_cast<long>(outer), outerRefs_.back().end());
    if (exprs)
      exprs->push_back(e);
    if (e.hasRownum)
      unsupported("ROWNUM in ORDER BY");
    bool desc = false;
    if (acceptKw("DESC"))
      desc = true;
    else
      acceptKw("ASC");
    // The production server sorts nulls last when ascending and first when descending.
    std::string nulls = desc ? " NULLS FIRST" : " NULLS LAST";
    if (acceptKw("NULLS")) {
      if (acceptKw("FIRST"))
        nulls = " NULLS FIRST";
      else if (acceptKw("LAST"))
        nulls = " NULLS LAST";
      else
        throw OraError(905, "missing keyword");
    }
    if (!s.empty())
      s += ", ";
    s += e.sql + (desc ? " DESC" : " ASC") + nulls;
  } while (acceptOp(","));
  return s;
}

std::string Parser::orderBy(std::vector<Ex> *exprs, bool ownScope) {
  expectKw("ORDER", 924, "missing BY keyword");
  acceptKw("SIBLINGS");
  expectKw("BY", 924, "missing BY keyword");
  return " ORDER BY " + orderItems(exprs, ownScope);
}

// A named sub-query of WITH sees the names given before it, not its own nor those after it; SQLite would read
// them all, its own as a recursive query that may never end.
void Parser::checkQueryName(const std::string &name, size_t clauseRefs, size_t bodyRefs) const {
  for (const auto &[given, cte] : ctes_.back()) {
    if (given == name)
      throw OraError::withMessage(32034, oraMessage(32034, "unsupported use of WITH clause (query name " + name +
                                                               " given twice)"));
    if (equalFoldingAscii(given, name))
      unsupported("query names of one WITH clause that differ only in the case of their letters");
  }
  for (size_t k = bodyRefs; k < tableRefs_.size(); ++k)
    if (tableRefs_[k].name == name)
      throw OraError(32039, "recursive WITH clause must have column alias list");
  // A name read before it was given, or written in another case, is a table; one not stored does not exist.
  for (size_t k = clauseRefs; k < tableRefs_.size(); ++k)
    if (!tableRefs_[k].stored && equalFoldingAscii(tableRefs_[k].name, name))
      throw OraError(942, "table or view does not exist");
}

Block Parser::block() {
  DepthGuard guard(*this);
  expectKw("SELECT", 928, "missing SELECT keyword");
  std::string head = "SELECT ";
  const bool distinct = acceptKw("DISTINCT") || acceptKw("UNIQUE");
  if (distinct)
    head += "DISTINCT ";
  else
    acceptKw("ALL");
  // The select list comes after the FROM clause here, so that the FROM items are known when it is read.
  size_t itemsStart = i_;
  int depth = 0;
  for (;; ++i_) {
    const Token &t = peek();
    if (t.kind == TokKind::End) {
      if (depth > 0)
        throw OraError(907, "missing right parenthesis");
      throw OraError(923, "FROM keyword not found where expected");
    }
    if (t.kind == TokKind::Op && t.text == "(")
      ++depth;
    else if (t.kind == TokKind::Op && t.text == ")") {
      if (--depth < 0)
        throw OraError(923, "FROM keyword not found where expected");
    } else if (depth == 0 && t.kind == TokKind::Ident && t.text == "FROM")
      break;
  }
  size_t fromAt = i_;
  ++i_;
  std::vector<FromItem> items = fromList();
  ScopeGuard scope(*this, items);
  std::vector<Ex> conj;
  if (acceptKw("WHERE"))
    conj = conjuncts();
  std::string tail;
  bool grouped = false;
  std::vector<Ex> groups, having;
  for (int pass = 0; pass < 2; ++pass) {
    if (atKw("GROUP")) {
      ++i_;
      expectKw("BY", 924, "missing BY keyword");
      grouped = true;
      std::string g;
      do {
        Ex e = expr();
        if (e.aggregated)
          throw OraError(934, "group function is not allowed here");
        if (!g.empty())
          g += ", ";
        // A number here is a constant, all rows in one group; SQLite would take it for a select-list position.
        g += isNumberLiteral(e.sql) ? e.sql + " + 0" : e.sql;
        groups.push_back(std::move(e));
      } while (acceptOp(","));
      tail += " GROUP BY " + g;
      groupsOf_.back() = &groups;
    } else if (acceptKw("HAVING")) {
      const size_t outer = outerRefs_.back().size();
      having.push_back(expr());
      // Columns of this block that sub-queries in the condition name count as its own.
      having.back().freeRefs.insert(having.back().freeRefs.end(), outerRefs_.back().begin() + static_cast<long>(outer),
                                    outerRefs_.back().end());
      tail += " HAVING " + having.back().sql;
    } else if (atKw("CONNECT") || atKw("START")) {
      unsupported("hierarchical query");
    }
  }
  size_t end = i_;
  i_ = itemsStart;
  std::vector<std::string> names;
  std::string list;
  Ex selectRefs;
  std::vector<Ex> selected;
  ResultShape shape;
  {
    std::vector<std::string> items2 = selectItems(selectRefs, selected, shape);
    // A HAVING without GROUP BY makes the rows one group, also when there are none; SQLite groups only a select
    // list with an aggregate in it, so the first item gets one that changes nothing.
    const bool oneGroup = !grouped && !having.empty() && !selected.empty() &&
                          std::none_of(selected.begin(), selected.end(), [](const Ex &e) { return e.aggregated; });
    bool first = true;
    for (size_t k = 0; k < items2.size(); k += 2) {
      if (!list.empty())
        list += ", ";
      if (oneGroup && first && items2[k + 1] != "*") {
        const std::string &sql = selected.front().sql;
        list += "(CASE WHEN COUNT(*) >= 0 THEN " + sql + " END)" + items2[k].substr(sql.size());
        first = false;
      } else {
        list += items2[k];
      }
      names.push_back(items2[k + 1]);
    }
  }
  if (i_ != fromAt)
    throw OraError(923, "FROM keyword not found where expected");
  i_ = end;
  checkAliases(items, conj, groups, names);
  checkGrouping(grouped || !having.empty(), groups, selected, having);

  Block b;
  b.distinct = distinct;
  for (const Ex &e : selected)
    b.itemSql.push_back(e.sql);
  const bool anyAggregate = std::any_of(selected.begin(), selected.end(), [](const Ex &e) { return e.aggregated; });
  const bool anyAnalytic = std::any_of(selected.begin(), selected.end(), [](const Ex &e) { return e.analytic; });
  b.singleRow = !grouped && !selected.empty() &&
                std::all_of(selected.begin(), selected.end(), [](const Ex &e) { return e.aggregated && e.freeRefs.empty(); });
  std::string where;
  std::string from = assembleFrom(items, conj, selectRefs, b.limit, where);
  if (!b.limit.empty() && (grouped || !having.empty() || distinct || anyAggregate || anyAnalytic)) {
    // ROWNUM counts the rows as they are read, before grouping, DISTINCT and analytic functions: the limit goes
    // on the rows read.
    if (items.size() != 1 || items[0].isJoin)
      unsupported("ROWNUM predicate in a query block over several tables that aggregates, removes duplicates or "
                  "computes analytic functions");
    // OFFSET keeps SQLite from flattening the limited rows into the block, which would let an analytic
    // ORDER BY choose the rows.
    const std::string alias = items[0].names.empty() ? "" : " AS " + quoteIdentifier(items[0].names.front());
    from = " FROM (SELECT * FROM " + items[0].sql + where + " LIMIT " + b.limit + " OFFSET 0)" + alias;
    where.clear();
    b.limit.clear();
  }
  b.core = head + list + from + where + tail;
  if (shape.known) {
    b.columns = std::move(shape.names);
    b.types = std::move(shape.types);
    b.unionTypes = std::move(shape.unionTypes);
    b.binds = std::move(shape.binds);
    b.typedBy = std::move(shape.typedBy);
  }
  b.grouped = grouped || !having.empty();
  b.groups = std::move(groups);
  b.items = std::move(items);
  return b;
}

// A column outside every aggregate must be grouped (ORA-00979); without GROUP BY, aggregates and
// plain columns do not mix (ORA-00937). A reference counts as grouped when a GROUP BY expression
// is that column; one under a GROUP BY expression is grouped with it (markGrouped), not on its own.
bool Parser::isGrouped(const Ex &e, const std::vector<Ex> &groups) {
  auto same = [](const std::string &a, const std::string &b) {
    const size_t da = a.rfind('.'), db = b.rfind('.');
    if (a.substr(da + 1) != b.substr(db + 1))
      return false;
    return da == 0 || db == 0 || a.substr(0, da) == b.substr(0, db);
  };
  auto isColumn = [](const Ex &g) {
    if (g.freeRefs.size() != 1)
      return false;
    const std::string &r = g.freeRefs.front();
    const size_t dot = r.rfind('.');
    const std::string column = quoteIdentifier(r.substr(dot + 1));
    return g.sql == (dot == 0 ? column : quoteIdentifier(r.substr(0, dot)) + "." + column);
  };
  for (const Ex &g : groups)
    if (sameExpression(g.sql, e.sql))
      return true;
  for (const std::string &r : e.freeRefs) {
    bool found = false;
    for (const Ex &g : groups)
      found = found || (isColumn(g) && same(r, g.freeRefs.front()));
    if (!found)
      return false;
  }
  return true;
}

// A part of an expression that is one of the block's GROUP BY expressions is grouped as a whole: the
// columns under it need no grouping of their own. So is one in a sub-query that is a GROUP BY expression of
// an enclosing block over that block's columns alone.
void Parser::markGrouped(Ex &e) {
  if (e.freeRefs.empty())
    return;
  for (size_t level = groupsOf_.size(); level-- > 0;) {
    if (!groupsOf_[level])
      continue;
    const bool inner = level + 1 < groupsOf_.size();
    std::vector<std::string> &outer = outerRefs_[level];
    if (inner && !std::all_of(e.freeRefs.begin(), e.freeRefs.end(), [&](const std::string &r) {
          return std::find(outer.begin(), outer.end(), r) != outer.end();
        }))
      continue;
    for (const Ex &g : *groupsOf_[level])
      if (sameExpression(g.sql, e.sql)) {
        if (inner)
          for (const std::string &r : e.freeRefs)
            outer.erase(std::find(outer.rbegin(), outer.rend(), r).base() - 1);
        e.freeRefs.clear();
        return;
      }
  }
}

void Parser::checkGrouping(bool grouped, const std::vector<Ex> &groups, const std::vector<Ex> &selected,
                           const std::vector<Ex> &having) {
  if (grouped) {
    for (const Ex &e : selected)
      if (!isGrouped(e, groups))
        throw OraError(979, "not a GROUP BY expression");
    for (const Ex &e : having)
      if (!isGrouped(e, groups))
        throw OraError(979, "not a GROUP BY expression");
    return;
  }
  const bool anyAggregate = std::any_of(selected.begin(), selected.end(), [](const Ex &e) { return e.aggregated; });
  const bool anyColumn = std::any_of(selected.begin(), selected.end(), [](const Ex &e) { return !e.freeRefs.empty(); });
  if (anyAggregate && anyColumn)
    throw OraError(937, "not a single-group group function");
}

// A select-list alias is not a name in WHERE or GROUP BY (ORA-00904), where SQLite would take it.
void Parser::checkAliases(const std::vector<FromItem> &items, const std::vector<Ex> &conj, const std::vector<Ex> &groups,
                          const std::vector<std::string> &names) {
  for (const FromItem &f : items)
    if (f.columns.empty())
      return; // a source whose columns are unknown here
  auto check = [&](const Ex &e) {
    for (const std::string &c : e.bareCols) {
      bool column = false;
      for (const FromItem &f : items)
        column = column || std::find(f.columns.begin(), f.columns.end(), c) != f.columns.end();
      if (!column && std::find(names.begin(), names.end(), c) != names.end())
        throw OraError::withMessage(904, oraMessage(904, "\"" + c + "\": invalid identifier"));
    }
  };
  for (const Ex &e : conj)
    check(e);
  for (const Ex &e : groups)
    check(e);
}

// Pairs of (SQL text, result name); "*" as the name of a star item.
std::vector<std::string> Parser::selectItems(Ex &refs, std::vector<Ex> &items, ResultShape &shape) {
  std::vector<std::string> out;
  auto expand = [&](const FromItem &item) {
    if (item.columns.empty() || item.isJoin) // a join's star leaves out the columns of USING
      shape.known = false;
    for (size_t k = 0; k < item.columns.size(); ++k) {
      shape.names.push_back(item.columns[k]);
      shape.types.push_back(k < item.types.size() ? item.types[k] : ColumnType::Other);
      shape.unionTypes.push_back(k < item.unionTypes.size() ? item.unionTypes[k] : ColumnType::Other);
      shape.binds.emplace_back();
      shape.typedBy.emplace_back();
    }
  };
  do {
    if (atOp("*")) {
      ++i_;
      out.push_back("*");
      out.push_back("*");
      refs.bareCols.push_back("DUMMY"); // a star over DUAL reads its column
      for (const FromItem &item : *scopes_.back())
        expand(item);
      continue;
    }
    // q.* and schema.table.*
    size_t k = 0;
    while ((peek(k).kind == TokKind::Ident || peek(k).kind == TokKind::QuotedIdent) && atOp(".", k + 1))
      k += 2;
    if (k > 0 && atOp("*", k)) {
      std::string qual = peek(k - 2).text;
      i_ += k + 1;
      out.push_back(quoteIdentifier(qual) + ".*");
      out.push_back("*");
      bool found = false;
      for (const FromItem &item : *scopes_.back())
        if (std::find(item.names.begin(), item.names.end(), qual) != item.names.end()) {
          expand(item);
          found = true;
        }
      shape.known = shape.known && found;
      continue;
    }
    size_t start = i_;
    const size_t outer = outerRefs_.back().size();
    Ex e = expr();
    size_t stop = i_;
    // Columns of this block that sub-queries in the item name count as its own.
    e.freeRefs.insert(e.freeRefs.end(), outerRefs_.back().begin() + static_cast<long>(outer), outerRefs_.back().end());
    refs.quals.insert(refs.quals.end(), e.quals.begin(), e.quals.end());
    refs.bareCols.insert(refs.bareCols.end(), e.bareCols.begin(), e.bareCols.end());
    std::string alias;
    if (acceptKw("AS")) {
      if (peek().kind != TokKind::Ident && peek().kind != TokKind::QuotedIdent)
        throw OraError(923, "FROM keyword not found where expected");
      alias = peek().text;
      ++i_;
    } else {
      acceptAlias(alias);
    }
    if (alias.empty())
      alias = e.kind == Ex::Kind::Column ? e.column : itemName(start, stop);
    out.push_back(e.sql + " AS " + quoteIdentifier(alias));
    out.push_back(alias);
    shape.names.push_back(alias);
    shape.types.push_back(knownType(e));
    shape.unionTypes.push_back(e.kind == Ex::Kind::Column ? typeOf(e, true) : ColumnType::Other);
    shape.binds.push_back(e.kind == Ex::Kind::Bind ? e.bind : std::string());
    shape.typedBy.push_back({e.bind, e.typeBinds});
    items.push_back(e);
  } while (acceptOp(","));
  return out;
}

// The result name of an expression without alias: its text upper-cased, without blanks.
std::string Parser::itemName(size_t from, size_t to) const {
  std::string r;
  for (size_t k = from; k < to; ++k) {
    const Token &t = t_[k];
    switch (t.kind) {
    case TokKind::QuotedIdent:
      r += '"' + t.text + '"';
      break;
    case TokKind::Bind:
      r += ':' + t.text;
      break;
    case TokKind::String: {
      r += upperAscii(quoteString(t.text));
      break;
    }
    default:
      r += t.text;
    }
  }
  return r.substr(0, 128);
}

std::vector<FromItem> Parser::fromList() {
  std::vector<FromItem> items;
  do
    items.push_back(fromItemWithJoins());
  while (acceptOp(","));
  return items;
}

FromItem Parser::fromItemWithJoins() {
  FromItem item = tableRef();
  for (;;) {
    std::string kind;
    if (atKw("INNER") && atKw("JOIN", 1)) {
      i_ += 2;
      kind = "JOIN";
    } else if (acceptKw("JOIN")) {
      kind = "JOIN";
    } else if (atKw("LEFT") || atKw("RIGHT") || atKw("FULL")) {
      kind = peek().text + " JOIN";
      ++i_;
      acceptKw("OUTER");
      expectKw("JOIN", 905, "missing keyword");
    } else if (atKw("CROSS") && atKw("JOIN", 1)) {
      i_ += 2;
      kind = "CROSS JOIN";
    } else if (atKw("NATURAL")) {
      unsupported("NATURAL JOIN");
    } else {
      break;
    }
    FromItem right = tableRef();
    std::string cond;
    if (kind != "CROSS JOIN") {
      if (acceptKw("ON")) {
        Ex c = expr();
        if (!c.outerQuals.empty() || !c.bareOuter.empty())
          throw OraError(25156, "old style outer join (+) cannot be used with ANSI joins");
        cond = " ON " + c.sql;
      } else if (acceptKw("USING")) {
        expectOp("(");
        std::string cols;
        do {
          if (!atName())
            throw OraError(904, "invalid identifier");
          if (!cols.empty())
            cols += ", ";
          cols += quoteIdentifier(peek().text);
          ++i_;
        } while (acceptOp(","));
        expectOp(")");
        cond = " USING (" + cols + ")";
      } else {
        throw OraError(905, "missing keyword");
      }
    }
    item.sql += " " + kind + " " + right.sql + cond;
    item.names.insert(item.names.end(), right.names.begin(), right.names.end());
    // The columns of every table of the join, or none when one of them is unknown.
    if (item.columns.empty() || right.columns.empty()) {
      item.columns.clear();
      item.types.clear();
      item.unionTypes.clear();
    } else {
      item.types.resize(item.columns.size(), ColumnType::Other);
      right.types.resize(right.columns.size(), ColumnType::Other);
      item.columns.insert(item.columns.end(), right.columns.begin(), right.columns.end());
      item.types.insert(item.types.end(), right.types.begin(), right.types.end());
      item.unionTypes.resize(item.columns.size() - right.columns.size(), ColumnType::Other);
      right.unionTypes.resize(right.columns.size(), ColumnType::Other);
      item.unionTypes.insert(item.unionTypes.end(), right.unionTypes.begin(), right.unionTypes.end());
    }
    item.isJoin = true;
    item.isDual = false;
  }
  return item;
}

void addStoredColumns(FromItem &item, const ObjectInfo *info) {
  if (info)
    for (const ColumnInfo &c : info->columns) {
      item.columns.push_back(c.name);
      item.types.push_back(c.type);
    }
}

FromItem Parser::tableRef() {
  FromItem item;
  std::string alias;
  if (acceptOp("(")) {
    if (atQueryStart()) {
      QueryOut q = query();
      expectOp(")");
      item.sql = "(" + q.sql + ")";
      item.columns = q.columns;
      item.types = q.types;
      item.unionTypes = q.unionTypes;
    } else {
      FromItem inner = fromItemWithJoins();
      expectOp(")");
      item = inner;
      item.sql = "(" + inner.sql + ")";
      return item;
    }
    if (acceptAlias(alias)) {
      item.sql += " AS " + quoteIdentifier(alias);
      item.names.push_back(alias);
    }
    return item;
  }
  if (peek().kind != TokKind::Ident && peek().kind != TokKind::QuotedIdent)
    throw OraError(903, "invalid table name");
  if (peek().kind == TokKind::Ident && isReserved(peek().text))
    throw OraError(903, "invalid table name");
  TableName name = tableName(nameChain());
  bool hasAlias = acceptAlias(alias);
  std::string exposed = hasAlias ? alias : name.exposed;
  if (name.isDual && !hasAlias) {
    item.sql = quoteIdentifier(name.stored);
    item.isDual = true;
  } else {
    item.sql = quoteIdentifier(name.stored) + " AS " + quoteIdentifier(exposed);
  }
  item.names.push_back(exposed);
  addStoredColumns(item, name.info);
  if (name.cte) {
    item.columns = name.cte->columns;
    item.types = name.cte->types;
    item.unionTypes = name.cte->unionTypes;
  }
  return item;
}

// Comma joins with (+) marks become LEFT JOINs: each marked predicate moves into the ON clause of the table it
// marks; every other predicate, those on the outer table included, stays in the WHERE clause.
std::string Parser::assembleFrom(std::vector<FromItem> &items, std::vector<Ex> &conj, const Ex &selectRefs,
                                 std::string &limit, std::string &where) {
  auto itemOf = [&](const std::string &name) -> int {
    for (size_t k = 0; k < items.size(); ++k)
      for (const std::string &n : items[k].names)
        if (n == name)
          return static_cast<int>(k);
    return -1;
  };
  auto itemOfColumn = [&](const std::string &col) -> int {
    int found = -1;
    for (size_t k = 0; k < items.size(); ++k)
      if (std::find(items[k].columns.begin(), items[k].columns.end(), col) != items[k].columns.end()) {
        if (found >= 0)
          throw OraError(918, "column ambiguously defined");
        found = static_cast<int>(k);
      }
    return found;
  };

  std::vector<std::string> kept;
  std::map<int, std::vector<std::string>> on;       // outer item -> its ON predicates
  std::map<int, std::set<int>> deps;                // outer item -> items it is joined to
  std::map<int, std::vector<std::string>> ownOnly;  // marked predicates that name only the outer item
  for (Ex &c : conj) {
    if (!c.rownumLimit.empty()) {
      limit = limit.empty() ? c.rownumLimit : "MIN(" + limit + ", " + c.rownumLimit + ")";
      continue;
    }
    if (c.hasRownum)
      unsupported("this use of ROWNUM");
    if (c.outerQuals.empty() && c.bareOuter.empty()) {
      kept.push_back(conjunct(c.sql, c.hasOr));
      continue;
    }
    if (c.hasOr)
      throw OraError(1719, "outer join operator (+) not allowed in operand of OR or IN");
    std::set<int> outer, refs;
    for (const std::string &q : c.outerQuals) {
      int k = itemOf(q);
      if (k < 0)
        throw OraError::withMessage(904, oraMessage(904, "\"" + q + "\": invalid identifier"));
      outer.insert(k);
    }
    for (const std::string &col : c.bareOuter) {
      int k = itemOfColumn(col);
      if (k < 0)
        throw OraError::withMessage(904, oraMessage(904, "\"" + col + "\": invalid identifier"));
      outer.insert(k);
    }
    if (outer.size() > 1)
      throw OraError(1468, "a predicate may reference only one outer-joined table");
    int o = *outer.begin();
    if (items[static_cast<size_t>(o)].isJoin)
      throw OraError(25156, "old style outer join (+) cannot be used with ANSI joins");
    for (const std::string &q : c.quals)
      if (int k = itemOf(q); k >= 0 && k != o)
        refs.insert(k);
    for (const std::string &col : c.bareCols)
      if (int k = itemOfColumn(col); k >= 0 && k != o)
        refs.insert(k);
    if (refs.empty()) {
      ownOnly[o].push_back(c.sql);
    } else {
      on[o].push_back(c.sql);
      deps[o].insert(refs.begin(), refs.end());
    }
  }
  // A marked predicate on a table that is joined to nothing is a plain filter.
  for (auto &[o, preds] : ownOnly) {
    auto &target = on.contains(o) ? on[o] : kept;
    target.insert(target.end(), preds.begin(), preds.end());
  }

  // A select from DUAL alone needs no FROM in SQLite, unless it reads DUAL's column.
  auto readsDual = [&](const Ex &e) {
    return std::find(e.quals.begin(), e.quals.end(), "DUAL") != e.quals.end() ||
           std::find(e.bareCols.begin(), e.bareCols.end(), "DUMMY") != e.bareCols.end();
  };
  bool dualNeeded = readsDual(selectRefs) || std::any_of(conj.begin(), conj.end(), readsDual);
  std::string from;
  if (items.size() == 1 && items[0].isDual && on.empty() && !dualNeeded) {
    from = "";
  } else {
    std::vector<bool> done(items.size(), false);
    bool first = true;
    for (size_t k = 0; k < items.size(); ++k) {
      if (on.contains(static_cast<int>(k)))
        continue;
      from += (first ? " FROM " : ", ") + items[k].sql;
      first = false;
      done[k] = true;
    }
    for (size_t emitted = 0; emitted < on.size();) {
      bool progress = false;
      for (auto &[o, preds] : on) {
        if (done[static_cast<size_t>(o)])
          continue;
        bool ready = std::all_of(deps[o].begin(), deps[o].end(), [&](int d) { return done[static_cast<size_t>(d)]; });
        if (!ready)
          continue;
        std::string cond;
        for (const std::string &p : preds)
          cond += (cond.empty() ? "" : " AND ") + p;
        from += (first ? " FROM " : " LEFT JOIN ") + items[static_cast<size_t>(o)].sql + (first ? "" : " ON " + cond);
        if (first)
          kept.insert(kept.end(), preds.begin(), preds.end());
        first = false;
        done[static_cast<size_t>(o)] = true;
        ++emitted;
        progress = true;
      }
      if (!progress)
        throw OraError(1416, "two tables cannot be outer-joined to each other");
    }
  }
  for (const std::string &p : kept)
    where += (where.empty() ? " WHERE " : " AND ") + p;
  return from;
}

} // namespace standin::server::dialect
