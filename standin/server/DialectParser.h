// The dialect adapter. A recursive-descent parser over the token list that writes SQLite text as it goes,
// keeping per expression what the rewrites of the enclosing query block need (outer-join marks, ROWNUM
// limits, referenced tables).
#pragma once

#include "standin/server/Ascii.h"
#include "standin/server/Catalog.h"
#include "standin/server/Dialect.h"
#include "standin/server/Lexer.h"
#include "standin/server/OraError.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace standin::server::dialect {

std::string quoteString(std::string_view v);
bool isReserved(const std::string &upper);
bool wrapped(const std::string &sql);
bool isNumberLiteral(std::string sql);
bool sameExpression(const std::string &a, const std::string &b);
std::string conjunct(const std::string &sql, bool hasOr);

// One translated expression and what its enclosing query block needs to know about it.
struct Ex {
  enum class Kind { Other, Null, String, Number, Column, Bind };
  std::string sql;
  Kind kind = Kind::Other;
  std::string column;                 // a column reference: its name
  std::string bind;                   // a bind, or NVL and COALESCE of one first: its name
  // The binds whose bound values give the type: of a bind, NVL and COALESCE of one first, ROUND and TRUNC of
  // one; of date arithmetic, the binds of unknown type among its operands (:D + 1 is a date if :D is one).
  std::vector<std::string> typeBinds;
  bool hasOr = false;                 // an OR outside parentheses of sub-queries
  bool hasRownum = false;
  bool isRownum = false;
  bool pure = false;                  // a column, literal or bind (or NVL of those): cannot fail when evaluated
  // The type it is known to yield before it runs, Other where only running tells. Every expression sets it
  // but literals, columns and binds, whose type knownType takes from their kind, FROM item and bound value.
  ColumnType type = ColumnType::Other;
  std::string rownumLimit;            // a "ROWNUM <= n" predicate: the LIMIT it stands for
  std::vector<std::string> quals;     // table qualifiers of column references (not inside sub-queries)
  std::vector<std::string> outerQuals; // qualifiers marked with (+)
  std::vector<std::string> bareCols;  // unqualified column references
  std::vector<std::string> bareOuter; // unqualified columns marked with (+)
  // Column references outside aggregate calls ("QUAL.COLUMN", ".COLUMN" when unqualified), and whether
  // a plain aggregate (not an analytic one) appears: what the GROUP BY rules check.
  std::vector<std::string> freeRefs;
  bool aggregated = false;
  bool analytic = false; // an analytic function outside sub-queries: it reads the rows ROWNUM lets through
  size_t values = 1;     // a parenthesised list of several values (a row) has more than one
  std::vector<Ex> elements; // of a row in parentheses: its values, each as read
};

void absorb(Ex &into, Ex &from);

// The function that converts a value into a column type implicitly; nullptr for the other types.
const char *conversionInto(ColumnType t);

struct FromItem {
  std::string sql;
  std::vector<std::string> names; // names the item exposes (alias or table name)
  std::vector<std::string> columns;
  std::vector<ColumnType> types; // of columns, when the item is a stored table or view
  std::vector<ColumnType> unionTypes; // of columns a compound query gives (see QueryOut)
  bool isDual = false;
  bool isJoin = false;
};

// Adds the columns of a stored table or view, and their types, to a FROM item; nothing for an unknown one.
void addStoredColumns(FromItem &item, const ObjectInfo *info);

// Of a result column that takes its type from a bind (a bind, NVL of one, MAX of one, ...): the bind it converts
// like (Ex::bind) and the binds whose bound values give the type (Ex::typeBinds); empty where no bind does.
struct BindTyping {
  std::string bind;
  std::vector<std::string> typeBinds;
};

struct QueryOut {
  std::string sql;
  std::vector<std::string> columns; // result names, when no "*" hides them
  std::vector<ColumnType> types;    // of columns; Other where unknown
  // Of the columns a compound query gives, from its branches (also through sub-selects); Other elsewhere.
  std::vector<ColumnType> unionTypes;
  std::vector<std::string> binds;   // of columns that are a bind alone: its name, else empty
  std::vector<BindTyping> typedBy;  // of columns
  bool singleRow = false;           // aggregates without GROUP BY: exactly one row
};

struct Block {
  std::string core;  // SELECT ... HAVING
  std::string limit; // from ROWNUM predicates
  std::vector<std::string> columns;
  std::vector<ColumnType> types;
  std::vector<ColumnType> unionTypes;
  std::vector<std::string> binds;
  std::vector<BindTyping> typedBy;
  bool distinct = false;
  bool singleRow = false;
  std::vector<std::string> itemSql; // the select expressions without their aliases
  // What an ORDER BY of a grouped block may name: the GROUP BY expressions and the result names.
  bool grouped = false;
  std::vector<Ex> groups;
  std::vector<FromItem> items; // the FROM list, which the ORDER BY reads too
};

struct NamePart {
  std::string text;
  bool quoted = false;
};

std::string joinParts(const std::vector<NamePart> &parts);
std::string displayParts(const std::vector<NamePart> &parts);

// The type of a function's result: fixed, or that of its first argument.
enum class Yields { Number, Text, Date, FirstArg };

struct Builtin {
  const char *name;
  const char *sqlName; // nullptr: handled by the parser itself
  int minArgs, maxArgs;
  bool aggregate; // may take DISTINCT and OVER
  Yields yields;
};

const Builtin *findBuiltin(std::string_view name);

[[noreturn]] void unsupported(std::string_view what);

// ORA-00932, naming the types.
OraError inconsistentTypes(ColumnType expected, ColumnType got);
inline bool dateAndNumber(ColumnType a, ColumnType b) {
  return (a == ColumnType::Date && b == ColumnType::Number) || (a == ColumnType::Number && b == ColumnType::Date);
}

// e becomes f(e), of type t.
void wrapIn(Ex &e, const char *f, ColumnType t);
// What takes its type from a bind (a first result, a sub-query's one column) has that bind's: text unless the
// statement is translated for a number or a date bound to it.
void typedByBind(Ex &e, const std::string &bind, const std::vector<std::string> &typeBinds);

class Parser {
public:
  // boundTypes: binds known to hold numbers or dates, which a text they meet converts into.
  Parser(std::string_view src, const Catalog &cat, Translation &out,
         const std::map<std::string, ColumnType> *boundTypes = nullptr)
      : src_(src), t_(tokenize(src)), cat_(cat), out_(out), boundTypes_(boundTypes) {}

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
  bool atComparisonOp(size_t k = 0) const;
  // A comparison operator or IN: what may follow a row of values.
  bool atComparison(size_t k = 0) const {
    return atComparisonOp(k) || atKw("IN", k) || (atKw("NOT", k) && atKw("IN", k + 1));
  }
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

  // The result columns of a named sub-query of WITH, as an inline view's.
  struct Cte {
    std::vector<std::string> columns;
    std::vector<ColumnType> types, unionTypes;
  };

  // The stored name of a table or view written as parts; empty parts mean a common table expression.
  struct TableName {
    std::string stored;
    std::string exposed;
    const Cte *cte = nullptr;
    bool isDual = false;
    const ObjectInfo *info = nullptr;
  };

  // SQLite finds a table whatever the case of its name's ASCII letters; the production server only as
  // written, so a name that only SQLite would find does not exist.
  TableName tableName(const std::vector<NamePart> &parts) {
    TableName r;
    r.exposed = parts.back().text;
    if (parts.size() == 1) {
      const std::string &n = parts[0].text;
      for (auto scope = ctes_.rbegin(); scope != ctes_.rend(); ++scope)
        if (auto it = scope->find(n); it != scope->end()) {
          r.cte = &it->second;
          r.stored = n;
          return r;
        }
      for (const auto &scope : ctes_)
        for (const auto &[name, cte] : scope)
          if (equalFoldingAscii(name, n))
            throw OraError(942, "table or view does not exist");
      if (n == "DUAL")
        r.isDual = true;
      r.info = cat_.unqualified(n);
      r.stored = r.info ? r.info->name : n;
      tableRefs_.push_back({n, r.info != nullptr || r.isDual});
    } else if (parts.size() == 2) {
      r.stored = joinParts(parts);
      r.info = cat_.object(r.stored);
    } else {
      throw OraError(942, "table or view does not exist");
    }
    if (!r.info && cat_.hasFoldingCase(r.stored))
      throw OraError(942, "table or view does not exist");
    return r;
  }

  // ---------------------------------------------------------------- statements
  QueryOut query();
  // Refuses a named sub-query of WITH given twice, or read by itself or before it is given.
  void checkQueryName(const std::string &name, size_t clauseRefs, size_t bodyRefs) const;
  QueryOut compound();
  Block block();
  std::string finish(Block &b, const std::string &orderBy);
  std::string orderBy(std::vector<Ex> *exprs = nullptr, bool ownScope = false);
  std::string orderItems(std::vector<Ex> *exprs = nullptr, bool ownScope = false);
  std::vector<FromItem> fromList();
  FromItem fromItemWithJoins();
  FromItem tableRef();
  std::string assembleFrom(std::vector<FromItem> &items, std::vector<Ex> &conj, const Ex &selectRefs,
                           std::string &limit, std::string &where);
  // The result columns of a select list, stars expanded; known is false when a star hides them.
  struct ResultShape {
    std::vector<std::string> names;
    std::vector<ColumnType> types;
    std::vector<ColumnType> unionTypes;
    std::vector<std::string> binds;
    std::vector<BindTyping> typedBy;
    bool known = true;
  };
  std::vector<std::string> selectItems(Ex &refs, std::vector<Ex> &items, ResultShape &shape);
  static bool isGrouped(const Ex &e, const std::vector<Ex> &groups);
  void markGrouped(Ex &e);
  void checkNameCase(const std::vector<NamePart> &parts, const std::string &qual, const std::string &col) const;
  void checkGrouping(bool grouped, const std::vector<Ex> &groups, const std::vector<Ex> &selected,
                     const std::vector<Ex> &having);
  void checkAliases(const std::vector<FromItem> &items, const std::vector<Ex> &conj, const std::vector<Ex> &groups,
                    const std::vector<std::string> &names);
  std::string itemName(size_t from, size_t to) const;
  std::string insert();
  struct ChangeTarget {
    TableName name;
    std::string exposed;         // the alias, or the table's own name
    std::vector<FromItem> scope; // the table alone, for the SET and WHERE clauses
  };
  ChangeTarget changeTarget();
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
  struct Over {
    std::string partition; // "PARTITION BY ..." or empty
    std::string order;     // "ORDER BY ..." or empty
    std::string frame;     // " ROWS ..." or empty
    std::string sql() const;
  };
  Over overClause();
  Ex countDistinctOver(const Ex &arg, const Over &over);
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
  std::vector<std::map<std::string, Cte>> ctes_;
  // Table names of one part that name no WITH query in scope, in the order read; stored: a stored table or view.
  struct TableRef {
    std::string name;
    bool stored = false;
  };
  std::vector<TableRef> tableRefs_;
  const std::map<std::string, ColumnType> *boundTypes_;
  std::vector<const std::vector<FromItem> *> scopes_; // FROM lists of the enclosing query blocks, innermost last

  // Per block in scopes_: its GROUP BY expressions once they are read (for its select list, HAVING and ORDER BY).
  std::vector<const std::vector<Ex> *> groupsOf_;
  // While a query block's ORDER BY is read: the block's result names, which it may name besides the columns of
  // its FROM list (the scope at level); empty when a star hides them.
  struct OrderNames {
    const std::vector<std::string> *names = nullptr;
    size_t level = 0;
  };
  OrderNames orderNames_;
  // The number of values the operand being read must have: that of a row on the other side of a comparison.
  size_t rowOperand_ = 0;

  struct ScopeGuard {
    ScopeGuard(Parser &p, const std::vector<FromItem> &items) : p_(p) {
      p_.scopes_.push_back(&items);
      p_.outerRefs_.emplace_back();
      p_.groupsOf_.push_back(nullptr);
    }
    ~ScopeGuard() {
      p_.scopes_.pop_back();
      p_.outerRefs_.pop_back();
      p_.groupsOf_.pop_back();
    }
    Parser &p_;
  };
  ColumnType typeOf(const Ex &e, bool fromUnion = false) const;
  ColumnType knownType(const Ex &e) const;
  // The implicit conversion of one operand of a comparison into the type of the other; of rows, value by value.
  void coerce(Ex &l, Ex &r) const;
  // e converts into t, the type of other, with which it is compared (DECODE's expression and searches, into its
  // first search's type).
  void compareAs(Ex &e, Ex &other, ColumnType t) const;
  // Of two operands compared, one a DATE and the other a NUMBER: ORA-00932.
  void dateAgainstNumber(Ex &l, Ex &r, ColumnType lt, ColumnType rt) const;
  // The sub-query that IN compares e with, its values and e's converted as coerce converts them.
  std::string inSubquery(Ex &e, const QueryOut &q) const;
  // Adds the binds whose bound values give e its type, if any, to binds (of out_).
  void noteBind(std::vector<std::string> &binds, const Ex &e) const;
  // The implicit conversion of a value into type t (an NVL argument, a DECODE result).
  Ex convertTo(Ex e, ColumnType t) const;
  // Column references of sub-queries that name a column of an enclosing block, per block in scopes_.
  std::vector<std::vector<std::string>> outerRefs_;
  void noteOuterReference(const std::string &qual, const std::string &col);
};

} // namespace standin::server::dialect
