// The dialect adapter: the server's own schema definitions.
#include "standin/server/DialectParser.h"

namespace standin::server::dialect {

// Translates one definition into SQLite statements. CREATE [OR REPLACE] VIEW becomes a temporary
// view; any other statement is copied token by token into a single statement.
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
    // The body goes through the query translator, so it is already SQLite text; any tokens after
    // it raise ORA-00933.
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
  // Only CREATE TABLE, CREATE INDEX and CREATE UNIQUE INDEX get IF NOT EXISTS, so running the
  // script again on each open does not fail on objects already there.
  bool needIfNotExists = atKw("CREATE") && (atKw("TABLE", 1) || atKw("INDEX", 1) || (atKw("UNIQUE", 1) && atKw("INDEX", 2)));
  bool hasIfNotExists = false;
  // Fixed rows of a script go in once: the script runs on every open of the database.
  if (atKw("INSERT") && atKw("INTO", 1)) {
    s = " INSERT OR IGNORE";
    ++i_;
  }
  // Scans the whole statement, so an IF NOT EXISTS anywhere in it stops a second one from being
  // added.
  for (size_t k = 0; k + 2 < t_.size(); ++k)
    if (t_[k].kind == TokKind::Ident && t_[k].text == "IF" && t_[k + 1].text == "NOT" && t_[k + 2].text == "EXISTS")
      hasIfNotExists = true;
  while (!atEnd()) {
    const Token &t = peek();
    // With S a catalog schema, the three tokens S . T become the one quoted stored name "S.T".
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
  // Every piece starts with a space, so the first character is dropped; empty input gives one
  // empty statement.
  return {s.empty() ? s : s.substr(1)};
}

} // namespace standin::server::dialect
