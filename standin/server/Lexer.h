// Tokens of the server's SQL dialect: the lexical layer under the dialect adapter.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace standin::server {

enum class TokKind {
  Ident,       // unquoted name, upper-cased
  QuotedIdent, // "Name": its text without the quotes, case kept
  String,      // 'text': its value, quotes undone
  Number,      // as written
  Bind,        // :name or :1, the name upper-cased without the colon
  Op,          // punctuation and operators: ( ) , . ; + - * / || = <> != ^= < > <= >= := =>
  OuterJoin,   // (+)
  End
};

struct Token {
  TokKind kind = TokKind::End;
  std::string text;
  size_t pos = 0; // source range of the token
  size_t len = 0;
};

// Throws OraError on an invalid character or an unterminated literal, identifier or comment.
// The list always ends with one End token.
std::vector<Token> tokenize(std::string_view sql);

} // namespace standin::server
