// Types and implicit conversions of the dialect adapter: what the production server converts, and how it
// describes result columns. Each row states what the production server returns.
#include "TestClient.h"

#include <gtest/gtest.h>

namespace standin::server::test {
namespace {

constexpr const char *kFixture = R"sql(
CREATE TABLE ORBEX_VEN.T_CONVERSAO (ID NUMBER, GRUPO NUMBER, PESO NUMBER, VALOR NUMBER, NOME VARCHAR2(20),
                                    CODIGO VARCHAR2(10), DATA DATE)
)sql";

class DialectConversion : public ::testing::Test {
protected:
  void SetUp() override {
    server = Server::openInMemory();
    server->setSessionUser("curva_teste");
    server->executeDdl(kFixture);
    for (const char *sql : {
             "INSERT INTO ORBEX_VEN.T_CONVERSAO VALUES (1, 10, 50, 10.5, 'A', '10', "
             "TO_DATE('15/01/2024 10:30:00', 'DD/MM/YYYY HH24:MI:SS'))",
             "INSERT INTO ORBEX_VEN.T_CONVERSAO VALUES (2, 20, 30, 20.25, 'B', '9', TO_DATE('31/01/2024', 'DD/MM/YYYY'))",
             "INSERT INTO ORBEX_VEN.T_CONVERSAO VALUES (3, NULL, 20, 0.1, 'C', '010', TO_DATE('29/02/2024', 'DD/MM/YYYY'))",
             "INSERT INTO ORBEX_VEN.T_CONVERSAO VALUES (4, 40, 5, NULL, 'D', NULL, TO_DATE('01/01/2023', 'DD/MM/YYYY'))",
         })
      server->execute(sql);
  }
  std::unique_ptr<Server> server;
};

using Case = DialectCase;

const Case kCases[] = {
    {"LIKE on a NUMBER matches its text with the decimal comma",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE VALOR LIKE '%,%'", oneRow(3)},
    {"LIKE on a DATE matches its text in the session's date format",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE DATA LIKE '%/01/2024%' ORDER BY ID", Rows{{1}, {2}}},
    {"a number literal LIKE its text", "SELECT CASE WHEN 1.5 LIKE '1,5' THEN 1 ELSE 0 END FROM DUAL", oneRow(1)},
    {"NVL2 converts its third argument into the second's type",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE NVL2(GRUPO, GRUPO, '0') = 0", oneRow(3)},
    {"the maximum of an NVL2 of numbers with a text default",
     "SELECT MAX(NVL2(GRUPO, PESO, '9')) FROM ORBEX_VEN.T_CONVERSAO", oneRow(50)},
    {"NVL of a text bind against a number", "SELECT COUNT(*) FROM DUAL WHERE NVL(:T, 0) = 1", oneRow(1), 0,
     {{"T", "1"}}},
    {"COALESCE of a text bind against a number", "SELECT COUNT(*) FROM DUAL WHERE COALESCE(:T, '0') = 1", oneRow(1), 0,
     {{"T", "1"}}},
    {"a VARCHAR2 column equal to a number bind converts the column",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = :T", {}, 1722, {{"T", 1}}},
    {"a VARCHAR2 column above a number bind converts the column",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME > :T", {}, 1722, {{"T", 1}}},
    {"a VARCHAR2 column against a number bind plus zero", "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = :T + 0",
     {}, 1722, {{"T", 1}}},
    {"a bind plus zero is a number, also when the bind is text",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = :T + 0", {}, 1722, {{"T", "1"}}},
    {"a VARCHAR2 column of digits equal to a number bind compares as numbers",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE CODIGO = :T ORDER BY ID", Rows{{1}, {3}}, 0, {{"T", 10}}},
    {"a VARCHAR2 column of digits above a number bind compares as numbers",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE CODIGO > :T ORDER BY ID", Rows{{1}, {3}}, 0, {{"T", 9}}},
    // DECODE takes the type of its first result; a NULL one makes it text
    {"DECODE with a text first result converts against a number",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DECODE(ID, 99, 'x', TO_CHAR(PESO)) = 20", oneRow(1)},
    {"DECODE with a NULL first result converts against a number",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DECODE(ID, 99, NULL, TO_CHAR(PESO)) = 20", oneRow(1)},
    {"DECODE with a NULL first result compares as a number",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DECODE(ID, 99, NULL, TO_CHAR(PESO)) > 25", oneRow(2)},
    {"DECODE with a NULL first result against a number bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DECODE(ID, 99, NULL, TO_CHAR(PESO)) = :N", oneRow(1), 0,
     {{"N", 20}}},
    {"DECODE with a NULL first result gives a number as its text",
     "SELECT DECODE(ID, 99, NULL, VALOR) FROM ORBEX_VEN.T_CONVERSAO WHERE ID = 1", oneRow("10,5")},
    // a bound number or date meets LIKE as the text the session shows it
    {"a NUMBER column LIKE its text", "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE VALOR LIKE '10,5'", oneRow(1)},
    {"a number bind LIKE its text", "SELECT COUNT(*) FROM DUAL WHERE :N LIKE '1,5'", oneRow(1), 0, {{"N", 1.5}}},
    {"a date bind LIKE its text", "SELECT COUNT(*) FROM DUAL WHERE :D LIKE '20/03/2024%'", oneRow(1), 0,
     {{"D", date(2024, 3, 20)}}},
    {"a NUMBER column LIKE a number bind", "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE VALOR LIKE :N", oneRow(1),
     0, {{"N", 10.5}}},
    {"a VARCHAR2 column LIKE a text bind", "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE CODIGO LIKE :T", oneRow(3), 0,
     {{"T", "01%"}}},
    // NVL, COALESCE and ROUND of a number bind are numbers, which a VARCHAR2 column converts into
    {"a VARCHAR2 column equal to NVL of a text bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = NVL(:B, 'Z')", oneRow(1), 0, {{"B", "A"}}},
    {"a VARCHAR2 column equal to NVL of a number bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = NVL(:B, 'Z')", {}, 1722, {{"B", 1}}},
    {"a VARCHAR2 column equal to COALESCE of a number bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = COALESCE(:B, 1)", {}, 1722, {{"B", 1}}},
    {"a VARCHAR2 column equal to ROUND of a number bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = ROUND(:B)", {}, 1722, {{"B", 1.5}}},
    // so are GREATEST and LEAST of one first, CASE and DECODE with one as the first result, a sub-query of one
    {"a VARCHAR2 column equal to GREATEST of a number bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = GREATEST(:B, 0)", {}, 1722, {{"B", 1}}},
    {"a VARCHAR2 column equal to LEAST of a number bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = LEAST(:B, 5)", {}, 1722, {{"B", 1}}},
    {"a VARCHAR2 column equal to CASE of a number bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = CASE WHEN 1 = 1 THEN :B END", {}, 1722, {{"B", 1}}},
    {"a VARCHAR2 column equal to DECODE of a number bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = DECODE(1, 1, :B)", {}, 1722, {{"B", 1}}},
    {"a VARCHAR2 column equal to a sub-query of a number bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = (SELECT :B FROM DUAL)", {}, 1722, {{"B", 1}}},
    {"a VARCHAR2 column equal to CASE of a text bind",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = CASE WHEN 1 = 1 THEN :B END", oneRow(2), 0, {{"B", "B"}}},
    {"DECODE with a NULL first result gives a number bind as its text",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DECODE(ID, 99, NULL, :N) LIKE '1,5'", oneRow(4), 0,
     {{"N", 1.5}}},
    {"NVL of a VARCHAR2 column gives a number bind as its text",
     "SELECT NVL(CODIGO, :N) FROM ORBEX_VEN.T_CONVERSAO WHERE ID = 4", oneRow("1,5"), 0, {{"N", 1.5}}},
    // a date bind converts the text it meets; a text bind converts into a DATE, also through CASE and DECODE
    {"a text equal to a date bind", "SELECT COUNT(*) FROM DUAL WHERE '20/03/2024' = :D", oneRow(1), 0,
     {{"D", date(2024, 3, 20)}}},
    {"TO_CHAR of a DATE column equal to a date bind",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE TO_CHAR(DATA, 'DD/MM/YYYY') = :D", oneRow(3), 0,
     {{"D", date(2024, 2, 29)}}},
    {"a DATE column equal to a text bind", "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE DATA = :B", oneRow(3), 0,
     {{"B", "29/02/2024"}}},
    {"a DATE column equal to CASE of a text bind",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE DATA = CASE WHEN 1 = 1 THEN :B END", oneRow(3), 0,
     {{"B", "29/02/2024"}}},
    {"a DATE column equal to DECODE of a text bind",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE DATA = DECODE(1, 1, :B)", oneRow(3), 0, {{"B", "29/02/2024"}}},
    {"a DATE column equal to a sub-query of a text bind",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE DATA = (SELECT :B FROM DUAL)", oneRow(3), 0, {{"B", "29/02/2024"}}},
    // GREATEST and LEAST convert the other arguments into the first one's type
    {"GREATEST of a text and a number compares texts", "SELECT GREATEST('10', 9) FROM DUAL", oneRow("9")},
    {"LEAST of a text and a number compares texts", "SELECT LEAST('10', 9) FROM DUAL", oneRow("10")},
    {"GREATEST of a VARCHAR2 column and a number",
     "SELECT GREATEST(NOME, 1) FROM ORBEX_VEN.T_CONVERSAO WHERE ID = 1", oneRow("A")},
    {"GREATEST of a number and a text compares numbers", "SELECT GREATEST(10, '9') FROM DUAL", oneRow(10)},
    // IN with a sub-query converts as = does: text into the NUMBER or DATE it meets, either side
    {"a DATE column IN a sub-query of a text", "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE DATA IN (SELECT '29/02/2024' "
     "FROM DUAL)", oneRow(3)},
    {"a DATE column IN a sub-query of a text bind",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE DATA IN (SELECT :B FROM DUAL)", oneRow(3), 0, {{"B", "29/02/2024"}}},
    {"a DATE column NOT IN a sub-query of a text",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DATA NOT IN (SELECT '29/02/2024' FROM DUAL)", oneRow(3)},
    {"a number IN a sub-query of numeric texts compares numbers",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE ID * 10 IN (SELECT '10' FROM DUAL UNION ALL SELECT '20' FROM DUAL "
     "UNION ALL SELECT '030' FROM DUAL) ORDER BY ID",
     Rows{{1}, {2}, {3}}},
    {"a number bind IN a sub-query of a VARCHAR2 column compares numbers",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE :N IN (SELECT CODIGO FROM ORBEX_VEN.T_CONVERSAO WHERE ID = 3)",
     oneRow(4), 0, {{"N", 10}}},
    {"a row IN a sub-query converts each value",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE (ID, DATA) IN (SELECT '03', '29/02/2024' FROM DUAL)", oneRow(3)},
    {"a correlated sub-query in IN converts its values",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO C WHERE PESO IN (SELECT '0' || (D.PESO + 10) FROM ORBEX_VEN.T_CONVERSAO D "
     "WHERE D.ID = C.ID + 1)",
     oneRow(2)},
    // DECODE converts the expression and every search into the type of the first search before comparing
    {"DECODE of a number with a text first search compares texts",
     "SELECT DECODE(ID, '01', 'y', 'n') FROM ORBEX_VEN.T_CONVERSAO WHERE ID = 1", oneRow("n")},
    {"DECODE of a number literal with a text first search", "SELECT DECODE(1, 'x', 'A', 'B') FROM DUAL", oneRow("B")},
    {"DECODE of a number bind with a text first search", "SELECT DECODE(:N, 'x', 'A', 'B') FROM DUAL", oneRow("B"), 0,
     {{"N", 1}}},
    {"DECODE converts a later number search into the first search's text",
     "SELECT DECODE(ID, 'x', 'a', 1, 'b', 'c') FROM ORBEX_VEN.T_CONVERSAO WHERE ID = 1", oneRow("b")},
    {"DECODE converts a later text search into the first search's number",
     "SELECT DECODE('01', 2, 'a', '1', 'b') FROM DUAL", oneRow("b")},
    {"DECODE of a DATE with a text first search compares the date's text",
     "SELECT DECODE(DATA, '29/02/2024', 'y', 'n') FROM ORBEX_VEN.T_CONVERSAO WHERE ID = 3", oneRow("n")},
    {"DECODE of a number with a number bind as first search compares numbers",
     "SELECT DECODE(ID, :T, 'y', 'n') FROM ORBEX_VEN.T_CONVERSAO WHERE ID = 1", oneRow("y"), 0, {{"T", 1}}},
    {"DECODE of a text with a number first search compares numbers", "SELECT DECODE('1', 1, 'A', 'B') FROM DUAL",
     oneRow("A")},
    {"DECODE of a VARCHAR2 column of letters with a number first search",
     "SELECT DECODE(NOME, 1, 1, 0) FROM ORBEX_VEN.T_CONVERSAO WHERE ID = 1", {}, 1722},
    {"DECODE of a DATE with a number first search", "SELECT DECODE(DATA, 1, 1, 0) FROM ORBEX_VEN.T_CONVERSAO", {},
     932},
    // a bind gives its kind to NVL2 of it, and to a scalar sub-query of an expression of it
    {"a DATE column equal to NVL2 of a text bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DATA = NVL2(NOME, :B, NULL)", oneRow(1), 0,
     {{"B", "29/02/2024"}}},
    {"a VARCHAR2 column equal to NVL2 of a number bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = NVL2(NOME, :B, 'z')", {}, 1722, {{"B", 1}}},
    {"a VARCHAR2 column equal to NVL2 of a text bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = NVL2(NOME, :B, 'z')", oneRow(1), 0, {{"B", "A"}}},
    {"a VARCHAR2 column equal to a sub-query of NVL of a number bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = (SELECT NVL(:B, 'x') FROM DUAL)", {}, 1722, {{"B", 1}}},
    {"a VARCHAR2 column equal to a sub-query of MAX of a number bind",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE NOME = (SELECT MAX(:B) FROM DUAL)", {}, 1722, {{"B", 1}}},
    {"a DATE column equal to a sub-query of MAX of a text bind",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE DATA = (SELECT MAX(:B) FROM DUAL)", oneRow(3), 0,
     {{"B", "29/02/2024"}}},
    {"a DATE column IN a sub-query of NVL of a text bind",
     "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE DATA IN (SELECT NVL(:B, '01/01/2000') FROM DUAL)", oneRow(3), 0,
     {{"B", "29/02/2024"}}},
    // a DATE never meets a NUMBER: inconsistent datatypes
    {"a DATE column equal to a number", "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DATA = 1", {}, 932},
    {"a number equal to a DATE column", "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE 1 = DATA", {}, 932},
    {"a DATE column IN numbers", "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DATA IN (1, 2)", {}, 932},
    {"a DATE column BETWEEN numbers", "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DATA BETWEEN 1 AND 2", {}, 932},
    {"a NUMBER column against a DATE column", "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE ID < DATA", {}, 932},
    {"a DATE column against a sum of numbers", "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DATA = ID + 0", {},
     932},
    {"a DATE column IN a sub-query of numbers",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DATA IN (SELECT ID FROM ORBEX_VEN.T_CONVERSAO)", {}, 932},
    {"a DATE column equal to a number bind", "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DATA = :N", {}, 932,
     {{"N", 1}}},
    {"a DATE column below a date bind plus one is a date",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_CONVERSAO WHERE DATA < :D + 1", oneRow(3), 0, {{"D", date(2024, 1, 31)}}},
};

TEST_F(DialectConversion, ConvertsAsTheProductionServer) {
  for (const Case &c : kCases)
    expectAsProduction(*server, c);
}

TEST_F(DialectConversion, TheBindsTypeDecidesAtEachExecute) {
  // One statement text, kept prepared between runs: text compares as text, a number converts the column.
  const std::string sql = "SELECT ID FROM ORBEX_VEN.T_CONVERSAO WHERE CODIGO = :T ORDER BY ID";
  const std::pair<Value, Rows> runs[] = {
      {Value("10"), Rows{{1}}}, {Value(10), Rows{{1}, {3}}}, {Value("010"), Rows{{3}}}, {Value(10.0), Rows{{1}, {3}}}};
  for (const auto &[bound, expected] : runs) {
    SCOPED_TRACE(describe(bound));
    Result r = run(server->api(), sql, {{"T", bound}});
    ASSERT_EQ(r.rc, CURVA_OK) << r.message;
    EXPECT_TRUE(sameRows(r.rows, expected)) << describe(r.rows);
  }
}

// Date arithmetic over binds: a DATE minus a bound date is a NUMBER, minus a bound number a DATE; a bound date plus
// or minus a number is a DATE. The text or the bind it meets converts into that type.
constexpr const char *kDateFixture = R"sql(
CREATE TABLE ORBEX_VEN.T_ITEM (ID NUMBER, NOME VARCHAR2(20), DATA DATE);
CREATE TABLE ORBEX_VEN.T_D (ID NUMBER, D DATE);
CREATE TABLE ORBEX_VEN.T_E (ID NUMBER, S VARCHAR2(10))
)sql";

std::unique_ptr<Server> openDateFixture() {
  std::unique_ptr<Server> server = Server::openInMemory();
  server->setSessionUser("curva_teste");
  server->setFixedClock(date(2024, 3, 20, 10, 0));
  server->executeDdl(kDateFixture);
  for (const char *sql : {
           "INSERT INTO ORBEX_VEN.T_ITEM VALUES (1, 'A', TO_DATE('15/01/2024 10:30', 'DD/MM/YYYY HH24:MI'))",
           "INSERT INTO ORBEX_VEN.T_ITEM VALUES (2, 'B', TO_DATE('31/01/2024 23:59:59', 'DD/MM/YYYY HH24:MI:SS'))",
           "INSERT INTO ORBEX_VEN.T_ITEM VALUES (3, 'C', TO_DATE('29/02/2024', 'DD/MM/YYYY'))",
           "INSERT INTO ORBEX_VEN.T_ITEM VALUES (4, 'a', TO_DATE('16/03/2024 12:00', 'DD/MM/YYYY HH24:MI'))",
           "INSERT INTO ORBEX_VEN.T_D VALUES (1, TO_DATE('31/01/2024', 'DD/MM/YYYY'))",
           "INSERT INTO ORBEX_VEN.T_D VALUES (2, TO_DATE('01/02/2024 08:00', 'DD/MM/YYYY HH24:MI'))",
           "INSERT INTO ORBEX_VEN.T_D VALUES (3, TO_DATE('01/02/2023', 'DD/MM/YYYY'))",
           "INSERT INTO ORBEX_VEN.T_D VALUES (4, TO_DATE('15/12/2024', 'DD/MM/YYYY'))",
           "INSERT INTO ORBEX_VEN.T_E VALUES (1, 'a')",
           "INSERT INTO ORBEX_VEN.T_E VALUES (2, 'b')",
           "INSERT INTO ORBEX_VEN.T_E VALUES (3, '1')",
       })
    server->execute(sql);
  return server;
}

TEST(DialectDateArithmetic, QueriesAsTheProductionServer) {
  const Value jan1 = date(2024, 1, 1), jan31 = date(2024, 1, 31);
  const Case cases[] = {
      // a DATE minus a bound date is a number of days
      {"a DATE minus a date bind against a text bind", "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE DATA - :D > :N",
       oneRow(4), 0, {{"D", jan1}, {"N", "1"}}},
      {"a DATE minus a date bind against a text", "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE DATA - :D > '59'",
       oneRow(1), 0, {{"D", jan1}}},
      {"a date bind minus a DATE against a text bind", "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE :D - DATA < :N",
       oneRow(1), 0, {{"D", date(2024, 3, 20)}, {"N", "5"}}},
      {"a DATE minus a date bind against a text of letters",
       "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE DATA - :D > 'x'", {}, 1722, {{"D", jan1}}},
      {"a VARCHAR2 column of letters against a DATE minus a date bind",
       "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE NOME = DATA - :D", {}, 1722, {{"D", jan1}}},
      {"a DATE minus a date bind against a number", "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE DATA - :D > 1",
       oneRow(4), 0, {{"D", jan1}}},
      {"a DATE minus a date against a text",
       "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE DATA - TO_DATE('01/01/2024', 'DD/MM/YYYY') > '59'", oneRow(1)},
      // a DATE minus a bound number is a date
      {"a DATE minus a number bind against a text",
       "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE DATA - :N > '28/02/2024'", oneRow(1), 0, {{"N", 1}}},
      {"a DATE minus a number bind equal to a text bind", "SELECT ID FROM ORBEX_VEN.T_ITEM WHERE DATA - :N = :T",
       oneRow(3), 0, {{"N", 1}, {"T", "28/02/2024"}}},
      // a bound date plus or minus a number is a date
      {"a date bind plus one against a text", "SELECT COUNT(*) FROM DUAL WHERE :D + 1 > '01/02/2024'", oneRow(0), 0,
       {{"D", jan31}}},
      {"a date bind plus one equal to a text bind", "SELECT COUNT(*) FROM DUAL WHERE :D + 1 = :T", oneRow(1), 0,
       {{"D", jan31}, {"T", "01/02/2024"}}},
      {"a date bind minus one against a text", "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE :D - 1 < '31/01/2024'",
       oneRow(4), 0, {{"D", jan31}}},
      {"a date bind plus a number bind against a text", "SELECT COUNT(*) FROM DUAL WHERE :D + :N > '01/02/2024'",
       oneRow(0), 0, {{"D", jan31}, {"N", 1}}},
      {"a number bind plus a date bind against a text", "SELECT COUNT(*) FROM DUAL WHERE :N + :D > '01/02/2024'",
       oneRow(1), 0, {{"N", 2}, {"D", jan31}}},
      {"TRUNC of a date bind plus one against a text",
       "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE TRUNC(:D) + 1 > '01/02/2024'", oneRow(0), 0,
       {{"D", date(2024, 1, 31, 18, 0)}}},
      {"TRUNC of a date bind equal to a text bind", "SELECT COUNT(*) FROM DUAL WHERE TRUNC(:D) = :T", oneRow(1), 0,
       {{"D", date(2024, 1, 31, 18, 0)}, {"T", "31/01/2024"}}},
      {"a date bind plus one LIKE its text", "SELECT COUNT(*) FROM DUAL WHERE :D + 1 LIKE '01/02/2024%'", oneRow(1),
       0, {{"D", jan31}}},
      {"a date bind plus one selected", "SELECT :D + 1 FROM DUAL", oneRow(date(2024, 2, 1)), 0, {{"D", jan31}}},
      // a bound number or text plus a number stays a number
      {"a number bind plus one against a text", "SELECT COUNT(*) FROM DUAL WHERE :N + 1 > '01/02/2024'", {}, 1722,
       {{"N", 1}}},
      {"a text bind plus one against a text", "SELECT COUNT(*) FROM DUAL WHERE :N + 1 = '3'", oneRow(1), 0,
       {{"N", "2"}}},
      {"a DATE column below a date bind plus one", "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE DATA < :D + 1",
       oneRow(2), 0, {{"D", jan31}}},
      {"a DATE column between a date bind minus and plus one",
       "SELECT ID FROM ORBEX_VEN.T_ITEM WHERE DATA BETWEEN :D - 1 AND :D + 1", oneRow(2), 0, {{"D", jan31}}},
  };
  std::unique_ptr<Server> server = openDateFixture();
  for (const Case &c : cases)
    expectAsProduction(*server, c);
}

struct ChangeCase {
  Case change;
  const char *check; // a query of the table changed, and the rows it gives afterwards
  Rows after;
};

TEST(DialectDateArithmetic, ChangesAsTheProductionServer) {
  const ChangeCase cases[] = {
      {{"DELETE where a DATE minus a number bind is below a text",
        "DELETE FROM ORBEX_VEN.T_D WHERE D - :N < '31/01/2024'", {}, 0, {{"N", 1}}, 2},
       "SELECT ID FROM ORBEX_VEN.T_D ORDER BY ID", Rows{{2}, {4}}},
      {{"UPDATE where a VARCHAR2 column of letters meets SYSDATE minus a date bind",
        "UPDATE ORBEX_VEN.T_E SET S = 'k' WHERE S = SYSDATE - :D", {}, 1722, {{"D", date(2024, 3, 19, 10, 0)}}},
       "SELECT ID, S FROM ORBEX_VEN.T_E ORDER BY ID", Rows{{1, "a"}, {2, "b"}, {3, "1"}}},
      {{"DELETE where a date bind plus one is above a text",
        "DELETE FROM ORBEX_VEN.T_D WHERE :D + 1 > '01/02/2024' AND ID = 3", {}, 0, {{"D", date(2024, 1, 31, 12, 0)}},
        1},
       "SELECT ID FROM ORBEX_VEN.T_D ORDER BY ID", Rows{{1}, {2}, {4}}},
      {{"UPDATE of a DATE column to a date bind plus one", "UPDATE ORBEX_VEN.T_D SET D = :D + 1 WHERE ID = 1", {}, 0,
        {{"D", date(2024, 1, 31)}}, 1},
       "SELECT D FROM ORBEX_VEN.T_D WHERE ID = 1", oneRow(date(2024, 2, 1))},
  };
  for (const ChangeCase &c : cases) {
    std::unique_ptr<Server> server = openDateFixture();
    expectAsProduction(*server, c.change);
    SCOPED_TRACE(c.change.what);
    Result r = run(server->api(), c.check);
    ASSERT_EQ(r.rc, CURVA_OK) << r.message;
    EXPECT_TRUE(sameRows(r.rows, c.after)) << describe(r.rows);
  }
}

struct DescribeCase {
  const char *what;
  const char *sql;
  std::vector<int> types; // column_declared_type after execute
  Binds binds = {};
};

TEST_F(DialectConversion, ResultColumnsAreDescribedAsTheProductionServer) {
  const DescribeCase cases[] = {
      {"the columns of a WITH block as an inline view's",
       "WITH X AS (SELECT 1 A, 'x' B, SYSDATE C FROM DUAL) SELECT A, B, C FROM X",
       {CURVA_FLOAT, CURVA_TEXT, CURVA_DATETIME}},
      {"a bind alone as its bound value", "SELECT :D D, :N N, :S S FROM DUAL",
       {CURVA_DATETIME, CURVA_FLOAT, CURVA_TEXT},
       {{"D", date(2025, 1, 1)}, {"N", 1.5}, {"S", "x"}}},
      {"a packaged function as the type it returns",
       "SELECT MAX(ORBEX_FIN.PKG_CLIENTE_ACUMULO_DEBITO.DATA_ULTIMA_COMPRA(1, SYSDATE, 0)) U, "
       "NVL(ORBEX_FIN.PKG_CLIENTE.VALOR_DEBITO(1), 0) S FROM DUAL",
       {CURVA_DATETIME, CURVA_FLOAT}},
      {"DECODE with a NULL first result as text", "SELECT DECODE(ID, 99, NULL, PESO) D FROM ORBEX_VEN.T_CONVERSAO",
       {CURVA_TEXT}},
      {"date arithmetic with a date bound as a date", "SELECT :D + 1 A, :D - 1 B, TRUNC(:D) + 1 C, :D + :N E FROM DUAL",
       {CURVA_DATETIME, CURVA_DATETIME, CURVA_DATETIME, CURVA_DATETIME},
       {{"D", date(2024, 1, 31)}, {"N", 1}}},
      {"a DATE minus a date bind as a number and minus a number bind as a date",
       "SELECT DATA - :D A, DATA - :N B FROM ORBEX_VEN.T_CONVERSAO", {CURVA_FLOAT, CURVA_DATETIME},
       {{"D", date(2024, 1, 1)}, {"N", 1}}},
      {"a number or text bind plus one as a number", "SELECT :N + 1 A, :T + 1 B FROM DUAL", {CURVA_FLOAT, CURVA_FLOAT},
       {{"N", 1}, {"T", "1"}}},
  };
  const curva_session_api *api = server->api();
  for (const DescribeCase &c : cases) {
    SCOPED_TRACE(std::string(c.what) + ": " + c.sql);
    const std::string sql = c.sql;
    curva_stmt *st = nullptr;
    ASSERT_EQ(api->prepare(api->session, sql.data(), sql.size(), &st), CURVA_OK);
    for (const auto &[name, value] : c.binds)
      ASSERT_EQ(bindCell(api, st, name, value), CURVA_OK);
    int code = 0;
    ASSERT_EQ(api->execute(st), CURVA_OK) << api->last_error(api->session, &code);
    std::vector<int> types;
    for (int k = 0; k < api->column_count(st); ++k)
      types.push_back(api->column_declared_type(st, k));
    EXPECT_EQ(types, c.types);
    api->finalize(st);
  }
}

} // namespace
} // namespace standin::server::test
