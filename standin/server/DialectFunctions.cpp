// The dialect adapter: calls of built-in and stored functions, CASE, and analytic windows.
#include "standin/server/DialectParser.h"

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
    // The expression and every search convert into the first search's type before they compare.
    const ColumnType searchType = args[1].kind == Ex::Kind::Null ? ColumnType::Other : knownType(args[1]);
    bool searchesTyped = true;
    for (size_t k = 1; k + 1 < args.size(); k += 2) {
      if (k > 1)
        compareAs(args[k], args[1], searchType);
      searchesTyped = searchesTyped && (args[k].kind == Ex::Kind::Null || knownType(args[k]) == searchType);
    }
    // ORA_DECODE_EQ converts a text into the number or the date it meets as it runs: against searches sure to be
    // numbers or dates, the expression needs no conversion beforehand.
    const ColumnType subjectType = knownType(args[0]);
    const bool convertsAsItRuns = (searchType == ColumnType::Number || searchType == ColumnType::Date) &&
                                  searchesTyped && !dateAndNumber(subjectType, searchType);
    if (!convertsAsItRuns)
      compareAs(args[0], args[1], searchType);
    // Searched CASE keeps the evaluation lazy; the comparisons match NULL with NULL.
    const std::string &subject = args[0].sql;
    auto when = [&](size_t k) {
      return args[k].kind == Ex::Kind::Null ? "(" + subject + " IS NULL)"
                                            : "ORA_DECODE_EQ(" + subject + ", " + args[k].sql + ")";
    };
    std::string s = "CASE";
    size_t k = 1;
    for (; k + 1 < args.size(); k += 2)
      s += " WHEN " + when(k) + " THEN " + args[k + 1].sql;
    s += " ELSE " + (k < args.size() ? args[k].sql : std::string("NULL")) + " END";
    const Ex &first = args[2];
    // A NULL first result makes the whole a VARCHAR2.
    const ColumnType firstType = first.kind == Ex::Kind::Null ? ColumnType::Text : knownType(first);
    if (firstType == ColumnType::Number) {
      // A numeric first result: the other results convert to numbers, each where it stands, so that a
      // constant result converts once per statement rather than once per row.
      s = "CASE";
      for (k = 1; k + 1 < args.size(); k += 2) {
        const Ex &r = args[k + 1];
        bool asIs = k == 1 || r.kind == Ex::Kind::Number || r.kind == Ex::Kind::Null || knownType(r) == ColumnType::Number;
        s += " WHEN " + when(k) + " THEN " + (asIs ? r.sql : "ORA_AS_NUMBER(" + r.sql + ")");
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
      for (k = 1; k + 1 < args.size(); k += 2)
        s += " WHEN " + when(k) + " THEN " + (k == 1 ? args[k + 1].sql : convertTo(args[k + 1], firstType).sql);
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
    typedByBind(e, first.bind, first.typeBinds);
  } else if (name == "NVL2") {
    // The third argument converts into the second's type; a bind there is the whole's type.
    e.type = knownType(args[1]);
    typedByBind(e, args[1].bind, args[1].typeBinds);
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
    // MIN, MAX, LAG and LEAD of a bind are as the bind.
    if (b->yields == Yields::FirstArg && !args.empty())
      typedByBind(e, args[0].bind, args[0].typeBinds);
  } else {
    const bool nvl = name == "NVL" || name == "COALESCE";
    ColumnType type = ColumnType::Other;
    std::string bindFirst;
    std::vector<std::string> typeBinds;
    if (nvl) {
      // The result has the type of the first argument that is not NULL; the others convert into it.
      size_t k = 0;
      while (k < args.size() && args[k].kind == Ex::Kind::Null)
        ++k;
      if (k < args.size()) {
        type = knownType(args[k]);
        bindFirst = args[k].bind; // a bind first: the result is as the bind, text unless bound otherwise
        typeBinds = args[k].typeBinds;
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
        typeBinds = args[0].typeBinds;
      } else if (name == "GREATEST" || name == "LEAST") {
        bindFirst = args[0].bind; // the others convert into the first one's type
        typeBinds = args[0].typeBinds;
      }
    }
    bool pure = nvl;
    for (const Ex &a : args)
      pure = pure && a.pure;
    e = fn(b->sqlName, args);
    e.pure = pure;
    e.type = type;
    e.bind = std::move(bindFirst);
    e.typeBinds = std::move(typeBinds);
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
  ColumnType type = ColumnType::Other;
  // The first result that is not NULL: a bind there gives the whole its type, text unless bound otherwise.
  bool firstSeen = false;
  std::string firstBind;
  std::vector<std::string> firstTypeBinds;
  auto result = [&](const Ex &r) {
    if (!firstSeen && r.kind != Ex::Kind::Null) {
      firstSeen = true;
      firstBind = r.bind;
      firstTypeBinds = r.typeBinds;
    }
    const ColumnType t = knownType(r);
    if (t == ColumnType::Other)
      return;
    if (type == ColumnType::Other)
      type = t;
    else if (t != type)
      throw inconsistentTypes(type, t);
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
  typedByBind(e, firstBind, firstTypeBinds);
  return e;
}

} // namespace standin::server::dialect
