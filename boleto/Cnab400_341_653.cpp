// The 400-character remittance and return of banks 341 and 653, which share one layout and differ
// only in the bank code and name they check.
#include "boleto/ArquivosCnab.h"
#include "boleto/Bancos.h"
#include "boleto/Formatacao.h"
#include "platform/rtl/Exceptions.h"

namespace boleto::regras {

namespace {

using registro::Escritor;
using registro::Leitor;

// Maps the occurrence to the command written at 109; unlisted occurrences go to
// registro::OcorrenciaInvalida. Unlike the 104 400-character layout, any listed command can be
// sent.
const char *Comando(const TTitulo &t) {
  switch (t.TipoOcorrencia) {
  case toRemessaRegistrar: return "01";
  case toRemessaBaixar: return "02";
  case toRemessaConcederAbatimento: return "04";
  case toRemessaCancelarAbatimento: return "05";
  case toRemessaAlterarVencimento: return "06";
  case toRemessaAlterarNumeroControle: return "08";
  case toRemessaProtestar: return "09";
  case toRemessaCancelarInstrucaoProtesto: return "18";
  case toRemessaDispensarJuros: return "47";
  default: registro::OcorrenciaInvalida(t);
  }
}

// Paired kinds share a code. EspecieLida maps each code back to the first kind of its pair, so a
// title sent as edDuplicataMercantialIndicacao reads back as edDuplicataMercantil.
const char *Especie(TEspecieDocumento e) {
  switch (e) {
  case edDuplicataMercantil: case edDuplicataMercantialIndicacao: return "01";
  case edNotaPromissoria: case edNotaPromissoriaRural: return "02";
  case edNotaSeguro: return "03";
  case edMensalidadeEscolar: return "04";
  case edRecibo: return "05";
  case edContrato: return "06";
  case edCosseguros: return "07";
  case edDuplicataServico: case edDuplicataServicoIndicacao: return "08";
  case edLetraCambio: return "09";
  case edNotaDebito: return "13";
  default: return "99";
  }
}

// Maps return codes to kinds; many fee codes collapse into toRetornoDebitoTarifas, and unlisted
// codes become toRetornoOutrasOcorrencias.
TTipoOcorrencia OcorrenciaLida(int64_t codigo) {
  switch (codigo) {
  case 2: return toRetornoRegistroConfirmado;
  case 3: return toRetornoRegistroRecusado;
  case 6: case 8: return toRetornoLiquidado;
  case 9: return toRetornoBaixado;
  case 11: return toRetornoTituloEmSer;
  case 12: return toRetornoAbatimentoConcedido;
  case 13: return toRetornoAbatimentoCancelado;
  case 14: return toRetornoVencimentoAlterado;
  case 16: case 17: return toRetornoComandoRecusado;
  case 19: return toRetornoRecebimentoInstrucaoProtestar;
  case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
  case 23: return toRetornoEncaminhadoACartorio;
  case 32: return toRetornoProtestado;
  case 34: case 45: return toRetornoDespesasProtesto;
  case 35: case 46: return toRetornoDespesasSustacaoProtesto;
  case 26: case 27: case 28: case 29: case 30: case 33: case 36: case 37: case 38: case 39: case 40: case 41:
  case 42: case 43: case 44: case 48: case 51: case 52: case 53: case 54: case 55: case 56:
    return toRetornoDebitoTarifas;
  default: return toRetornoOutrasOcorrencias;
  }
}

// Codes with no matching kind, including every unlisted code, read as edOutros.
TEspecieDocumento EspecieLida(int64_t codigo) {
  switch (codigo) {
  case 1: return edDuplicataMercantil;
  case 2: return edNotaPromissoria;
  case 3: return edNotaSeguro;
  case 4: return edMensalidadeEscolar;
  case 5: return edRecibo;
  case 6: return edContrato;
  case 7: return edCosseguros;
  case 8: return edDuplicataServico;
  case 9: return edLetraCambio;
  case 13: return edNotaDebito;
  default: return edOutros;
  }
}

// Classe.GetNomeBanco supplies the bank name, the field that differs between a 341 and a 653 file.
// Unlike the 104 header, no file number is written.
std::string Cabecalho(const TClasseBanco &Classe, const TCobranca &c, const TTitulo &t) {
  const TContaBancaria &conta = t.Cedente.ContaBancaria;
  const TDate data = registro::DataDoArquivo(c.DataArquivo);
  Escritor r(400, t);
  r.Fixo(1, "01REMESSA01");
  r.Texto(12, 15, "COBRANCA");
  r.Digitos(27, 4, conta.CodigoAgencia, "Cedente.ContaBancaria.CodigoAgencia");
  r.Fixo(31, "00");
  // The account takes five digits after the fixed "00" at 31; the detail uses the same block at
  // 22.
  r.Digitos(33, 5, conta.NumeroConta, "Cedente.ContaBancaria.NumeroConta");
  r.TextoCurto(38, 1, conta.DigitoConta, "Cedente.ContaBancaria.DigitoConta");
  r.Brancos(39, 8);
  r.Texto(47, 30, t.Cedente.Nome);
  r.Numero(77, 3, conta.Banco.Codigo());
  r.Texto(80, 15, Classe.GetNomeBanco(Classe));
  r.DataDDMMAA(95, data, "DataArquivo");
  r.Brancos(101, 294);
  r.Fixo(395, "000001");
  return r.Fim();
}

std::string Detalhe(const TTitulo &t, int sequencia) {
  const TContaBancaria &conta = t.Cedente.ContaBancaria;
  const TPessoa &sacado = t.Sacado;
  const TEndereco &e = sacado.Endereco;
  Escritor r(400, t);
  r.Fixo(1, "1");
  r.Fixo(2, Inscricao400(t.Cedente.TipoInscricao));
  r.Digitos(4, 14, t.Cedente.NumeroCPFCGC, "Cedente.NumeroCPFCGC");
  r.Digitos(18, 4, conta.CodigoAgencia, "Cedente.ContaBancaria.CodigoAgencia");
  r.Fixo(22, "00");
  r.Digitos(24, 5, conta.NumeroConta, "Cedente.ContaBancaria.NumeroConta");
  r.TextoCurto(29, 1, conta.DigitoConta, "Cedente.ContaBancaria.DigitoConta");
  r.Brancos(30, 8);
  r.Texto(38, 25, t.SeuNumero);
  // NossoNumero takes eight digits here, against ten in the 104 layout.
  r.Digitos(63, 8, t.NossoNumero, "NossoNumero");
  r.Zeros(71, 13);
  r.Numero(84, 3, t.Carteira);
  r.Brancos(87, 21);
  r.Fixo(108, "I");
  r.Fixo(109, Comando(t));
  // The document number, not SeuNumero, fills the short field at 111.
  r.Texto(111, 10, t.NumeroDocumento);
  r.DataDDMMAA(121, t.DataVencimento, "DataVencimento");
  r.Valor(127, 13, t.ValorDocumento, "ValorDocumento");
  r.Numero(140, 3, conta.Banco.Codigo());
  r.Zeros(143, 5);
  r.Fixo(148, Especie(t.EspecieDocumento));
  r.Fixo(150, Aceite(t.AceiteDocumento));
  r.DataDDMMAA(151, t.DataDocumento, "DataDocumento");
  r.Brancos(157, 4);
  r.Valor(161, 13, t.ValorMoraJuros, "ValorMoraJuros");
  // The discount date is written as zeros when it is not set.
  r.DataDDMMAAOuZeros(174, t.DataDesconto, "DataDesconto");
  r.Valor(180, 13, t.ValorDesconto, "ValorDesconto");
  r.Valor(193, 13, t.ValorIOF, "ValorIOF");
  r.Valor(206, 13, t.ValorAbatimento, "ValorAbatimento");
  r.Fixo(219, Inscricao400(sacado.TipoInscricao));
  r.Digitos(221, 14, sacado.NumeroCPFCGC, "Sacado.NumeroCPFCGC");
  r.Texto(235, 30, sacado.Nome);
  r.Brancos(265, 10);
  r.Texto(275, 40, EnderecoDoSacado(e));
  r.Texto(315, 12, e.Bairro);
  r.CEP(327, e.CEP.str(), "Sacado.Endereco.CEP");
  r.Texto(335, 15, e.Cidade);
  r.Fixo(350, Estado(e));
  r.Brancos(352, 43);
  r.Numero(395, 6, std::to_string(sequencia));
  return r.Fim();
}

std::unique_ptr<TTitulo> LerDetalhe(const Leitor &l, Comuns400 &comuns) {
  registro::Repetidos &r = comuns.Repetidos;
  auto t = std::make_unique<TTitulo>();
  TCedente &ced = t->Cedente;
  TContaBancaria &conta = ced.ContaBancaria;
  comuns.Preencher(ced);
  ced.TipoInscricao = InscricaoLida400(l.Texto(2, 2));
  ced.NumeroCPFCGC = r.Texto(l, 4, 14);
  conta.CodigoAgencia = r.Texto(l, 18, 4);
  // The account number read is also stored as the beneficiary code, and the account digit as that
  // code's check digit.
  conta.NumeroConta = ced.CodigoCedente = r.Texto(l, 24, 5);
  conta.DigitoConta = ced.DigitoCodigoCedente = r.Texto(l, 29, 1);
  t->SeuNumero = r.Texto(l, 38, 25);
  t->NossoNumero = r.Texto(l, 63, 8);
  t->Carteira = r.Texto(l, 83, 3);
  t->TipoOcorrencia = OcorrenciaLida(l.Inteiro(109, 2, "TipoOcorrencia"));
  t->ValorDocumento = l.Valor(153, 13, "ValorDocumento");
  // A blank species field gives edOutros without being parsed; otherwise its code goes through
  // EspecieLida.
  t->EspecieDocumento = l.Aparado(174, 2).empty() ? edOutros : EspecieLida(l.Inteiro(174, 2, "EspecieDocumento"));
  t->ValorDespesaCobranca = l.Valor(176, 13, "ValorDespesaCobranca");
  t->ValorIOF = l.Valor(215, 13, "ValorIOF");
  t->ValorAbatimento = l.Valor(228, 13, "ValorAbatimento");
  t->ValorDesconto = l.Valor(241, 13, "ValorDesconto");
  t->ValorMoraJuros = l.Valor(267, 13, "ValorMoraJuros");
  t->ValorOutrosCreditos = l.Valor(280, 13, "ValorOutrosCreditos", true);
  t->DataCredito = l.DataDDMMAA(296, "DataCredito");
  t->Sacado.Nome = r.Texto(l, 325, 30);
  // The payer's inscription is not read from the detail, so it is set to tiOutro.
  t->Sacado.TipoInscricao = tiOutro;
  return t;
}

// Both banks use this reader; Classe.Codigo decides which bank code the header must carry at 77.
bool LerRetornoPadrao(const TClasseBanco &Classe, TCobranca &ACobranca, std::vector<std::string> &Retorno) {
  if (Retorno.empty())
    RetornoVazio();
  const Leitor h(Retorno[0], 1);
  if (!h.Igual(1, "02RETORNO01COBRANCA"))
    throw rtl::Exception(ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança");
  if (h.Texto(77, 3) != Classe.Codigo)
    RetornoDeOutroBanco(Classe);
  Comuns400 comuns(h);
  RetornoLido lido;
  lido.DataArquivo = h.DataDDMMAA(95, "DataArquivo");
  // The file number comes from five positions at 109 of the header.
  lido.NumeroArquivo = static_cast<int32_t>(h.Inteiro(109, 5, "NumeroArquivo", true));

  LerDetalhes400(Retorno, lido, [&](const Leitor &l) { return LerDetalhe(l, comuns); });
  lido.Aplicar(ACobranca);
  return true;
}

} // namespace

// Both banks use the same header and detail builders; only Classe differs.
bool GerarRemessa341(const TClasseBanco &c, TCobranca &ACobranca, std::vector<std::string> &Remessa) {
  return GerarRemessa400(c, ACobranca, Remessa, Cabecalho, Detalhe);
}
// Retorno is taken by value, so whatever the reader does to its lines touches a copy, not the
// caller's vector.
bool LerRetorno341(const TClasseBanco &c, TCobranca &ACobranca, std::vector<std::string> Retorno) {
  return LerRetornoPadrao(c, ACobranca, Retorno);
}
bool GerarRemessa653(const TClasseBanco &c, TCobranca &ACobranca, std::vector<std::string> &Remessa) {
  return GerarRemessa400(c, ACobranca, Remessa, Cabecalho, Detalhe);
}
bool LerRetorno653(const TClasseBanco &c, TCobranca &ACobranca, std::vector<std::string> Retorno) {
  return LerRetornoPadrao(c, ACobranca, Retorno);
}

} // namespace boleto::regras
