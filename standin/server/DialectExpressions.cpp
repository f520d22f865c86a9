// The dialect adapter: expressions, their operators and operands.
#include "standin/server/DialectParser.h"

#include "standin/server/Ascii.h"

namespace standin::server::dialect {

Ex Parser::expr() {
  DepthGuard guard(*this);
  Ex l = andExpr();
  if (!atKw("OR"))
    return l;
  std::vector<Ex> terms;
  terms.push_back(std::move(l));
  while (acceptKw("OR"))
    terms.push_back(andExpr());
  Ex e = chain(terms, "OR");
  e.hasOr = true;
  return e;
}

// One level of parentheses around a whole AND or OR chain.
Ex Parser::chain(std::vector<Ex> &terms, const char *op) {
  Ex e;
  e.sql = "(";
  for (size_t k = 0; k < terms.size(); ++k) {
    if (k)
      e.sql += std::string(" ") + op + " ";
    e.sql += terms[k].sql;
    absorb(e, terms[k]);
  }
  e.sql += ")";
  return e;
}

std::vector<Ex> Parser::conjuncts() {
  std::vector<Ex> parts;
  parts.push_back(notExpr());
  while (acceptKw("AND"))
    parts.push_back(notExpr());
  if (!atKw("OR"))
    return parts;
  Ex l = std::move(parts[0]);
  for (size_t k = 1; k < parts.size(); ++k)
    l = binary(std::move(l), "AND", std::move(parts[k]));
  while (acceptKw("OR")) {
    Ex r = andExpr();
    l = binary(std::move(l), "OR", std::move(r));
    l.hasOr = true;
  }
  std::vector<Ex> one;
  one.push_back(std::move(l));
  return one;
}

Ex Parser::andExpr() {
  Ex l = notExpr();
  if (!atKw("AND"))
    return l;
  std::vector<Ex> terms;
  terms.push_back(std::move(l));
  while (acceptKw("AND"))
    terms.push_back(notExpr());
  return chain(terms, "AND");
}

Ex Parser::notExpr() {
  DepthGuard guard(*this);
  if (acceptKw("NOT")) {
    Ex e = notExpr();
    e.sql = "(NOT " + e.sql + ")";
    e.kind = Ex::Kind::Other;
    e.rownumLimit.clear();
    return e;
  }
  return comparison();
}

bool Parser::atComparisonOp(size_t k) const {
  static const std::set<std::string> ops = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
  return peek(k).kind == TokKind::Op && ops.contains(peek(k).text);
}

Ex Parser::comparison() {
  if (atKw("EXISTS")) {
    ++i_;
    expectOp("(");
    if (!atQueryStart())
      throw OraError(928, "missing SELECT keyword");
    QueryOut q = query();
    expectOp(")");
    Ex e;
    e.sql = "(EXISTS (" + q.sql + "))";
    return e;
  }
  Ex l = additive();
  bool negate = false;
  if (atKw("NOT") && (atKw("IN", 1) || atKw("LIKE", 1) || atKw("BETWEEN", 1))) {
    ++i_;
    negate = true;
  }
  const Token &t = peek();
  if (!negate && atComparisonOp()) {
    std::string op = t.text == "!=" || t.text == "^=" ? "<>" : t.text;
    ++i_;
    if (atKw("ANY") || atKw("ALL") || atKw("SOME"))
      unsupported("comparison with ANY, SOME or ALL");
    rowOperand_ = l.values > 1 ? l.values : 0;
    Ex r = additive();
    rowOperand_ = 0;
    coerce(l, r);
    std::string limit;
    if (l.isRownum && !r.hasRownum) {
      if (op == "<=" || op == "<" || op == "=")
        limit = "ORA_ROWNUM_LIMIT('" + op + "', " + r.sql + ")";
    } else if (r.isRownum && !l.hasRownum) {
      if (op == ">=" || op == ">" || op == "=")
        limit = "ORA_ROWNUM_LIMIT('" + std::string(op == ">=" ? "<=" : op == ">" ? "<" : "=") + "', " + l.sql + ")";
    }
    Ex e = binary(std::move(l), op, std::move(r));
    e.rownumLimit = limit;
    return e;
  }
  if (!negate && acceptKw("IS")) {
    bool isNot = acceptKw("NOT");
    expectKw("NULL", 908, "missing NULL keyword");
    Ex e = std::move(l);
    e.sql = "(" + e.sql + (isNot ? " IS NOT NULL)" : " IS NULL)");
    e.kind = Ex::Kind::Other;
    e.isRownum = false;
    return e;
  }
  if (acceptKw("IN")) {
    expectOp("(");
    Ex e = std::move(l);
    std::string list;
    if (atQueryStart()) {
      QueryOut q = query();
      if (!q.columns.empty() && q.columns.size() != e.values)
        throw valueCountError(q.columns.size() > e.values);
      list = inSubquery(e, q);
    } else {
      int count = 0;
      do {
        if (++count > 1000)
          throw OraError(1795, "maximum number of expressions in a list is 1000");
        rowOperand_ = e.values > 1 ? e.values : 0;
        Ex v = expr();
        rowOperand_ = 0;
        if (e.values > 1 && v.values == 1)
          throw OraError(920, "invalid relational operator"); // a single value among rows
        if (e.values > 1 && v.elements.empty())
          unsupported("a sub-query as a row of an IN list");
        coerce(e, v);
        list += (list.empty() ? "" : ", ") + v.sql;
        absorb(e, v);
      } while (acceptOp(","));
    }
    expectOp(")");
    e.sql = "(" + e.sql + (negate ? " NOT IN (" : " IN (") + list + "))";
    e.kind = Ex::Kind::Other;
    e.isRownum = false;
    e.values = 1;
    e.hasOr = e.hasOr || !e.outerQuals.empty(); // (+) is not allowed with IN either
    return e;
  }
  if (acceptKw("BETWEEN")) {
    Ex lo = additive();
    expectKw("AND", 905, "missing keyword");
    Ex hi = additive();
    coerce(l, lo);
    coerce(l, hi);
    Ex e = binary(std::move(l), negate ? "NOT BETWEEN" : "BETWEEN", std::move(lo));
    e.sql.pop_back();
    e.sql += " AND " + hi.sql + ")";
    absorb(e, hi);
    return e;
  }
  if (acceptKw("LIKE")) {
    Ex p = additive();
    // A number or a date matches as the text the session's settings give it; so does a bind bound to one,
    // in the translation for its bound type.
    for (Ex *side : {&l, &p}) {
      noteBind(out_.textConvertedBinds, *side);
      if (const ColumnType t = knownType(*side); t == ColumnType::Number || t == ColumnType::Date)
        wrapIn(*side, conversionInto(ColumnType::Text), ColumnType::Text);
    }
    Ex e = binary(std::move(l), negate ? "NOT LIKE" : "LIKE", std::move(p));
    if (acceptKw("ESCAPE")) {
      Ex esc = additive();
      e.sql.pop_back();
      e.sql += " ESCAPE " + esc.sql + ")";
      absorb(e, esc);
    }
    return e;
  }
  if (negate)
    throw OraError(905, "missing keyword");
  return l;
}

// Chains of + and of || become one call with every operand, so that a long concatenation does not nest
// one level deeper in the SQLite text for each operator.
Ex Parser::additive() {
  Ex l = multiplicative();
  for (;;) {
    const char *f = atOp("+") ? "ORA_ADD" : atOp("-") ? "ORA_SUB" : atOp("||") ? "ORA_CONCAT" : nullptr;
    if (!f)
      return l;
    ++i_;
    std::vector<Ex> args;
    args.push_back(std::move(l));
    args.push_back(multiplicative());
    const std::string_view chain = f;
    while (chain != "ORA_SUB" && ((chain == "ORA_ADD" && atOp("+")) || (chain == "ORA_CONCAT" && atOp("||")))) {
      ++i_;
      args.push_back(multiplicative());
    }
    ColumnType type = ColumnType::Other;
    // Binds of unknown type that decide whether the result is a date or a number: :D + 1 and :D - 1 are dates
    // with a date bound to :D, DATA - :D a number then and a date with a number bound.
    std::vector<std::string> typeBinds;
    if (chain == "ORA_CONCAT") {
      type = ColumnType::Text;
    } else {
      std::vector<ColumnType> types;
      for (const Ex &a : args)
        types.push_back(knownType(a));
      auto all = [&](auto pred) { return std::all_of(types.begin(), types.end(), pred); };
      const bool anyDate = std::find(types.begin(), types.end(), ColumnType::Date) != types.end();
      auto deciding = [&](size_t k) {
        if (types[k] == ColumnType::Other)
          for (const std::string &b : args[k].typeBinds)
            if (std::find(typeBinds.begin(), typeBinds.end(), b) == typeBinds.end())
              typeBinds.push_back(b);
      };
      if (chain == "ORA_ADD" && !anyDate) {
        for (size_t k = 0; k < args.size(); ++k)
          deciding(k);
      } else if (chain == "ORA_SUB" && types[0] != ColumnType::Number && types[0] != ColumnType::Text) {
        deciding(0);
        deciding(1);
      }
      // Without a date among them, a bind is a number here whatever it is bound to.
      if (!anyDate)
        for (size_t k = 0; k < args.size(); ++k)
          if (args[k].kind == Ex::Kind::Bind)
            types[k] = ColumnType::Number;
      const bool numeric = all([](ColumnType t) { return t == ColumnType::Number || t == ColumnType::Text; });
      if (chain == "ORA_ADD")
        type = anyDate ? ColumnType::Date : numeric ? ColumnType::Number : ColumnType::Other;
      else if (types[0] == ColumnType::Date)
        type = types[1] == ColumnType::Date ? ColumnType::Number : types[1] == ColumnType::Other ? ColumnType::Other
                                                                                                : ColumnType::Date;
      else if (numeric)
        type = ColumnType::Number;
    }
    if (const std::vector<Ex> *groups = groupsOf_.empty() ? nullptr : groupsOf_.back()) {
      // A GROUP BY expression may head a longer chain, as A + B in A + B + C: the columns under it are grouped.
      std::string head = std::string(f) + "(" + args[0].sql;
      size_t grouped = 0;
      for (size_t k = 1; k + 1 < args.size(); ++k) {
        head += ", " + args[k].sql;
        for (const Ex &g : *groups)
          if (sameExpression(g.sql, head + ")"))
            grouped = k + 1;
      }
      for (size_t k = 0; k < grouped; ++k)
        args[k].freeRefs.clear();
    }
    // SQLite takes a bounded number of arguments per call: a long chain folds into calls of at most kChunk
    // operands each, from the left, as the chain is evaluated.
    constexpr size_t kChunk = 100;
    while (args.size() > kChunk) {
      std::vector<Ex> head(std::make_move_iterator(args.begin()), std::make_move_iterator(args.begin() + kChunk));
      Ex folded = fn(f, head);
      args.erase(args.begin(), args.begin() + kChunk);
      args.insert(args.begin(), std::move(folded));
    }
    l = fn(f, args);
    l.type = type;
    l.typeBinds = std::move(typeBinds);
    markGrouped(l);
  }
}

Ex Parser::multiplicative() {
  Ex l = unary();
  for (;;) {
    const char *f = atOp("*") ? "ORA_MUL" : atOp("/") ? "ORA_DIV" : nullptr;
    if (!f)
      return l;
    ++i_;
    Ex r = unary();
    l = fn2(f, std::move(l), std::move(r));
    l.type = ColumnType::Number;
    markGrouped(l);
  }
}

Ex Parser::unary() {
  DepthGuard guard(*this);
  if (acceptOp("-")) {
    Ex e = unary();
    if (e.kind == Ex::Kind::Number && e.sql[0] != '-') {
      e.sql = "-" + e.sql;
      return e;
    }
    std::vector<Ex> args;
    args.push_back(std::move(e));
    Ex n = fn("ORA_NEG", args);
    n.type = ColumnType::Number;
    markGrouped(n);
    return n;
  }
  if (acceptOp("+"))
    return unary();
  if (atKw("PRIOR"))
    unsupported("hierarchical query");
  Ex e = primary();
  markGrouped(e);
  return e;
}

Ex Parser::primary() {
  DepthGuard guard(*this);
  const size_t rowWanted = std::exchange(rowOperand_, 0);
  const Token &t = peek();
  Ex e;
  switch (t.kind) {
  case TokKind::Number:
    ++i_;
    e.sql = t.text;
    e.kind = Ex::Kind::Number;
    e.pure = true;
    return e;
  case TokKind::String:
    ++i_;
    // The production server has no empty text: '' is NULL.
    if (t.text.empty()) {
      e.sql = "NULL";
      e.kind = Ex::Kind::Null;
    } else {
      e.sql = quoteString(t.text);
      e.kind = Ex::Kind::String;
    }
    e.pure = true;
    return e;
  case TokKind::Bind:
    ++i_;
    e.sql = bind(t.text);
    e.kind = Ex::Kind::Bind;
    e.bind = t.text;
    e.typeBinds = {t.text};
    e.pure = true;
    return e;
  case TokKind::Op:
    if (t.text == "(") {
      ++i_;
      if (atQueryStart()) {
        QueryOut q = query();
        expectOp(")");
        if (rowWanted) {
          if (!q.columns.empty() && q.columns.size() != rowWanted)
            throw valueCountError(q.columns.size() > rowWanted);
          e.values = rowWanted;
          // A second row is refused as for a scalar sub-query; the columns are named anew, since the
          // sub-query's own names need not differ.
          if (q.singleRow || q.columns.empty()) {
            e.sql = "(" + q.sql + ")";
            return e;
          }
          std::string names, values;
          for (size_t k = 0; k < rowWanted; ++k) {
            const std::string name = quoteIdentifier(std::to_string(k + 1));
            names += (k ? ", " : "") + name;
            values += k ? ", MIN(" + name + ")" : "ORA_SINGLE_ROW(COUNT(*), MIN(" + name + "))";
          }
          e.sql = "(WITH \"ORA_ROW\"(" + names + ") AS (" + q.sql + ") SELECT " + values + " FROM \"ORA_ROW\")";
          return e;
        }
        if (q.columns.size() > 1)
          throw valueCountError(true);
        // SQLite takes the first row of a scalar sub-query; the production server refuses a second one.
        if (q.singleRow || q.columns.empty())
          e.sql = "(" + q.sql + ")";
        else
          e.sql = "(SELECT ORA_SINGLE_ROW(COUNT(*), MIN(" + quoteIdentifier(q.columns.front()) + ")) FROM (" + q.sql +
                  "))";
        if (q.types.size() == 1)
          e.type = q.types.front();
        // A bind selected, alone or through NVL, MAX and the like, is the sub-query's type.
        if (q.typedBy.size() == 1)
          typedByBind(e, q.typedBy.front().bind, q.typedBy.front().typeBinds);
        return e;
      }
      // A row in parentheses of its own, as in (A, B) = ((1, 2)), is still the row wanted.
      if (rowWanted && atOp("(") && !atQueryStart(1))
        rowOperand_ = rowWanted;
      Ex inner = expr();
      std::string list = inner.sql;
      std::vector<Ex> elements;
      if (atOp(","))
        elements.push_back(inner);
      absorb(e, inner);
      bool single = true;
      size_t count = 1;
      while (acceptOp(",")) {
        Ex next = expr();
        list += ", " + next.sql;
        elements.push_back(next);
        absorb(e, next);
        single = false;
        ++count;
      }
      e.values = single ? inner.values : count;
      e.elements = single ? std::move(inner.elements) : std::move(elements);
      if (!single) {
        // A row of values stands only on one side of a comparison or IN, against a row of as many.
        if (!rowWanted && !atComparison(1))
          throw OraError(907, "missing right parenthesis");
        if (rowWanted && e.values != rowWanted)
          throw valueCountError(e.values > rowWanted);
      }
      expectOp(")");
      // Parentheses already there, or around a plain column, add nothing but depth.
      const bool plain = inner.kind == Ex::Kind::Column || inner.kind == Ex::Kind::Bind;
      e.sql = single && (wrapped(list) || plain) ? list : "(" + list + ")";
      if (single) {
        e.type = knownType(inner);
        e.bind = inner.bind;
        e.typeBinds = inner.typeBinds;
      }
      return e;
    }
    throw OraError(936, "missing expression");
  case TokKind::Ident:
    if (t.text == "NULL") {
      ++i_;
      e.sql = "NULL";
      e.kind = Ex::Kind::Null;
      return e;
    }
    if (t.text == "CASE")
      return caseExpr();
    if (t.text == "SYSDATE") {
      ++i_;
      e.sql = "ORA_SYSDATE()";
      e.type = ColumnType::Date;
      return e;
    }
    if (t.text == "USER") {
      ++i_;
      e.sql = "ORA_USER()";
      return e;
    }
    if (t.text == "ROWNUM") {
      ++i_;
      e.sql = "ROW_NUMBER() OVER ()";
      e.isRownum = e.hasRownum = true;
      e.type = ColumnType::Number;
      return e;
    }
    if (t.text == "DATE" && peek(1).kind == TokKind::String) {
      std::string lit = peek(1).text;
      i_ += 2;
      e.sql = "ORA_DATE_LITERAL(" + quoteString(lit) + ")";
      e.type = ColumnType::Date;
      return e;
    }
    if (t.text == "EXTRACT" && atOp("(", 1)) {
      i_ += 2;
      if (!(atKw("YEAR") || atKw("MONTH") || atKw("DAY")))
        unsupported("EXTRACT of this field");
      std::string field = peek().text;
      ++i_;
      expectKw("FROM", 923, "FROM keyword not found where expected");
      Ex d = expr();
      expectOp(")");
      e.sql = "ORA_EXTRACT('" + field + "', " + d.sql + ")";
      e.type = ColumnType::Number;
      absorb(e, d);
      return e;
    }
    if (t.text == "CAST" && atOp("(", 1)) {
      i_ += 2;
      Ex v = expr();
      expectKw("AS", 905, "missing keyword");
      if (peek().kind != TokKind::Ident)
        throw OraError(902, "invalid datatype");
      const std::string type = peek().text;
      ++i_;
      if (acceptOp("(")) { // length, or precision and scale: the stand-in keeps the value as it is
        while (!atOp(")") && peek().kind != TokKind::End)
          ++i_;
        expectOp(")");
      }
      expectOp(")");
      const char *to = type == "NUMBER" || type == "INTEGER" || type == "DECIMAL" ? "ORA_TO_NUMBER"
                       : type == "VARCHAR2" || type == "VARCHAR" || type == "CHAR" ? "ORA_TO_CHAR"
                       : type == "DATE"                                           ? "ORA_TO_DATE"
                                                                                  : nullptr;
      if (!to)
        unsupported("CAST to " + type);
      if (v.kind == Ex::Kind::Null) {
        e.sql = "NULL";
        e.kind = Ex::Kind::Null;
        return e;
      }
      e.sql = std::string(to) + "(" + v.sql + ")";
      e.type = to == std::string_view("ORA_TO_NUMBER") ? ColumnType::Number
               : to == std::string_view("ORA_TO_CHAR") ? ColumnType::Text
                                                        : ColumnType::Date;
      absorb(e, v);
      return e;
    }
    if (isReserved(t.text))
      throw OraError(936, "missing expression");
    return nameExpr();
  case TokKind::QuotedIdent:
    return nameExpr();
  case TokKind::OuterJoin:
  case TokKind::End:
    break;
  }
  throw OraError(936, "missing expression");
}

Ex Parser::nameExpr() {
  const Token &at = peek();
  std::vector<NamePart> parts = nameChain();
  if (atOp("("))
    return call(parts, at);
  Ex e;
  if (parts.size() >= 2) {
    // A packaged or schema-level function called without parentheses.
    if (const RoutineInfo *r = cat_.routine(joinParts(parts))) {
      if (r->kind != RoutineKind::Function || r->minArgs > 0)
        throw OraError::withMessage(904, oraMessage(904, displayParts(parts) + ": invalid identifier"));
      e.sql = quoteIdentifier(r->sqlName) + "()";
      return e;
    }
  }
  std::string qual;
  if (parts.size() == 2) {
    qual = parts[0].text;
  } else if (parts.size() == 3) {
    // schema.table.column: the table is exposed under its own name
    std::string table = parts[0].text + "." + parts[1].text;
    if (!cat_.isSchema(parts[0].text) || !cat_.object(table))
      throw OraError::withMessage(904, oraMessage(904, displayParts(parts) + ": invalid identifier"));
    qual = parts[1].text;
  } else if (parts.size() > 3) {
    throw OraError::withMessage(904, oraMessage(904, displayParts(parts) + ": invalid identifier"));
  }
  const std::string &col = parts.back().text;
  checkNameCase(parts, qual, col);
  e.kind = Ex::Kind::Column;
  e.pure = true;
  e.column = col;
  e.sql = qual.empty() ? quoteIdentifier(col) : quoteIdentifier(qual) + "." + quoteIdentifier(col);
  bool marked = peek().kind == TokKind::OuterJoin;
  if (marked)
    ++i_;
  e.freeRefs.push_back(qual + "." + col);
  noteOuterReference(qual, col);
  if (qual.empty()) {
    e.bareCols.push_back(col);
    if (marked)
      e.bareOuter.push_back(col);
  } else {
    e.quals.push_back(qual);
    if (marked)
      e.outerQuals.push_back(qual);
  }
  return e;
}

// SQLite finds a name whatever the case of its ASCII letters; the production server only as written, an
// unquoted name standing for its upper case. A column reference that only SQLite would find is refused.
void Parser::checkNameCase(const std::vector<NamePart> &parts, const std::string &qual, const std::string &col) const {
  auto has = [](const std::vector<std::string> &names, const std::string &name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  auto hasFolded = [](const std::vector<std::string> &names, const std::string &name) {
    return std::any_of(names.begin(), names.end(), [&](const std::string &n) { return equalFoldingAscii(n, name); });
  };
  for (size_t level = scopes_.size(); level-- > 0;) {
    bool exact = false, folded = false;
    for (const FromItem &item : *scopes_[level]) {
      if (!qual.empty() && !has(item.names, qual)) {
        folded = folded || hasFolded(item.names, qual);
        continue;
      }
      if (item.columns.empty())
        return; // a source whose columns are unknown here
      if (has(item.columns, col))
        exact = true;
      else
        folded = folded || hasFolded(item.columns, col);
    }
    if (orderNames_.names && orderNames_.level == level && qual.empty()) {
      if (orderNames_.names->empty())
        return;
      if (has(*orderNames_.names, col))
        exact = true;
      else
        folded = folded || hasFolded(*orderNames_.names, col);
    }
    if (exact)
      return;
    if (folded)
      throw OraError::withMessage(904, oraMessage(904, displayParts(parts) + ": invalid identifier"));
  }
}

// A column of an enclosing block named inside a sub-query: that block's grouping rules see it.
void Parser::noteOuterReference(const std::string &qual, const std::string &col) {
  for (size_t level = scopes_.size(); level-- > 0;) {
    bool here = false, unknown = false;
    for (const FromItem &item : *scopes_[level]) {
      if (!qual.empty())
        here = here || std::find(item.names.begin(), item.names.end(), qual) != item.names.end();
      else if (item.columns.empty())
        unknown = true;
      else
        here = here || std::find(item.columns.begin(), item.columns.end(), col) != item.columns.end();
    }
    if (here) {
      if (level + 1 < scopes_.size())
        outerRefs_[level].push_back(qual + "." + col);
      return;
    }
    if (unknown)
      return;
  }
}

} // namespace standin::server::dialect
