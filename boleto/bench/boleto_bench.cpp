// Bar codes with their digitable lines per second over a mix of the 28 banks, on one core.
#include "boleto/Cobranca.h"
#include "boleto/RegrasBanco.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace boleto;

std::vector<std::unique_ptr<TTitulo>> MisturaDeBancos() {
  RegistrarBancos();
  std::vector<std::unique_ptr<TTitulo>> titulos;
  int n = 0;
  for (const std::string &nome : ClassesBancoRegistradas()) {
    for (int i = 0; i < 4; ++i, ++n) {
      auto t = std::make_unique<TTitulo>();
      TContaBancaria &c = t->Cedente.ContaBancaria;
      c.Banco.SetCodigo(nome.substr(6));
      c.CodigoAgencia = std::to_string(1000 + n);
      c.DigitoAgencia = "5";
      c.NumeroConta = std::to_string(54321 + 7 * n);
      c.DigitoConta = "4";
      c.PostoAgencia = "02";
      c.TipoContrato = "12";
      c.NumeroContrato = "345678";
      c.DigitoContrato = "9";
      t->Cedente.CodigoCedente = std::to_string(123456 + n);
      t->Cedente.DigitoCodigoCedente = "7";
      t->Cedente.CodigoConvenio = i % 2 ? "1234567" : "123456";
      t->Cedente.CodigoEmpresaBanco = "4321";
      t->NossoNumero = std::to_string(10000000 + 7919 * n);
      t->Carteira = "9";
      t->Parcela = "1";
      t->DataJuliana = "1236";
      t->DataVencimento = TDate::FromYMD(2026, 1 + n % 12, 1 + n % 28);
      t->ValorDocumento = Currency::FromCents(1000 + 12345 * n);
      titulos.push_back(std::move(t));
    }
  }
  return titulos;
}

void BM_CodigoBarraELinhaDigitavel(benchmark::State &state) {
  auto titulos = MisturaDeBancos();
  size_t i = 0;
  for (auto _ : state) {
    TTitulo &t = *titulos[i];
    i = i + 1 == titulos.size() ? 0 : i + 1;
    const TCobCodBar cb = t.CodigoBarra();
    std::string linha = cb.LinhaDigitavel();
    benchmark::DoNotOptimize(linha.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CodigoBarraELinhaDigitavel);

} // namespace

BENCHMARK_MAIN();
