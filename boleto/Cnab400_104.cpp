// The 400-character remittance and return of bank 104. The remittance registers titles only: every
// detail carries the register command, so a title with any other command is refused rather than sent
// to the bank as a new registration.
#include "boleto/ArquivosCnab.h"
#include "boleto/Formatacao.h"
#include "platform/rtl/Exceptions.h"

namespace boleto::regras {

namespace {

using registro::Escritor;
using registro::Leitor;

// Maps return occurrence codes to kinds. Several codes share a kind, and unlisted codes become
// toRetornoOutrasOcorrencias.
TTipoOcorrencia OcorrenciaLida(int64_t codigo) {
  switch (codigo) {
  case 1: return toRetornoRegistroConfirmado;
  case 2: case 23: case 24: return toRetornoBaixado;
  case 3: return toRetornoAbatimentoConcedido;
  case 4: return toRetornoAbatimentoCancelado;
  case 5: return toRetornoVencimentoAlterado;
  case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 30: return toRetornoDadosAlterados;
  case 20: return toRetornoTituloEmSer;
  case 21: case 22: return toRetornoLiquidado;
  case 25: return toRetornoProtestado;
  case 26: return toRetornoEncaminhadoACartorio;
  case 27: return toRetornoProtestoSustado;
  case 28: case 29: return toRetornoProtestoOuSustacaoEstornado;
  case 31: case 32: return toRetornoDebitoTarifas;
  case 33: return toRetornoBaixaOuLiquidacaoEstornada;
  case 99: return toRetornoRegistroRecusado;
  default: return toRetornoOutrasOcorrencias;
  }
}

// Joins the instructions with two spaces between them and none at the ends: ["A", "B"] gives "A
// B". Detalhe then fits the result into 30 positions.
std::string Instrucoes(const TTitulo &t) {
  std::string r;
  for (size_t i = 0; i < t.Instrucoes.size(); ++i) {
    if (i > 0)
      r += "  ";
    r += t.Instrucoes[i];
  }
  return r;
}

// The unnamed TClasseBanco keeps the signature GerarRemessa400 takes. The file number is checked
// here against five digits because this header places it at 390.
std::string Cabecalho(const TClasseBanco &, const TCobranca &c, const TTitulo &t) {
  const TContaBancaria &conta = t.Cedente.ContaBancaria;
  const TDate data = registro::DataDoArquivo(c.DataArquivo);
  ConferirNumeroArquivo(c.NumeroArquivo, 5);
  Escritor r(400, t);
  r.Fixo(1, "01REMESSA01");
  r.Texto(12, 15, "COBRANCA");
  r.Digitos(27, 4, conta.CodigoAgencia, "Cedente.ContaBancaria.CodigoAgencia");
  r.Digitos(31, 11, conta.NumeroConta, "Cedente.ContaBancaria.NumeroConta");
  r.TextoCurto(42, 1, conta.DigitoConta, "Cedente.ContaBancaria.DigitoConta");
  r.Brancos(43, 4);
  r.Texto(47, 30, t.Cedente.Nome);
  r.Numero(77, 3, conta.Banco.Codigo());
  r.Texto(80, 15, "C ECON FEDERAL");
  r.DataDDMMAA(95, data, "DataArquivo");
  r.Brancos(101, 289);
  r.Numero(390, 5, std::to_string(c.NumeroArquivo));
  r.Fixo(395, "000001");
  return r.Fim();
}

// Any occurrence other than a register command goes to registro::OcorrenciaInvalida before any
// field is written.
std::string Detalhe(const TTitulo &t, int sequencia) {
  if (t.TipoOcorrencia != toRemessaRegistrar)
    registro::OcorrenciaInvalida(t);
  const TContaBancaria &conta = t.Cedente.ContaBancaria;
  const TPessoa &sacado = t.Sacado;
  const TEndereco &e = sacado.Endereco;
  Escritor r(400, t);
  r.Fixo(1, "1");
  r.Fixo(2, Inscricao400(t.Cedente.TipoInscricao));
  r.Digitos(4, 14, t.Cedente.NumeroCPFCGC, "Cedente.NumeroCPFCGC");
  r.Digitos(18, 4, conta.CodigoAgencia, "Cedente.ContaBancaria.CodigoAgencia");
  r.Digitos(22, 11, conta.NumeroConta, "Cedente.ContaBancaria.NumeroConta");
  r.TextoCurto(33, 1, conta.DigitoConta, "Cedente.ContaBancaria.DigitoConta");
  r.Brancos(34, 2);
  r.Fixo(36, "00");
  // SeuNumero appears twice: 25 characters here and 10 at 111.
  r.Texto(38, 25, t.SeuNumero);
  r.Digitos(63, 10, t.NossoNumero, "NossoNumero");
  // The check digit of NossoNumero follows its ten digits directly.
  r.Numero(73, 1, t.DigitoNossoNumero());
  r.Brancos(74, 3);
  r.Texto(77, 30, Instrucoes(t));
  r.Numero(107, 2, t.Carteira);
  r.Fixo(109, "01");
  r.Texto(111, 10, t.SeuNumero);
  r.DataDDMMAA(121, t.DataVencimento, "DataVencimento");
  r.Valor(127, 13, t.ValorDocumento, "ValorDocumento");
  r.Numero(140, 3, conta.Banco.Codigo());
  r.Zeros(143, 5);
  r.Fixo(148, "09");
  r.Fixo(150, "N");
  r.DataDDMMAA(151, t.DataDocumento, "DataDocumento");
  r.Brancos(157, 4);
  r.Zeros(161, 58);
  r.Fixo(219, Inscricao400(sacado.TipoInscricao));
  r.Digitos(221, 14, sacado.NumeroCPFCGC, "Sacado.NumeroCPFCGC");
  r.Texto(235, 40, sacado.Nome);
  r.Texto(275, 40, EnderecoDoSacado(e));
  r.Texto(315, 12, e.Bairro);
  r.CEP(327, e.CEP.str(), "Sacado.Endereco.CEP");
  r.Texto(335, 15, e.Cidade);
  r.Fixo(350, Estado(e));
  r.Zeros(352, 16);
  r.Brancos(368, 22);
  r.Fixo(390, "0000");
  r.Fixo(394, "1");
  // sequencia comes from GerarRemessa400 and fills the last six positions.
  r.Numero(395, 6, std::to_string(sequencia));
  return r.Fim();
}

// comuns.Preencher first gives the beneficiary the header's fields; the detail's own inscription,
// agency and account then overwrite those fields.
std::unique_ptr<TTitulo> LerDetalhe(const Leitor &l, Comuns400 &comuns) {
  registro::Repetidos &r = comuns.Repetidos;
  auto t = std::make_unique<TTitulo>();
  TCedente &ced = t->Cedente;
  TContaBancaria &conta = ced.ContaBancaria;
  comuns.Preencher(ced);
  ced.TipoInscricao = InscricaoLida400(l.Texto(2, 2));
  ced.NumeroCPFCGC = r.Texto(l, 4, 14);
  conta.CodigoAgencia = r.Texto(l, 18, 4);
  conta.NumeroConta = r.Texto(l, 22, 11);
  conta.DigitoConta = r.Texto(l, 33, 1);
  t->SeuNumero = r.Texto(l, 38, 25);
  t->NossoNumero = r.Texto(l, 63, 10);
  // The occurrence code and the rejection reason are read from the same three positions at 80.
  t->TipoOcorrencia = OcorrenciaLida(l.Inteiro(80, 3, "TipoOcorrencia"));
  t->MotivoRejeicaoComando = r.Texto(l, 80, 3);
  t->Carteira = r.Texto(l, 107, 2);
  t->ValorDocumento = l.Valor(153, 13, "ValorDocumento");
  t->ValorDespesaCobranca = l.Valor(176, 13, "ValorDespesaCobranca");
  t->ValorIOF = l.Valor(215, 13, "ValorIOF");
  t->ValorAbatimento = l.Valor(228, 13, "ValorAbatimento");
  t->ValorDesconto = l.Valor(241, 13, "ValorDesconto");
  t->ValorMoraJuros = l.Valor(267, 13, "ValorMoraJuros");
  t->ValorOutrosCreditos = l.Valor(280, 13, "ValorOutrosCreditos", true);
  t->DataCredito = l.DataDDMMAA(294, "DataCredito");
  t->Sacado.Nome = r.Texto(l, 325, 30);
  return t;
}

} // namespace

bool GerarRemessaCNAB400(const TClasseBanco &Classe, TCobranca &ACobranca, std::vector<std::string> &Remessa) {
  return GerarRemessa400(Classe, ACobranca, Remessa, Cabecalho, Detalhe);
}

bool LerRetornoCNAB400(const TClasseBanco &Classe, TCobranca &ACobranca, std::vector<std::string> &Retorno) {
  if (Retorno.empty())
    RetornoVazio();
  const Leitor h(Retorno[0], 1);
  // As in the 240 layout, a wrong length sets laOutro before throwing, and a correct one sets
  // laCNAB400 even if a later check fails.
  if (h.Comprimento() != 400) {
    ACobranca.LayoutArquivo = laOutro;
    throw rtl::Exception("Tamanho de registro diferente de 400 bytes. Tamanho = " + std::to_string(h.Comprimento()) +
                         " bytes");
  }
  ACobranca.LayoutArquivo = laCNAB400;
  if (!h.Igual(1, "02RETORNO01COBRANCA"))
    throw rtl::Exception(ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
  // The bank code is read at 77, where Cabecalho writes it.
  if (h.Texto(77, 3) != Classe.Codigo)
    RetornoDeOutroBanco(Classe);
  Comuns400 comuns(h);
  RetornoLido lido;
  lido.DataArquivo = h.DataDDMMAA(95, "DataArquivo");
  // The file number is read back from the five positions at 390 that Cabecalho fills.
  lido.NumeroArquivo = static_cast<int32_t>(h.Inteiro(390, 5, "NumeroArquivo", true));

  // Each detail line goes through LerDetalhe with the comuns shared by the whole file.
  LerDetalhes400(Retorno, lido, [&](const Leitor &l) { return LerDetalhe(l, comuns); });
  lido.Aplicar(ACobranca);
  return true;
}

} // namespace boleto::regras
