// The dialect adapter: expressions.
#include "standin/server/DialectParser.h"

#include "standin/server/Ascii.h"

namespace standin::server::dialect {

// NVL2 and DECODE take their type from a later argument: the parser sets it.
constexpr Builtin kBuiltins[] = {
    {"COUNT", "COUNT", 1, 1, true, Yields::Number},
    {"SUM", "ORA_SUM", 1, 1, true, Yields::Number},
    {"AVG", "ORA_AVG", 1, 1, true, Yields::Number},
    {"MIN", "MIN", 1, 1, true, Yields::FirstArg},
    {"MAX", "MAX", 1, 1, true, Yields::FirstArg},
    {"ROW_NUMBER", "ROW_NUMBER", 0, 0, true, Yields::Number},
    {"RANK", "RANK", 0, 0, true, Yields::Number},
    {"DENSE_RANK", "DENSE_RANK", 0, 0, true, Yields::Number},
    {"LAG", "LAG", 1, 3, true, Yields::FirstArg},
    {"LEAD", "LEAD", 1, 3, true, Yields::FirstArg},
    {"NVL", "COALESCE", 2, 2, false, Yields::FirstArg},
    {"COALESCE", "COALESCE", 2, 255, false, Yields::FirstArg},
    {"NULLIF", "NULLIF", 2, 2, false, Yields::FirstArg},
    {"NVL2", nullptr, 3, 3, false, Yields::FirstArg},
    {"DECODE", nullptr, 3, 255, false, Yields::FirstArg},
    {"GREATEST", "ORA_GREATEST", 1, 255, false, Yields::FirstArg},
    {"LEAST", "ORA_LEAST", 1, 255, false, Yields::FirstArg},
    {"ROUND", "ORA_ROUND", 1, 2, false, Yields::FirstArg},
    {"TRUNC", "ORA_TRUNC", 1, 2, false, Yields::FirstArg},
    {"TO_CHAR", "ORA_TO_CHAR", 1, 2, false, Yields::Text},
    {"TO_DATE", "ORA_TO_DATE", 1, 2, false, Yields::Date},
    {"TO_NUMBER", "ORA_TO_NUMBER", 1, 2, false, Yields::Number},
    {"ADD_MONTHS", "ORA_ADD_MONTHS", 2, 2, false, Yields::Date},
    {"LAST_DAY", "ORA_LAST_DAY", 1, 1, false, Yields::Date},
    {"MONTHS_BETWEEN", "ORA_MONTHS_BETWEEN", 2, 2, false, Yields::Number},
    {"SUBSTR", "ORA_SUBSTR", 2, 3, false, Yields::Text},
    {"INSTR", "ORA_INSTR", 2, 4, false, Yields::Number},
    {"LENGTH", "ORA_LENGTH", 1, 1, false, Yields::Number},
    {"UPPER", "ORA_UPPER", 1, 1, false, Yields::Text},
    {"LOWER", "ORA_LOWER", 1, 1, false, Yields::Text},
    {"INITCAP", "ORA_INITCAP", 1, 1, false, Yields::Text},
    {"TRIM", "ORA_TRIM", 1, 1, false, Yields::Text},
    {"LTRIM", "ORA_LTRIM", 1, 2, false, Yields::Text},
    {"RTRIM", "ORA_RTRIM", 1, 2, false, Yields::Text},
    {"LPAD", "ORA_LPAD", 2, 3, false, Yields::Text},
    {"RPAD", "ORA_RPAD", 2, 3, false, Yields::Text},
    {"REPLACE", "ORA_REPLACE", 2, 3, false, Yields::Text},
    {"CONCAT", "ORA_CONCAT", 2, 2, false, Yields::Text},
    {"ABS", "ORA_ABS", 1, 1, false, Yields::Number},
    {"MOD", "ORA_MOD", 2, 2, false, Yields::Number},
    {"FLOOR", "ORA_FLOOR", 1, 1, false, Yields::Number},
    {"CEIL", "ORA_CEIL", 1, 1, false, Yields::Number},
    {"SIGN", "ORA_SIGN", 1, 1, false, Yields::Number},
};

const Builtin *findBuiltin(std::string_view name) {
  for (const Builtin &b : kBuiltins)
    if (name == b.name)
      return &b;
  return nullptr;
}

// The stored type of a column reference, looked up in the FROM lists from the innermost block out.
ColumnType Parser::typeOf(const Ex &e, bool fromUnion) const {
  if (e.kind != Ex::Kind::Column)
    return ColumnType::Other;
  for (auto scope = scopes_.rbegin(); scope != scopes_.rend(); ++scope) {
    for (const FromItem &item : **scope) {
      if (!e.quals.empty() && std::find(item.names.begin(), item.names.end(), e.quals.front()) == item.names.end())
        continue;
      const std::vector<ColumnType> &types = fromUnion ? item.unionTypes : item.types;
      for (size_t k = 0; k < item.columns.size() && k < types.size(); ++k)
        if (item.columns[k] == e.column)
          return types[k];
      if (!e.quals.empty())
        return ColumnType::Other;
    }
  }
  return ColumnType::Other;
}

// The type an expression is known to have before it runs, Other where only running tells. A bind is Other
// unless the statement is translated for the number or date bound to it (textComparedBinds, textConvertedBinds).
ColumnType Parser::knownType(const Ex &e) const {
  switch (e.kind) {
  case Ex::Kind::Number:
    return ColumnType::Number;
  case Ex::Kind::String:
    return ColumnType::Text;
  case Ex::Kind::Column:
    return typeOf(e);
  case Ex::Kind::Null:
    return ColumnType::Other;
  case Ex::Kind::Bind:
    if (boundTypes_)
      if (auto it = boundTypes_->find(e.bind); it != boundTypes_->end())
        return it->second;
    return e.type;
  default:
    return e.type;
  }
}

namespace {

void wrapIn(Ex &e, const char *f, ColumnType t) {
  e.sql = std::string(f) + "(" + e.sql + ")";
  e.kind = Ex::Kind::Other;
  e.type = t;
  e.pure = false;
}

// What takes its type from a bind (a first result, a sub-query's one column) has that bind's: text unless the
// statement is translated for a number or a date bound to it.
void typedByBind(Ex &e, const std::string &bind, const std::string &typeBind) {
  e.typeBind = typeBind;
  if (e.type == ColumnType::Other)
    e.bind = bind;
}

} // namespace

// Text meeting a NUMBER or a DATE converts into it, with the session's decimal character and date format,
// whichever side it stands on and whatever the expressions; a bind (and what takes its type from one: NVL,
// GREATEST, LEAST, CASE, DECODE, a scalar sub-query) converts like text, unless the statement is translated for
// a number or a date bound to it. Text that does not convert fails (ORA-01722, the date errors) rather than
// comparing as text. A bind that meets a text, also through those and ROUND or TRUNC, is noted: bound as a
// number or a date, it converts the text instead.
void Parser::coerce(Ex &l, Ex &r) const {
  const ColumnType lt = knownType(l), rt = knownType(r);
  auto note = [&](const Ex &e, ColumnType other) {
    if (other == ColumnType::Text)
      noteBind(out_.textComparedBinds, e);
  };
  note(l, rt);
  note(r, lt);
  auto textual = [](const Ex &e, ColumnType t) { return t == ColumnType::Text || !e.bind.empty(); };
  if ((lt == ColumnType::Number || lt == ColumnType::Date) && textual(r, rt))
    wrapIn(r, conversionInto(lt), lt);
  else if ((rt == ColumnType::Number || rt == ColumnType::Date) && textual(l, lt))
    wrapIn(l, conversionInto(rt), rt);
}

void Parser::noteBind(std::vector<std::string> &binds, const Ex &e) const {
  if (!e.typeBind.empty() && std::find(binds.begin(), binds.end(), e.typeBind) == binds.end())
    binds.push_back(e.typeBind);
}

Ex Parser::convertTo(Ex e, ColumnType t) const {
  if (e.kind == Ex::Kind::Null || t == ColumnType::Other || t == ColumnType::Blob)
    return e;
  const ColumnType et = knownType(e);
  if (et == t)
    return e;
  // A bind bound to a number or a date becomes text in the translation for that type.
  if (t == ColumnType::Text)
    noteBind(out_.textConvertedBinds, e);
  const bool converts = t == ColumnType::Text ? et == ColumnType::Number || et == ColumnType::Date
                                              : et == ColumnType::Text || !e.bind.empty();
  if (converts)
    wrapIn(e, conversionInto(t), t);
  return e;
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
      list = q.sql;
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
    if (chain == "ORA_CONCAT") {
      type = ColumnType::Text;
    } else {
      std::vector<ColumnType> types;
      for (const Ex &a : args)
        types.push_back(knownType(a));
      auto all = [&](auto pred) { return std::all_of(types.begin(), types.end(), pred); };
      const bool anyDate = std::find(types.begin(), types.end(), ColumnType::Date) != types.end();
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
    e.bind = e.typeBind = t.text;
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
        // A bind selected alone is the sub-query's type.
        if (q.binds.size() == 1)
          typedByBind(e, q.binds.front(), q.binds.front());
        return e;
      }
      // A row in parentheses of its own, as in (A, B) = ((1, 2)), is still the row wanted.
      if (rowWanted && atOp("(") && !atQueryStart(1))
        rowOperand_ = rowWanted;
      Ex inner = expr();
      std::string list = inner.sql;
      absorb(e, inner);
      bool single = true;
      size_t count = 1;
      while (acceptOp(",")) {
        Ex next = expr();
        list += ", " + next.sql;
        absorb(e, next);
        single = false;
        ++count;
      }
      e.values = single ? inner.values : count;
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
        e.typeBind = inner.typeBind;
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
    e.type = routine->returns;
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
    // A NULL first result makes the whole a VARCHAR2.
    const ColumnType firstType = first.kind == Ex::Kind::Null ? ColumnType::Text : knownType(first);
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
    } else if (firstType == ColumnType::Text || firstType == ColumnType::Date) {
      // The other results convert to the first one's type.
      s = "CASE";
      for (k = 1; k + 1 < args.size(); k += 2) {
        std::string cond = args[k].kind == Ex::Kind::Null ? "(" + subject + " IS NULL)"
                                                          : "ORA_DECODE_EQ(" + subject + ", " + args[k].sql + ")";
        s += " WHEN " + cond + " THEN " + (k == 1 ? args[k + 1].sql : convertTo(args[k + 1], firstType).sql);
      }
      if (k < args.size())
        s += " ELSE " + convertTo(args[k], firstType).sql;
      s = "(" + s + " END)";
    } else if (first.pure) {
      // The type comes from evaluating the first result, so only a result that cannot fail is evaluated early.
      s = "ORA_DECODE_TYPE(" + s + ", " + first.sql + ")";
    } else {
      s = "(" + s + ")";
    }
    for (Ex &a : args)
      absorb(e, a);
    e.sql = s;
    e.type = firstType;
    // A bind as the first result is the whole's type.
    typedByBind(e, first.bind, first.typeBind);
  } else if (name == "NVL2") {
    // The third argument converts into the second's type.
    e.type = knownType(args[1]);
    args[2] = convertTo(std::move(args[2]), e.type);
    e.sql = "(CASE WHEN " + args[0].sql + " IS NOT NULL THEN " + args[1].sql + " ELSE " + args[2].sql + " END)";
    for (Ex &a : args)
      absorb(e, a);
  } else if (b->aggregate) {
    const ColumnType type = b->yields == Yields::FirstArg && !args.empty() ? knownType(args[0]) : ColumnType::Number;
    const bool analytic = atKw("OVER");
    // An analytic MIN or MAX is the same with DISTINCT; COUNT(DISTINCT) has its own form.
    const bool keepDistinct = distinct && !(analytic && (name == "MIN" || name == "MAX"));
    if (analytic && keepDistinct && name != "COUNT")
      unsupported("DISTINCT in the analytic function " + name);
    e.sql = std::string(b->sqlName) + "(" + (keepDistinct ? "DISTINCT " : "");
    if (star)
      e.sql += "*";
    for (size_t k = 0; k < args.size(); ++k)
      e.sql += (k ? ", " : "") + args[k].sql;
    e.sql += ")";
    if (analytic) {
      e.analytic = true;
      Over over = overClause();
      if (keepDistinct) {
        if (!over.order.empty() || !over.frame.empty())
          throw OraError(30487, "ORDER BY not allowed here");
        e.sql = countDistinctOver(args[0], over).sql;
      } else {
        e.sql += over.sql();
      }
    }
    for (Ex &a : args)
      absorb(e, a);
    if (!analytic) {
      if (b->minArgs == 0 || name == "LAG" || name == "LEAD")
        throw OraError(30484, "missing window clause for this function");
      e.freeRefs.clear();
      e.aggregated = true;
    }
    e.type = type;
  } else {
    const bool nvl = name == "NVL" || name == "COALESCE";
    ColumnType type = ColumnType::Other;
    std::string bindFirst, typeBind;
    if (nvl) {
      // The result has the type of the first argument that is not NULL; the others convert into it.
      size_t k = 0;
      while (k < args.size() && args[k].kind == Ex::Kind::Null)
        ++k;
      if (k < args.size()) {
        type = knownType(args[k]);
        bindFirst = args[k].bind; // a bind first: the result is as the bind, text unless bound otherwise
        typeBind = args[k].typeBind;
      }
      for (++k; k < args.size(); ++k)
        args[k] = convertTo(std::move(args[k]), type);
    } else if (b->yields != Yields::FirstArg) {
      type = b->yields == Yields::Number ? ColumnType::Number
             : b->yields == Yields::Text ? ColumnType::Text
                                         : ColumnType::Date;
    } else if (!args.empty()) {
      type = knownType(args[0]);
      if (name == "ROUND" || name == "TRUNC") {
        if (type == ColumnType::Text)
          type = ColumnType::Number; // of a date a date, of anything else a number
        typeBind = args[0].typeBind;
      } else if (name == "GREATEST" || name == "LEAST") {
        bindFirst = args[0].bind; // the others convert into the first one's type
        typeBind = args[0].typeBind;
      }
    }
    bool pure = nvl;
    for (const Ex &a : args)
      pure = pure && a.pure;
    e = fn(b->sqlName, args);
    e.pure = pure;
    e.type = type;
    e.bind = std::move(bindFirst);
    e.typeBind = std::move(typeBind);
  }
  return e;
}

// COUNT(DISTINCT x) over a partition, which SQLite's window functions lack: the distinct values up to and
// from each row's value add up to the partition's distinct values plus one, NULL counting as a value there.
Ex Parser::countDistinctOver(const Ex &arg, const Over &over) {
  const std::string &x = arg.sql;
  const std::string partition = over.partition.empty() ? "" : over.partition + " ";
  Ex e;
  e.sql = "(DENSE_RANK() OVER (" + partition + "ORDER BY " + x + " ASC NULLS LAST) + DENSE_RANK() OVER (" + partition +
          "ORDER BY " + x + " DESC NULLS FIRST) - 1 - MAX(CASE WHEN " + x + " IS NULL THEN 1 ELSE 0 END) OVER (" +
          over.partition + "))";
  e.type = ColumnType::Number;
  return e;
}

std::string Parser::Over::sql() const {
  std::string s = partition;
  if (!order.empty())
    s += (s.empty() ? "" : " ") + order;
  return " OVER (" + s + frame + ")";
}

Parser::Over Parser::overClause() {
  expectKw("OVER", 905, "missing keyword");
  expectOp("(");
  Over over;
  if (acceptKw("PARTITION")) {
    expectKw("BY", 924, "missing BY keyword");
    std::string p;
    do
      p += (p.empty() ? "" : ", ") + expr().sql;
    while (acceptOp(","));
    over.partition = "PARTITION BY " + p;
  }
  if (acceptKw("ORDER")) {
    expectKw("BY", 924, "missing BY keyword");
    over.order = "ORDER BY " + orderItems();
  }
  if (atKw("ROWS") || atKw("RANGE")) {
    // The frame clause reads the same in both dialects.
    while (!atOp(")") && !atEnd()) {
      const Token &t = peek();
      if (t.kind != TokKind::Ident && t.kind != TokKind::Number)
        throw OraError(907, "missing right parenthesis");
      over.frame += " " + t.text;
      ++i_;
    }
  }
  expectOp(")");
  return over;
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
  // Every result has the type of the first typed one (ORA-00932); NULL and binds have none of their own.
  auto typeName = [](ColumnType t) {
    return t == ColumnType::Number ? "NUMBER" : t == ColumnType::Text ? "CHAR" : t == ColumnType::Date ? "DATE" : "BLOB";
  };
  ColumnType type = ColumnType::Other;
  // The first result that is not NULL: a bind there gives the whole its type, text unless bound otherwise.
  bool firstSeen = false;
  std::string firstBind, firstTypeBind;
  auto result = [&](const Ex &r) {
    if (!firstSeen && r.kind != Ex::Kind::Null) {
      firstSeen = true;
      firstBind = r.bind;
      firstTypeBind = r.typeBind;
    }
    const ColumnType t = knownType(r);
    if (t == ColumnType::Other)
      return;
    if (type == ColumnType::Other)
      type = t;
    else if (t != type)
      throw OraError(932, std::string("inconsistent datatypes: expected ") + typeName(type) + " got " + typeName(t));
  };
  bool any = false;
  while (acceptKw("WHEN")) {
    any = true;
    Ex w = expr();
    expectKw("THEN", 905, "missing keyword");
    Ex r = expr();
    result(r);
    s += " WHEN " + w.sql + " THEN " + r.sql;
    absorb(e, w);
    absorb(e, r);
  }
  if (!any)
    throw OraError(905, "missing keyword");
  if (acceptKw("ELSE")) {
    Ex r = expr();
    result(r);
    s += " ELSE " + r.sql;
    absorb(e, r);
  }
  expectKw("END", 905, "missing keyword");
  e.sql = "(" + s + " END)";
  e.type = type;
  typedByBind(e, firstBind, firstTypeBind);
  return e;
}

} // namespace standin::server::dialect
