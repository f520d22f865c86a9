// Session state of the stand-in server: user, company package, clock, language settings, roles and the
// statement log, with the statements the plug-ins send exactly as they send them.
#include "TestClient.h"

#include "standin/server/Dates.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace standin::server::test {
namespace {

// SetUp runs before every test and replaces the server with a newly opened in-memory one, so these
// tests start from the state that openInMemory gives.
class SessionTest : public ::testing::Test {
protected:
  void SetUp() override { server = Server::openInMemory(); }
  const curva_session_api *api() { return server->api(); }
  std::unique_ptr<Server> server;
};

// The three statements run in the order the connect handler sends them. The log keeps that order,
// with the role password replaced by asterisks. The enabled role and the session company show that
// each statement took effect.
TEST_F(SessionTest, ConnectHandlerRunsItsThreeStatementsWithThePasswordMasked) {
  Result role = run(api(), "SET ROLE ORBEX_USER IDENTIFIED BY Segredo42");
  ASSERT_EQ(role.rc, CURVA_OK) << role.message;
  ASSERT_EQ(run(api(), "BEGIN ORBEX.SET_NLS_PARAMETERS; END;").rc, CURVA_OK);
  Result company = run(api(), "BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;", {{"empresa", 1.0}});
  ASSERT_EQ(company.rc, CURVA_OK) << company.message;

  const std::vector<std::string> expected = {"SET ROLE ORBEX_USER IDENTIFIED BY ***",
                                             "BEGIN ORBEX.SET_NLS_PARAMETERS; END;",
                                             "BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;"};
  EXPECT_EQ(server->statementLog(), expected);
  EXPECT_EQ(server->enabledRoles(), std::vector<std::string>{"ORBEX_USER"});
  // The company was bound as the double 1.0 and is expected back equal to the integer value 1.
  EXPECT_EQ(server->currentCompany(), Value(1));
  // The statement cache keeps the other two, but not the text that holds the password.
  const std::vector<std::string> cached = server->cachedStatements();
  // Only two texts are cached, because the role statement is kept out of the cache. The loop also
  // checks that no cached text holds the password.
  EXPECT_EQ(cached.size(), 2u);
  for (const std::string &text : cached) EXPECT_EQ(text.find("Segredo42"), std::string::npos) << text;
}

// Once a password is set for the role, the lowercase guess fails with 1979 and its text must not
// appear in the error. The double-quoted exact spelling succeeds. Another role name fails with
// 1924, and SET ROLE NONE leaves no role enabled.
TEST_F(SessionTest, RolePasswordIsCheckedOnceConfigured) {
  server->setRolePassword("ORBEX_USER", "Certa");
  Result wrong = run(api(), "SET ROLE ORBEX_USER IDENTIFIED BY certa");
  EXPECT_EQ(wrong.code, 1979);
  EXPECT_EQ(wrong.message.find("certa"), std::string::npos);
  EXPECT_EQ(run(api(), "SET ROLE ORBEX_USER IDENTIFIED BY \"Certa\"").rc, CURVA_OK);
  EXPECT_EQ(run(api(), "SET ROLE OUTRO_PAPEL").code, 1924);
  EXPECT_EQ(run(api(), "SET ROLE NONE").rc, CURVA_OK);
  EXPECT_TRUE(server->enabledRoles().empty());
  // A statement that does not parse is still logged without its password.
  run(api(), "SET ROLE ORBEX_USER IDENTIFIED BY 'Certa");
  EXPECT_EQ(server->statementLog().back().find("Certa"), std::string::npos);
}

TEST_F(SessionTest, CompanyPackageHoldsTheSessionCompany) {
  // Before any SET_EMPRESA, the function, called without parentheses, gives a single row holding
  // NULL.
  Result none = run(api(), "select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual");
  ASSERT_EQ(none.rc, CURVA_OK) << none.message;
  EXPECT_EQ(none.rows, oneRow(Value()));
  ASSERT_EQ(run(api(), "BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;", {{"empresa", 2.0}}).rc, CURVA_OK);
  Result two = run(api(), "select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual");
  ASSERT_EQ(two.rows.size(), 1u);
  // sameValue accepts the company whether it comes back in integer or float storage.
  EXPECT_TRUE(sameValue(two.rows[0][0], Value(2)));

  // The logo of the current company, read through the function without parentheses.
  Blob logo{{'B', 'M', 1, 2, 3}};
  // The row is written with server->execute, outside the session function table. The blob must
  // then come back byte for byte through the session.
  server->execute("INSERT INTO ORBEX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, LOGOTIPO) VALUES (2, 'Dois', :logo)",
                  {{"logo", logo}});
  // The newline before WHERE and the call without parentheses match the plug-in's text. The
  // comparison resolves to company 2, set above.
  Result l = run(api(), "SELECT LOGOTIPO FROM ORBEX_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = ORBEX.PKG_ORBEX.GET_EMPRESA");
  ASSERT_EQ(l.rc, CURVA_OK) << l.message;
  EXPECT_EQ(l.rows, oneRow(Value(logo)));
}

TEST_F(SessionTest, UserAndClockOffset) {
  // The user is set in lowercase, and the select below expects it uppercased.
  server->setSessionUser("vendas01");
  Result u = run(api(), "select user \"USER\" from dual");
  EXPECT_EQ(u.rows, oneRow(Value("VENDAS01")));

  // The offsets are zero, 3*3600-60 = 10740 seconds, and -(3*3600+60) = -10860 seconds.
  for (std::int64_t offset : {std::int64_t{0}, std::int64_t{3 * 3600 - 60}, std::int64_t{-(3 * 3600 + 60)}}) {
    SCOPED_TRACE(offset);
    server->setClockOffset(offset);
    // SYSDATE is bracketed by two readings of localClock with the same offset, so the returned
    // date must fall between them even though the clock moves during the query.
    std::int64_t before = toEpochSeconds(localClock(offset));
    Result r = run(api(), "SELECT SYSDATE \"Data\" FROM DUAL");
    std::int64_t after = toEpochSeconds(localClock(offset));
    ASSERT_EQ(r.rc, CURVA_OK) << r.message;
    ASSERT_EQ(r.rows.size(), 1u);
    ASSERT_EQ(r.rows[0][0].type(), Value::Type::Date);
    std::int64_t got = toEpochSeconds(r.rows[0][0].date());
    EXPECT_GE(got, before);
    EXPECT_LE(got, after);
  }
}

TEST_F(SessionTest, SessionHandOverRowsAreReadInOrderAndDeleted) {
  // Four rows are inserted out of order. Only the two with the uppercase "*BDE*" prefix are
  // expected to match the LIKE, so "*bde*MINUSCULO" and "OUTRA" stay out. n_value puts DEFAULT
  // COMPANY (1) before LANGUAGE (2).
  for (auto [name, value, order] : {std::tuple{"*BDE*LANGUAGE", "2", 2}, std::tuple{"*BDE*DEFAULT COMPANY", "5", 1},
                                    std::tuple{"OUTRA", "x", 0}, std::tuple{"*bde*MINUSCULO", "y", 3}})
    server->execute("insert into orbex.orbex_session (name, c_value, n_value) values (:n, :c, :o)",
                    {{"n", name}, {"c", value}, {"o", order}});
  Result r = run(api(), "select * from orbex.orbex_session where name like '*BDE*%' order by n_value");
  ASSERT_EQ(r.rc, CURVA_OK) << r.message;
  EXPECT_EQ(r.columns, (std::vector<std::string>{"NAME", "C_VALUE", "N_VALUE"}));
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0][0], Value("*BDE*DEFAULT COMPANY"));
  EXPECT_EQ(r.rows[1][0], Value("*BDE*LANGUAGE"));
  Result del = run(api(), "delete orbex.orbex_session where name like '*BDE*%'");
  EXPECT_EQ(del.affected, 2);
  // The delete removes the two matching rows, leaving the other two of the four inserted.
  EXPECT_EQ(server->query("SELECT COUNT(*) FROM orbex.orbex_session")[0][0], Value(2));
}

// Bound text is converted for the target column with the session settings: "12,5" becomes 12.5,
// "7" stays a number equal to 7, and "05/01/2024" becomes 5 January 2024, with an optional time.
TEST_F(SessionTest, KeyTableConvertsTextWithTheSessionLanguage) {
  struct {
    const char *column;
    const char *text;
    Value stored;
  } cases[] = {
      {"NUMERO", "12,5", Value(12.5)},
      {"NUMERO", "7", Value(7)},
      {"NUMERO", "-0,25", Value(-0.25)},
      {"DATA", "05/01/2024", Value(date(2024, 1, 5))},
      {"DATA", "05/01/2024 10:30:15", Value(date(2024, 1, 5, 10, 30, 15))},
      {"CARACTER", "São Paulo", Value("São Paulo")},
  };
  for (const auto &c : cases) {
    SCOPED_TRACE(std::string(c.column) + " " + c.text);
    // Key 1 is deleted first, so each case inserts into an empty slot and the select finds exactly
    // one row.
    ASSERT_EQ(run(api(), "DELETE ORBEX.CLAUSULA_IN WHERE CHAVE = :Chave", {{"Chave", 1}}).rc, CURVA_OK);
    // The statement keeps the spacing and newlines that the plug-in sends.
    std::string sql = std::string("INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , \n") + c.column + " ) \nVALUES ( :CHAVE , :DADOS )";
    Result ins = run(api(), sql, {{"CHAVE", 1}, {"DADOS", c.text}});
    ASSERT_EQ(ins.rc, CURVA_OK) << ins.message;
    Rows rows = server->query(std::string("SELECT ") + c.column + " FROM ORBEX.CLAUSULA_IN WHERE CHAVE = 1");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(sameValue(rows[0][0], c.stored)) << describe(rows[0][0]);
  }
  // Text that is no number for a number column is the server's conversion error, and nothing is written.
  Result bad = run(api(), "INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , \nNUMERO ) \nVALUES ( :CHAVE , :DADOS )",
                   {{"CHAVE", 2}, {"DADOS", "12.5"}});
  EXPECT_EQ(bad.code, 1722);
  Result badDate = run(api(), "INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , \nDATA )\nVALUES ( :CHAVE , :DADOS )",
                       {{"CHAVE", 2}, {"DADOS", "31/02/2024"}});
  EXPECT_EQ(badDate.code, 1847);
  EXPECT_TRUE(server->query("SELECT * FROM ORBEX.CLAUSULA_IN WHERE CHAVE = 2").empty());
}

// The block's delete succeeds before its insert fails. The count of 1 afterwards shows that the
// delete was undone along with the failed insert.
TEST_F(SessionTest, BlockIsAtomic) {
  server->execute("INSERT INTO ORBEX.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 10)");
  Result r = run(api(), "BEGIN DELETE ORBEX.CLAUSULA_IN WHERE CHAVE = 1; "
                        "INSERT INTO ORBEX.CLAUSULA_IN (CHAVE, NUMERO) VALUES (1, 'x'); END;");
  EXPECT_EQ(r.code, 1722);
  EXPECT_EQ(server->query("SELECT COUNT(*) FROM ORBEX.CLAUSULA_IN")[0][0], Value(1));
}

// Under period decimals and year-month-day dates, the first select prints "2024-03-01 1.5". After
// SET_NLS_PARAMETERS, the same expression prints the day/month/year date with "00:00:00" and
// "1,5".
TEST_F(SessionTest, LanguageProcedureRestoresTheBrazilianSettings) {
  Nls other;
  other.decimal = '.';
  other.group = ',';
  other.dateFormat = "YYYY-MM-DD";
  server->setNls(other);
  EXPECT_EQ(run(api(), "SELECT TO_CHAR(TO_DATE('2024-03-01')) || ' ' || 1.5 FROM DUAL").rows, oneRow(Value("2024-03-01 1.5")));
  ASSERT_EQ(run(api(), "BEGIN ORBEX.SET_NLS_PARAMETERS; END;").rc, CURVA_OK);
  EXPECT_EQ(run(api(), "SELECT TO_CHAR(TO_DATE('01/03/2024')) || ' ' || 1.5 FROM DUAL").rows,
            oneRow(Value("01/03/2024 00:00:00 1,5")));
}

// The file is removed first, so the test starts without one. The inner scope releases the first
// server before the path is opened again.
TEST(ServerFile, ReopensAFileWithItsData) {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / "standin_server_reopen";
  std::filesystem::create_directories(dir);
  std::string path = (dir / "erp.db").string();
  std::filesystem::remove(path);
  {
    auto s = Server::open(path);
    s->execute("INSERT INTO ORBEX.CLAUSULA_IN (CHAVE, CARACTER) VALUES (9, 'guardado')");
  }
  auto s = Server::open(path);
  EXPECT_EQ(s->query("SELECT CARACTER FROM ORBEX.CLAUSULA_IN WHERE CHAVE = 9"), oneRow(Value("guardado")));
  // DUAL still holds its single row after the file is reopened.
  EXPECT_EQ(s->query("SELECT COUNT(*) FROM DUAL"), oneRow(Value(1)));
  // The server is released before the directory and its file are deleted.
  s.reset();
  std::filesystem::remove_all(dir);
}

} // namespace
} // namespace standin::server::test
