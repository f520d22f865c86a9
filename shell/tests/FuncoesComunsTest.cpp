// The helper routines against a scripted server: the statements they send, binds and results.
#include "shell/U_FuncoesComuns.h"

#include "platform/bde/Errors.h"
#include "platform/bde/TDatabase.h"
#include "platform/bde/tests/FakeSession.h"
#include "platform/rtl/Convert.h"

#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include <tuple>

namespace {

using bde::test::FakeResult;
using bde::test::FakeServer;
using bde::test::FakeValue;

// A result that has the column but no row, used for the no-match answers.
FakeResult noRows(const char *column) {
  FakeResult r;
  r.columns = {column};
  return r;
}

// Encodes a 3×2 red picture and returns its bytes as a string, the form a blob answer takes.
std::string pictureBytes(const char *format) {
  QImage img(3, 2, QImage::Format_RGB32);
  img.fill(Qt::red);
  QByteArray data;
  QBuffer buf(&data);
  buf.open(QIODevice::WriteOnly);
  img.save(&buf, format);
  return std::string(data.constData(), static_cast<size_t>(data.size()));
}

// Each test scripts the server's answers, then inspects the statements it recorded, with their
// text and binds.
class FuncoesComuns : public ::testing::Test {
protected:
  void SetUp() override {
    // The helpers open queries on Data_Base, so the database bound to the scripted server needs
    // that name.
    db.SetDatabaseName("Data_Base");
    db.SetHandle(server.api());
  }
  // Expects exactly one statement; at(0) throws rather than reading past an empty list.
  const bde::test::FakeCall &onlyCall() {
    EXPECT_EQ(server.calls.size(), 1u);
    return server.calls.at(0);
  }
  FakeServer server;
  bde::TDatabase db;
};

TEST_F(FuncoesComuns, RazaoSocialEmpresa) {
  // Both 0 and -3 return before any statement is recorded.
  EXPECT_EQ(RazaoSocialEmpresa(0), "<Todas>");
  EXPECT_EQ(RazaoSocialEmpresa(-3), "<Todas>");
  EXPECT_TRUE(server.calls.empty());

  server.on("RAZAO_SOCIAL", FakeResult::Single("NOME", FakeValue::Text("Frigorífico Ação Ltda")));
  EXPECT_EQ(RazaoSocialEmpresa(5), "FRIGORÍFICO AÇÃO LTDA");
  const auto &c = onlyCall();
  // Each line added to the SQL is recorded followed by a newline.
  EXPECT_EQ(c.sql, "select RAZAO_SOCIAL NOME from ORBEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa\n");
  // The code is bound as a float, matching SetAsFloat; the recorded bind names are looked up in
  // upper case.
  EXPECT_EQ(c.binds.at("EMPRESA").type, CURVA_FLOAT);
  EXPECT_EQ(c.binds.at("EMPRESA").f, 5);
}

TEST_F(FuncoesComuns, RazaoSocialOfAnUnknownCompanyIsEmpty) {
  server.on("RAZAO_SOCIAL", noRows("NOME"));
  // No row reads as empty text, which upper-cases to empty.
  EXPECT_EQ(RazaoSocialEmpresa(99), "");
}

TEST_F(FuncoesComuns, LogotipoEmpresaReturnsABitmapOrNothing) {
  struct Case {
    const char *what;
    FakeResult answer;
    bool image;
  } cases[] = {
      {"bitmap", FakeResult::Single("LOGOTIPO", FakeValue::Blob(pictureBytes("BMP"))), true},
      {"null logo", FakeResult::Single("LOGOTIPO", FakeValue::Null()), false},
      {"no current company", noRows("LOGOTIPO"), false},
      {"not a picture", FakeResult::Single("LOGOTIPO", FakeValue::Blob("garbage bytes")), false},
      {"a PNG is no bitmap", FakeResult::Single("LOGOTIPO", FakeValue::Blob(pictureBytes("PNG"))), false},
      {"empty bytes", FakeResult::Single("LOGOTIPO", FakeValue::Blob("")), false},
      {"server error", FakeResult::Error(6550, "ORA-06550: PKG_ORBEX is invalid"), false},
  };
  // Each case gets its own server and rebinds the database, so exactly one statement is counted
  // per case, error answers included.
  for (auto &c : cases) {
    FakeServer s;
    s.on("LOGOTIPO", c.answer);
    db.SetHandle(s.api());
    std::unique_ptr<QImage> logo;
    // No case may throw: a server error is swallowed like every other failure.
    EXPECT_NO_THROW(logo = LogotipoEmpresa()) << c.what;
    EXPECT_EQ(logo != nullptr, c.image) << c.what;
    if (logo) {
      EXPECT_EQ(logo->width(), 3);
      EXPECT_EQ(logo->height(), 2);
    }
    ASSERT_EQ(s.calls.size(), 1u);
    EXPECT_EQ(s.calls[0].sql,
              "SELECT LOGOTIPO FROM ORBEX_FIS.EMPRESA\n WHERE CODIGO_EMPRESA = ORBEX.PKG_ORBEX.GET_EMPRESA\n");
  }
  // With the database closed, the call fails inside the try and still yields null.
  db.Close();
  EXPECT_EQ(LogotipoEmpresa(), nullptr); // no database connection at all: still no exception
}

TEST_F(FuncoesComuns, SessionQuestions) {
  server.on("user", FakeResult::Single("USER", FakeValue::Text("CURVA")));
  server.on("Get_Empresa", FakeResult::Single("EMPRESA", FakeValue::Int(3)));
  server.on("SYSDATE", FakeResult::Single("Data", FakeValue::Date(bde::test::MakeDateTime(2024, 5, 6, 7, 8, 9))));
  EXPECT_EQ(UsuarioBanco(), "CURVA");
  rtl::Variant e = EmpresaAtual();
  EXPECT_EQ(e.type(), rtl::VarType::Integer);
  EXPECT_EQ(e.toInt64(), 3);
  EXPECT_EQ(DataHoraServidor(), rtl::EncodeDate(2024, 5, 6) + rtl::EncodeTime(7, 8, 9));
  // The three questions go out in call order, one statement each.
  ASSERT_EQ(server.calls.size(), 3u);
  EXPECT_EQ(server.calls[0].sql, "select user \"USER\" from dual\n");
  EXPECT_EQ(server.calls[1].sql, "select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual\n");
  EXPECT_EQ(server.calls[2].sql, "SELECT SYSDATE \"Data\" FROM DUAL\n");
}

TEST_F(FuncoesComuns, EmpresaAtualWithoutCompanyIsZero) {
  // A null company still gives an Integer variant holding 0.
  server.on("Get_Empresa", FakeResult::Single("EMPRESA", FakeValue::Null()));
  EXPECT_EQ(EmpresaAtual().toInt64(), 0);
  EXPECT_EQ(EmpresaAtual().type(), rtl::VarType::Integer);
}

TEST_F(FuncoesComuns, BuscaValorBindsTheKeyAsText) {
  server.on("ORBEX_FIN.REPRESENTANTE", FakeResult::Single("NOME", FakeValue::Text("Agente Um")));
  rtl::Variant v = BuscaValor("ORBEX_FIN.REPRESENTANTE", "NOME", "CODIGO_REPRESENTANTE", "", rtl::Variant(12.0));
  EXPECT_EQ(v.toString(), "Agente Um");
  EXPECT_EQ(server.calls[0].sql, "SELECT NOME FROM ORBEX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :1\n");
  EXPECT_EQ(server.calls[0].binds.at("1").type, CURVA_TEXT);
  // 12.0 is bound as the text 12, not as a number.
  EXPECT_EQ(server.calls[0].binds.at("1").s, "12");

  BuscaValor("ORBEX_FIN.REPRESENTANTE", "NOME", "CODIGO_REPRESENTANTE", "ATIVO = 1", rtl::Variant(1.5));
  EXPECT_EQ(server.calls[1].sql,
            "SELECT NOME FROM ORBEX_FIN.REPRESENTANTE WHERE CODIGO_REPRESENTANTE = :1\nAND (ATIVO = 1)\n");
  // 1.5 is bound as 1,5 because the text follows the plug-in's decimal comma; the condition
  // follows on its own parenthesised line.
  EXPECT_EQ(server.calls[1].binds.at("1").s, "1,5");
}

TEST_F(FuncoesComuns, BuscaValorGivesTheServerValueOrNull) {
  server.on("CLIENTE", FakeResult::Single("CODIGO", FakeValue::Int(7)));
  server.on("REGIAO", noRows("NOME"));
  rtl::Variant n = BuscaValor("ORBEX_FIN.CLIENTE", "CODIGO", "CODIGO", "", rtl::Variant("7"));
  // An integer answer comes back as a Double variant, so the test compares the value, not the
  // integer type.
  EXPECT_EQ(n.type(), rtl::VarType::Double);
  EXPECT_EQ(n.toDouble(), 7);
  EXPECT_TRUE(BuscaValor("ORBEX_FIN.REGIAO", "NOME", "SEQ", "", rtl::Variant(1)).isNull());
  // A Null key is bound as empty text and the statement is still sent.
  EXPECT_TRUE(BuscaValor("ORBEX_FIN.REGIAO", "NOME", "SEQ", "", rtl::Variant::Null()).isNull());
  EXPECT_EQ(server.calls.back().binds.at("1").s, "");
}

TEST_F(FuncoesComuns, LeConfiguracao) {
  server.on("CONFIG_ORBEX", FakeResult::Single("NOMENCLATURA_REGISTRO_EXTERIOR", FakeValue::Text("CNPJ")));
  EXPECT_EQ(LeConfiguracao("NOMENCLATURA_REGISTRO_EXTERIOR").toString(), "CNPJ");
  EXPECT_EQ(server.calls[0].sql, "SELECT NOMENCLATURA_REGISTRO_EXTERIOR FROM ORBEX.CONFIG_ORBEX\n");
  // A separate server answers the empty-table case, and the database is rebound to it.
  FakeServer empty;
  empty.on("CONFIG_ORBEX", noRows("X"));
  db.SetHandle(empty.api());
  EXPECT_TRUE(LeConfiguracao("X").isNull());
}

TEST_F(FuncoesComuns, LimpaClausulaIn) {
  LimpaClausulaIn(1);
  const auto &c = onlyCall();
  EXPECT_EQ(c.sql, "DELETE ORBEX.CLAUSULA_IN WHERE CHAVE = :Chave\n");
  // The key is bound as an integer under the name CHAVE.
  EXPECT_EQ(c.binds.at("CHAVE").type, CURVA_INTEGER);
  EXPECT_EQ(c.binds.at("CHAVE").i, 1);
}

// The member is bound at its own type, so that the server's session settings cannot change it.
TEST_F(FuncoesComuns, InsereClausulaInChoosesTheColumnAndTheBindByType) {
  const rtl::TDateTime day = rtl::EncodeDate(2024, 3, 9);
  // Compared with the bound float exactly, so a round trip through text would show here.
  const double big = 12345678901234567.0;
  struct Case {
    rtl::Variant value;
    const char *column;
    FakeValue bound;
  } cases[] = {
      {rtl::Variant(int32_t(42)), "NUMERO ) ", FakeValue::Int(42)},
      {rtl::Variant(int16_t(-7)), "NUMERO ) ", FakeValue::Int(-7)},
      {rtl::Variant(2.5), "NUMERO ) ", FakeValue::Float(2.5)},
      {rtl::Variant(big), "NUMERO ) ", FakeValue::Float(big)},
      {rtl::Variant(0.1), "NUMERO ) ", FakeValue::Float(0.1)},
      {rtl::Variant(0.5f), "NUMERO ) ", FakeValue::Float(0.5)},
      {rtl::Variant::FromCurrency(10.25), "NUMERO ) ", FakeValue::Float(10.25)},
      {rtl::Variant::Of(rtl::VarType::Byte, 200), "NUMERO ) ", FakeValue::Int(200)},
      {rtl::Variant::FromDate(day), "DATA )", FakeValue::Date({2024, 3, 9, 0, 0, 0, 0})},
      {rtl::Variant::FromDate(day + rtl::EncodeTime(14, 30, 0)), "DATA )", FakeValue::Date({2024, 3, 9, 14, 30, 0, 0})},
      {rtl::Variant("ABC"), "CARACTER ) ", FakeValue::Text("ABC")},
      {rtl::Variant::FromUString("Ação"), "CARACTER ) ", FakeValue::Text("Ação")},
  };
  // Calls are cleared per case so each check sees only that insert. The type and the integer,
  // float, text and date parts are all compared, so a right value under the wrong bind type fails.
  for (const auto &c : cases) {
    server.calls.clear();
    InsereClausulaIn(1, c.value);
    ASSERT_EQ(server.calls.size(), 1u);
    const auto &call = server.calls[0];
    EXPECT_EQ(call.sql, std::string("INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , \n") + c.column +
                            "\nVALUES ( :CHAVE , :DADOS )\n");
    EXPECT_EQ(call.binds.at("CHAVE").i, 1);
    const FakeValue &got = call.binds.at("DADOS");
    ASSERT_EQ(got.type, c.bound.type) << c.value.toString();
    EXPECT_EQ(got.i, c.bound.i) << c.value.toString();
    EXPECT_EQ(got.f, c.bound.f) << c.value.toString();
    EXPECT_EQ(got.s, c.bound.s);
    EXPECT_EQ(std::tie(got.dt.year, got.dt.month, got.dt.day, got.dt.hour, got.dt.minute, got.dt.second),
              std::tie(c.bound.dt.year, c.bound.dt.month, c.bound.dt.day, c.bound.dt.hour, c.bound.dt.minute,
                       c.bound.dt.second))
        << c.value.toString();
  }
}

TEST_F(FuncoesComuns, InsereClausulaInRefusesOtherTypesBeforeSending) {
  using rtl::VarType;
  // Covers variant types the switch does not list, including Int64, the unsigned types, Null,
  // Empty, Boolean, OLE strings and blobs.
  const rtl::Variant refused[] = {
      rtl::Variant::Null(),         rtl::Variant(),
      rtl::Variant(true),           rtl::Variant::FromOleStr("x"),
      rtl::Variant::Of(VarType::ShortInt, 1), rtl::Variant::Of(VarType::Word, 1),
      rtl::Variant::Of(VarType::LongWord, 1), rtl::Variant(int64_t(1)),
      rtl::Variant::Of(VarType::UInt64, 1),   rtl::Variant::FromBlob({1}),
  };
  for (const auto &v : refused) {
    try {
      InsereClausulaIn(1, v);
      ADD_FAILURE() << "accepted type " << static_cast<int>(v.type());
    } catch (const bde::EDatabaseError &) {
      ADD_FAILURE() << "database error instead of the type check";
    } catch (const rtl::Exception &e) {
      EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
    }
  }
  // Nothing reached the server for any refused value.
  EXPECT_TRUE(server.calls.empty());
}

TEST_F(FuncoesComuns, ParametrosSessaoReadsThenDeletesTheHandOverRows) {
  FakeResult rows;
  rows.columns = {"NAME", "C_VALUE", "N_VALUE"};
  rows.rows = {{FakeValue::Text("*BDE*DEFAULT COMPANY"), FakeValue::Text("5"), FakeValue::Int(1)},
               {FakeValue::Text("*BDE*LANGUAGE"), FakeValue::Text("2"), FakeValue::Int(2)},
               {FakeValue::Text("*BDE*X*BDE*Y*bde*"), FakeValue::Null(), FakeValue::Int(3)}};
  server.on("select * from orbex.orbex_session", rows);
  // The third name loses both upper-case marks but keeps *bde*; its null value prints as nothing
  // after =.
  EXPECT_EQ(ParametrosSessao(), "DEFAULT COMPANY=5\r\nLANGUAGE=2\r\nXY*bde*=\r\n");
  // One select followed by three deletes.
  ASSERT_EQ(server.calls.size(), 4u);
  EXPECT_EQ(server.calls[0].sql, "select * from orbex.orbex_session where name like '*BDE*%' order by n_value\n");
  // Each row read is deleted by its own name, value and order number (a null value matches a null),
  // and no other row.
  struct Deleted {
    const char *name;
    int valueType;
    const char *value;
    int64_t order;
  } deleted[] = {{"*BDE*DEFAULT COMPANY", CURVA_TEXT, "5", 1},
                 {"*BDE*LANGUAGE", CURVA_TEXT, "2", 2},
                 {"*BDE*X*BDE*Y*bde*", CURVA_NULL, "", 3}};
  for (size_t i = 0; i < std::size(deleted); ++i) {
    const auto &c = server.calls[i + 1];
    EXPECT_EQ(c.sql, "delete orbex.orbex_session where name = :name and decode(c_value, :c_value, 1, 0) = 1 and "
                     "decode(n_value, :n_value, 1, 0) = 1\n");
    // The delete binds the name as read, marks included.
    EXPECT_EQ(c.binds.at("NAME").s, deleted[i].name);
    // A null value is bound as a null, which the DECODE in the delete matches against the null
    // column.
    EXPECT_EQ(c.binds.at("C_VALUE").type, deleted[i].valueType) << i;
    EXPECT_EQ(c.binds.at("C_VALUE").s, deleted[i].value);
    const auto &order = c.binds.at("N_VALUE");
    // The order may be bound as an integer or a float, so either form is compared as a number.
    EXPECT_EQ(order.type == CURVA_INTEGER ? static_cast<double>(order.i) : order.f, deleted[i].order);
  }
}

TEST_F(FuncoesComuns, LeParametrosSessaoKeepsEachValueWhole) {
  FakeResult rows;
  rows.columns = {"NAME", "C_VALUE", "N_VALUE"};
  rows.rows = {{FakeValue::Text("*BDE*X"), FakeValue::Text("a\r\nLANGUAGE=3"), FakeValue::Int(1)},
               {FakeValue::Text("*BDE*Y"), FakeValue::Text("b=c"), FakeValue::Int(2)}};
  server.on("select * from orbex.orbex_session", rows);
  const std::vector<ParametroSessao> p = LeParametrosSessao();
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].Nome, "X");
  // The line break and the second = stay inside one value here, where the text form would split
  // them.
  EXPECT_EQ(p[0].Valor, "a\r\nLANGUAGE=3");
  EXPECT_EQ(p[1].Nome, "Y");
  EXPECT_EQ(p[1].Valor, "b=c");
}

TEST_F(FuncoesComuns, ParametrosSessaoWithoutRowsIsEmptyAndDeletesNothing) {
  server.on("select * from orbex.orbex_session", noRows("NAME"));
  EXPECT_EQ(ParametrosSessao(), "");
  // Only the select is sent: no row means no delete.
  EXPECT_EQ(server.calls.size(), 1u);
}

TEST_F(FuncoesComuns, ServerErrorsPropagateUnchanged) {
  server.on("dual", FakeResult::Error(942, "ORA-00942: table or view does not exist"));
  server.on("CONFIG_ORBEX", FakeResult::Error(904, "ORA-00904: \"NOPE\": invalid identifier"));
  server.on("SYSDATE", FakeResult::Error(3113, "ORA-03113: end-of-file on communication channel"));
  try {
    UsuarioBanco();
    FAIL();
  } catch (const bde::EDBEngineError &e) {
    // The server's native code and message pass through unchanged.
    EXPECT_EQ(e.NativeError(), 942);
    EXPECT_STREQ(e.what(), "ORA-00942: table or view does not exist");
  }
  EXPECT_THROW(LeConfiguracao("NOPE"), bde::EDBEngineError);
  EXPECT_THROW(DataHoraServidor(), bde::EDBEngineError);
}

TEST(FuncoesComunsGlobals, StartCleared) {
  // The globals start empty and false before any form writes them.
  EXPECT_EQ(NomeFormularioAtivo, "");
  EXPECT_FALSE(FormularioCriado);
}

} // namespace
