// Database helper routines. Every statement text here is the server's contract: change none of them.
#include "shell/U_FuncoesComuns.h"

#include "platform/bde/TQuery.h"
#include "platform/rtl/Exceptions.h"

#include <QByteArray>
#include <QImage>

// Both start empty and false until the single-window base form writes them; the globals test
// checks that starting state.
std::string NomeFormularioAtivo;
bool FormularioCriado = false;

namespace {

// Every helper opens its query on this database name, so the TDatabase the plug-in uses must carry
// the same DatabaseName, as the test fixtures set it.
const char *const kDatabase = "Data_Base";

// Upper case for ASCII and the accented Latin letters that company names carry (UTF-8).
std::string upperLatin(const std::string &s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // ASCII a to z moves down by 32 to A to Z; bytes 0x80 and above never fall in this range, so
    // other UTF-8 sequences pass through the final branch untouched.
    if (c >= 'a' && c <= 'z') {
      out += static_cast<char>(c - 32);
    } else if (c == 0xC3 && i + 1 < s.size()) {
      // 0xC3 leads the two-byte UTF-8 forms of U+00C0 to U+00FF; for the lower-case letters there
      // the second byte is 0xA0 to 0xBE, and subtracting 0x20 gives the upper case, e.g. ç (C3 A7)
      // becomes Ç (C3 87).
      unsigned char d = static_cast<unsigned char>(s[i + 1]);
      // 0xB7 is the division sign, which has no upper case, so it is copied as is.
      if (d >= 0xA0 && d <= 0xBE && d != 0xB7) {
        out += static_cast<char>(0xC3);
        out += static_cast<char>(d - 0x20);
      } else if (d == 0xBF) { // ÿ -> Ÿ
        out += static_cast<char>(0xC5);
        out += static_cast<char>(0xB8);
      } else {
        out += static_cast<char>(c);
        out += static_cast<char>(d);
      }
      // Both bytes of the pair are consumed; a 0xC3 in the last position fails the bound check
      // above and is copied alone.
      ++i;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

} // namespace

std::string RazaoSocialEmpresa(double Codigo) {
  // A code of 0 or below returns before any query is built, so nothing reaches the server.
  if (Codigo <= 0) return "<Todas>";
  bde::TQuery q(kDatabase);
  q.SQL().Add("select RAZAO_SOCIAL NOME from ORBEX_FIS.EMPRESA WHERE Codigo_Empresa=:empresa");
  q.ParamByName("empresa").SetAsFloat(Codigo);
  q.Open();
  // With no matching row the field reads as empty text, so an unknown code gives "", as the tests
  // expect.
  return upperLatin(q.FieldByName("NOME").AsString());
}

std::unique_ptr<QImage> LogotipoEmpresa() {
  try {
    bde::TQuery q(kDatabase);
    q.SQL().Add("SELECT LOGOTIPO FROM ORBEX_FIS.EMPRESA");
    q.SQL().Add(" WHERE CODIGO_EMPRESA = ORBEX.PKG_ORBEX.GET_EMPRESA");
    q.Open();
    // An empty result means the session company is unset or unknown; both give no logo, just as a
    // null column does.
    if (q.IsEmpty() || q.FieldByName("LOGOTIPO").IsNull()) return nullptr;
    const std::vector<uint8_t> bytes = q.FieldByName("LOGOTIPO").AsBytes();
    auto image = std::make_unique<QImage>();
    // Only a Windows bitmap is a logo; other picture formats count as none.
    if (!image->loadFromData(reinterpret_cast<const uchar *>(bytes.data()), static_cast<int>(bytes.size()), "BMP") ||
        image->isNull())
      return nullptr;
    return image;
  } catch (...) {
    // A header without a logo is better than a report that fails.
    return nullptr;
  }
}

std::string UsuarioBanco() {
  bde::TQuery q(kDatabase);
  // The alias is quoted so that FieldByName below finds the column under exactly USER.
  q.SQL().Add("select user \"USER\" from dual");
  q.Open();
  return q.FieldByName("USER").AsString();
}

rtl::Variant BuscaValor(const std::string &Tabela, const std::string &Campo, const std::string &CampoChave,
                        const std::string &Condicao, const rtl::Variant &Chave) {
  bde::TQuery q(kDatabase);
  // Only the key is a bind. It is set as text from Chave, so 12.0 goes as "12", 1.5 as "1,5" under
  // the plug-in's decimal comma, and Null as "", leaving the conversion to the server.
  q.SQL().Add("SELECT " + Campo + " FROM " + Tabela + " WHERE " + CampoChave + " = :1");
  // The condition is added as a second statement line, and the lines are joined by a newline.
  if (!Condicao.empty()) q.SQL().Add("AND (" + Condicao + ")");
  q.ParamByName("1").SetAsString(Chave.toString());
  q.Open();
  if (q.IsEmpty()) return rtl::Variant::Null();
  // Only the first row's first column is returned. The value keeps the type the engine reports,
  // e.g. an integer answer reads back as a Double variant.
  return q.Fields(0).Value();
}

rtl::Variant LeConfiguracao(const std::string &Coluna) {
  bde::TQuery q(kDatabase);
  q.SQL().Add("SELECT " + Coluna + " FROM ORBEX.CONFIG_ORBEX");
  q.Open();
  // Only the first row is read. An unknown column raises the engine error unchanged.
  if (q.IsEmpty()) return rtl::Variant::Null();
  return q.Fields(0).Value();
}

rtl::Variant EmpresaAtual() {
  bde::TQuery q(kDatabase);
  q.SQL().Add("select ORBEX.PKG_ORBEX.Get_Empresa EMPRESA from dual");
  q.Open();
  // AsInteger turns a null package value into 0, and the cast keeps the variant's type Integer
  // either way.
  return rtl::Variant(static_cast<int32_t>(q.FieldByName("EMPRESA").AsInteger()));
}

rtl::TDateTime DataHoraServidor() {
  bde::TQuery q(kDatabase);
  // The quoted alias keeps the mixed-case name Data that FieldByName looks up.
  q.SQL().Add("SELECT SYSDATE \"Data\" FROM DUAL");
  q.Open();
  return q.FieldByName("Data").AsDateTime();
}

void LimpaClausulaIn(int Chave) {
  bde::TQuery q(kDatabase);
  // Every row under the key is removed, whichever column holds its value.
  q.SQL().Add("DELETE ORBEX.CLAUSULA_IN WHERE CHAVE = :Chave");
  q.ParamByName("Chave").SetAsInteger(Chave);
  q.ExecSQL();
}

void InsereClausulaIn(int Chave, const rtl::Variant &Valor) {
  using rtl::VarType;
  const char *column = nullptr;
  enum class Bind { Integer, Float, Date, Text } bind{};
  // Types outside these cases, such as Boolean, Int64, Word, ShortInt, blobs, Null or Empty, throw
  // here before a query exists, so nothing is sent.
  switch (Valor.type()) {
  case VarType::Smallint:
  case VarType::Integer:
  case VarType::Byte:
    // The fragment closes the column list; with the lines around it, joined by newlines, the
    // statement reads INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , NUMERO ) VALUES ( :CHAVE , :DADOS ).
    column = "NUMERO ) ";
    bind = Bind::Integer;
    break;
  case VarType::Single:
  case VarType::Double:
  // Single, Double and Currency share the float bind, e.g. a Currency of 10.25 is bound as the
  // float 10.25.
  case VarType::Currency:
    column = "NUMERO ) ";
    bind = Bind::Float;
    break;
  case VarType::Date:
    column = "DATA )";
    bind = Bind::Date;
    break;
  case VarType::String:
  case VarType::UString:
    column = "CARACTER ) ";
    bind = Bind::Text;
    break;
  default:
    throw rtl::Exception("Tipo de dado inválido!");
  }
  bde::TQuery q(kDatabase);
  q.SQL().Add("INSERT INTO ORBEX.CLAUSULA_IN ( CHAVE , ");
  q.SQL().Add(column);
  q.SQL().Add("VALUES ( :CHAVE , :DADOS )");
  q.ParamByName("CHAVE").SetAsInteger(Chave);
  // Bound at its own type: as text the server would read it with the session's date order and
  // decimal separator, which need not be the plug-in's, and a number would lose digits.
  bde::TParam &dados = q.ParamByName("DADOS");
  switch (bind) {
  case Bind::Integer: dados.SetAsInteger(Valor.toInt64()); break;
  case Bind::Float: dados.SetAsFloat(Valor.toDouble()); break;
  case Bind::Date: dados.SetAsDateTime(Valor.toDateTime()); break;
  case Bind::Text: dados.SetAsString(Valor.toString()); break;
  }
  q.ExecSQL();
}

std::vector<ParametroSessao> LeParametrosSessao() {
  static const std::string prefix = "*BDE*";
  struct Lida {
    std::string name;
    rtl::Variant value, order;
  };
  std::vector<Lida> lidas;
  std::vector<ParametroSessao> parametros;
  bde::TQuery q(kDatabase);
  // Rows come in n_value order with nulls after numbers: orders 1, null, 2 come back as 1, 2,
  // null.
  q.SQL().Add("select * from orbex.orbex_session where name like '*BDE*%' order by n_value");
  q.Open();
  for (; !q.Eof(); q.Next()) {
    // The raw variants keep a null as null for the delete's binds, while the returned value below
    // reads a null as empty text.
    Lida l{q.FieldByName("name").AsString(), q.FieldByName("c_value").Value(), q.FieldByName("n_value").Value()};
    std::string name = l.name;
    // Every case-sensitive *BDE* is removed, not just the leading one: *BDE*X*BDE*Y*bde* becomes
    // XY*bde*.
    for (size_t p = name.find(prefix); p != std::string::npos; p = name.find(prefix, p)) name.erase(p, prefix.size());
    parametros.push_back({std::move(name), q.FieldByName("c_value").AsString()});
    lidas.push_back(std::move(l));
  }
  // The query is closed before its text is replaced, so the same object can run the deletes.
  q.Close();
  // Only the rows just read go: a row the host adds meanwhile waits for the next read. DECODE matches
  // a null with a null.
  q.SQL().Clear();
  q.SQL().Add("delete orbex.orbex_session where name = :name and decode(c_value, :c_value, 1, 0) = 1 and "
              "decode(n_value, :n_value, 1, 0) = 1");
  // Runs one delete per row read, keyed by the name with its marks plus the raw value and order;
  // with no rows read, nothing is deleted.
  for (const Lida &l : lidas) {
    q.ParamByName("name").SetAsString(l.name);
    q.ParamByName("c_value").SetValue(l.value);
    q.ParamByName("n_value").SetValue(l.order);
    q.ExecSQL();
  }
  return parametros;
}

std::string ParametrosSessao() {
  std::string text;
  // A null value yields the name and = with nothing after it.
  for (const auto &p : LeParametrosSessao()) text += p.Nome + "=" + p.Valor + "\r\n";
  return text;
}
