// The dialect adapter: the types expressions are known to have, and the implicit conversions between them.
#include "standin/server/DialectParser.h"

namespace standin::server::dialect {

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

void wrapIn(Ex &e, const char *f, ColumnType t) {
  e.sql = std::string(f) + "(" + e.sql + ")";
  e.kind = Ex::Kind::Other;
  e.type = t;
  e.pure = false;
}

OraError inconsistentTypes(ColumnType expected, ColumnType got) {
  auto name = [](ColumnType t) {
    return t == ColumnType::Number ? "NUMBER" : t == ColumnType::Text ? "CHAR" : t == ColumnType::Date ? "DATE" : "BLOB";
  };
  return OraError(932, std::string("inconsistent datatypes: expected ") + name(expected) + " got " + name(got));
}

namespace {

std::string rowSql(const std::vector<Ex> &values) {
  std::string sql;
  for (const Ex &v : values)
    sql += (sql.empty() ? "(" : ", ") + v.sql;
  return sql + ")";
}

} // namespace

void typedByBind(Ex &e, const std::string &bind, const std::vector<std::string> &typeBinds) {
  e.typeBinds = typeBinds;
  if (e.type == ColumnType::Other)
    e.bind = bind;
}

// Text meeting a NUMBER or a DATE converts into it, with the session's decimal character and date format,
// whichever side it stands on and whatever the expressions; a bind (and what takes its type from one: NVL,
// GREATEST, LEAST, CASE, DECODE, a scalar sub-query) converts like text, unless the statement is translated for
// a number or a date bound to it. Text that does not convert fails (ORA-01722, the date errors) rather than
// comparing as text. A bind that meets a text, also through those, ROUND, TRUNC and date arithmetic, is noted:
// bound as a number or a date, it converts the text instead. So is one under ROUND, TRUNC or date arithmetic
// that meets a bind, which converts like text. A DATE never meets a NUMBER (ORA-00932).
void Parser::coerce(Ex &l, Ex &r) const {
  if (l.values > 1 && l.elements.size() == l.values && r.elements.size() == l.values) {
    for (size_t k = 0; k < l.values; ++k)
      coerce(l.elements[k], r.elements[k]);
    l.sql = rowSql(l.elements);
    r.sql = rowSql(r.elements);
    return;
  }
  const ColumnType lt = knownType(l), rt = knownType(r);
  auto textual = [](const Ex &e, ColumnType t) { return t == ColumnType::Text || !e.bind.empty(); };
  auto note = [&](const Ex &e, const Ex &other, ColumnType ot) {
    if (ot == ColumnType::Text || (textual(other, ot) && e.bind.empty()))
      noteBind(out_.textComparedBinds, e);
  };
  note(l, r, rt);
  note(r, l, lt);
  if (dateAndNumber(lt, rt)) {
    dateAgainstNumber(l, r, lt, rt);
    return;
  }
  if ((lt == ColumnType::Number || lt == ColumnType::Date) && textual(r, rt))
    wrapIn(r, conversionInto(lt), lt);
  else if ((rt == ColumnType::Number || rt == ColumnType::Date) && textual(l, lt))
    wrapIn(l, conversionInto(rt), rt);
}

// The sub-query's columns, named by position, convert in a query over it; so they can whatever its own names.
std::string Parser::inSubquery(Ex &e, const QueryOut &q) const {
  std::vector<Ex *> values;
  if (e.values == 1)
    values.push_back(&e);
  else
    for (Ex &v : e.elements)
      values.push_back(&v);
  if (values.size() != e.values || q.types.size() != e.values)
    return q.sql; // a star hides the sub-query's columns, or a sub-query gives the row
  std::string names, selected;
  bool converted = false;
  for (size_t k = 0; k < values.size(); ++k) {
    const std::string name = quoteIdentifier(std::to_string(k + 1));
    Ex column;
    column.sql = name;
    column.type = q.types[k];
    if (k < q.typedBy.size())
      typedByBind(column, q.typedBy[k].bind, q.typedBy[k].typeBinds);
    coerce(*values[k], column);
    converted = converted || column.sql != name;
    names += (k ? ", " : "") + name;
    selected += (k ? ", " : "") + column.sql;
  }
  if (e.values > 1)
    e.sql = rowSql(e.elements);
  if (!converted)
    return q.sql;
  return "WITH \"ORA_IN\"(" + names + ") AS (" + q.sql + ") SELECT " + selected + " FROM \"ORA_IN\"";
}

void Parser::compareAs(Ex &e, Ex &other, ColumnType t) const {
  const ColumnType et = knownType(e);
  if (dateAndNumber(et, t))
    dateAgainstNumber(e, other, et, t);
  else
    e = convertTo(std::move(e), t);
}

// A number literal's type is sure, and the statement is refused as it is read. Any other number may be a date when
// it runs, as :D + 1 is with a date bound to :D: it converts into a date then, which refuses a number.
void Parser::dateAgainstNumber(Ex &l, Ex &r, ColumnType lt, ColumnType rt) const {
  Ex &number = lt == ColumnType::Number ? l : r;
  if (number.kind == Ex::Kind::Number)
    throw inconsistentTypes(lt, rt);
  wrapIn(number, conversionInto(ColumnType::Date), ColumnType::Date);
}

void Parser::noteBind(std::vector<std::string> &binds, const Ex &e) const {
  for (const std::string &b : e.typeBinds)
    if (std::find(binds.begin(), binds.end(), b) == binds.end())
      binds.push_back(b);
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

} // namespace standin::server::dialect
