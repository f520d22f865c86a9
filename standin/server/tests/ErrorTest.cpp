// Server errors travel as values: codes and texts of the production server, never an exception, never a
// crash, whatever text arrives.
#include "TestClient.h"

#include <gtest/gtest.h>

#include <random>

namespace standin::server::test {
namespace {

// Each case is run through a fresh in-memory server, and the returned Result must carry the error
// status, the expected numeric code and a message that begins with the listed text, so one table
// checks both the code and its wording.
TEST(ErrorTest, ServerErrorsAsValues) {
  auto server = Server::openInMemory();
  struct {
    const char *sql;
    int code;
    // Only a prefix is compared, so an entry like "ORA-00904: " checks just the code header and
    // leaves the identifier text that follows unchecked.
    const char *message; // the start of the text
  } cases[] = {
      {"SELECT * FROM ORBEX.NAO_EXISTE", 942, "ORA-00942: table or view does not exist"},
      {"SELECT * FROM NAO_EXISTE", 942, "ORA-00942: table or view does not exist"},
      {"SELECT COLUNA_X FROM ORBEX.CLAUSULA_IN", 904, "ORA-00904: \"COLUNA_X\": invalid identifier"},
      {"SELECT C.X FROM ORBEX.CLAUSULA_IN C", 904, "ORA-00904: \"C\".\"X\": invalid identifier"},
      {"SELECT ORBEX.PKG_X.F(1) FROM DUAL", 904, "ORA-00904: "},
      {"SELECT ORBEX.PKG_ORBEX.SET_EMPRESA(1) FROM DUAL", 904, "ORA-00904: "},
      {"SELEC 1 FROM DUAL", 900, "ORA-00900: invalid SQL statement"},
      {"SELECT 1 FROM", 903, "ORA-00903: invalid table name"},
      {"SELECT 1", 923, "ORA-00923: FROM keyword not found where expected"},
      {"SELECT (1 FROM DUAL", 907, "ORA-00907: missing right parenthesis"},
      {"SELECT 'abc FROM DUAL", 1756, "ORA-01756: quoted string not properly terminated"},
      {"SELECT 1 FROM DUAL;", 911, "ORA-00911: invalid character"},
      {"SELECT 1 FROM DUAL WHERE", 936, "ORA-00936: missing expression"},
      {"SELECT NVL(1) FROM DUAL", 938, "ORA-00938: not enough arguments for function"},
      {"SELECT 1 FROM DUAL x y", 933, "ORA-00933: SQL command not properly ended"},
      {"BEGIN ORBEX.NAO_EXISTE; END;", 6550, "ORA-06550: line 1, column 7:\nPLS-00201: identifier 'ORBEX.NAO_EXISTE'"},
      {"BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA; END;", 6550, "ORA-06550: line 1, column 7:\nPLS-00306"},
      {"BEGIN ORBEX.PKG_ORBEX.GET_EMPRESA; END;", 6550, "ORA-06550: line 1, column 7:\nPLS-00221"},
      {"BEGIN ORBEX.SET_NLS_PARAMETERS END;", 6550, "ORA-06550"},
      {"INSERT INTO ORBEX.CLAUSULA_IN (NUMERO) VALUES (1)", 1400,
       "ORA-01400: cannot insert NULL into (\"ORBEX\".\"CLAUSULA_IN\".\"CHAVE\")"},
      {"INSERT INTO ORBEX.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 'abc')", 1722, "ORA-01722: invalid number"},
      {"INSERT INTO ORBEX.CLAUSULA_IN (CHAVE, DATA) VALUES (1, 5)", 932, "ORA-00932: inconsistent datatypes"},
      {"SELECT SYSDATE + SYSDATE FROM DUAL", 975, "ORA-00975: date + date not allowed"},
      {"SELECT 1 FROM DUAL CONNECT BY LEVEL < 3", 3001, "ORA-03001: unimplemented feature"},
      {"COMMIT", 900, "ORA-00900: invalid SQL statement"},
  };
  // SCOPED_TRACE tags every failing expectation with the statement, so a failure points at the
  // case that caused it.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.sql);
    Result r = run(server->api(), c.sql);
    EXPECT_EQ(r.rc, CURVA_ERROR);
    EXPECT_EQ(r.code, c.code);
    // rfind with start position 0 can only match at index 0, so a result of 0 means r.message
    // starts with c.message; any other start gives npos.
    EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << r.message;
  }
}

TEST(ErrorTest, MisuseOfTheTableIsAnError) {
  auto server = Server::openInMemory();
  const curva_session_api *api = server->api();
  curva_stmt *st = nullptr;
  // A null text with a nonzero length and an empty text with length 0 are both rejected, and st
  // must stay null afterwards.
  EXPECT_EQ(api->prepare(api->session, nullptr, 5, &st), CURVA_ERROR);
  EXPECT_EQ(api->prepare(api->session, "", 0, &st), CURVA_ERROR);
  EXPECT_EQ(st, nullptr);
  const char sql[] = "DELETE ORBEX.CLAUSULA_IN";
  // sizeof sql counts the terminating NUL, so subtracting 1 passes the exact text length.
  ASSERT_EQ(api->prepare(api->session, sql, sizeof sql - 1, &st), CURVA_OK);
  // Fetching from a prepared but not yet executed statement fails, and the session's last error
  // code becomes 1002.
  EXPECT_EQ(api->fetch(st), CURVA_ERROR); // before execute
  int code = 0;
  api->last_error(api->session, &code);
  EXPECT_EQ(code, 1002);
  ASSERT_EQ(api->execute(st), CURVA_OK);
  // A DELETE yields no result columns, so any column index is out of range: the name comes back
  // null and the type comes back CURVA_NULL.
  EXPECT_EQ(api->column_count(st), 0);
  EXPECT_EQ(api->column_name(st, 0), nullptr);
  EXPECT_EQ(api->column_type(st, 5), CURVA_NULL);
  api->finalize(st);
  // Finalizing a null statement must be harmless, while executing one must report an error.
  api->finalize(nullptr);
  EXPECT_EQ(api->execute(nullptr), CURVA_ERROR);
}

// Random and truncated statements: always a value back, never a crash.
TEST(ErrorTest, MalformedStatementsNeverCrash) {
  auto server = Server::openInMemory();
  const curva_session_api *api = server->api();
  const std::string valid[] = {
      "SELECT S.*, ROWNUM R FROM (SELECT NVL(NUMERO, 0) N FROM ORBEX.CLAUSULA_IN WHERE CHAVE = :c ORDER BY 1) S",
      "SELECT A.X, B.Y FROM ORBEX.CLAUSULA_IN A, ORBEX.CLAUSULA_IN B WHERE A.CHAVE = B.CHAVE (+) AND B.NUMERO(+) = 1",
      "BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(DECODE(:e, NULL, 1, :e)); DELETE ORBEX.CLAUSULA_IN; END;",
      "INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , DATA ) VALUES ( :CHAVE , TO_DATE('01/01/2024', 'DD/MM/YYYY') )",
      "SELECT CASE WHEN 1 = 1 THEN 'a' || 'b' ELSE TO_CHAR(SYSDATE, 'DD/MM') END \"X\" FROM DUAL",
  };
  // When prepare fails, the session must still hold a nonzero code and an "ORA-" message. When it
  // succeeds, binds for names the statement may lack are ignored, and rows are drained until fetch
  // stops returning CURVA_ROW.
  auto attempt = [&](const std::string &sql) {
    curva_stmt *st = nullptr;
    if (api->prepare(api->session, sql.data(), sql.size(), &st) != CURVA_OK) {
      int code = 0;
      const char *msg = api->last_error(api->session, &code);
      EXPECT_NE(code, 0) << sql;
      EXPECT_NE(std::string(msg).find("ORA-"), std::string::npos) << sql;
      return;
    }
    api->bind_integer(st, "c", 1);
    api->bind_null(st, "e");
    api->bind_integer(st, "CHAVE", 1);
    if (api->execute(st) == CURVA_OK)
      while (api->fetch(st) == CURVA_ROW) {
      }
    api->finalize(st);
  };
  // Every prefix of each valid statement is tried, from the empty string up to the full text, so
  // each truncation point is hit once.
  for (const std::string &sql : valid)
    for (size_t cut = 0; cut <= sql.size(); ++cut)
      attempt(sql.substr(0, cut));
  // A fixed seed makes the random statements the same on every run, so a failure can be
  // reproduced.
  std::mt19937 rng(20240501);
  // Besides SQL keywords and punctuation, the alphabet includes whitespace, a control byte and
  // non-ASCII bytes.
  const std::string alphabet = "SELECT FROM WHERE ()(+),.;:'\"||*/-+=<>0123456789 abcXYZ_\n\t\x01\xc3\xa7";
  for (int n = 0; n < 3000; ++n) {
    std::string sql;
    // Lengths run from 0 to 59 characters.
    int len = static_cast<int>(rng() % 60);
    for (int k = 0; k < len; ++k)
      sql += alphabet[rng() % alphabet.size()];
    attempt(sql);
  }
  // 5000 nested parentheses test very deep nesting.
  std::string deep = "SELECT " + std::string(5000, '(') + "1" + std::string(5000, ')') + " FROM DUAL";
  attempt(deep);
  // A 100000-character run of dashes, which SQL treats as the start of a line comment, tests very
  // long input.
  attempt("SELECT " + std::string(100000, '-') + " FROM DUAL");
}

} // namespace
} // namespace standin::server::test
