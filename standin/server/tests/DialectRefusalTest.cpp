// The dialect adapter refuses what the production server refuses, with its error, and never fails as if broken
// (ORA-00600) on a statement it does not take. One row per behaviour, stating what the production server returns.
#include "TestClient.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace standin::server::test {
namespace {

class DialectRefusal : public ::testing::Test {
protected:
  void SetUp() override {
    server = Server::openInMemory();
    server->executeDdl("CREATE TABLE ORBEX_VEN.T_ITEM (ID NUMBER, GRUPO NUMBER, PESO NUMBER, NOME VARCHAR2(20));"
                       "CREATE TABLE ORBEX_VEN.T_GRUPO (GRUPO NUMBER, NOME VARCHAR2(20));"
                       "CREATE TABLE ORBEX_VEN.T_E (ID NUMBER, S VARCHAR2(10));"
                       "CREATE TABLE ORBEX_VEN.T_D (ID NUMBER, D DATE)");
    for (const char *sql : {
             "INSERT INTO ORBEX_VEN.T_ITEM VALUES (1, 10, 50, 'A')",
             "INSERT INTO ORBEX_VEN.T_ITEM VALUES (2, 20, 30, 'B')",
             "INSERT INTO ORBEX_VEN.T_ITEM VALUES (3, 30, 20, 'C')",
             "INSERT INTO ORBEX_VEN.T_ITEM VALUES (4, 10, 40, 'D')",
             "INSERT INTO ORBEX_VEN.T_GRUPO VALUES (10, 'G10')",
             "INSERT INTO ORBEX_VEN.T_GRUPO VALUES (20, 'G20')",
             "INSERT INTO ORBEX_VEN.T_E VALUES (1, 'a')",
             "INSERT INTO ORBEX_VEN.T_E VALUES (2, 'b')",
             "INSERT INTO ORBEX_VEN.T_E VALUES (3, '1')",
         })
      server->execute(sql);
    // A statement that would run for ever fails instead: SQLite stops it after a budget of steps far beyond what
    // any row here needs.
    sqlite3_progress_handler(
        server->sqliteHandle(), 10000, [](void *left) { return --*static_cast<int *>(left) < 0 ? 1 : 0; }, &stepsLeft);
  }
  std::unique_ptr<Server> server;
  static constexpr int kSteps = 1000; // of 10000 steps each
  int stepsLeft = kSteps;
};

using Case = DialectCase;

const std::string kNulInLiteral = std::string("SELECT 'a") + '\0' + "b' FROM DUAL";

const Case kCases[] = {
    // ROWNUM numbers the rows as they are read: analytic functions see only the rows it lets through
    {"ROWNUM limits the rows before analytic functions",
     "SELECT * FROM (SELECT NOME, COUNT(*) OVER () N, SUM(PESO) OVER () S, ROW_NUMBER() OVER (ORDER BY PESO) R "
     "FROM (SELECT NOME, PESO FROM ORBEX_VEN.T_ITEM ORDER BY ID) WHERE ROWNUM <= 2) ORDER BY NOME",
     Rows{{"A", 2, 80, 2}, {"B", 2, 80, 1}}},
    {"ROWNUM with an analytic function over a join is refused by the stand-in",
     "SELECT I.NOME, COUNT(*) OVER () FROM ORBEX_VEN.T_ITEM I, ORBEX_VEN.T_GRUPO G "
     "WHERE I.GRUPO = G.GRUPO AND ROWNUM <= 1",
     {}, 3001},
    // grouping: a column counts as grouped only where a GROUP BY expression is that column
    {"a correlated sub-query in ORDER BY on a column not grouped",
     "SELECT GRUPO, COUNT(*) FROM ORBEX_VEN.T_ITEM I GROUP BY GRUPO "
     "ORDER BY (SELECT COUNT(*) FROM ORBEX_VEN.T_GRUPO G WHERE G.GRUPO = I.PESO)",
     {}, 979},
    {"a column under a grouped expression", "SELECT NOME, COUNT(*) FROM ORBEX_VEN.T_ITEM GROUP BY UPPER(NOME)", {}, 979},
    {"ORDER BY a column under a grouped expression",
     "SELECT UPPER(NOME), COUNT(*) FROM ORBEX_VEN.T_ITEM GROUP BY UPPER(NOME) ORDER BY NOME", {}, 979},
    {"a column grouped only inside a sum", "SELECT GRUPO FROM ORBEX_VEN.T_ITEM GROUP BY GRUPO + 1", {}, 979},
    {"ORDER BY the grouped expression and by its position",
     "SELECT UPPER(NOME), COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE ID < 3 GROUP BY UPPER(NOME) ORDER BY UPPER(NOME) DESC, 1",
     Rows{{"B", 1}, {"A", 1}}},
    {"expressions over grouped expressions",
     "SELECT GRUPO + 1 + 2, LOWER(UPPER(NOME)) || '!' FROM ORBEX_VEN.T_ITEM WHERE ID < 3 "
     "GROUP BY GRUPO + 1, UPPER(NOME) ORDER BY 1",
     Rows{{13, "a!"}, {23, "b!"}}},
    {"a grouped expression written with and without its table's name",
     "SELECT UPPER(NOME), COUNT(*) FROM ORBEX_VEN.T_ITEM I WHERE ID < 3 GROUP BY UPPER(I.NOME) ORDER BY 1",
     Rows{{"A", 1}, {"B", 1}}},
    {"a correlated sub-query on a grouped expression",
     "SELECT GRUPO + 0, (SELECT G.NOME FROM ORBEX_VEN.T_GRUPO G WHERE G.GRUPO = I.GRUPO + 0) FROM ORBEX_VEN.T_ITEM I "
     "WHERE ID < 3 GROUP BY GRUPO + 0 ORDER BY 1",
     Rows{{10, "G10"}, {20, "G20"}}},
    // a group function does not group; a HAVING without GROUP BY makes the rows one group
    {"GROUP BY a group function", "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM GROUP BY COUNT(*)", {}, 934},
    {"GROUP BY an expression of a group function", "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM GROUP BY ID + MAX(PESO)",
     {}, 934},
    {"HAVING without GROUP BY over DUAL", "SELECT 1 FROM DUAL HAVING 1 = 1", oneRow(1)},
    {"HAVING without GROUP BY on the count", "SELECT 'x' FROM ORBEX_VEN.T_ITEM HAVING COUNT(*) = 4", oneRow("x")},
    {"HAVING without GROUP BY that keeps no group", "SELECT 'x' FROM ORBEX_VEN.T_ITEM HAVING COUNT(*) = 3", Rows{}},
    {"HAVING without GROUP BY over no rows is one group",
     "SELECT 'x', 2 FROM ORBEX_VEN.T_ITEM WHERE ID > 9 HAVING COUNT(*) = 0", Rows{{"x", 2}}},
    {"HAVING without GROUP BY with an aggregate selected", "SELECT MAX(PESO) FROM ORBEX_VEN.T_ITEM HAVING COUNT(*) > 1",
     oneRow(50)},
    {"HAVING without GROUP BY with a column selected", "SELECT NOME FROM ORBEX_VEN.T_ITEM HAVING COUNT(*) = 4", {},
     979},
    // a named sub-query of WITH sees the names given before it: not its own, nor those after it
    {"a WITH name given twice", "WITH Y AS (SELECT 1 A FROM DUAL), Y AS (SELECT 2 A FROM DUAL) SELECT A FROM Y", {},
     32034},
    {"a WITH query that reads itself", "WITH Y AS (SELECT 1 B FROM Y) SELECT B FROM Y", {}, 32039},
    {"a WITH query that reads itself in a UNION ALL",
     "WITH U AS (SELECT 1 X FROM DUAL UNION ALL SELECT X FROM U) SELECT COUNT(*) FROM U", {}, 32039},
    {"a WITH query that reads itself in a sub-query",
     "WITH U AS (SELECT 1 X FROM DUAL WHERE EXISTS (SELECT 1 FROM U)) SELECT COUNT(*) FROM U", {}, 32039},
    {"a WITH query that reads one given after it",
     "WITH A AS (SELECT X FROM B), B AS (SELECT 1 X FROM DUAL) SELECT X FROM A", {}, 942},
    {"two WITH queries that read each other",
     "WITH A AS (SELECT X FROM B), B AS (SELECT 1 X FROM DUAL UNION ALL SELECT X FROM A) SELECT COUNT(*) FROM B", {},
     942},
    {"a WITH query that reads its own name in lower case", "WITH Y AS (SELECT 1 B FROM \"y\") SELECT B FROM Y", {},
     942},
    {"a WITH query that reads one given before it",
     "WITH A AS (SELECT 1 X FROM DUAL), B AS (SELECT X + 1 X FROM A) SELECT X FROM B", oneRow(2)},
    {"a WITH query named as the stored table it reads",
     "WITH T_ITEM AS (SELECT ID FROM ORBEX_VEN.T_ITEM WHERE ID < 3) SELECT COUNT(*) FROM T_ITEM", oneRow(2)},
    // a number in GROUP BY is a constant; in ORDER BY a position that must exist
    {"GROUP BY a number groups by the constant", "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM GROUP BY 1", oneRow(4)},
    {"GROUP BY a number past the select list", "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM GROUP BY 2", oneRow(4)},
    {"ORDER BY a position past the select list", "SELECT NOME FROM ORBEX_VEN.T_ITEM ORDER BY 2", {}, 1785},
    {"ORDER BY a position past the select list of DUAL", "SELECT 1, 2 FROM DUAL ORDER BY 3", {}, 1785},
    // sub-queries and rows of several values
    {"a sub-query of two columns in IN",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE ID IN (SELECT ID, GRUPO FROM ORBEX_VEN.T_ITEM)", {}, 913},
    {"a constant IN a sub-query of two columns", "SELECT COUNT(*) FROM DUAL WHERE 1 IN (SELECT 1, 2 FROM DUAL)", {},
     913},
    {"a row against a sub-query of one column",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE (ID, GRUPO) = (SELECT 1 FROM DUAL)", {}, 947},
    {"a row against a sub-query of as many columns",
     "SELECT NOME FROM ORBEX_VEN.T_ITEM WHERE (ID, GRUPO) = (SELECT 4, 10 FROM DUAL)", oneRow("D")},
    {"a row against a row of values in parentheses",
     "SELECT NOME FROM ORBEX_VEN.T_ITEM WHERE (ID, GRUPO) = ((4, 10))", oneRow("D")},
    {"a row against a sub-query of several rows",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE (ID, GRUPO) = (SELECT ID, GRUPO FROM ORBEX_VEN.T_ITEM)", {}, 1427},
    {"a row against a sub-query of no rows",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE (ID, GRUPO) = (SELECT ID, GRUPO FROM ORBEX_VEN.T_ITEM WHERE ID = 9)",
     oneRow(0)},
    {"a scalar sub-query of two columns", "SELECT (SELECT ID, GRUPO FROM ORBEX_VEN.T_ITEM WHERE ID = 1) FROM DUAL", {},
     913},
    {"a column against a sub-query of two columns",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE ID = (SELECT ID, GRUPO FROM ORBEX_VEN.T_ITEM WHERE ID = 1)", {}, 913},
    {"a row IN rows of as many values",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE (ID, GRUPO) IN ((1, 10), (2, 20))", oneRow(2)},
    {"a row IN rows, one of them a single value",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE (ID, GRUPO) IN ((1, 10), (2))", {}, 920},
    {"a row IN single values", "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE (ID, GRUPO) IN (1, 2)", {}, 920},
    {"a row IN rows, one of them a sub-query",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE (ID, GRUPO) IN ((1, 10), (SELECT 2, 20 FROM DUAL))", {}, 3001},
    {"a row of numbers in the select list", "SELECT (2.5, 1) FROM DUAL", {}, 907},
    {"a row of a text and a number in the select list", "SELECT ('0', 0) FROM DUAL", {}, 907},
    // the statement text
    {"a NUL byte in the statement", kNulInLiteral, {}, 911},
    // quoted names are as written
    {"a quoted name in lower case", "SELECT \"nome\" FROM ORBEX_VEN.T_ITEM", {}, 904},
    {"a quoted qualifier in lower case", "SELECT \"i\".NOME FROM ORBEX_VEN.T_ITEM I", {}, 904},
    {"quoted names as written, also in ORDER BY",
     "SELECT \"NOME\" \"nome\", \"Código\" FROM (SELECT NOME, ID \"Código\" FROM ORBEX_VEN.T_ITEM) "
     "WHERE \"Código\" < 3 ORDER BY \"nome\" DESC",
     Rows{{"B", 2}, {"A", 1}}},
    {"a quoted table name in upper case", "SELECT COUNT(*) FROM ORBEX_VEN.\"T_ITEM\"", oneRow(4)},
    {"a quoted table name in lower case", "SELECT COUNT(*) FROM ORBEX_VEN.\"t_item\"", {}, 942},
    {"a quoted schema name in lower case", "SELECT COUNT(*) FROM \"orbex_ven\".\"T_ITEM\"", {}, 942},
    {"a quoted table name in lower case without its schema", "SELECT COUNT(*) FROM \"t_item\"", {}, 942},
    {"a quoted WITH name in upper case", "WITH \"W\" AS (SELECT 1 A FROM DUAL) SELECT A FROM W", oneRow(1)},
    {"a quoted WITH name in lower case", "WITH \"w\" AS (SELECT 1 A FROM DUAL) SELECT A FROM W", {}, 942},
    {"UPDATE of quoted names as stored", "UPDATE ORBEX_VEN.\"T_E\" SET \"S\" = 'b' WHERE \"ID\" = 2", {}},
    {"UPDATE of a quoted column in lower case", "UPDATE ORBEX_VEN.T_E SET \"s\" = 'k' WHERE ID = 2", {}, 904},
    {"UPDATE of a quoted table in lower case", "UPDATE ORBEX_VEN.\"t_e\" SET S = 'k' WHERE ID = 2", {}, 942},
    {"INSERT into a quoted table in lower case", "INSERT INTO ORBEX_VEN.\"t_e\" (ID, S) VALUES (5, 'z')", {}, 942},
    {"INSERT of a quoted column in lower case", "INSERT INTO ORBEX_VEN.T_E (ID, \"s\") VALUES (5, 'z')", {}, 904},
    {"DELETE from a quoted table in lower case", "DELETE FROM ORBEX_VEN.\"t_e\"", {}, 942},
    // the WHERE of a change reads its table's columns as a query's WHERE does: their types and names
    {"UPDATE where a VARCHAR2 column of letters meets a number",
     "UPDATE ORBEX_VEN.T_E SET S = 'k' WHERE S > 0", {}, 1722},
    {"DELETE where a VARCHAR2 column of letters meets a number bind", "DELETE FROM ORBEX_VEN.T_E WHERE S = :B", {},
     1722, {{"B", 1}}},
    {"DELETE where a NUMBER column meets a text bind of letters", "DELETE FROM ORBEX_VEN.T_E WHERE ID = :N", {}, 1722,
     {{"N", "x"}}},
    {"DELETE where a quoted column is in lower case", "DELETE FROM ORBEX_VEN.T_E WHERE \"id\" = 1", {}, 904},
    {"UPDATE where a column is named with its table", "UPDATE ORBEX_VEN.T_E SET S = 'b' WHERE T_E.ID = 2", {}, 0, {},
     1},
    {"UPDATE where a column is named with the table's alias", "UPDATE ORBEX_VEN.T_E E SET S = 'b' WHERE E.ID = 2", {},
     0, {}, 1},
    {"UPDATE of a column from its own value", "UPDATE ORBEX_VEN.T_E SET S = S WHERE ID = 2", {}, 0, {}, 1},
    // INSERT ... SELECT converts each value into the type of its column, as INSERT ... VALUES does
    {"INSERT ... SELECT of texts into a NUMBER column",
     "INSERT INTO ORBEX_VEN.T_E (ID, S) SELECT NOME, ID FROM ORBEX_VEN.T_ITEM", {}, 1722},
    {"INSERT ... SELECT of a text bind into a NUMBER column",
     "INSERT INTO ORBEX_VEN.T_E (ID, S) SELECT :B, 'z' FROM DUAL", {}, 1722, {{"B", "x"}}},
    {"INSERT ... SELECT without a column list", "INSERT INTO ORBEX_VEN.T_E SELECT 'x', 'z' FROM DUAL", {}, 1722},
    {"INSERT ... SELECT of a UNION ALL whose second branch gives a text of letters",
     "INSERT INTO ORBEX_VEN.T_E SELECT '4', 'z' FROM DUAL UNION ALL SELECT 'x', 'y' FROM DUAL", {}, 1722},
    {"the refused inserts above inserted nothing", "SELECT ID, S FROM ORBEX_VEN.T_E ORDER BY ID",
     Rows{{1, "a"}, {2, "b"}, {3, "1"}}},
    {"a DATE against a number, on an empty table", "DELETE FROM ORBEX_VEN.T_D WHERE D = 20240131", {}, 932},
    {"INSERT ... SELECT of a text into a DATE column",
     "INSERT INTO ORBEX_VEN.T_D (ID, D) SELECT 9, '05/06/2024' FROM DUAL", {}, 0, {}, 1},
    {"INSERT ... SELECT of a text bind into a DATE column without a column list",
     "INSERT INTO ORBEX_VEN.T_D SELECT :I, :B FROM DUAL", {}, 0, {{"I", 10}, {"B", "06/06/2024"}}, 1},
    {"INSERT ... SELECT of a UNION ALL of texts into a DATE column",
     "INSERT INTO ORBEX_VEN.T_D (ID, D) SELECT 11, '07/06/2024' FROM DUAL UNION ALL SELECT 12, '08/06/2024' FROM DUAL",
     {}, 0, {}, 2},
    {"INSERT ... SELECT of a text that is no date into a DATE column",
     "INSERT INTO ORBEX_VEN.T_D (ID, D) SELECT 8, 'x' FROM DUAL", {}, 1858},
    {"INSERT ... SELECT of a number into a DATE column",
     "INSERT INTO ORBEX_VEN.T_D (ID, D) SELECT 13, 20240131 FROM DUAL", {}, 932},
    {"the dates inserted by INSERT ... SELECT are dates",
     "SELECT ID, TO_CHAR(D, 'YYYY-MM-DD') FROM ORBEX_VEN.T_D ORDER BY ID",
     Rows{{9, "2024-06-05"}, {10, "2024-06-06"}, {11, "2024-06-07"}, {12, "2024-06-08"}}},
    // a DATE never meets a NUMBER, in a change either
    {"DELETE where a DATE column meets a number", "DELETE FROM ORBEX_VEN.T_D WHERE D = 20240131", {}, 932},
    {"UPDATE where a DATE column meets a sum of numbers", "UPDATE ORBEX_VEN.T_D SET ID = 0 WHERE D > ID + 1", {}, 932},
    {"DELETE where a DATE column is below a date bind plus one",
     "DELETE FROM ORBEX_VEN.T_D WHERE D < :D + 1 AND ID = 9", {}, 0, {{"D", date(2024, 6, 5)}}, 1},
    // DECODE compares in the type of its first search
    {"DELETE where DECODE of a number with a text first search",
     "DELETE FROM ORBEX_VEN.T_E WHERE DECODE(ID, '01', 1, 0) = 1", {}, 0, {}, 0},
    // IN with a sub-query, and rows of values, convert as = does, in changes too
    {"DELETE where a VARCHAR2 column of letters is NOT IN a sub-query of numbers",
     "DELETE FROM ORBEX_VEN.T_E WHERE S NOT IN (SELECT ID FROM ORBEX_VEN.T_ITEM)", {}, 1722},
    {"DELETE where a VARCHAR2 column of letters is IN a sub-query of numbers",
     "DELETE FROM ORBEX_VEN.T_E WHERE S IN (SELECT ID FROM ORBEX_VEN.T_ITEM)", {}, 1722},
    {"UPDATE where a row with a VARCHAR2 column of letters is IN rows with a number",
     "UPDATE ORBEX_VEN.T_E SET S = 'k' WHERE (ID, S) IN ((1, 'a'), (2, 1))", {}, 1722},
    {"UPDATE where a VARCHAR2 column of letters is IN a sub-query of a number bind",
     "UPDATE ORBEX_VEN.T_E SET S = 'k' WHERE S IN (SELECT :B FROM DUAL)", {}, 1722, {{"B", 1}}},
    {"DELETE where a row with a VARCHAR2 column of letters is IN a sub-query of numbers",
     "DELETE FROM ORBEX_VEN.T_E WHERE (ID, S) IN (SELECT ID, GRUPO FROM ORBEX_VEN.T_ITEM)", {}, 1722},
    {"UPDATE where a row with a VARCHAR2 column of letters equals a row with a number",
     "UPDATE ORBEX_VEN.T_E SET S = 'k' WHERE (ID, S) = ((1, 1))", {}, 1722},
    {"a row of numbers IN rows of numeric texts", "SELECT NOME FROM ORBEX_VEN.T_ITEM WHERE (ID, GRUPO) IN (('01', '010'))",
     oneRow("A")},
    // a column receives one value
    {"INSERT naming a column twice", "INSERT INTO ORBEX_VEN.T_E (ID, S, ID) VALUES (7, 'q', 8)", {}, 957},
    {"UPDATE setting a column twice", "UPDATE ORBEX_VEN.T_E SET S = 'x', S = 'y' WHERE ID = 1", {}, 957},
    {"the refused changes above changed nothing", "SELECT ID, S FROM ORBEX_VEN.T_E ORDER BY ID",
     Rows{{1, "a"}, {2, "b"}, {3, "1"}}},
    {"UPDATE of one row", "UPDATE ORBEX_VEN.T_E SET S = 'b' WHERE ID = 2", {}, 0, {}, 1},
    // the escape of LIKE is one character
    {"an escape of two characters", "SELECT COUNT(*) FROM DUAL WHERE 'a' LIKE 'a' ESCAPE 'ab'", {}, 1425},
    {"an escape of two characters bound", "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE NOME LIKE :P ESCAPE :E", {}, 1425,
     {{"P", "A"}, {"E", "xy"}}},
    {"an escape of two characters computed",
     "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE NOME LIKE 'A' ESCAPE SUBSTR(NOME, 1, 1) || 'x'", {}, 1425},
    {"an escape of one character", "SELECT COUNT(*) FROM DUAL WHERE 'a_' LIKE 'a\\_' ESCAPE '\\'", oneRow(1)},
    {"an escaped wildcard matches only itself", "SELECT COUNT(*) FROM DUAL WHERE 'ab' LIKE 'a\\_' ESCAPE '\\'",
     oneRow(0)},
    {"an escape of one character bound", "SELECT COUNT(*) FROM ORBEX_VEN.T_ITEM WHERE NOME LIKE :P ESCAPE :E",
     oneRow(1), 0, {{"P", "A"}, {"E", "\\"}}},
};

TEST_F(DialectRefusal, AsTheProductionServer) {
  for (const Case &c : kCases) {
    stepsLeft = kSteps;
    expectAsProduction(*server, c);
  }
}

} // namespace
} // namespace standin::server::test
