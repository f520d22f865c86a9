// The dialect adapter. A recursive-descent parser over the token list that writes SQLite text as it goes,
// keeping per expression what the rewrites of the enclosing query block need (outer-join marks, ROWNUM
// limits, referenced tables).
#include "standin/server/Dialect.h"

#include "standin/server/Ascii.h"
#include "standin/server/Catalog.h"
#include "standin/server/Lexer.h"
#include "standin/server/OraError.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <unordered_set>

namespace standin::server {

std::string quoteIdentifier(std::string_view name) {
  std::string r = "\"";
  for (char c : name) {
    if (c == '"')
      r += '"';
    r += c;
  }
  return r + "\"";
}

namespace {

std::string quoteString(std::string_view v) {
  std::string r = "'";
  for (char c : v) {
    if (c == '\'')
      r += '\'';
    r += c;
  }
  return r + "'";
}

// Words that never serve as an alias, so that the parser knows where an expression or a table ends.
const std::unordered_set<std::string_view> kReserved = {
    "ALL",     "AND",    "ANY",      "AS",      "ASC",    "BETWEEN", "BY",     "CASE",  "CONNECT", "CREATE",
    "CROSS",   "DELETE", "DESC",     "DISTINCT", "ELSE",  "END",     "ESCAPE", "EXCEPT", "EXISTS", "FOR",
    "FROM",    "FULL",   "GROUP",    "HAVING",  "IN",     "INNER",   "INSERT", "INTERSECT", "INTO", "IS",
    "JOIN",    "LEFT",   "LIKE",     "MINUS",   "NATURAL", "NOT",    "NULL",   "NULLS", "ON",      "OR",
    "ORDER",   "OUTER",  "PRIOR",    "RIGHT",   "ROWNUM", "SELECT",  "SET",    "START", "SYSDATE", "THEN",
    "UNION",   "UNIQUE", "UPDATE",   "USER",    "USING",  "VALUES",  "WHEN",   "WHERE", "WITH",    "LEVEL"};

bool isReserved(const std::string &upper) { return kReserved.contains(upper); }

// True when sql is one parenthesised expression from its first character to its last, so that another
// pair around it adds only depth for SQLite's parser.
bool wrapped(const std::string &sql) {
  if (sql.size() < 2 || sql.front() != '(' || sql.back() != ')')
    return false;
  int depth = 0;
  char quote = 0;
  for (size_t k = 0; k < sql.size(); ++k) {
    char c = sql[k];
    if (quote) {
      if (c == quote)
        quote = 0;
      continue;
    }
    if (c == '\'' || c == '"')
      quote = c;
    else if (c == '(')
      ++depth;
    else if (c == ')' && --depth == 0 && k + 1 < sql.size())
      return false;
  }
  return depth == 0;
}

// A conjunct of a WHERE clause needs no parentheses of its own unless it holds an OR.
std::string conjunct(const std::string &sql, bool hasOr) {
  return !hasOr && wrapped(sql) ? sql.substr(1, sql.size() - 2) : sql;
}

// One translated expression and what its enclosing query block needs to know about it.
struct Ex {
  enum class Kind { Other, Null, String, Number, Column, Bind };
  std::string sql;
  Kind kind = Kind::Other;
  std::string column;                 // a column reference: its name
  bool hasOr = false;                 // an OR outside parentheses of sub-queries
  bool hasRownum = false;
  bool isRownum = false;
  bool pure = false;                  // a column, literal or bind (or NVL of those): cannot fail when evaluated
  ColumnType type = ColumnType::Other; // known type of an NVL over a typed column
  std::string rownumLimit;            // a "ROWNUM <= n" predicate: the LIMIT it stands for
  std::vector<std::string> quals;     // table qualifiers of column references (not inside sub-queries)
  std::vector<std::string> outerQuals; // qualifiers marked with (+)
  std::vector<std::string> bareCols;  // unqualified column references
  std::vector<std::string> bareOuter; // unqualified columns marked with (+)
  // Column references outside aggregate calls ("QUAL.COLUMN", ".COLUMN" when unqualified), and whether
  // a plain aggregate (not an analytic one) appears: what the GROUP BY rules check.
  std::vector<std::string> freeRefs;
  bool aggregated = false;
};

void absorb(Ex &into, Ex &from) {
  into.hasOr |= from.hasOr;
  into.hasRownum |= from.hasRownum;
  auto move = [](std::vector<std::string> &to, std::vector<std::string> &src) {
    to.insert(to.end(), std::make_move_iterator(src.begin()), std::make_move_iterator(src.end()));
  };
  move(into.quals, from.quals);
  move(into.outerQuals, from.outerQuals);
  move(into.bareCols, from.bareCols);
  move(into.bareOuter, from.bareOuter);
  move(into.freeRefs, from.freeRefs);
  into.aggregated |= from.aggregated;
}

struct FromItem {
  std::string sql;
  std::vector<std::string> names; // names the item exposes (alias or table name)
  std::vector<std::string> columns;
  std::vector<ColumnType> types; // of columns, when the item is a stored table or view
  bool isDual = false;
  bool isJoin = false;
};

struct QueryOut {
  std::string sql;
  std::vector<std::string> columns; // result names, when no "*" hides them
  bool singleRow = false;           // aggregates without GROUP BY: exactly one row
};

struct Block {
  std::string core;  // SELECT ... HAVING
  std::string limit; // from ROWNUM predicates
  std::vector<std::string> columns;
  bool distinct = false;
  bool singleRow = false;
  std::vector<std::string> itemSql; // the select expressions without their aliases
};

struct NamePart {
  std::string text;
  bool quoted = false;
};

std::string joinParts(const std::vector<NamePart> &parts) {
  std::string r;
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k)
      r += '.';
    r += parts[k].text;
  }
  return r;
}

std::string displayParts(const std::vector<NamePart> &parts) {
  std::string r;
  for (size_t k = 0; k < parts.size(); ++k) {
    if (k)
      r += '.';
    r += '"' + parts[k].text + '"';
  }
  return r;
}

struct Builtin {
  const char *name;
  const char *sqlName; // nullptr: handled by the parser itself
  int minArgs, maxArgs;
  bool aggregate; // may take DISTINCT and OVER
};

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

[[noreturn]] void unsupported(std::string_view what) {
  throw OraError::withMessage(3001, oraMessage(3001, "unimplemented feature") + " (" + std::string(what) + ")");
}

class Parser {
public:
  Parser(std::string_view src, const Catalog &cat, Translation &out)
      : src_(src), t_(tokenize(src)), cat_(cat), out_(out) {}

  void statement();
  std::vector<std::string> ddl();

private:
  // ---------------------------------------------------------------- tokens
  const Token &peek(size_t k = 0) const { return t_[std::min(i_ + k, t_.size() - 1)]; }
  bool atKw(std::string_view kw, size_t k = 0) const {
    const Token &t = peek(k);
    return t.kind == TokKind::Ident && t.text == kw;
  }
  bool atOp(std::string_view op, size_t k = 0) const {
    const Token &t = peek(k);
    return t.kind == TokKind::Op && t.text == op;
  }
  bool atEnd() const { return peek().kind == TokKind::End; }
  bool acceptKw(std::string_view kw) {
    if (!atKw(kw))
      return false;
    ++i_;
    return true;
  }
  bool acceptOp(std::string_view op) {
    if (!atOp(op))
      return false;
    ++i_;
    return true;
  }
  void expectKw(std::string_view kw, int code, std::string_view text) {
    if (!acceptKw(kw))
      throw OraError(code, text);
  }
  void expectOp(std::string_view op) {
    if (acceptOp(op))
      return;
    if (op == ")")
      throw OraError(907, "missing right parenthesis");
    if (op == "(")
      throw OraError(906, "missing left parenthesis");
    throw OraError(933, "SQL command not properly ended");
  }
  bool atQueryStart(size_t k = 0) const { return atKw("SELECT", k) || atKw("WITH", k); }
  bool atName(size_t k = 0) const {
    const Token &t = peek(k);
    return t.kind == TokKind::QuotedIdent || (t.kind == TokKind::Ident && !isReserved(t.text));
  }
  // An alias: a name that is not a reserved word.
  bool acceptAlias(std::string &alias) {
    if (!atName())
      return false;
    alias = peek().text;
    ++i_;
    return true;
  }

  struct DepthGuard {
    explicit DepthGuard(Parser &p) : p_(p) {
      if (++p_.depth_ > 120)
        unsupported("statement nested too deeply");
    }
    ~DepthGuard() { --p_.depth_; }
    Parser &p_;
  };

  // ---------------------------------------------------------------- binds and steps
  void beginStep() {
    out_.steps.emplace_back();
    params_ = &out_.steps.back().params;
  }
  std::string bind(const std::string &name) {
    if (!params_)
      throw OraError(1027, "bind variables not allowed for data definition operations");
    auto g = std::find(out_.bindNames.begin(), out_.bindNames.end(), name);
    int gi = static_cast<int>(g - out_.bindNames.begin());
    if (g == out_.bindNames.end())
      out_.bindNames.push_back(name);
    auto l = std::find(params_->begin(), params_->end(), gi);
    size_t li = static_cast<size_t>(l - params_->begin());
    if (l == params_->end())
      params_->push_back(gi);
    return "?" + std::to_string(li + 1);
  }

  // ---------------------------------------------------------------- names
  std::vector<NamePart> nameChain() {
    std::vector<NamePart> parts;
    for (;;) {
      const Token &t = peek();
      if (t.kind != TokKind::Ident && t.kind != TokKind::QuotedIdent)
        throw OraError(904, "invalid identifier");
      parts.push_back({t.text, t.kind == TokKind::QuotedIdent});
      ++i_;
      if (!(atOp(".") && (peek(1).kind == TokKind::Ident || peek(1).kind == TokKind::QuotedIdent)))
        break;
      ++i_;
    }
    return parts;
  }

  // The stored name of a table or view written as parts; empty parts mean a common table expression.
  struct TableName {
    std::string stored;
    std::string exposed;
    bool isCte = false;
    bool isDual = false;
    const ObjectInfo *info = nullptr;
  };

  TableName tableName(const std::vector<NamePart> &parts) {
    TableName r;
    r.exposed = parts.back().text;
    if (parts.size() == 1) {
      const std::string &n = parts[0].text;
      for (const auto &scope : ctes_)
        if (scope.contains(n)) {
          r.isCte = true;
          r.stored = n;
          return r;
        }
      if (n == "DUAL")
        r.isDual = true;
      r.info = cat_.unqualified(n);
      r.stored = r.info ? r.info->name : n;
      return r;
    }
    if (parts.size() == 2) {
      r.stored = joinParts(parts);
      r.info = cat_.object(r.stored);
      return r;
    }
    throw OraError(942, "table or view does not exist");
  }

  // ---------------------------------------------------------------- statements
  QueryOut query();
  QueryOut compound();
  Block block();
  std::string finish(Block &b, const std::string &orderBy);
  std::string orderBy(std::vector<Ex> *exprs = nullptr);
  std::string orderItems(std::vector<Ex> *exprs = nullptr);
  std::vector<FromItem> fromList();
  FromItem fromItemWithJoins();
  FromItem tableRef();
  std::string assembleFrom(std::vector<FromItem> &items, std::vector<Ex> &conj, const Ex &selectRefs,
                           std::string &limit, std::string &where);
  std::vector<std::string> selectItems(Ex &refs, std::vector<Ex> *items = nullptr);
  void checkGrouping(bool grouped, const std::vector<Ex> &groups, const std::vector<Ex> &selected,
                     const std::vector<Ex> &having);
  void checkAliases(const std::vector<FromItem> &items, const std::vector<Ex> &conj, const std::vector<Ex> &groups,
                    const std::vector<std::string> &names);
  std::string itemName(size_t from, size_t to) const;
  std::string insert();
  std::string update();
  std::string remove();
  std::string conditions(bool allowRownum);
  void plsqlBlock();
  void setRole();
  [[noreturn]] void plsError(const Token &at, const std::string &pls);

  // ---------------------------------------------------------------- expressions
  Ex expr();
  std::vector<Ex> conjuncts();
  Ex andExpr();
  Ex notExpr();
  Ex comparison();
  Ex additive();
  Ex multiplicative();
  Ex unary();
  Ex primary();
  Ex nameExpr();
  Ex call(const std::vector<NamePart> &parts, const Token &at);
  Ex caseExpr();
  Ex chain(std::vector<Ex> &terms, const char *op);
  std::string overClause();
  Ex binary(Ex l, const std::string &op, Ex r) {
    Ex e;
    e.sql = "(" + l.sql + " " + op + " " + r.sql + ")";
    absorb(e, l);
    absorb(e, r);
    return e;
  }
  Ex fn(const std::string &name, std::vector<Ex> &args) {
    Ex e;
    e.sql = name + "(";
    for (size_t k = 0; k < args.size(); ++k) {
      if (k)
        e.sql += ", ";
      e.sql += args[k].sql;
      absorb(e, args[k]);
    }
    e.sql += ")";
    return e;
  }
  Ex fn2(const std::string &name, Ex l, Ex r) {
    std::vector<Ex> args;
    args.push_back(std::move(l));
    args.push_back(std::move(r));
    return fn(name, args);
  }

  std::string_view src_;
  std::vector<Token> t_;
  size_t i_ = 0;
  const Catalog &cat_;
  Translation &out_;
  std::vector<int> *params_ = nullptr;
  int depth_ = 0;
  std::vector<std::set<std::string>> ctes_;
  std::vector<const std::vector<FromItem> *> scopes_; // FROM lists of the enclosing query blocks, innermost last

  struct ScopeGuard {
    ScopeGuard(Parser &p, const std::vector<FromItem> &items) : p_(p) { p_.scopes_.push_back(&items); }
    ~ScopeGuard() { p_.scopes_.pop_back(); }
    Parser &p_;
  };
  ColumnType typeOf(const Ex &e) const;
  ColumnType knownType(const Ex &e) const;
  void convertForComparison(Ex &column, Ex &other) const;
};

// ==================================================================== statements

void Parser::statement() {
  if (atEnd())
    throw OraError(900, "invalid SQL statement");
  if (atQueryStart() || atOp("(")) {
    out_.kind = StatementKind::Query;
    beginStep();
    out_.steps.back().sql = query().sql;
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
    do {
      if (!atName())
        throw OraError(904, "invalid identifier");
      std::string name = peek().text;
      ++i_;
      expectKw("AS", 905, "missing keyword");
      expectOp("(");
      QueryOut q = query();
      expectOp(")");
      if (with.size() > 5)
        with += ", ";
      // Each named sub-query is evaluated once, as the production server does with one it reads again;
      // SQLite would otherwise fold it into the query that reads it and may run it once per outer row.
      with += quoteIdentifier(name) + " AS MATERIALIZED (" + q.sql + ")";
      ctes_.back().insert(name);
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
  std::string order = atKw("ORDER") ? orderBy(&orderExprs) : "";
  QueryOut q;
  q.columns = terms.front().block.columns;
  if (terms.size() == 1) {
    const Block &b = terms.front().block;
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

std::string Parser::orderItems(std::vector<Ex> *exprs) {
  std::string s;
  do {
    Ex e = expr();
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

std::string Parser::orderBy(std::vector<Ex> *exprs) {
  expectKw("ORDER", 924, "missing BY keyword");
  acceptKw("SIBLINGS");
  expectKw("BY", 924, "missing BY keyword");
  return " ORDER BY " + orderItems(exprs);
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
        if (!g.empty())
          g += ", ";
        g += e.sql;
        groups.push_back(std::move(e));
      } while (acceptOp(","));
      tail += " GROUP BY " + g;
    } else if (acceptKw("HAVING")) {
      having.push_back(expr());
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
  {
    std::vector<std::string> items2 = selectItems(selectRefs, &selected);
    for (size_t k = 0; k < items2.size(); k += 2) {
      if (!list.empty())
        list += ", ";
      list += items2[k];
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
  b.singleRow = !grouped && !selected.empty() &&
                std::all_of(selected.begin(), selected.end(), [](const Ex &e) { return e.aggregated && e.freeRefs.empty(); });
  std::string where;
  std::string from = assembleFrom(items, conj, selectRefs, b.limit, where);
  b.core = head + list + from + where + tail;
  if (std::find(names.begin(), names.end(), "*") == names.end())
    b.columns = names;
  return b;
}

// A column outside every aggregate must be grouped (ORA-00979); without GROUP BY, aggregates and
// plain columns do not mix (ORA-00937). A reference counts as grouped when a GROUP BY expression
// reads the same column.
void Parser::checkGrouping(bool grouped, const std::vector<Ex> &groups, const std::vector<Ex> &selected,
                           const std::vector<Ex> &having) {
  auto same = [](const std::string &a, const std::string &b) {
    const size_t da = a.rfind('.'), db = b.rfind('.');
    if (a.substr(da + 1) != b.substr(db + 1))
      return false;
    return da == 0 || db == 0 || a.substr(0, da) == b.substr(0, db);
  };
  auto isGrouped = [&](const Ex &e) {
    for (const Ex &g : groups)
      if (g.sql == e.sql)
        return true;
    for (const std::string &r : e.freeRefs) {
      bool found = false;
      for (const Ex &g : groups)
        for (const std::string &gr : g.freeRefs)
          found = found || same(r, gr);
      if (!found)
        return false;
    }
    return true;
  };
  if (grouped) {
    for (const Ex &e : selected)
      if (!isGrouped(e))
        throw OraError(979, "not a GROUP BY expression");
    for (const Ex &e : having)
      if (!isGrouped(e))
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
std::vector<std::string> Parser::selectItems(Ex &refs, std::vector<Ex> *items) {
  std::vector<std::string> out;
  do {
    if (atOp("*")) {
      ++i_;
      out.push_back("*");
      out.push_back("*");
      refs.bareCols.push_back("DUMMY"); // a star over DUAL reads its column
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
      continue;
    }
    size_t start = i_;
    Ex e = expr();
    size_t stop = i_;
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
    if (items)
      items->push_back(e);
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
    item.isJoin = true;
    item.isDual = false;
  }
  return item;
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
  if (name.info)
    for (const ColumnInfo &c : name.info->columns) {
      item.columns.push_back(c.name);
      item.types.push_back(c.type);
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

std::string conversionFor(ColumnType t) {
  switch (t) {
  case ColumnType::Number:
    return "ORA_AS_NUMBER";
  case ColumnType::Date:
    return "ORA_AS_DATE";
  case ColumnType::Text:
    return "ORA_AS_TEXT";
  default:
    return "";
  }
}

// Implicit conversion of a value into the type of the column that receives it.
std::string convertInto(const ObjectInfo *target, const std::string &column, const Ex &e) {
  if (!target)
    return e.sql;
  const ColumnInfo *c = target->column(column);
  if (!c || e.kind == Ex::Kind::Null)
    return e.sql;
  if ((c->type == ColumnType::Number && e.kind == Ex::Kind::Number) ||
      (c->type == ColumnType::Text && e.kind == Ex::Kind::String))
    return e.sql;
  std::string f = conversionFor(c->type);
  return f.empty() ? e.sql : f + "(" + e.sql + ")";
}

} // namespace

std::string Parser::insert() {
  expectKw("INSERT", 900, "invalid SQL statement");
  expectKw("INTO", 925, "missing INTO keyword");
  TableName name = tableName(nameChain());
  std::string alias;
  acceptAlias(alias);
  std::vector<std::string> cols;
  if (atOp("(") && !atQueryStart(1)) {
    ++i_;
    do {
      std::vector<NamePart> parts = nameChain();
      cols.push_back(parts.back().text);
    } while (acceptOp(","));
    expectOp(")");
  }
  std::string sql = "INSERT INTO " + quoteIdentifier(name.stored);
  if (!cols.empty()) {
    sql += " (";
    for (size_t k = 0; k < cols.size(); ++k)
      sql += (k ? ", " : "") + quoteIdentifier(cols[k]);
    sql += ")";
  }
  if (acceptKw("VALUES")) {
    expectOp("(");
    std::vector<Ex> values;
    do
      values.push_back(expr());
    while (acceptOp(","));
    expectOp(")");
    if (cols.empty() && name.info)
      for (const ColumnInfo &c : name.info->columns)
        cols.push_back(c.name);
    sql += " VALUES (";
    for (size_t k = 0; k < values.size(); ++k) {
      if (values[k].hasRownum || !values[k].outerQuals.empty())
        throw OraError(976, "Specified pseudocolumn or operator not allowed here.");
      sql += (k ? ", " : "") + (k < cols.size() ? convertInto(name.info, cols[k], values[k]) : values[k].sql);
    }
    sql += ")";
    return sql;
  }
  if (atQueryStart() || atOp("("))
    return sql + " " + query().sql;
  throw OraError(926, "missing VALUES keyword");
}

std::string Parser::update() {
  expectKw("UPDATE", 900, "invalid SQL statement");
  TableName name = tableName(nameChain());
  std::string alias;
  bool hasAlias = acceptAlias(alias);
  expectKw("SET", 971, "missing SET keyword");
  std::string sets;
  do {
    std::vector<NamePart> parts = nameChain();
    const std::string &col = parts.back().text;
    if (!acceptOp("="))
      throw OraError(927, "missing equal sign");
    Ex e = expr();
    sets += (sets.empty() ? "" : ", ") + quoteIdentifier(col) + " = " + convertInto(name.info, col, e);
  } while (acceptOp(","));
  std::string sql = "UPDATE " + quoteIdentifier(name.stored) + " AS " +
                    quoteIdentifier(hasAlias ? alias : name.exposed) + " SET " + sets;
  if (acceptKw("WHERE"))
    sql += " WHERE " + conditions(false);
  return sql;
}

std::string Parser::remove() {
  expectKw("DELETE", 900, "invalid SQL statement");
  acceptKw("FROM");
  if (peek().kind != TokKind::Ident && peek().kind != TokKind::QuotedIdent)
    throw OraError(903, "invalid table name");
  TableName name = tableName(nameChain());
  std::string alias;
  bool hasAlias = acceptAlias(alias);
  std::string sql = "DELETE FROM " + quoteIdentifier(name.stored) + " AS " +
                    quoteIdentifier(hasAlias ? alias : name.exposed);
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

// ==================================================================== expressions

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

// ==================================================================== DDL

std::vector<std::string> Parser::ddl() {
  if (atKw("CREATE") && (atKw("VIEW", 1) || (atKw("OR", 1) && atKw("REPLACE", 2)))) {
    ++i_;
    bool replace = false;
    if (acceptKw("OR")) {
      expectKw("REPLACE", 922, "missing or invalid option");
      replace = true;
    }
    expectKw("VIEW", 922, "missing or invalid option");
    std::vector<NamePart> parts = nameChain();
    std::string name = joinParts(parts);
    expectKw("AS", 905, "missing keyword");
    std::string body = query().sql;
    if (!atEnd())
      throw OraError(933, "SQL command not properly ended");
    std::vector<std::string> out;
    if (replace)
      out.push_back("DROP VIEW IF EXISTS temp." + quoteIdentifier(name));
    out.push_back("CREATE TEMP VIEW " + quoteIdentifier(name) + " AS " + body);
    return out;
  }
  // Tables and indexes: schema-qualified names become stored names; everything else is copied.
  std::string s;
  bool needIfNotExists = atKw("CREATE") && (atKw("TABLE", 1) || atKw("INDEX", 1) || (atKw("UNIQUE", 1) && atKw("INDEX", 2)));
  bool hasIfNotExists = false;
  // Fixed rows of a script go in once: the script runs on every open of the database.
  if (atKw("INSERT") && atKw("INTO", 1)) {
    s = " INSERT OR IGNORE";
    ++i_;
  }
  for (size_t k = 0; k + 2 < t_.size(); ++k)
    if (t_[k].kind == TokKind::Ident && t_[k].text == "IF" && t_[k + 1].text == "NOT" && t_[k + 2].text == "EXISTS")
      hasIfNotExists = true;
  while (!atEnd()) {
    const Token &t = peek();
    if (t.kind == TokKind::Ident && cat_.isSchema(t.text) && atOp(".", 1) && peek(2).kind == TokKind::Ident) {
      s += " " + quoteIdentifier(t.text + "." + peek(2).text);
      i_ += 3;
      continue;
    }
    switch (t.kind) {
    case TokKind::String:
      s += " " + quoteString(t.text);
      break;
    case TokKind::QuotedIdent:
      s += " " + quoteIdentifier(t.text);
      break;
    case TokKind::Bind:
      throw OraError(1027, "bind variables not allowed for data definition operations");
    default:
      s += " " + t.text;
    }
    ++i_;
    if (needIfNotExists && !hasIfNotExists && (t.text == "TABLE" || t.text == "INDEX")) {
      s += " IF NOT EXISTS";
      hasIfNotExists = true;
    }
  }
  return {s.empty() ? s : s.substr(1)};
}

} // namespace

Translation translateStatement(std::string_view sql, const Catalog &catalog) {
  Translation out;
  Parser p(sql, catalog, out);
  p.statement();
  return out;
}

std::vector<std::string> translateDdl(std::string_view ddl, const Catalog &catalog) {
  Translation scratch;
  Parser p(ddl, catalog, scratch);
  return p.ddl();
}

std::string maskSecrets(std::string_view sql) {
  std::string out(sql);
  std::vector<std::pair<size_t, size_t>> ranges;
  try {
    std::vector<Token> t = tokenize(sql);
    for (size_t k = 0; k + 2 < t.size(); ++k)
      if (t[k].kind == TokKind::Ident && t[k].text == "IDENTIFIED" && t[k + 1].kind == TokKind::Ident &&
          t[k + 1].text == "BY" && t[k + 2].kind != TokKind::End)
        ranges.emplace_back(t[k + 2].pos, t[k + 2].len);
  } catch (const OraError &) {
    // Not a valid statement: mask each word after IDENTIFIED BY by plain scanning.
    std::string upper = upperAscii(sql);
    for (size_t at = upper.find("IDENTIFIED"); at != std::string::npos; at = upper.find("IDENTIFIED", at + 1)) {
      size_t k = at + 10;
      while (k < upper.size() && std::isspace(static_cast<unsigned char>(upper[k])))
        ++k;
      if (upper.compare(k, 2, "BY") != 0)
        continue;
      k += 2;
      while (k < upper.size() && std::isspace(static_cast<unsigned char>(upper[k])))
        ++k;
      size_t end = k;
      while (end < upper.size() && !std::isspace(static_cast<unsigned char>(upper[end])) && upper[end] != ';' &&
             upper[end] != ',')
        ++end;
      if (end > k)
        ranges.emplace_back(k, end - k);
    }
  }
  for (auto it = ranges.rbegin(); it != ranges.rend(); ++it)
    out.replace(it->first, it->second, "***");
  return out;
}

std::vector<std::string> splitScript(std::string_view script) {
  std::vector<std::string> out;
  std::vector<Token> t = tokenize(script);
  size_t start = 0;
  for (const Token &tok : t) {
    if (tok.kind == TokKind::End || (tok.kind == TokKind::Op && tok.text == ";")) {
      std::string_view piece = script.substr(start, tok.pos - start);
      if (piece.find_first_not_of(" \t\r\n") != std::string_view::npos)
        out.emplace_back(piece);
      start = tok.pos + tok.len;
    }
  }
  return out;
}

} // namespace standin::server
