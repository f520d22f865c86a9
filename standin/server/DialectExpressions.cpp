// The dialect adapter: expressions.
#include "standin/server/DialectParser.h"

namespace standin::server::dialect {

constexpr Builtin kBuiltins[] = {
    {"COUNT", "COUNT", 1, 1, true},          {"SUM", "ORA_SUM", 1, 1, true},
    {"AVG", "ORA_AVG", 1, 1, true},              {"MIN", "MIN", 1, 1, true},
    {"MAX", "MAX", 1, 1, true},              {"ROW_NUMBER", "ROW_NUMBER", 0, 0, true},
    {"RANK", "RANK", 0, 0, true},            {"DENSE_RANK", "DENSE_RANK", 0, 0, true},
    {"LAG", "LAG", 1, 3, true},              {"LEAD", "LEAD", 1, 3, true},
    {"NVL", "COALESCE", 2, 2, false},        {"COALESCE", "COALESCE", 2, 255, false},
    {"NULLIF", "NULLIF", 2, 2, false},       {"NVL2", nullptr, 3, 3, false},
    {"DECODE", nullptr, 3, 255, false},      {"GREATEST", "ORA_GREATEST", 1, 255, false},
    {"LEAST", "ORA_LEAST", 1, 255, false},   {"ROUND", "ORA_ROUND", 1, 2, false},
    {"TRUNC", "ORA_TRUNC", 1, 2, false},     {"TO_CHAR", "ORA_TO_CHAR", 1, 2, false},
    {"TO_DATE", "ORA_TO_DATE", 1, 2, false}, {"TO_NUMBER", "ORA_TO_NUMBER", 1, 2, false},
    {"ADD_MONTHS", "ORA_ADD_MONTHS", 2, 2, false}, {"LAST_DAY", "ORA_LAST_DAY", 1, 1, false},
    {"MONTHS_BETWEEN", "ORA_MONTHS_BETWEEN", 2, 2, false}, {"SUBSTR", "ORA_SUBSTR", 2, 3, false},
    {"INSTR", "ORA_INSTR", 2, 4, false},     {"LENGTH", "ORA_LENGTH", 1, 1, false},
    {"UPPER", "ORA_UPPER", 1, 1, false},     {"LOWER", "ORA_LOWER", 1, 1, false},
    {"INITCAP", "ORA_INITCAP", 1, 1, false}, {"TRIM", "ORA_TRIM", 1, 1, false},
    {"LTRIM", "ORA_LTRIM", 1, 2, false},     {"RTRIM", "ORA_RTRIM", 1, 2, false},
    {"LPAD", "ORA_LPAD", 2, 3, false},       {"RPAD", "ORA_RPAD", 2, 3, false},
    {"REPLACE", "ORA_REPLACE", 2, 3, false}, {"CONCAT", "ORA_CONCAT", 2, 2, false},
    {"ABS", "ORA_ABS", 1, 1, false},         {"MOD", "ORA_MOD", 2, 2, false},
    {"FLOOR", "ORA_FLOOR", 1, 1, false},     {"CEIL", "ORA_CEIL", 1, 1, false},
    {"SIGN", "ORA_SIGN", 1, 1, false},
};

const Builtin *findBuiltin(std::string_view name) {
  for (const Builtin &b : kBuiltins)
    if (name == b.name)
      return &b;
  return nullptr;
}

// The stored type of a column reference, looked up in the FROM lists from the innermost block out.
ColumnType Parser::typeOf(const Ex &e) const {
  if (e.kind != Ex::Kind::Column)
    return ColumnType::Other;
  for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
    for (const FromItem &item : **scope) {
      if (!e.quals.empty() && std::find(item.names.begin(), item.names.end(), e.quals.front()) == item.names.end())
        continue;
      for (size_t k = 0; k < item.columns.size() && k < item.types.size(); ++k)
        if (item.columns[k] == e.column)
          return item.types[k];
      if (!e.quals.empty())
        return ColumnType::Other;
    }
  }
  return ColumnType::Other;
}

// The type an expression is known to have before it runs: literals, typed columns and NVL over them.
ColumnType Parser::knownType(const Ex &e) const {
  switch (e.kind) {
  case Ex::Kind::Number:
    return ColumnType::Number;
  case Ex::Kind::String:
    return ColumnType::Text;
  case Ex::Kind::Column:
    return typeOf(e);
  default:
    return e.type;
  }
}

// A DATE or NUMBER column compared with a text bind or literal: the server converts the text into the
// column's type with the session's settings (date format, decimal character), failing on text that does
// not convert, rather than comparing texts.
void Parser::convertForComparison(Ex &column, Ex &other) const {
  if (other.kind != Ex::Kind::Bind && other.kind != Ex::Kind::String)
    return;
  ColumnType t = typeOf(column);
  if (t == ColumnType::Date)
    other.sql = "ORA_AS_DATE(" + other.sql + ")";
  else if (t == ColumnType::Number && other.kind == Ex::Kind::Bind)
    other.sql = "ORA_AS_NUMBER(" + other.sql + ")";
  else if (t == ColumnType::Number)
    other.sql = "ORA_AS_NUMBER(" + other.sql + ")";
  else
    return;
  other.kind = Ex::Kind::Other;
}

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
  static const std::set<std::string> cmp = {"=", "<>", "!=", "^=", "<", ">", "<=", ">="};
  if (!negate && t.kind == TokKind::Op && cmp.contains(t.text)) {
    std::string op = t.text == "!=" || t.text == "^=" ? "<>" : t.text;
    ++i_;
    if (atKw("ANY") || atKw("ALL") || atKw("SOME"))
      unsupported("comparison with ANY, SOME or ALL");
    Ex r = additive();
    convertForComparison(l, r);
    convertForComparison(r, l);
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
      list = query().sql;
    } else {
      int count = 0;
      do {
        if (++count > 1000)
          throw OraError(1795, "maximum number of expressions in a list is 1000");
        Ex v = expr();
        convertForComparison(e, v);
        list += (list.empty() ? "" : ", ") + v.sql;
        absorb(e, v);
      } while (acceptOp(","));
    }
    expectOp(")");
    e.sql = "(" + e.sql + (negate ? " NOT IN (" : " IN (") + list + "))";
    e.kind = Ex::Kind::Other;
    e.isRownum = false;
    e.hasOr = e.hasOr || !e.outerQuals.empty(); // (+) is not allowed with IN either
    return e;
  }
  if (acceptKw("BETWEEN")) {
    Ex lo = additive();
    expectKw("AND", 905, "missing keyword");
    Ex hi = additive();
    convertForComparison(l, lo);
    convertForComparison(l, hi);
    Ex e = binary(std::move(l), negate ? "NOT BETWEEN" : "BETWEEN", std::move(lo));
    e.sql.pop_back();
    e.sql += " AND " + hi.sql + ")";
    absorb(e, hi);
    return e;
  }
  if (acceptKw("LIKE")) {
    Ex p = additive();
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
    l = fn(f, args);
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
    return fn("ORA_NEG", args);
  }
  if (acceptOp("+"))
    return unary();
  if (atKw("PRIOR"))
    unsupported("hierarchical query");
  return primary();
}

Ex Parser::primary() {
  DepthGuard guard(*this);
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
    e.pure = true;
    return e;
  case TokKind::Op:
    if (t.text == "(") {
      ++i_;
      if (atQueryStart()) {
        QueryOut q = query();
        expectOp(")");
        // SQLite takes the first row of a scalar sub-query; the production server refuses a second one.
        if (q.singleRow || q.columns.empty())
          e.sql = "(" + q.sql + ")";
        else
          e.sql = "(SELECT ORA_SINGLE_ROW(COUNT(*), MIN(" + quoteIdentifier(q.columns.front()) + ")) FROM (" + q.sql +
                  "))";
        return e;
      }
      Ex inner = expr();
      std::string list = inner.sql;
      absorb(e, inner);
      bool single = true;
      while (acceptOp(",")) {
        Ex next = expr();
        list += ", " + next.sql;
        absorb(e, next);
        single = false;
      }
      expectOp(")");
      // Parentheses already there, or around a plain column, add nothing but depth.
      const bool plain = inner.kind == Ex::Kind::Column || inner.kind == Ex::Kind::Bind;
      e.sql = single && (wrapped(list) || plain) ? list : "(" + list + ")";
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
      return e;
    }
    if (t.text == "DATE" && peek(1).kind == TokKind::String) {
      std::string lit = peek(1).text;
      i_ += 2;
      e.sql = "ORA_DATE_LITERAL(" + quoteString(lit) + ")";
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
  e.kind = Ex::Kind::Column;
  e.pure = true;
  e.column = col;
  e.sql = qual.empty() ? quoteIdentifier(col) : quoteIdentifier(qual) + "." + quoteIdentifier(col);
  bool marked = peek().kind == TokKind::OuterJoin;
  if (marked)
    ++i_;
  e.freeRefs.push_back(qual + "." + col);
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

Ex Parser::call(const std::vector<NamePart> &parts, const Token &at) {
  (void)at;
  expectOp("(");
  std::vector<Ex> args;
  bool distinct = false, star = false;
  const Builtin *b = parts.size() == 1 && !parts[0].quoted ? findBuiltin(parts[0].text) : nullptr;
  const RoutineInfo *routine = b ? nullptr : cat_.routine(joinParts(parts));
  if (!b && (!routine || routine->kind != RoutineKind::Function))
    throw OraError::withMessage(904, oraMessage(904, displayParts(parts) + ": invalid identifier"));
  if (b && b->aggregate) {
    if (acceptKw("DISTINCT") || acceptKw("UNIQUE"))
      distinct = true;
    else
      acceptKw("ALL");
    if (std::string_view(b->name) == "COUNT" && atOp("*") && atOp(")", 1)) {
      ++i_;
      star = true;
    }
  }
  if (!star && !atOp(")"))
    do
      args.push_back(expr());
    while (acceptOp(","));
  expectOp(")");
  int n = star ? 1 : static_cast<int>(args.size());
  int minArgs = b ? b->minArgs : routine->minArgs, maxArgs = b ? b->maxArgs : routine->maxArgs;
  if (n < minArgs) {
    if (b)
      throw OraError(938, "not enough arguments for function");
    throw OraError::withMessage(6553, oraMessage(6553, "PLS-306: wrong number or types of arguments in call to '" +
                                                            parts.back().text + "'"));
  }
  if (n > maxArgs) {
    if (b)
      throw OraError(939, "too many arguments for function");
    throw OraError::withMessage(6553, oraMessage(6553, "PLS-306: wrong number or types of arguments in call to '" +
                                                            parts.back().text + "'"));
  }
  if (routine) {
    Ex e = fn(quoteIdentifier(routine->sqlName), args);
    return e;
  }
  std::string name = b->name;
  Ex e;
  if (name == "DECODE") {
    // Searched CASE keeps the evaluation lazy; the comparisons match NULL with NULL.
    std::string s = "CASE";
    const std::string &subject = args[0].sql;
    size_t k = 1;
    for (; k + 1 < args.size(); k += 2) {
      std::string cond = args[k].kind == Ex::Kind::Null ? "(" + subject + " IS NULL)"
                                                        : "ORA_DECODE_EQ(" + subject + ", " + args[k].sql + ")";
      s += " WHEN " + cond + " THEN " + args[k + 1].sql;
    }
    s += " ELSE " + (k < args.size() ? args[k].sql : std::string("NULL")) + " END";
    const Ex &first = args[2];
    const ColumnType firstType = knownType(first);
    if (firstType == ColumnType::Number) {
      // A numeric first result: the other results convert to numbers, each where it stands, so that a
      // constant result converts once per statement rather than once per row.
      s = "CASE";
      for (k = 1; k + 1 < args.size(); k += 2) {
        std::string cond = args[k].kind == Ex::Kind::Null ? "(" + subject + " IS NULL)"
                                                          : "ORA_DECODE_EQ(" + subject + ", " + args[k].sql + ")";
        const Ex &r = args[k + 1];
        bool asIs = k == 1 || r.kind == Ex::Kind::Number || r.kind == Ex::Kind::Null || knownType(r) == ColumnType::Number;
        s += " WHEN " + cond + " THEN " + (asIs ? r.sql : "ORA_AS_NUMBER(" + r.sql + ")");
      }
      if (k < args.size()) {
        const Ex &r = args[k];
        bool asIs = r.kind == Ex::Kind::Number || r.kind == Ex::Kind::Null || knownType(r) == ColumnType::Number;
        s += " ELSE " + (asIs ? r.sql : "ORA_AS_NUMBER(" + r.sql + ")");
      }
      s = "(" + s + " END)";
    } else if (first.kind != Ex::Kind::Null && firstType != ColumnType::Text && first.pure) {
      // The type comes from evaluating the first result, so only a result that cannot fail is evaluated early.
      s = "ORA_DECODE_TYPE(" + s + ", " + first.sql + ")";
    } else {
      s = "(" + s + ")";
    }
    for (Ex &a : args)
      absorb(e, a);
    e.sql = s;
  } else if (name == "NVL2") {
    e.sql = "(CASE WHEN " + args[0].sql + " IS NOT NULL THEN " + args[1].sql + " ELSE " + args[2].sql + " END)";
    for (Ex &a : args)
      absorb(e, a);
  } else if (b->aggregate) {
    e.sql = std::string(b->sqlName) + "(" + (distinct ? "DISTINCT " : "");
    if (star)
      e.sql += "*";
    for (size_t k = 0; k < args.size(); ++k) {
      e.sql += (k ? ", " : "") + args[k].sql;
      absorb(e, args[k]);
    }
    e.sql += ")";
    if (atKw("OVER")) {
      e.sql += overClause();
    } else if (b->minArgs == 0 || name == "LAG" || name == "LEAD") {
      throw OraError(30484, "missing window clause for this function");
    } else {
      e.freeRefs.clear();
      e.aggregated = true;
    }
  } else {
    bool pure = name == "NVL" || name == "COALESCE";
    for (const Ex &a : args)
      pure = pure && a.pure;
    ColumnType type = pure ? knownType(args[0]) : ColumnType::Other;
    e = fn(b->sqlName, args);
    e.pure = pure;
    e.type = type;
  }
  return e;
}

std::string Parser::overClause() {
  expectKw("OVER", 905, "missing keyword");
  expectOp("(");
  std::string s = " OVER (";
  if (acceptKw("PARTITION")) {
    expectKw("BY", 924, "missing BY keyword");
    std::string p;
    do
      p += (p.empty() ? "" : ", ") + expr().sql;
    while (acceptOp(","));
    s += "PARTITION BY " + p;
  }
  if (acceptKw("ORDER")) {
    expectKw("BY", 924, "missing BY keyword");
    s += (s.size() > 7 ? " " : "") + std::string("ORDER BY ") + orderItems();
  }
  if (atKw("ROWS") || atKw("RANGE")) {
    // The frame clause reads the same in both dialects.
    while (!atOp(")") && !atEnd()) {
      const Token &t = peek();
      if (t.kind != TokKind::Ident && t.kind != TokKind::Number)
        throw OraError(907, "missing right parenthesis");
      s += " " + t.text;
      ++i_;
    }
  }
  expectOp(")");
  return s + ")";
}

Ex Parser::caseExpr() {
  ++i_; // CASE
  Ex e;
  std::string s = "CASE";
  if (!atKw("WHEN")) {
    Ex subject = expr();
    s += " " + subject.sql;
    absorb(e, subject);
  }
  bool any = false;
  while (acceptKw("WHEN")) {
    any = true;
    Ex w = expr();
    expectKw("THEN", 905, "missing keyword");
    Ex r = expr();
    s += " WHEN " + w.sql + " THEN " + r.sql;
    absorb(e, w);
    absorb(e, r);
  }
  if (!any)
    throw OraError(905, "missing keyword");
  if (acceptKw("ELSE")) {
    Ex r = expr();
    s += " ELSE " + r.sql;
    absorb(e, r);
  }
  expectKw("END", 905, "missing keyword");
  e.sql = "(" + s + " END)";
  return e;
}

} // namespace standin::server::dialect
