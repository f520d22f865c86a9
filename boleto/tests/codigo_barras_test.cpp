// The bar code of a title, its digitable line, the interleaved 2 of 5 pattern and the bar picture,
// with the guards on due date, amount and free field.
#include "boleto/CodigoBarras.h"
#include "boleto/Formatacao.h"
#include "boleto/tests/Apoio.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace boleto {
namespace {

using teste::MensagemDe;

// A test-only bank whose free field is whatever the test sets.
std::string &CampoLivreDeTeste() {
  // The fixture's SetUp reassigns this shared free field before every test, so a value one test
  // sets cannot carry over into the next.
  static std::string campo;
  return campo;
}
// Ignores the bank class and the title and returns whatever the test last stored, so each test
// picks the free field directly.
std::string CampoLivreTeste(const TClasseBanco &, const TTitulo &) { return CampoLivreDeTeste(); }
std::string NomeTeste(const TClasseBanco &c) { return c.NomeBanco; }
// Registered under the name "TBanco996" and code "996". NomeTeste and CampoLivreTeste are its only
// rule functions, and every other slot is nullptr.
const TClasseBanco BancoTeste996{"TBanco996", "996", "Banco de teste", NomeTeste, nullptr, CampoLivreTeste,
                                 nullptr, nullptr, nullptr, nullptr};

class CodigoBarra : public teste::TesteBoleto {
protected:
  // The test bank is registered before its code is set on the title, because CodigoBarra finds the
  // class by that code. With these values the first test expects due factor 9999 and value field
  // 0000012345.
  void SetUp() override {
    TesteBoleto::SetUp();
    RegistrarClasseBanco(BancoTeste996);
    CampoLivreDeTeste() = "1234567890123456789012345";
    t.Cedente.ContaBancaria.Banco.SetCodigo("996");
    t.DataVencimento = TDate::FromYMD(2025, 2, 21);
    t.ValorDocumento = Currency::Parse("123,45");
  }
  // Google Test builds a new fixture for each test, so every test starts from this same freshly
  // set title.
  TTitulo t;
};

// The general check digit as the bar-code standard defines it, computed here on its own.
int DigitoGeral(const std::string &codigo44) {
  // Removes the check digit at index 4 and keeps the other 43 digits in their order.
  const std::string semDigito = codigo44.substr(0, 4) + codigo44.substr(5);
  int soma = 0;
  // Weights run from the rightmost digit as 2, 3, …, 9 and then start again at 2, because i % 8
  // cycles through 0..7.
  for (size_t i = 0; i < semDigito.size(); ++i)
    soma += (semDigito[semDigito.size() - 1 - i] - '0') * static_cast<int>(2 + i % 8);
  const int r = soma % 11;
  // Remainders 0, 1 and 10 all give digit 1, and any other r gives 11 - r. For example, r = 2
  // gives 9, so the digit is never 0.
  return (r == 0 || r == 1 || r == 10) ? 1 : 11 - r;
}

// Expected layout: bank at 0-2, currency '9' at 3, check digit at 4, due factor at 5-8, amount in
// cents as ten digits at 9-18, free field at 19-43. 123,45 becomes 12345, padded to 0000012345.
TEST_F(CodigoBarra, CamposNasPosicoesDoPadrao) {
  const std::string c = t.CodigoBarra().Codigo;
  ASSERT_EQ(c.size(), 44u);
  EXPECT_EQ(c.substr(0, 3), "996");
  EXPECT_EQ(c[3], '9');
  EXPECT_EQ(c.substr(5, 4), "9999");
  EXPECT_EQ(c.substr(9, 10), "0000012345");
  EXPECT_EQ(c.substr(19), "1234567890123456789012345");
  EXPECT_EQ(c[4] - '0', DigitoGeral(c));
}

TEST_F(CodigoBarra, DigitoGeralNuncaEZero) {
  // Vary the free field until the weighted sum leaves each remainder of interest.
  bool visto[11] = {};
  // Tries 2000 free fields, each n zero-padded to 25 digits. Each resulting digit is compared with
  // the library's own remainder through the same 0/1/10 → 1 rule.
  for (int n = 0; n < 2000; ++n) {
    std::string campo = std::to_string(n);
    CampoLivreDeTeste() = std::string(25 - campo.size(), '0') + campo;
    const std::string c = t.CodigoBarra().Codigo;
    const std::string semDigito = c.substr(0, 4) + c.substr(5);
    const int r = RestoModulo11(semDigito, 9);
    visto[r] = true;
    EXPECT_EQ(c[4], (r == 0 || r == 1 || r == 10) ? '1' : static_cast<char>('0' + 11 - r)) << c;
  }
  // The loop must have reached all three remainders that map to 1 and also remainder 2, which
  // gives the largest digit, 9.
  for (int r : {0, 1, 2, 10})
    EXPECT_TRUE(visto[r]) << r;
}

// An empty date gives factor 0000. 2025-02-22, one day after the fixture's 9999, gives 1000, so
// the factor wraps from 9999 back to 1000.
TEST_F(CodigoBarra, SemVencimentoUsaFator0000) {
  t.DataVencimento = TDate();
  EXPECT_EQ(t.CodigoBarra().Codigo.substr(5, 4), "0000");
  t.DataVencimento = TDate::FromYMD(2025, 2, 22);
  EXPECT_EQ(t.CodigoBarra().Codigo.substr(5, 4), "1000");
}

// 1997-10-06 is one day before the earliest accepted date and is refused. 1997-10-07 is accepted
// and gets factor 0000, the same as an empty date.
TEST_F(CodigoBarra, ErrosClarosAntesDeMontarOCodigo) {
  t.DataVencimento = TDate::FromYMD(1997, 10, 6);
  EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
            "A data de vencimento 06/10/1997 é anterior a 07/10/1997: o código de barras do banco 996 não pode ser "
            "gerado");
  t.DataVencimento = TDate::FromYMD(1997, 10, 7);
  EXPECT_EQ(t.CodigoBarra().Codigo.substr(5, 4), "0000");

  t.ValorDocumento = Currency::Parse("-0,01");
  EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
            "O valor do documento (-0,01) é negativo: o código de barras do banco 996 não pode ser gerado");
  // 100000000 in cents is 10000000000, one above the largest ten-digit field, 9999999999.
  t.ValorDocumento = Currency::Parse("100000000");
  EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
            "O valor do documento (100.000.000,00) excede 99.999.999,99, o maior valor do código de barras do banco "
            "996");
  // At the top of the range the message still shows the amount itself.
  t.ValorDocumento = Currency::Parse("922337203685477,5807");
  EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
            "O valor do documento (922.337.203.685.477,58) excede 99.999.999,99, o maior valor do código de barras do "
            "banco 996");
  // The most negative Currency is reported as negative, not as too large.
  t.ValorDocumento = Currency::Parse("-922337203685477,5808");
  EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
            "O valor do documento (-922.337.203.685.477,58) é negativo: o código de barras do banco 996 não pode ser "
            "gerado");
  // Rounding happens before the range check, so an amount just under the limit can still fail.
  t.ValorDocumento = Currency::Parse("99999999,995"); // rounds to 100.000.000,00
  EXPECT_THROW(t.CodigoBarra(), rtl::Exception);
  t.ValorDocumento = Currency::Parse("99999999,99");
  EXPECT_EQ(t.CodigoBarra().Codigo.substr(9, 10), "9999999999");
  // The extra fractional digit is rounded away: 12,345 becomes 1235 cents.
  t.ValorDocumento = Currency::Parse("12,345");
  EXPECT_EQ(t.CodigoBarra().Codigo.substr(9, 10), "0000001235");
  // A default Currency is zero, and zero is accepted.
  t.ValorDocumento = Currency();
  EXPECT_EQ(t.CodigoBarra().Codigo.substr(9, 10), "0000000000");
}

// Lengths 24, 26 and 0 each fail with the field quoted. ChaveASBACE keeps "antes", so the length
// check runs before the key is written.
TEST_F(CodigoBarra, CampoLivreDeveTer25Digitos) {
  for (const char *ruim : {"123456789012345678901234", "12345678901234567890123456", ""}) {
    CampoLivreDeTeste() = ruim;
    t.ChaveASBACE = "antes";
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }),
              std::string("O campo livre do código de barras do banco 996 deve ter 25 dígitos: \"") + ruim + "\"");
    EXPECT_EQ(t.ChaveASBACE, "antes");
  }
  // 25 characters with a non-digit: the conversion error of the digit checks.
  for (const char *ruim : {"123456789012345678901234A", "1234567890123456789012 45"}) {
    CampoLivreDeTeste() = ruim;
    t.ChaveASBACE = "antes";
    // The right length with a non-digit gets past the length check and fails later with
    // EConvertError. Its message quotes the whole field.
    EXPECT_THROW(t.CodigoBarra(), rtl::EConvertError) << ruim;
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }), std::string("'") + ruim + "' não é um número inteiro válido");
    EXPECT_EQ(t.ChaveASBACE, "antes");
  }
}

// Building a code for a bank other than 021 clears any earlier key. For bank "21" the key is the
// free field, characters 19-43 of the code.
TEST_F(CodigoBarra, ChaveAsbaceSoParaOBanco021) {
  t.ChaveASBACE = "qualquer";
  t.CodigoBarra();
  EXPECT_TRUE(t.ChaveASBACE.empty());

  TTitulo b;
  b.Cedente.ContaBancaria.Banco.SetCodigo("21");
  b.NossoNumero = "12345678";
  b.Cedente.ContaBancaria.NumeroConta = "1234567890";
  b.DataVencimento = TDate::FromYMD(2026, 5, 10);
  const std::string c = b.CodigoBarra().Codigo;
  EXPECT_EQ(b.ChaveASBACE, c.substr(19));
  EXPECT_EQ(b.ChaveASBACE, "1234567801234567890402110");
}

// Each case names its bank inputs and the exact message expected. The messages quote the text
// assembled for the bank's digit checks or its free field. For 399 the assembled field has 23
// characters, so the length error applies.
TEST_F(CodigoBarra, EntradasRuinsDeBancosReais) {
  const struct {
    const char *banco, *nossoNumero, *carteira, *digitoConta, *correspondente, *parcela, *mensagem;
    bool conversao; // the conversion error, as every digit check raises it
  } casos[] = {
      {"341", "12A45678", "109", "4", "", "", "'12349876510912A45678' não é um número inteiro válido", true},
      {"001", "12345678", "A1", "4", "", "", "'00012345678123400123456A1' não é um número inteiro válido", true},
      {"001", "1234567A", "11", "4", "", "", "'0001234567A12340012345611' não é um número inteiro válido", true},
      {"756", "1234567", "1", "4", "", "1A", "'112340112345601234567001A' não é um número inteiro válido", true},
      {"399", "1234567890", "1", "", "637", "",
       "O campo livre do código de barras do banco 399 deve ter 25 dígitos: \"12345678903123498765001\"", false},
      {"", "1", "1", "4", "", "", "Os boletos para o banco 000 não estão disponíveis", false},
      {"12A", "1", "1", "4", "", "", "Os boletos para o banco 12A não estão disponíveis", false},
  };
  for (const auto &c : casos) {
    TTitulo r;
    r.Cedente.ContaBancaria.Banco.SetCodigo(c.banco);
    r.Cedente.ContaBancaria.CodigoAgencia = "1234";
    r.Cedente.ContaBancaria.NumeroConta = "98765";
    r.Cedente.ContaBancaria.DigitoConta = c.digitoConta;
    r.Cedente.ContaBancaria.BancoCorrespondente = c.correspondente;
    r.Cedente.CodigoCedente = "123456";
    r.NossoNumero = c.nossoNumero;
    r.Carteira = c.carteira;
    r.Parcela = c.parcela;
    r.DataVencimento = TDate::FromYMD(2026, 5, 10);
    EXPECT_EQ(MensagemDe([&] { r.CodigoBarra(); }), c.mensagem) << c.banco;
    // Only conversion cases also check the exception type. The other cases check the message
    // alone.
    if (c.conversao) {
      EXPECT_THROW(r.CodigoBarra(), rtl::EConvertError) << c.banco;
    }
  }
  // Over-long sources keep their last characters, so the code still has 44 digits.
  TTitulo longo;
  longo.Cedente.ContaBancaria.Banco.SetCodigo("104");
  longo.NossoNumero = std::string(40, '7');
  longo.Cedente.CodigoCedente = std::string(30, '3');
  longo.Cedente.ContaBancaria.CodigoAgencia = std::string(20, '1');
  EXPECT_EQ(longo.CodigoBarra().Codigo.size(), 44u);
}

// A 44-digit code gives a 54-character line: three dotted fields, the general digit, then factor
// and amount. A 43-digit code, a non-digit code or an empty code each throw.
TEST(LinhaDigitavel, CamposEDigitosDoPadrao) {
  const TCobCodBar cb{"23791999900000123451234567890123456789012345"};
  EXPECT_EQ(cb.LinhaDigitavel(), "23791.23454 67890.123457 67890.123457 1 99990000012345");
  EXPECT_EQ(cb.LinhaDigitavel().size(), 54u);
  EXPECT_THROW((TCobCodBar{"2379199990000012345123456789012345678901234"}.LinhaDigitavel()), rtl::Exception);
  EXPECT_THROW((TCobCodBar{"2379199990000012345123456789012345678901234A"}.LinhaDigitavel()), rtl::EConvertError);
  EXPECT_THROW((TCobCodBar{""}.LinhaDigitavel()), rtl::Exception);
}

// Each digit pair becomes ten elements that alternate bar and space. The start is "0000" and the
// stop is "100". Bad input returns the text "Erro" instead of throwing.
TEST(CodificarBarras, IntercaladoDoisDeCinco) {
  EXPECT_EQ(CodificarBarras("12"), "0000" "1001000011" "100");
  EXPECT_EQ(CodificarBarras("1"), "0000" "0100101001" "100"); // odd: treated as 01
  EXPECT_EQ(CodificarBarras(""), "0000100");
  EXPECT_EQ(CodificarBarras("12A4"), "Erro");
  EXPECT_EQ(CodificarBarras("1 2"), "Erro");

  // 44 digits make 22 pairs of 10 elements, plus 4 start and 3 stop elements: 220 + 7 = 227.
  const std::string p = CodificarBarras("23791999900000123451234567890123456789012345");
  EXPECT_EQ(p.size(), 227u);
  EXPECT_EQ(std::count(p.begin(), p.end(), '1'), 89);
  EXPECT_EQ(std::count(p.begin(), p.end(), '0'), 138);
}

// A '1' is drawn 3 pixels wide and a '0' 1 pixel wide. With 89 wide and 138 narrow elements, 89 ×
// 3 + 138 = 405, the expected width.
TEST(ImagemBarras, LargurasDosElementos) {
  const TBitmapMono img = TCobCodBar{"23791999900000123451234567890123456789012345"}.Imagem();
  EXPECT_EQ(img.Width(), 405);
  EXPECT_EQ(img.Height(), 50);
  // Start pattern: narrow bar, narrow space, narrow bar, narrow space, full height.
  for (int y : {0, 25, 49}) {
    EXPECT_TRUE(img.Pixel(0, y));
    EXPECT_FALSE(img.Pixel(1, y));
    EXPECT_TRUE(img.Pixel(2, y));
    EXPECT_FALSE(img.Pixel(3, y));
  }
  // Stop pattern: wide bar, narrow space, narrow bar at the right edge.
  EXPECT_TRUE(img.Pixel(400, 10) && img.Pixel(401, 10) && img.Pixel(402, 10));
  EXPECT_FALSE(img.Pixel(403, 10));
  EXPECT_TRUE(img.Pixel(404, 10));
  int pretas = 0;
  for (int x = 0; x < img.Width(); ++x)
    pretas += img.Pixel(x, 0);
  // Bars: 2 start + 44 x 5 / 2 digit bars + 2 stop, widths added.
  const std::string p = CodificarBarras("23791999900000123451234567890123456789012345");
  int esperado = 0;
  // Even indices are bars, because the pattern starts with a bar and alternates. Their widths
  // added must equal the black pixels on row 0.
  for (size_t i = 0; i < p.size(); i += 2)
    esperado += p[i] == '1' ? 3 : 1;
  EXPECT_EQ(pretas, esperado);
}

TEST(ImagemBarras, CodigoQueNaoPodeSerDesenhadoMostraErro) {
  // "1234X" cannot be encoded, so the picture shows text instead of bars.
  const TBitmapMono img = TCobCodBar{"1234X"}.Imagem();
  EXPECT_GT(img.Width(), 0);
  EXPECT_EQ(img.Height(), 50);
  int pretas = 0;
  bool colunaCheia = false;
  for (int x = 0; x < img.Width(); ++x) {
    int naColuna = 0;
    for (int y = 0; y < img.Height(); ++y)
      naColuna += img.Pixel(x, y);
    pretas += naColuna;
    // A bar fills its whole column, while drawn text leaves gaps in every column.
    colunaCheia = colunaCheia || naColuna == img.Height();
  }
  EXPECT_GT(pretas, 100); // the word is drawn
  EXPECT_FALSE(colunaCheia); // and no bar
}

} // namespace
} // namespace boleto
