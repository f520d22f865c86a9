// Field formatting, edit masks, the leading-zero remover, the due-date factor and the check digits.
#include "boleto/Formatacao.h"
#include "boleto/tests/Apoio.h"

#include <gtest/gtest.h>

namespace boleto {
namespace {

struct CasoCampo {
  const char *texto;
  int tamanho;
  bool esquerda;
  char preenchimento;
  const char *esperado;
};

TEST(FormatarCampo, CortaPreencheEDobraAcentos) {
  const CasoCampo casos[] = {
      {"12", 5, false, '0', "00012"},
      {"123456", 4, false, '0', "3456"},
      {"ab", 4, true, ' ', "AB  "},
      {"abcdef", 4, true, ' ', "ABCD"},
      {"José Conceição", 20, true, ' ', "JOSE CONCEICAO      "},
      {"x", 3, true, '-', "X  "}, // a fill that is neither digit nor letter is a blank
      {"1", 3, false, 'a', "AA1"}, // the fill is upper-cased with the rest
      {"", 4, false, '0', "0000"},
      {"", 3, true, ' ', "   "},
      {"  12 \t", 4, false, '0', "0012"},
      {"a?b", 3, true, ' ', "A B"}, // "?" is not in the permitted set
      {"a\tb", 3, true, ' ', "A B"},
      {"ñandú àèìòù", 11, true, ' ', "NANDU AEIOU"},
      {"ÅÆØÝß", 5, true, ' ', "     "},
      {"çã", 2, true, ' ', "CA"}, // counted by character, not by byte
      {"€1", 2, false, '0', " 1"},
      {"a\xff" "b", 3, true, ' ', "A B"}, // an invalid byte is one blanked character
      {"\xc3", 2, false, '0', "0 "},       // a sequence cut short by the end of the text
      {"12", 0, false, '0', ""},
      {"12", -3, true, ' ', ""},
      {"`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>", 31, true, ' ', "`~'\"!@#$%^&*()_-+=|/\\{}[]:;,.<>"},
      // Accented texts: trimmed by their own blanks, a blank inside the cut kept, a blanked character
      // not trimmed away.
      {"  José  ", 6, true, '0', "JOSE00"},
      {"José da Silva", 5, true, '0', "JOSE "},
      {"José    ", 5, true, '0', "JOSE0"},
      {"é?  ", 4, true, '0', "E 00"},
      {"\tção\n", 5, true, '0', "CAO00"},
      {"ção", 0, true, ' ', ""},
      {"ção", 5, false, '0', "00CAO"},
      {" Conceição ", 4, false, '0', "ICAO"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(FormatarCampo(c.texto, c.tamanho, c.esquerda, c.preenchimento), c.esperado) << c.texto;
}

TEST(FormatarCampo, MaiusculasMantemOsCaracteres) {
  EXPECT_EQ(Maiusculas("ação é ÿ ß ı x"), "AÇÃO É Ÿ ß ı X");
  EXPECT_EQ(Maiusculas("łódź"), "ŁÓDŹ");
  EXPECT_EQ(Comprimento(Maiusculas("ação ÿ")), Comprimento("ação ÿ"));
  EXPECT_EQ(Trim(" \t a b \r\n"), "a b");
}

TEST(AplicarMascara, MascarasDoBoletoEDoRelatorio) {
  const char *cpf = "!000\\.000\\.000\\-00;0; ";
  const char *cnpj = "!00\\.000\\.000\\/0000\\-00;0; ";
  const char *cep = "00000-000;0; ";
  EXPECT_EQ(AplicarMascara(cpf, "12345678901"), "123.456.789-01");
  EXPECT_EQ(AplicarMascara(cnpj, "12345678000195"), "12.345.678/0001-95");
  EXPECT_EQ(AplicarMascara(cep, "01310100"), "01310-100");
  // Missing positions become blanks on the side "!" selects.
  EXPECT_EQ(AplicarMascara(cpf, "123"), "   .   .  1-23");
  EXPECT_EQ(AplicarMascara(cep, "123"), "123  -   ");
  EXPECT_EQ(AplicarMascara("!###\\.###\\.###\\.###\\-##;0; ", "12345678901"), "   .123.456.789-01");
  EXPECT_EQ(AplicarMascara("!##\\.###\\.###\\/####\\-##;0; ", "12345678000195"), "12.345.678/0001-95");
  EXPECT_EQ(AplicarMascara("#####\\-##;0; ", "1234567"), "12345-67");
  // Extra characters are kept rather than lost.
  EXPECT_EQ(AplicarMascara(cep, "0131010099"), "01310-10099");
  EXPECT_EQ(AplicarMascara(cpf, "0012345678901"), "00123.456.789-01");
  EXPECT_EQ(AplicarMascara(cep, ""), "     -   ");
  // A value that carries its literals, and the default blank.
  EXPECT_EQ(AplicarMascara("00/00;1;_", "12/34"), "12/34");
  EXPECT_EQ(AplicarMascara("00/00", "1"), "1_/__");
  EXPECT_EQ(AplicarMascara(">LL;0; ", "ab"), "AB");
}

TEST(RemoverZerosEsquerda, ComecaNoPrimeiroSignificativo) {
  EXPECT_EQ(RemoverZerosEsquerda("0000"), "");
  EXPECT_EQ(RemoverZerosEsquerda("00A5"), "5");
  EXPECT_EQ(RemoverZerosEsquerda("0012-3"), "12-3");
  EXPECT_EQ(RemoverZerosEsquerda(""), "");
  EXPECT_EQ(RemoverZerosEsquerda("-1"), "-1");
  EXPECT_EQ(RemoverZerosEsquerda("000123"), "123");
}

TEST(CalcularFatorVencimento, ContaDiasEReiniciaEm1000) {
  const struct {
    int a, m, d;
    const char *fator;
  } casos[] = {
      {1997, 10, 7, "0"},      {1997, 10, 8, "1"},       {2000, 7, 3, "1000"},    {2000, 7, 4, "1001"},
      {2012, 4, 27, "5316"},   {2025, 2, 20, "9998"},    {2025, 2, 21, "9999"},   {2025, 2, 22, "1000"},
      {2025, 2, 23, "1001"},   {2049, 10, 14, "1000"},   {2049, 10, 13, "9999"},
  };
  for (const auto &c : casos)
    EXPECT_EQ(CalcularFatorVencimento(TDate::FromYMD(c.a, c.m, c.d)), c.fator) << c.d << "/" << c.m << "/" << c.a;
  EXPECT_EQ(CalcularFatorVencimento(TDate()), "0000");
  EXPECT_THROW(CalcularFatorVencimento(TDate::FromYMD(1997, 10, 6)), rtl::Exception);
  EXPECT_EQ(teste::MensagemDe([] { CalcularFatorVencimento(TDate::FromYMD(1990, 1, 31)); }),
            "A data de vencimento 31/01/1990 é anterior a 07/10/1997, a data base do fator de vencimento");
}

TEST(Modulos, ExemplosDaFamilia) {
  EXPECT_EQ(Modulo10("0019"), "0");
  EXPECT_EQ(Modulo10(""), "0");
  EXPECT_EQ(Modulo10("261533"), "4");
  EXPECT_EQ(Modulo11("0019", 9, false), "1");
  EXPECT_EQ(Modulo11("0019", 9, true), "10");
  EXPECT_EQ(Modulo11("", 9, false), "0");
  // Weights restart after the base: 7 gives 2..7, 2..; 10 gives 2..10.
  EXPECT_EQ(Modulo11("11111111", 7, true), std::to_string((2 + 3 + 4 + 5 + 6 + 7 + 2 + 3) % 11));
  EXPECT_EQ(Modulo11("1111111111", 10, true), std::to_string((2 + 3 + 4 + 5 + 6 + 7 + 8 + 9 + 10 + 2) % 11));
  // Safra: a multiple of 11 gives 1 where the plain modulo gives 0; remainder 1 gives 0 in both.
  EXPECT_EQ(Modulo11Safra("14", 9, false), "1");
  EXPECT_EQ(Modulo11("14", 9, false), "0");
  EXPECT_EQ(Modulo11Safra("6", 9, false), "0");
  EXPECT_EQ(Modulo11Safra("0019", 9, false), "1");
  EXPECT_EQ(Modulo11Safra("0019", 9, true), "10");
  EXPECT_EQ(Modulo11Safra("55", 9, false), "8");
  EXPECT_EQ(Modulo10Pesos1973("12"), "2");
  EXPECT_EQ(Modulo10Pesos1973("111111111111111111111"), "0"); // weights add up to 100
  EXPECT_EQ(Modulo10Pesos1973("000000000000000000009"), "7");
  for (const char *d : {"0", "1", "19", "123456789", "99999999999", "00000000191"})
    EXPECT_EQ(Modulo11Pesos2a9(d), Modulo11(d, 9, false)) << d;
}

TEST(Modulos, NaoDigitoEErroClaro) {
  for (const char *d : {"12A", " 1", "-1", "1.0", "\xd9\xa1", "\xef\xbc\x91"}) {
    EXPECT_THROW(Modulo10(d), rtl::EConvertError) << d;
    EXPECT_THROW(Modulo11(d, 9, false), rtl::EConvertError) << d;
    EXPECT_THROW(Modulo11Pesos2a9(d), rtl::EConvertError) << d;
    EXPECT_THROW(Modulo11Safra(d, 9, true), rtl::EConvertError) << d;
    EXPECT_THROW(Modulo10Pesos1973(d), rtl::EConvertError) << d;
  }
  EXPECT_EQ(teste::MensagemDe([] { Modulo10("12A"); }), "'12A' não é um número inteiro válido");
  EXPECT_THROW(Modulo10Pesos1973("1234567890123456789012"), rtl::Exception);
  EXPECT_THROW(Modulo11("12", 1, false), rtl::Exception);
}

} // namespace
} // namespace boleto
