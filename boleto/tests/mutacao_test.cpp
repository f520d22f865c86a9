// Bounded mutation of the title fields: random and hostile values (letters, accents, control bytes,
// invalid UTF-8, over-long texts, extreme amounts and dates, unknown banks) must give a valid bar code
// or the component's own exception, never another failure. Fixed seed, so every run is the same.
#include "boleto/Formatacao.h"
#include "boleto/tests/Apoio.h"

#include <gtest/gtest.h>

#include <random>

namespace boleto {
namespace {

class Mutacao : public teste::TesteBoleto {
protected:
  std::mt19937 rng{20250222};

  int Ate(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

  std::string Texto() {
    static const char *const pedacos[] = {"0", "1", "9", "12345678901234567890", "A", "z", " ", "-", "/", "é", "Ç",
                                          "ß", "\t", "\x01", "\xff", "\xc3", "\xe2\x82\xac", "\xf0\x9f\x98\x80", "?",
                                          "00000", "637", "422", "320", "707", "229"};
    std::string s;
    const int n = Ate(4) == 0 ? Ate(60) : Ate(12);
    for (int i = 0; i < n; ++i) {
      if (Ate(3) == 0)
        s += pedacos[Ate(static_cast<int>(std::size(pedacos)))];
      else
        s += static_cast<char>('0' + Ate(10));
    }
    return s;
  }

  std::string Banco(const std::vector<std::string> &classes) {
    switch (Ate(6)) {
    case 0:
      return Texto();
    case 1:
      return "229";
    default:
      return classes[static_cast<size_t>(Ate(static_cast<int>(classes.size())))].substr(6);
    }
  }

  TDate Data() {
    switch (Ate(5)) {
    case 0:
      return TDate();
    case 1:
      return TDate::FromSerial(Ate(36000)); // mostly before 07/10/1997
    default:
      return TDate::FromSerial(35710 + Ate(2958465 - 35710));
    }
  }

  Currency Valor() {
    switch (Ate(4)) {
    case 0:
      return Currency::FromRaw(-static_cast<int64_t>(Ate(1000000)));
    case 1:
      return Currency::FromRaw(static_cast<int64_t>(Ate(1 << 30)) * static_cast<int64_t>(Ate(1 << 30)));
    default:
      return Currency::FromCents(Ate(1000000000));
    }
  }
};

TEST_F(Mutacao, CamposDoTituloNuncaDerrubamOComponente) {
  RegistrarBancos();
  const std::vector<std::string> classes = ClassesBancoRegistradas();
  int codigos = 0, erros = 0;
  for (int i = 0; i < 20000; ++i) {
    TTitulo t;
    TContaBancaria &c = t.Cedente.ContaBancaria;
    c.Banco.SetCodigo(Banco(classes));
    TextoPartilhado *campos[] = {&c.CodigoAgencia, &c.DigitoAgencia, &c.PostoAgencia, &c.NumeroConta, &c.DigitoConta,
                             &c.BancoCorrespondente, &c.CodigoAgenciaCorrespondente, &c.UsoBanco, &c.TipoContrato,
                             &c.NumeroContrato, &c.DigitoContrato, &c.TipoConta, &t.Cedente.CodigoConvenio,
                             &t.Cedente.CodigoEmpresaBanco, &t.Cedente.CodigoCedente,
                             &t.Cedente.DigitoCodigoCedente, &t.NossoNumero, &t.Carteira, &t.Parcela, &t.DataJuliana};
    for (TextoPartilhado *campo : campos)
      *campo = Ate(3) == 0 ? Texto() : std::to_string(Ate(100000));
    t.Cedente.Cedente7posicoes = Ate(2);
    c.ImprimirDigitoBoleto = Ate(3);
    c.NossoNumeroRegraPadrao = Ate(3);
    t.CobrancaRegistrada = Ate(4) - 1;
    t.EspecieDocumento = static_cast<TEspecieDocumento>(Ate(QuantidadeEspeciesDocumento));
    t.DataVencimento = Data();
    t.ValorDocumento = Valor();

    try {
      const TCobCodBar cb = t.CodigoBarra();
      ASSERT_EQ(cb.Codigo.size(), 44u) << cb.Codigo;
      ASSERT_EQ(cb.Codigo.find_first_not_of("0123456789"), std::string::npos) << cb.Codigo;
      ASSERT_EQ(cb.LinhaDigitavel().size(), 54u);
      if (i % 50 == 0) {
        ASSERT_EQ(cb.Imagem().Width(), 405);
      }
      ++codigos;
    } catch (const rtl::Exception &) {
      ++erros;
    }
    try {
      t.CalcularDigitoNossoNumero();
    } catch (const rtl::Exception &) {
    }
    try {
      std::string a, n, ca, e, u;
      FormatarTextosBoleto(t, a, n, ca, e, u);
    } catch (const rtl::Exception &) {
    }
  }
  // Both outcomes were exercised.
  EXPECT_GT(codigos, 1000);
  EXPECT_GT(erros, 1000);
}

TEST_F(Mutacao, FormatadoresAceitamQualquerTexto) {
  for (int i = 0; i < 20000; ++i) {
    const std::string s = Texto();
    const int n = Ate(40) - 5;
    const std::string f = FormatarCampo(s, n, Ate(2), static_cast<char>(Ate(256)));
    ASSERT_EQ(f.size(), static_cast<size_t>(n > 0 ? n : 0)) << s;
    for (char ch : f)
      ASSERT_TRUE(static_cast<unsigned char>(ch) >= 32 && static_cast<unsigned char>(ch) < 127) << s;
    ASSERT_EQ(Comprimento(Maiusculas(s)), Comprimento(s));
    AplicarMascara(Texto(), s);
    RemoverZerosEsquerda(s);
    TCobCodBar{s}.Imagem();
  }
}

} // namespace
} // namespace boleto
