// The text report of a collection: a block on the file, then one block per title with its occurrence,
// numbers, dates, amounts, beneficiary, payer and instructions.
#include "boleto/Formatacao.h"
#include "boleto/TCobranca.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/FormatFloat.h"

#include <array>

namespace boleto {

namespace {

constexpr std::array<const char *, QuantidadeTiposOcorrencia> TextosOcorrencia = [] {
  std::array<const char *, QuantidadeTiposOcorrencia> t{};
  t.fill("Outra ocorrência não identificada");
  t[toRemessaRegistrar] = "Registrar o título no banco";
  t[toRemessaBaixar] = "Baixar o título no banco";
  t[toRemessaDebitarEmConta] = "Debitar em conta";
  t[toRemessaConcederAbatimento] = "Conceder abatimento";
  t[toRemessaCancelarAbatimento] = "Cancelar abatimento";
  t[toRemessaConcederDesconto] = "Conceder desconto";
  t[toRemessaCancelarDesconto] = "Cancelar desconto";
  t[toRemessaAlterarVencimento] = "Alterar vencimento";
  t[toRemessaProtestar] = "Protestar o título";
  t[toRemessaCancelarInstrucaoProtesto] = "Cancelar instrução de protesto";
  t[toRemessaDispensarJuros] = "Dispensar juros";
  t[toRemessaAlterarNomeEnderecoSacado] = "Alterar nome e endereço do sacado";
  t[toRemessaOutrasOcorrencias] = "Outras ocorrências de remessa";
  t[toRetornoRegistroConfirmado] = "Registro do título foi confirmado";
  t[toRetornoRegistroRecusado] = "Registro do título foi recusado";
  t[toRetornoComandoRecusado] = "Comando recusado";
  t[toRetornoLiquidado] = "O título foi liquidado";
  t[toRetornoBaixado] = "O título foi baixado";
  t[toRetornoRecebimentoInstrucaoBaixar] = "Recebimento de instrução para baixar título";
  t[toRetornoBaixaOuLiquidacaoEstornada] = "Baixa / liquidação estornada";
  t[toRetornoTituloEmSer] = "Título em ser";
  t[toRetornoRecebimentoInstrucaoConcederAbatimento] = "Recebimento de instrução para conceder abatimento";
  t[toRetornoAbatimentoConcedido] = "Abatimento concedido";
  t[toRetornoRecebimentoInstrucaoCancelarAbatimento] = "Recebimento de instrução para cancelar abatimento";
  t[toRetornoAbatimentoCancelado] = "Abatimento cancelado";
  t[toRetornoRecebimentoInstrucaoConcederDesconto] = "Recebimento de instrução para conceder desconto";
  t[toRetornoDescontoConcedido] = "Desconto concedido";
  t[toRetornoRecebimentoInstrucaoCancelarDesconto] = "Recebimento de instrução para cancelar desconto";
  t[toRetornoDescontoCancelado] = "Desconto cancelado";
  t[toRetornoRecebimentoInstrucaoAlterarDados] = "Recebimento de instrução para alterar dados";
  t[toRetornoDadosAlterados] = "Dados alterados";
  t[toRetornoRecebimentoInstrucaoAlterarVencimento] = "Recebimento de instrução para alterar vencimento";
  t[toRetornoVencimentoAlterado] = "Vencimento alterado";
  t[toRetornoRecebimentoInstrucaoProtestar] = "Recebimento de instrução para protestar título";
  t[toRetornoProtestado] = "Título protestado";
  t[toRetornoRecebimentoInstrucaoSustarProtesto] = "Recebimento de instrução para sustar protesto";
  t[toRetornoProtestoSustado] = "Protesto sustado";
  t[toRetornoDebitoEmConta] = "Debitado em conta";
  t[toRetornoRecebimentoInstrucaoAlterarNomeSacado] = "Recebimento de instrução para alterar nome do sacado";
  t[toRetornoNomeSacadoAlterado] = "Nome do sacado alterado";
  t[toRetornoRecebimentoInstrucaoAlterarEnderecoSacado] = "Recebimento instrução para alterar endereço do sacado";
  t[toRetornoEnderecoSacadoAlterado] = "Endereço do sacado alterado";
  t[toRetornoEncaminhadoACartorio] = "Título encaminhado para cartório";
  t[toRetornoRetiradoDeCartorio] = "Título retirado do cartório";
  t[toRetornoRecebimentoInstrucaoDispensarJuros] = "Recebimento de instrucão para dispensar juros";
  t[toRetornoJurosDispensados] = "Juros dispensados";
  t[toRetornoManutencaoTituloVencido] = "Manutenção de título vencido";
  t[toRetornoRecebimentoInstrucaoAlterarTipoCobranca] = "Recebimento de instrução para alterar tipo de cobrança";
  t[toRetornoTipoCobrancaAlterado] = "Tipo de cobrança alterado";
  t[toRetornoDespesasProtesto] = "Despesas com protesto";
  t[toRetornoDespesasSustacaoProtesto] = "Despesas com sustação de protesto";
  t[toRetornoProtestoOuSustacaoEstornado] = "Protesto ou sustação estornado";
  t[toRetornoDebitoTarifas] = "Débito de tarifas";
  t[toRetornoOutrasOcorrencias] = "Outra ocorrência de retorno";
  return t;
}();

bool EmBranco(std::string_view v) { return Trim(v).empty(); }

std::string Data(TDate d) { return rtl::DateToStr(d.ToDateTime()); }

std::string Valor(Currency v) { return rtl::FormatFloat("#,##0.00", static_cast<double>(v.Raw()) / Currency::Escala); }

class Linhas {
public:
  std::vector<std::string> r;
  void operator()(std::string linha) { r.push_back(std::move(linha)); }
  void SeTexto(const char *rotulo, const std::string &v) {
    if (!EmBranco(v))
      r.push_back(rotulo + v);
  }
  void SeData(const char *rotulo, TDate d) {
    if (!d.IsEmpty())
      r.push_back(rotulo + Data(d));
  }
  void SeValor(const char *rotulo, Currency v) {
    if (v > Currency())
      r.push_back(rotulo + Valor(v));
  }
};

void Parte(Linhas &add, const TPessoa &p) {
  switch (p.TipoInscricao) {
  case tiPessoaFisica:
    add(" Nome / CPF      : " + p.Nome + " / " + AplicarMascara("!###\\.###\\.###\\.###\\-##;0; ", p.NumeroCPFCGC));
    break;
  case tiPessoaJuridica:
    add(" Nome / CNPJ     : " + p.Nome + " / " + AplicarMascara("!##\\.###\\.###\\/####\\-##;0; ", p.NumeroCPFCGC));
    break;
  default:
    add(" Nome / Inscrição: " + p.Nome + " / " + p.NumeroCPFCGC);
  }
  const TEndereco &e = p.Endereco;
  if (!EmBranco(e.Rua + e.Numero + e.Complemento + e.Bairro + e.Cidade + e.Estado.str() + e.CEP.str()))
    add(" Endereço        : " + e.Rua + " " + e.Numero + " " + e.Complemento + " - " + e.Bairro + " - " + e.Cidade +
        " - " + e.Estado.str() + " - " + AplicarMascara("#####\\-###;0; ", e.CEP.str()));
  const TContaBancaria &c = p.ContaBancaria;
  if (!EmBranco(c.Banco.Codigo()))
    add(" Banco/Ag./Conta : " + c.Banco.Codigo() + "-" + c.Banco.Digito() + " - " + c.Banco.Nome() + " / " +
        Trim(c.CodigoAgencia) + " / " + Trim(c.NumeroConta) + "-" + Trim(c.DigitoConta));
}

void Titulo(Linhas &add, const TTitulo &t) {
  add("");
  add(std::string("Tipo ocorrência  : ") +
      (t.TipoOcorrencia < QuantidadeTiposOcorrencia ? TextosOcorrencia[t.TipoOcorrencia]
                                                    : "Outra ocorrência não identificada"));
  add.SeTexto("Motivo rejeição  : ", t.MotivoRejeicaoComando);
  add.SeTexto("Seu número       : ", t.SeuNumero);
  if (!EmBranco(t.NossoNumero))
    add("Nosso número     : " + t.NossoNumero +
        (t.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 ? "-" + t.DigitoNossoNumero() : std::string()));
  add.SeTexto("Carteira         : ", t.Carteira);
  add.SeTexto("Número documento : ", t.NumeroDocumento);
  add.SeData("Data documento   : ", t.DataDocumento);
  add.SeData("Data vencimento  : ", t.DataVencimento);
  add.SeData("Data ocorrência  : ", t.DataOcorrencia);
  add.SeData("Data crédito     : ", t.DataCredito);
  add("Valor documento  : " + Valor(t.ValorDocumento));
  add.SeValor("Despesa cobrança : ", t.ValorDespesaCobranca);
  add.SeData("Abatimento até   : ", t.DataAbatimento);
  add.SeValor("Valor abatimento : ", t.ValorAbatimento);
  if (t.ValorDesconto > Currency()) {
    if (!t.DataDesconto.IsEmpty()) {
      add("Desconto até     : " + Data(t.DataDesconto));
      add("Vr. desconto/dia : " + Valor(t.ValorDesconto));
    } else {
      add("Valor desconto   : " + Valor(t.ValorDesconto));
    }
  }
  if (t.ValorMoraJuros > Currency()) {
    if (!t.DataMoraJuros.IsEmpty()) {
      add("Juros a partir de: " + Data(t.DataMoraJuros));
      add("Valor juros/dia  : " + Valor(t.ValorMoraJuros));
    } else {
      add("Valor mora/juros : " + Valor(t.ValorMoraJuros));
    }
  }
  add.SeValor("Outros acréscimos: ", t.ValorOutrosCreditos);
  add.SeValor("Valor IOF        : ", t.ValorIOF);
  if (!t.DataCredito.IsEmpty())
    add("Valor do crédito : " + Valor(t.ValorDocumento - t.ValorDespesaCobranca - t.ValorAbatimento - t.ValorDesconto +
                                      t.ValorMoraJuros + t.ValorOutrosCreditos - t.ValorOutrasDespesas));
  add.SeData("Protestar em     : ", t.DataProtesto);
  add.SeData("Baixar em        : ", t.DataBaixa);
  add("CEDENTE");
  Parte(add, t.Cedente);
  if (!EmBranco(t.Cedente.CodigoCedente + t.Cedente.DigitoCodigoCedente))
    add(" Código cedente  : " + Trim(t.Cedente.CodigoCedente) + "-" + Trim(t.Cedente.DigitoCodigoCedente));
  add("SACADO");
  Parte(add, t.Sacado);
  std::string instrucoes;
  for (size_t i = 0; i < t.Instrucoes.size(); ++i)
    instrucoes += (i > 0 ? "\n" : "") + t.Instrucoes[i];
  if (!EmBranco(instrucoes)) {
    add("<INSTRUÇÕES>     :");
    add(instrucoes);
  }
  add("");
  add(std::string(80, '-'));
}

const char *Layout(TLayoutArquivo l) {
  switch (l) {
  case laCNAB240: return "Layout do arquivo: CNAB240";
  case laCNAB400: return "Layout do arquivo: CNAB400";
  default: return "Layout do arquivo: Outro";
  }
}

const char *Movimento(TTipoMovimento m) {
  switch (m) {
  case tmRemessa: return "Tipo de movimento: Remessa";
  case tmRetorno: return "Tipo de movimento: Retorno";
  case tmRemessaTeste: return "Tipo de movimento: Remessa - Teste";
  case tmRetornoTeste: return "Tipo de movimento: Retorno - Teste";
  default: return "Tipo de movimento: Outro";
  }
}

} // namespace

std::vector<std::string> TCobranca::GerarRelatorio() const {
  Linhas add;
  add(std::string(80, '='));
  add("");
  add("Nome do arquivo  : " + NomeArquivo);
  add("Número do arquivo: " + std::to_string(NumeroArquivo));
  add("Data do arquivo  : " + (DataArquivo == 0 ? std::string() : rtl::DateTimeToStr(DataArquivo)));
  add(Layout(LayoutArquivo));
  add(Movimento(TipoMovimento));
  add("");
  add(std::string(80, '='));
  for (int i = 0; i < titulos_->Count(); ++i)
    Titulo(add, titulos_->GetItem(i));
  return std::move(add.r);
}

} // namespace boleto
