// Rule dispatch: the registry of the 28 classes, lookups by "TBanco" + code, the effective code, and
// the separate outcomes of a missing class and a missing rule with their messages.
#include "boleto/RegrasBanco.h"
#include "boleto/TCobranca.h"
#include "boleto/tests/Apoio.h"

#include <gtest/gtest.h>

namespace boleto {
namespace {

using teste::MensagemDe;
using teste::TesteBoleto;

// Returns the class's own NomeBanco field, so a class with an empty name gives an empty string.
std::string NomeTeste(const TClasseBanco &c) { return c.NomeBanco; }
// Test-only classes: one that only names itself, one that has no rule at all.
const TClasseBanco SoNome{"TBanco998", "998", "Banco só com nome", NomeTeste, nullptr, nullptr, nullptr, nullptr,
                          nullptr, nullptr};
// Has no rule functions and an empty name, which tests the refusals that apply when no rule is
// present.
const TClasseBanco SemRegras{"TBanco997", "997", "", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};

// The first 28 registered names must appear in this order. Test classes registered later may
// follow, which is why the size is only checked with ASSERT_GE.
const char *const OrdemDeRegistro[] = {
    "TBanco707", "TBanco237", "TBanco001", "TBanco004", "TBanco275", "TBanco356", "TBanco033",
    "TBanco341", "TBanco453", "TBanco422", "TBanco399", "TBanco479", "TBanco409", "TBanco347",
    "TBanco653", "TBanco745", "TBanco748", "TBanco756", "TBanco104", "TBanco246", "TBanco212",
    "TBanco643", "TBanco224", "TBanco021", "TBanco604", "TBanco329", "TBanco457", "TBanco094"};

// Calling registration again must not append duplicates. Each class is named "TBanco" plus its
// code and publishes the six common rules, DataJuliano is published only by 399, and lookup is
// case-sensitive.
TEST_F(TesteBoleto, RegistraOs28BancosNaOrdem) {
  RegistrarBancos(); // again: nothing changes
  const std::vector<std::string> nomes = ClassesBancoRegistradas();
  ASSERT_GE(nomes.size(), 28u);
  for (size_t i = 0; i < 28; ++i)
    EXPECT_EQ(nomes[i], OrdemDeRegistro[i]);
  for (const char *nome : OrdemDeRegistro) {
    const TClasseBanco *c = ProcurarClasseBanco(nome);
    ASSERT_NE(c, nullptr) << nome;
    EXPECT_EQ(std::string("TBanco") + c->Codigo, nome);
    for (const char *regra : {"GetNomeBanco", "GetCampoLivreCodigoBarra", "CalcularDigitoNossoNumero",
                              "FormatarBoleto", "LerRetorno", "GerarRemessa"})
      EXPECT_TRUE(PublicaRegra(*c, regra)) << nome << " " << regra;
    EXPECT_EQ(PublicaRegra(*c, "DataJuliano"), std::string(nome) == "TBanco399") << nome;
    EXPECT_FALSE(PublicaRegra(*c, "Inexistente"));
  }
  EXPECT_EQ(ProcurarClasseBanco("TBanco999"), nullptr);
  EXPECT_EQ(ProcurarClasseBanco("tbanco237"), nullptr);
}

// Names are compared exactly, including the leading space for 212. A code of "1" resolves the same
// as "001".
TEST_F(TesteBoleto, NomesDosBancos) {
  const struct {
    const char *codigo, *nome;
  } bancos[] = {{"001", "Banco do Brasil SA"},
                {"004", "BANCO DO NORDESTE"},
                {"021", "BANESTES"},
                {"033", "Santander"},
                {"094", "Banco FINAXIS"},
                {"104", "Caixa Econ. Federal"},
                {"212", " Banco Original S/A"},
                {"224", "BANCO FIBRA"},
                {"237", "BRADESCO S.A."},
                {"246", "ABC do Brasil"},
                {"275", "Banco Real S.A."},
                {"329", "QI SCD"},
                {"341", "Banco Itaú S.A."},
                {"347", "SUDAMERIS"},
                {"356", "Banco Real ABN AMRO"},
                {"399", "HSBC"},
                {"409", "UNIBANCO"},
                {"422", "Banco Safra"},
                {"453", "BANCO RURAL"},
                {"457", "UY3"},
                {"479", "Bank Boston"},
                {"604", "BANCO INDUSTRIAL DO BRASIL"},
                {"643", "Banco Pine S/A"},
                {"653", "Banco Indusval S. A. - Voiter"},
                {"707", "DAYCOVAL"},
                {"745", "CITIBANK"},
                {"748", "SICREDI"},
                {"756", "SICOOB"}};
  for (const auto &b : bancos) {
    TBanco banco;
    banco.SetCodigo(b.codigo);
    EXPECT_EQ(banco.Nome(), b.nome) << b.codigo;
  }
  TBanco um;
  um.SetCodigo("1");
  EXPECT_EQ(um.Nome(), "Banco do Brasil SA");
}

// Registering the same object twice is accepted, but a different object with an existing name is
// refused.
TEST_F(TesteBoleto, ClasseAusenteERegraAusenteTemMensagensProprias) {
  RegistrarClasseBanco(SoNome);
  RegistrarClasseBanco(SemRegras);
  RegistrarClasseBanco(SoNome); // the same class again is accepted
  const TClasseBanco outra = SoNome;
  EXPECT_EQ(MensagemDe([&] { RegistrarClasseBanco(outra); }), "Já existe uma classe registrada com o nome TBanco998");

  // Unknown codes such as 999 and the empty code (shown as 000) fail the same way at every step.
  // 998 has a name but no digit or bar-code rule, and 997 has no rules at all, so even its name
  // fails.
  const struct {
    const char *codigo, *nome, *digito, *codigoBarra;
  } casos[] = {
      {"999", "O banco 999 não está disponível", "Os boletos para o banco 999 não estão disponíveis",
       "Os boletos para o banco 999 não estão disponíveis"},
      {"", "O banco 000 não está disponível", "Os boletos para o banco 000 não estão disponíveis",
       "Os boletos para o banco 000 não estão disponíveis"},
      {"998", "", "O cálculo do dígito do nosso número para o banco 998 não está disponível",
       "A geração de código de barras para títulos do banco 998 não está disponível"},
      {"997", "O nome do banco 997 não está disponível",
       "O cálculo do dígito do nosso número para o banco 997 não está disponível",
       "A geração de código de barras para títulos do banco 997 não está disponível"},
  };
  for (const auto &c : casos) {
    TTitulo t;
    t.Cedente.ContaBancaria.Banco.SetCodigo(c.codigo);
    t.NossoNumero = "123";
    // An empty expected name means the name lookup succeeds; that case is checked at the end with
    // 998.
    if (*c.nome) {
      EXPECT_EQ(MensagemDe([&] { t.Cedente.ContaBancaria.Banco.Nome(); }), c.nome);
    }
    EXPECT_EQ(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }), c.digito);
    EXPECT_EQ(MensagemDe([&] { t.DigitoNossoNumero(); }), c.digito);
    EXPECT_EQ(MensagemDe([&] { t.CodigoBarra(); }), c.codigoBarra);

    // The slip filler skips the display rule silently and keeps its texts.
    std::string ag = "a", nn = "n", cart = "c", esp = "e", uso = "u";
    // Returns false and leaves all five texts unchanged instead of throwing.
    EXPECT_FALSE(FormatarTextosBoleto(t, ag, nn, cart, esp, uso));
    EXPECT_EQ(ag + nn + cart + esp + uso, "anceu");
  }
  TBanco soNome;
  soNome.SetCodigo("998");
  EXPECT_EQ(soNome.Nome(), "Banco só com nome");
}

// Code 229 is handled as 237 for the digit, bar code, digitable line and slip texts, but the
// bank's name is still looked up under 229.
TEST_F(TesteBoleto, CodigoEfetivo229ContaComo237) {
  TTitulo t229, t237;
  for (TTitulo *t : {&t229, &t237}) {
    t->Cedente.ContaBancaria.CodigoAgencia = "1234";
    t->Cedente.ContaBancaria.NumeroConta = "98765";
    t->NossoNumero = "12345678901";
    t->Carteira = "9";
    t->DataVencimento = TDate::FromYMD(2026, 5, 10);
  }
  t229.Cedente.ContaBancaria.Banco.SetCodigo("229");
  t237.Cedente.ContaBancaria.Banco.SetCodigo("237");
  EXPECT_EQ(CodigoBancoEfetivo(t229), "237");
  EXPECT_EQ(t229.CalcularDigitoNossoNumero(), t237.CalcularDigitoNossoNumero());
  const std::string c229 = t229.CodigoBarra().Codigo;
  EXPECT_EQ(c229, t237.CodigoBarra().Codigo);
  EXPECT_EQ(c229.substr(0, 3), "237");
  EXPECT_EQ(t229.CodigoBarra().LinhaDigitavel().substr(0, 3), "237");
  std::string a1, n1, c1, e1, u1, a2, n2, c2, e2, u2;
  EXPECT_TRUE(FormatarTextosBoleto(t229, a1, n1, c1, e1, u1));
  FormatarTextosBoleto(t237, a2, n2, c2, e2, u2);
  EXPECT_EQ(a1 + "|" + n1 + "|" + c1 + "|" + e1 + "|" + u1, a2 + "|" + n2 + "|" + c2 + "|" + e2 + "|" + u2);
  // The bank itself is not rewritten: its name is looked up under 229.
  EXPECT_EQ(MensagemDe([&] { t229.Cedente.ContaBancaria.Banco.Nome(); }), "O banco 229 não está disponível");
}

// The rule's EConvertError reaches the caller unwrapped. Its message quotes the zero-padded text
// the rule converted, not the raw "12A".
TEST_F(TesteBoleto, ErroDentroDaRegraPassaSemMudanca) {
  TTitulo t;
  t.Cedente.ContaBancaria.Banco.SetCodigo("004");
  t.NossoNumero = "12A";
  EXPECT_THROW(t.CalcularDigitoNossoNumero(), rtl::EConvertError);
  EXPECT_EQ(MensagemDe([&] { t.CalcularDigitoNossoNumero(); }), "'000012A' não é um número inteiro válido");
}

// The refusing and the inactive file rules never touch the collection.
TCobranca &SemCobranca() {
  // A single static collection is shared by every file rule call, so the final count shows none of
  // them added a title.
  static TCobranca cobranca;
  return cobranca;
}

// The three groups must together account for all 28 banks. Refusing banks throw messages naming
// the code and NomeBanco, inactive banks return false, and the three file-capable banks reject
// empty input.
TEST_F(TesteBoleto, RegrasDeArquivoPorBanco) {
  const char *recusam[] = {"001", "004", "021", "033", "212", "246", "275", "347", "356", "399",
                           "409", "422", "453", "479", "604", "643", "745"};
  const char *falso[] = {"094", "224", "237", "329", "457", "707", "748", "756"};
  const char *arquivos[] = {"104", "341", "653"};
  EXPECT_EQ(std::size(recusam) + std::size(falso) + std::size(arquivos), 28u);

  for (const char *codigo : recusam) {
    const TClasseBanco &c = *ClasseDoBanco(codigo);
    std::vector<std::string> linhas{"intocada"};
    EXPECT_EQ(MensagemDe([&] { c.GerarRemessa(c, SemCobranca(), linhas); }),
              std::string("Geração de arquivo remessa não está disponível para o banco ") + codigo + " - " + c.NomeBanco);
    EXPECT_EQ(MensagemDe([&] { c.LerRetorno(c, SemCobranca(), linhas); }),
              std::string("Processamento de arquivo retorno não está disponível para o banco ") + codigo + " - " +
                  c.NomeBanco);
    // A refused call must leave the caller's lines exactly as they were.
    EXPECT_EQ(linhas, std::vector<std::string>{"intocada"});
  }
  // Spot-checks two messages against literal bank names instead of reading NomeBanco.
  EXPECT_EQ(MensagemDe([] {
              std::vector<std::string> l;
              const TClasseBanco &c = *ClasseDoBanco("001");
              c.GerarRemessa(c, SemCobranca(), l);
            }),
            "Geração de arquivo remessa não está disponível para o banco 001 - Banco do Brasil SA");
  EXPECT_EQ(MensagemDe([] {
              std::vector<std::string> l;
              const TClasseBanco &c = *ClasseDoBanco("347");
              c.LerRetorno(c, SemCobranca(), l);
            }),
            "Processamento de arquivo retorno não está disponível para o banco 347 - SUDAMERIS");

  for (const char *codigo : falso) {
    const TClasseBanco &c = *ClasseDoBanco(codigo);
    std::vector<std::string> linhas{"intocada"};
    EXPECT_FALSE(c.GerarRemessa(c, SemCobranca(), linhas)) << codigo;
    EXPECT_FALSE(c.LerRetorno(c, SemCobranca(), linhas)) << codigo;
    EXPECT_EQ(linhas, std::vector<std::string>{"intocada"});
  }
  for (const char *codigo : arquivos) {
    const TClasseBanco &c = *ClasseDoBanco(codigo);
    std::vector<std::string> linhas;
    EXPECT_EQ(MensagemDe([&] { c.LerRetorno(c, SemCobranca(), linhas); }),
              "O retorno está vazio. Não há dados para processar");
  }
  EXPECT_EQ(SemCobranca().Titulos().Count(), 0);
}

TEST_F(TesteBoleto, DataJulianoDo399) {
  const TClasseBanco &c = *ClasseDoBanco("399");
  // The expected values read as day of year followed by the year's last digit: day 1 of 2026 gives
  // 0016 = 16, and day 366 of 2024 gives 3664. An empty date gives 0.
  EXPECT_EQ(c.DataJuliano(c, TDate::FromYMD(2026, 1, 1)), 16);
  EXPECT_EQ(c.DataJuliano(c, TDate::FromYMD(2024, 12, 31)), 3664);
  EXPECT_EQ(c.DataJuliano(c, TDate()), 0);
}

} // namespace
} // namespace boleto
