// The helper routines on the stand-in ERP database: what the server ends up holding and answering.
#include "shell/U_FuncoesComuns.h"

#include "platform/bde/Errors.h"
#include "platform/bde/TDatabase.h"
#include "platform/bde/TQuery.h"
#include "platform/rtl/Convert.h"
#include "standin/server/Server.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>

namespace {

namespace srv = standin::server;

// Encodes a 4×3 blue picture in the given format, so the logo tests can tell a bitmap from another
// format and check the decoded size.
srv::Blob pictureBlob(const char *format) {
  QImage img(4, 3, QImage::Format_RGB32);
  img.fill(Qt::blue);
  QByteArray data;
  QBuffer buf(&data);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, format);
  return srv::Blob{std::vector<uint8_t>(data.begin(), data.end())};
}

// Each test gets a fresh in-memory server holding three companies: 1 with a bitmap logo in GO, 2
// with no logo in TO, and 3 with a PNG logo in SP.
class FuncoesComunsStandin : public ::testing::Test {
protected:
  void SetUp() override {
    server = srv::Server::openInMemory();
    server->execute("INSERT INTO ORBEX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, LOGOTIPO) "
                    "VALUES (:c, :r, :u, :l)",
                    {{"c", 1}, {"r", "Frigorífico Campo Dourado S.A."}, {"u", "GO"}, {"l", pictureBlob("BMP")}});
    server->execute("INSERT INTO ORBEX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF) VALUES (2, 'Sem Logo Ltda', 'TO')");
    server->execute("INSERT INTO ORBEX_FIS.EMPRESA (CODIGO_EMPRESA, RAZAO_SOCIAL, UF, LOGOTIPO) VALUES (:c, :r, :u, :l)",
                    {{"c", 3}, {"r", "Logo PNG Ltda"}, {"u", "SP"}, {"l", pictureBlob("PNG")}});
    // The helpers open their queries on Data_Base, so this database must carry that name and the
    // server's handle.
    db.SetDatabaseName("Data_Base");
    db.SetHandle(server->api());
  }

  // Sets the session company in the package; GET_EMPRESA then returns it to EmpresaAtual and
  // LogotipoEmpresa.
  void selectCompany(double codigo) {
    bde::TQuery q("Data_Base");
    q.SQL().Add("BEGIN ORBEX.PKG_ORBEX.SET_EMPRESA(:empresa); END;");
    q.ParamByName("empresa").SetAsFloat(codigo);
    q.ExecSQL();
  }

  srv::Rows clausulaIn() {
    // This order puts key 1's 2.5 before 42. The two dates under key 2 tie on every sort column,
    // so their relative order is not fixed.
    return server->query("SELECT CHAVE, NUMERO, DATA, CARACTER FROM ORBEX.CLAUSULA_IN ORDER BY CHAVE, NUMERO, CARACTER");
  }

  std::unique_ptr<srv::Server> server;
  bde::TDatabase db;
};

TEST_F(FuncoesComunsStandin, ParametrosSessaoOrdersByNumberAndClearsThePrefixedRows) {
  server->execute("INSERT INTO ORBEX.ORBEX_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*LANGUAGE', '2', 2)");
  server->execute("INSERT INTO ORBEX.ORBEX_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*DEFAULT COMPANY', '5', 1)");
  server->execute("INSERT INTO ORBEX.ORBEX_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('OTHER', 'x', 3)");
  // DEFAULT COMPANY has order 1 and comes first. OTHER lacks the mark, so it is neither read nor
  // deleted, and the second read finds nothing left.
  EXPECT_EQ(ParametrosSessao(), "DEFAULT COMPANY=5\r\nLANGUAGE=2\r\n");
  EXPECT_TRUE(server->query("SELECT NAME FROM ORBEX.ORBEX_SESSION WHERE NAME LIKE '*BDE*%'").empty());
  EXPECT_EQ(server->query("SELECT NAME FROM ORBEX.ORBEX_SESSION").size(), 1u);
  EXPECT_EQ(ParametrosSessao(), "");
}

// The delete of each row read also finds rows whose value or order number is null.
TEST_F(FuncoesComunsStandin, ParametrosSessaoDeletesRowsWithNullValues) {
  server->execute("INSERT INTO ORBEX.ORBEX_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*A', NULL, 1)");
  server->execute("INSERT INTO ORBEX.ORBEX_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*B', 'b', NULL)");
  server->execute("INSERT INTO ORBEX.ORBEX_SESSION (NAME, C_VALUE, N_VALUE) VALUES ('*BDE*C', 'line\r\nD=1', 2)");
  // Nulls sort last, giving A (1), C (2), B (null), so C with its line break is p[1].
  const std::vector<ParametroSessao> p = LeParametrosSessao();
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[1].Valor, "line\r\nD=1");
  EXPECT_TRUE(server->query("SELECT NAME FROM ORBEX.ORBEX_SESSION WHERE NAME LIKE '*BDE*%'").empty());
}

TEST_F(FuncoesComunsStandin, InsereClausulaInWritesTheColumnOfTheValueType) {
  InsereClausulaIn(1, rtl::Variant(int32_t(42)));
  InsereClausulaIn(1, rtl::Variant(2.5));
  InsereClausulaIn(2, rtl::Variant::FromDate(rtl::EncodeDate(2024, 3, 9)));
  InsereClausulaIn(2, rtl::Variant::FromDate(rtl::EncodeDate(2024, 3, 9) + rtl::EncodeTime(14, 30, 0)));
  InsereClausulaIn(3, rtl::Variant("ABC"));
  // Boolean and Null are refused and add no row, which leaves five.
  for (const rtl::Variant &bad : {rtl::Variant(true), rtl::Variant::Null()})
    EXPECT_THROW(InsereClausulaIn(1, bad), rtl::Exception);

  auto rows = clausulaIn();
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0][1].number(), 2.5);
  EXPECT_EQ(rows[1][1].number(), 42);
  EXPECT_TRUE(rows[0][2].isNull());
  EXPECT_TRUE(rows[0][3].isNull());
  for (int i : {2, 3}) {
    ASSERT_EQ(rows[i][2].type(), srv::Value::Type::Date) << i;
    EXPECT_EQ(rows[i][2].date().day, 9);
    EXPECT_TRUE(rows[i][1].isNull());
  }
  // The hours are summed because the two key 2 rows may come in either order: 0 + 14.
  EXPECT_EQ(rows[2][2].date().hour + rows[3][2].date().hour, 14);
  EXPECT_EQ(rows[4][3].text(), "ABC");
  EXPECT_TRUE(rows[4][1].isNull());

  // Only key 1's two rows go, and key 2 is first among the three left.
  LimpaClausulaIn(1);
  rows = clausulaIn();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][0].number(), 2);
}

// A session with another date order and decimal separator stores the same members.
TEST_F(FuncoesComunsStandin, InsereClausulaInIgnoresTheSessionsFormatSettings) {
  srv::Nls other;
  other.decimal = '.';
  other.group = ',';
  other.dateFormat = "MM/DD/YYYY HH24:MI:SS";
  // Under a period decimal and a month-first date format, text binds would be read differently;
  // typed binds keep 9 March 14:30 and both numbers.
  server->setNls(other);
  // Compared against the same double, so any loss through a text form would show.
  const double big = 12345678901234567.0;
  InsereClausulaIn(1, rtl::Variant(2.5));
  InsereClausulaIn(1, rtl::Variant(big));
  InsereClausulaIn(2, rtl::Variant::FromDate(rtl::EncodeDate(2024, 3, 9) + rtl::EncodeTime(14, 30, 0)));
  auto rows = clausulaIn();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0][1].number(), 2.5);
  EXPECT_EQ(rows[1][1].number(), big);
  ASSERT_EQ(rows[2][2].type(), srv::Value::Type::Date);
  EXPECT_EQ(rows[2][2].date().day, 9);
  EXPECT_EQ(rows[2][2].date().month, 3);
  EXPECT_EQ(rows[2][2].date().hour, 14);
}

TEST_F(FuncoesComunsStandin, LogotipoEmpresaOfTheSessionCompany) {
  // No company is set yet, so the logo query finds no row.
  EXPECT_EQ(LogotipoEmpresa(), nullptr); // no current company
  selectCompany(1);
  auto logo = LogotipoEmpresa();
  ASSERT_NE(logo, nullptr);
  EXPECT_EQ(logo->width(), 4);
  EXPECT_EQ(logo->height(), 3);
  selectCompany(2);
  EXPECT_EQ(LogotipoEmpresa(), nullptr); // null logo
  selectCompany(3);
  // Company 3's picture is a PNG, which counts as no logo.
  EXPECT_EQ(LogotipoEmpresa(), nullptr); // not a bitmap
  selectCompany(9);
  EXPECT_EQ(LogotipoEmpresa(), nullptr); // no such company
}

TEST_F(FuncoesComunsStandin, CompanyNamesAndTheCurrentCompany) {
  // Upper-casing covers the accented í as well as the ASCII letters.
  EXPECT_EQ(RazaoSocialEmpresa(1), "FRIGORÍFICO CAMPO DOURADO S.A.");
  EXPECT_EQ(RazaoSocialEmpresa(0), "<Todas>");
  EXPECT_EQ(RazaoSocialEmpresa(77), "");
  // With no company set, the package value reads as 0.
  EXPECT_EQ(EmpresaAtual().toInt64(), 0);
  selectCompany(2);
  rtl::Variant e = EmpresaAtual();
  EXPECT_EQ(e.type(), rtl::VarType::Integer);
  EXPECT_EQ(e.toInt64(), 2);
}

TEST_F(FuncoesComunsStandin, BuscaValorAndLeConfiguracao) {
  EXPECT_EQ(BuscaValor("ORBEX_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", rtl::Variant(2.0)).toString(),
            "Sem Logo Ltda");
  EXPECT_TRUE(BuscaValor("ORBEX_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "", rtl::Variant(99.0)).isNull());
  // Company 2 is in TO, so the extra condition drops its row.
  EXPECT_TRUE(BuscaValor("ORBEX_FIS.EMPRESA", "RAZAO_SOCIAL", "CODIGO_EMPRESA", "UF = 'GO'", rtl::Variant(2.0)).isNull());
  // Key "1" bound as text still matches the numeric code, and the value comes back numeric.
  rtl::Variant code = BuscaValor("ORBEX_FIS.EMPRESA", "CODIGO_EMPRESA", "CODIGO_EMPRESA", "UF = 'GO'", rtl::Variant("1"));
  EXPECT_TRUE(code.isNumeric());
  EXPECT_EQ(code.toDouble(), 1);

  EXPECT_TRUE(LeConfiguracao("NOMENCLATURA_REGISTRO_EXTERIOR").isNull()); // empty table
  server->execute("INSERT INTO ORBEX.CONFIG_ORBEX (NOMENCLATURA_REGISTRO_EXTERIOR) VALUES ('CNPJ')");
  EXPECT_EQ(LeConfiguracao("NOMENCLATURA_REGISTRO_EXTERIOR").toString(), "CNPJ");
  // An unknown column reaches the server, and its error propagates as an engine error.
  EXPECT_THROW(LeConfiguracao("NO_SUCH_COLUMN"), bde::EDBEngineError);
}

TEST_F(FuncoesComunsStandin, SessionUserAndServerClock) {
  server->setSessionUser("curva");
  // The lower-case session user reads back in upper case.
  EXPECT_EQ(UsuarioBanco(), "CURVA");
  server->setClockOffset(3 * 3600);
  const double ahead = DataHoraServidor() - rtl::Now();
  // Three hours is 0.125 of a day; the tolerance is two seconds expressed as a fraction of a day.
  EXPECT_NEAR(ahead, 0.125, 2.0 / 86400);
}

} // namespace
