// Test titles for the slip layouts: one complete title per bank, and the banks' table the slip tests
// walk (each of the 28 rule classes, bank 399 both ways, and 237 through its correspondents).
#pragma once

#include "boleto/Cobranca.h"
#include "boleto/RegrasBanco.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace boleto::teste {

struct BancoTeste {
  const char *nome; // for test output
  const char *banco;
  // Empty for a bank that issues its own slips; only the 237_229 and 237_707 rows name a
  // correspondent.
  const char *correspondente = "";
  // Copied into the title's CobrancaRegistrada; only the 399_sem_registro row sets 0.
  int registrada = 1;
};

inline const std::vector<BancoTeste> &BancosTeste() {
  // Built once, on the first call, and returned by reference, so the rows and their string
  // literals outlive every test that holds them.
  static const std::vector<BancoTeste> bancos = {
      {"001", "001"}, {"004", "004"}, {"021", "021"}, {"033", "033"}, {"094", "094"}, {"104", "104"},
      {"212", "212"}, {"224", "224"}, {"229", "229"}, {"237", "237"}, {"237_229", "237", "229"},
      {"237_707", "237", "707"}, {"246", "246"}, {"275", "275"}, {"329", "329"}, {"341", "341"},
      {"347", "347"}, {"356", "356"}, {"399", "399"}, {"399_sem_registro", "399", "", 0}, {"409", "409"},
      {"422", "422"}, {"453", "453"}, {"457", "457"}, {"479", "479"}, {"604", "604"}, {"643", "643"},
      {"653", "653"}, {"707", "707"}, {"745", "745"}, {"748", "748"}, {"756", "756"},
  };
  return bancos;
}

// A title that every bank can print: full beneficiary, payer and guarantor, dates and amounts.
inline std::unique_ptr<TTitulo> TituloTeste(const BancoTeste &b) {
  // Runs on every call, before the bank code is set on the account.
  RegistrarBancos();
  auto t = std::make_unique<TTitulo>();
  TContaBancaria &c = t->Cedente.ContaBancaria;
  c.Banco.SetCodigo(b.banco);
  c.BancoCorrespondente = b.correspondente;
  c.CodigoAgencia = "1234";
  c.DigitoAgencia = "5";
  c.NumeroConta = "98765";
  c.DigitoConta = "4";
  c.PostoAgencia = "02";
  c.TipoContrato = "12";
  c.NumeroContrato = "345678";
  c.DigitoContrato = "9";
  c.CIP = "865";
  TCedente &ced = t->Cedente;
  ced.Nome = "Frigorífico Boa Carne Ltda";
  ced.RazaoSocial = "Frigorífico Boa Carne Ltda";
  ced.TipoInscricao = tiPessoaJuridica;
  ced.NumeroCPFCGC = "12345678000190";
  ced.EnderecoCedente = "Rodovia BR-163, km 12 - Distrito Industrial - Campo Grande/MS";
  ced.Endereco.Rua = "Rodovia BR-163";
  ced.Endereco.Numero = "km 12";
  ced.Endereco.Complemento = "Galpão 3";
  ced.Endereco.Bairro = "Distrito Industrial";
  ced.Endereco.Cidade = "Campo Grande";
  ced.Endereco.Estado = "MS";
  ced.Endereco.CEP = "79100000";
  ced.CodigoCedente = "123456";
  ced.DigitoCodigoCedente = "7";
  ced.CodigoConvenio = "123456";
  ced.CodigoEmpresaBanco = "4321";
  t->NossoNumero = "12345678";
  t->NumeroDocumento = "NF4521-1";
  t->Carteira = "9";
  t->Parcela = "1";
  t->DataJuliana = "123";
  t->CobrancaRegistrada = b.registrada;
  // A string_view makes the comparisons below match the text of the code; comparing the raw
  // pointers would only test identity.
  const std::string_view banco = b.banco;
  // Only one branch applies, and banks with no branch keep the shared values above; 021, for
  // example, gets a ten-digit account with an empty digit and a four-digit beneficiary code.
  if (banco == "021") {
    c.NumeroConta = "1234567890";
    c.DigitoConta = "";
    ced.CodigoCedente = "1234";
  } else if (banco == "399" && b.registrada == 0) {
    ced.CodigoCedente = "1234567";
    t->NossoNumero = "1234567890123456";
  } else if (banco == "104") {
    t->NossoNumero = "14000000000000123";
  } else if (banco == "748") {
    c.NumeroConta = "54321";
    t->NossoNumero = "26123456";
    t->Carteira = "1";
  } else if (banco == "341") {
    t->Carteira = "109";
    ced.CodigoCedente = "12345";
  }
  TPessoa &s = t->Sacado;
  s.Nome = "Açougue São João";
  s.TipoInscricao = tiPessoaFisica;
  s.NumeroCPFCGC = "12345678909";
  s.Endereco.Rua = "Rua das Palmeiras";
  s.Endereco.Numero = "1500";
  s.Endereco.Complemento = "sala 2";
  s.Endereco.Bairro = "Centro";
  s.Endereco.Cidade = "Dourados";
  s.Endereco.Estado = "MS";
  s.Endereco.CEP = "79800010";
  // The due date is one month after the document date, and 123456 cents is an amount of 1234.56.
  t->DataDocumento = TDate::FromYMD(2026, 4, 10);
  t->DataVencimento = TDate::FromYMD(2026, 5, 10);
  t->ValorDocumento = Currency::FromCents(123456);
  t->Instrucoes = {"Não receber após 30 dias do vencimento."};
  return t;
}

} // namespace boleto::teste
