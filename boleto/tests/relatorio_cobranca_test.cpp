// The text report of a collection: the file block, every line of a title block, the party lines with
// their masks, and the occurrence texts.
#include "boleto/tests/ApoioArquivos.h"

#include <gtest/gtest.h>

namespace boleto {
namespace {

using namespace teste;

class Relatorio : public TesteBoleto {};

const std::string Iguais(80, '=');
const std::string Tracos(80, '-');

TEST_F(Relatorio, ColecaoVazia) {
  TCobranca c;
  EXPECT_EQ(c.Relatorio(), (std::vector<std::string>{Iguais, "", "Nome do arquivo  : ", "Número do arquivo: 0",
                                                      "Data do arquivo  : ", "Layout do arquivo: CNAB400",
                                                      "Tipo de movimento: Retorno", "", Iguais}));
  c.NomeArquivo = "/tmp/cobranca.rem";
  c.NumeroArquivo = 12;
  c.DataArquivo = rtl::EncodeDate(2026, 2, 16) + rtl::EncodeTime(14, 35, 7);
  const std::pair<TLayoutArquivo, const char *> layouts[] = {
      {laCNAB240, "Layout do arquivo: CNAB240"}, {laCNAB400, "Layout do arquivo: CNAB400"},
      {laOutro, "Layout do arquivo: Outro"}};
  const std::pair<TTipoMovimento, const char *> movimentos[] = {
      {tmRemessa, "Tipo de movimento: Remessa"}, {tmRetorno, "Tipo de movimento: Retorno"},
      {tmRemessaTeste, "Tipo de movimento: Remessa - Teste"}, {tmRetornoTeste, "Tipo de movimento: Retorno - Teste"},
      {tmOutro, "Tipo de movimento: Outro"}};
  for (const auto &[l, texto] : layouts) {
    c.LayoutArquivo = l;
    EXPECT_EQ(c.Relatorio()[5], texto);
  }
  for (const auto &[m, texto] : movimentos) {
    c.TipoMovimento = m;
    EXPECT_EQ(c.Relatorio()[6], texto);
  }
  const std::vector<std::string> r = c.GerarRelatorio();
  EXPECT_EQ(r[2], "Nome do arquivo  : /tmp/cobranca.rem");
  EXPECT_EQ(r[3], "Número do arquivo: 12");
  EXPECT_EQ(r[4], "Data do arquivo  : 16/02/2026 14:35:07");
}

TEST_F(Relatorio, BlocoCompletoDeUmTitulo) {
  TCobranca c;
  TTitulo t;
  PreencherTitulo(t, "341");
  t.TipoOcorrencia = toRetornoLiquidado;
  t.MotivoRejeicaoComando = "  ";
  t.DataCredito = D(2026, 3, 17);
  t.DataOcorrencia = D(2026, 3, 16);
  t.DataAbatimento = D(2026, 3, 1);
  t.ValorDespesaCobranca = R(250);
  t.ValorOutrosCreditos = R(100);
  t.ValorOutrasDespesas = R(300);
  t.ValorIOF = R(7);
  c.Titulos().Add(t);
  c.Titulos()[0].Cedente.ContaBancaria.ImprimirDigitoBoleto = 1; // a copy does not carry it
  const std::vector<std::string> r = c.Relatorio();
  const std::vector<std::string> esperado = {
      "",
      "Tipo ocorrência  : O título foi liquidado",
      "Seu número       : NF-000123/1",
      // Bank 341's digit of agency 1234, account 56789, portfolio 109 and nosso número 12345678.
      "Nosso número     : 12345678-" + t.DigitoNossoNumero(),
      "Carteira         : 109",
      "Número documento : 000123",
      "Data documento   : 13/02/2026",
      "Data vencimento  : 15/03/2026",
      "Data ocorrência  : 16/03/2026",
      "Data crédito     : 17/03/2026",
      "Valor documento  : 1.234,56",
      "Despesa cobrança : 2,50",
      "Abatimento até   : 01/03/2026",
      "Valor abatimento : 5,00",
      "Desconto até     : 10/03/2026",
      "Vr. desconto/dia : 12,34",
      "Juros a partir de: 16/03/2026",
      "Valor juros/dia  : 0,41",
      "Outros acréscimos: 1,00",
      "Valor IOF        : 0,07",
      // 1234,56 - 2,50 - 5,00 - 12,34 + 0,41 + 1,00 - 3,00; the IOF takes no part.
      "Valor do crédito : 1.213,13",
      "Protestar em     : 20/03/2026",
      "Baixar em        : 13/07/2026",
      "CEDENTE",
      " Nome / CNPJ     : Frigorífico Boa Carne Ltda / 12.345.678/0001-95",
      " Banco/Ag./Conta : 341-7 - Banco Itaú S.A. / 1234 / 56789-0",
      " Código cedente  : 123456-7",
      "SACADO",
      " Nome / CPF      : José da Conceição /    .123.456.789-09",
      " Endereço        : Rua das Acácias 45 Apto 12 - Jardim Paulista - São Paulo - SP - 01310-100",
      "<INSTRUÇÕES>     :",
      "Não receber após 30 dias\nMulta de 2%",
      "",
      Tracos};
  ASSERT_EQ(r.size(), 9 + esperado.size());
  for (size_t i = 0; i < esperado.size(); ++i)
    EXPECT_EQ(r[9 + i], esperado[i]) << i;
  EXPECT_EQ(t.DigitoNossoNumero().size(), 1u);
}

TEST_F(Relatorio, LinhasQueSoAparecemComValor) {
  TCobranca c;
  TTitulo t;
  t.NossoNumero = "123";
  t.ValorDesconto = R(1000);
  t.ValorMoraJuros = R(50);
  t.Sacado.TipoInscricao = tiOutro;
  t.Sacado.NumeroCPFCGC = "ABC-1";
  t.Sacado.Endereco.CEP = "1234";
  t.Instrucoes = {"  ", ""};
  c.Titulos().Add(t);
  t.DataCredito = D(2026, 1, 2);
  t.ValorDocumento = R(10000);
  t.ValorDespesaCobranca = R(250);
  t.ValorDesconto = Currency();
  t.ValorMoraJuros = Currency();
  t.ValorOutrasDespesas = R(20000);
  c.Titulos().Add(t);
  const std::vector<std::string> r = c.Relatorio();
  const std::vector<std::string> esperado = {
      "",
      "Tipo ocorrência  : Registrar o título no banco",
      "Nosso número     : 123",
      "Valor documento  : 0,00",
      "Valor desconto   : 10,00",
      "Valor mora/juros : 0,50",
      "CEDENTE",
      " Nome / CPF      :  /    .   .   .   -  ",
      "SACADO",
      " Nome / Inscrição:  / ABC-1",
      " Endereço        :    -  -  -  - 1234 -   ",
      "",
      Tracos,
      "",
      "Tipo ocorrência  : Registrar o título no banco",
      "Nosso número     : 123",
      "Data crédito     : 02/01/2026",
      "Valor documento  : 100,00",
      "Despesa cobrança : 2,50",
      "Valor do crédito : -102,50",
      "CEDENTE",
      " Nome / CPF      :  /    .   .   .   -  ",
      "SACADO",
      " Nome / Inscrição:  / ABC-1",
      " Endereço        :    -  -  -  - 1234 -   ",
      "",
      Tracos};
  ASSERT_EQ(r.size(), 9 + esperado.size());
  for (size_t i = 0; i < esperado.size(); ++i)
    EXPECT_EQ(r[9 + i], esperado[i]) << i;
}

TEST_F(Relatorio, TextosDasOcorrencias) {
  const std::pair<TTipoOcorrencia, const char *> alguns[] = {
      {toRemessaCancelarInstrucaoProtesto, "Cancelar instrução de protesto"},
      {toRemessaOutrasOcorrencias, "Outras ocorrências de remessa"},
      {toRemessaAlterarNumeroControle, "Outra ocorrência não identificada"},
      {toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, "Recebimento instrução para alterar endereço do sacado"},
      {toRetornoRecebimentoInstrucaoDispensarJuros, "Recebimento de instrucão para dispensar juros"},
      {toRetornoAcertoDepositaria, "Outra ocorrência não identificada"},
      {toRetornoOutrasOcorrencias, "Outra ocorrência de retorno"},
      {toRetornoDebitoTarifas, "Débito de tarifas"}};
  for (const auto &[o, texto] : alguns) {
    TCobranca c;
    TTitulo t;
    t.TipoOcorrencia = o;
    c.Titulos().Add(t);
    EXPECT_EQ(c.Relatorio()[10], std::string("Tipo ocorrência  : ") + texto);
  }
  // Seventeen events share the unidentified text.
  int naoIdentificadas = 0;
  for (int o = 0; o < QuantidadeTiposOcorrencia; ++o) {
    TCobranca c;
    TTitulo t;
    t.TipoOcorrencia = static_cast<TTipoOcorrencia>(o);
    c.Titulos().Add(t);
    naoIdentificadas += c.Relatorio()[10] == "Tipo ocorrência  : Outra ocorrência não identificada";
  }
  EXPECT_EQ(naoIdentificadas, 17);
}

} // namespace
} // namespace boleto
