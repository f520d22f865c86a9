// The dialect adapter's entry points and the helpers its parser shares.
#include "standin/server/Dialect.h"

#include "standin/server/Ascii.h"
#include "standin/server/DialectParser.h"

#include <cctype>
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

namespace dialect {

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

// True when sql is a number, maybe negative or in parentheses: what SQLite takes in GROUP BY for a position.
bool isNumberLiteral(std::string sql) {
  while (wrapped(sql))
    sql = sql.substr(1, sql.size() - 2);
  if (!sql.empty() && sql.front() == '-')
    sql.erase(0, 1);
  return !sql.empty() && (std::isdigit(static_cast<unsigned char>(sql.front())) || sql.front() == '.') &&
         sql.find_first_not_of("0123456789.eE+-") == std::string::npos;
}

// True when a and b translate one expression, a column written with its table's name in one and without it in
// the other ("T"."C" and "C"), as the grouping rules compare a select expression with a GROUP BY expression.
bool sameExpression(const std::string &a, const std::string &b) {
  if (a == b)
    return true;
  // The length of a qualifier ("T".) at k, 0 when none starts there.
  auto qualifier = [](const std::string &s, size_t k) -> size_t {
    if (s[k] != '"')
      return 0;
    const size_t close = s.find('"', k + 1);
    return close != std::string::npos && close + 2 < s.size() && s[close + 1] == '.' && s[close + 2] == '"'
               ? close + 2 - k
               : 0;
  };
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const size_t qa = qualifier(a, i), qb = qualifier(b, j);
    if (qa && !qb) {
      i += qa;
      continue;
    }
    if (qb && !qa) {
      j += qb;
      continue;
    }
    if (a[i] != b[j])
      return false;
    ++i;
    ++j;
  }
  return i == a.size() && j == b.size();
}

// A conjunct of a WHERE clause needs no parentheses of its own unless it holds an OR.
std::string conjunct(const std::string &sql, bool hasOr) {
  return !hasOr && wrapped(sql) ? sql.substr(1, sql.size() - 2) : sql;
}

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
  into.analytic |= from.analytic;
}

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

[[noreturn]] void unsupported(std::string_view what) {
  throw OraError::withMessage(3001, oraMessage(3001, "unimplemented feature") + " (" + std::string(what) + ")");
}

const char *conversionInto(ColumnType t) {
  switch (t) {
  case ColumnType::Number:
    return "ORA_AS_NUMBER";
  case ColumnType::Date:
    return "ORA_AS_DATE";
  case ColumnType::Text:
    return "ORA_AS_TEXT";
  default:
    return nullptr;
  }
}

} // namespace dialect

using dialect::Parser;

Translation translateStatement(std::string_view sql, const Catalog &catalog,
                               const std::map<std::string, ColumnType> &boundTypes) {
  Translation out;
  Parser p(sql, catalog, out, boundTypes.empty() ? nullptr : &boundTypes);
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

std::string fitToColumn(const ObjectInfo &table, const ColumnInfo &column, const std::string &value) {
  if (column.type == ColumnType::Number && column.precision > 0)
    return "ORA_FIT_NUMBER(" + value + ", " + std::to_string(column.precision) + ", " + std::to_string(column.scale) +
           ")";
  if (column.type == ColumnType::Text && column.length > 0) {
    std::string path; // "SCHEMA"."TABLE"."COLUMN", as the error names it
    for (size_t start = 0;;) {
      const size_t dot = table.name.find('.', start);
      path += '"' + table.name.substr(start, dot == std::string::npos ? dot : dot - start) + "\".";
      if (dot == std::string::npos)
        break;
      start = dot + 1;
    }
    return "ORA_FIT_TEXT(" + value + ", " + std::to_string(column.length) + ", " +
           dialect::quoteString(path + '"' + column.name + '"') + ")";
  }
  return value;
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
