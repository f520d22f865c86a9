// The 240-character remittance and return of bank 104: file header, one batch with its header, the
// segments P and Q of each title (T and U in a return), the batch trailer and the file trailer.
#include "boleto/ArquivosCnab.h"
#include "boleto/Formatacao.h"
#include "platform/rtl/Exceptions.h"

#include <cstdio>

namespace boleto::regras {

namespace {

using registro::Escritor;
using registro::Leitor;

// The segment sequence has five digits and counts two records per title.
constexpr int MaximoTitulos = 49999;

// Maps the inscription kind to a one-character code: an individual is "1" and a company is "2".
// Any other kind gets the caller's fallback, which is "3" for the beneficiary in the headers and
// "9" for the payer in segment Q.
const char *Inscricao(TTipoInscricao t, const char *outro) {
  return t == tiPessoaFisica ? "1" : t == tiPessoaJuridica ? "2" : outro;
}

// Read back from the one-character field at pos: any code but "1" and "2" is another kind.
TTipoInscricao InscricaoLida(const Leitor &l, size_t pos) {
  return l.Igual(pos, "1") ? tiPessoaFisica : l.Igual(pos, "2") ? tiPessoaJuridica : tiOutro;
}

// Chooses the command code of segments P and Q from the title's occurrence. Two occurrences share
// "31". Any occurrence not listed is handed to registro::OcorrenciaInvalida instead of getting a
// code.
const char *Comando(const TTitulo &t) {
  switch (t.TipoOcorrencia) {
  case toRemessaRegistrar: return "01";
  case toRemessaBaixar: return "02";
  case toRemessaConcederAbatimento: return "04";
  case toRemessaCancelarAbatimento: return "05";
  case toRemessaAlterarVencimento: return "06";
  case toRemessaConcederDesconto: return "07";
  case toRemessaCancelarDesconto: return "08";
  case toRemessaProtestar: return "09";
  case toRemessaCancelarInstrucaoProtesto: return "10";
  case toRemessaDispensarJuros: case toRemessaAlterarNomeEnderecoSacado: return "31";
  default: registro::OcorrenciaInvalida(t);
  }
}

// Only four ways of issuing the slip have codes. Any other value of EmissaoBoleto leaves the
// switch and reaches the throw, whose message names both of the title's numbers.
const char *Emissao(const TTitulo &t) {
  switch (t.EmissaoBoleto) {
  case ebBancoEmite: return "11";
  case ebClienteEmite: return "22";
  case ebBancoReemite: return "41";
  case ebBancoNaoReemite: return "52";
  }
  throw rtl::Exception("Identificação inválida de emissão de boleto em remessa - Nosso número: " + t.NossoNumero +
                       " / Seu número: " + t.SeuNumero);
}

// Document kinds without a code of their own fall to "99".
const char *Especie(TEspecieDocumento e) {
  switch (e) {
  case edCheque: return "01";
  case edDuplicataMercantil: return "02";
  case edDuplicataMercantialIndicacao: return "03";
  case edDuplicataServico: return "04";
  case edDuplicataServicoIndicacao: return "05";
  case edDuplicataRural: return "06";
  case edLetraCambio: return "07";
  case edNotaCreditoComercial: return "08";
  case edNotaCreditoExportacao: return "09";
  case edNotaCreditoIndustrial: return "10";
  case edNotaCreditoRural: return "11";
  case edNotaPromissoria: return "12";
  case edNotaPromissoriaRural: return "13";
  case edTriplicataMercantil: return "14";
  case edTriplicataServico: return "15";
  case edNotaSeguro: return "16";
  case edRecibo: return "17";
  case edFatura: return "18";
  case edNotaDebito: return "19";
  case edApoliceSeguro: return "20";
  case edMensalidadeEscolar: return "21";
  case edParcelaConsorcio: return "22";
  default: return "99";
  }
}

// Turns the two-digit occurrence code of segment T into an occurrence kind. Several codes share a
// kind: 3 and 30 are both refusals, and 6 and 17 are both settlements. Every unlisted code becomes
// toRetornoOutrasOcorrencias, so an unknown code does not stop the read.
TTipoOcorrencia OcorrenciaLida(int64_t codigo) {
  switch (codigo) {
  case 2: return toRetornoRegistroConfirmado;
  case 3: case 30: return toRetornoRegistroRecusado;
  case 6: case 17: return toRetornoLiquidado;
  case 9: return toRetornoBaixado;
  case 12: return toRetornoRecebimentoInstrucaoConcederAbatimento;
  case 13: return toRetornoRecebimentoInstrucaoCancelarAbatimento;
  case 14: return toRetornoRecebimentoInstrucaoAlterarVencimento;
  case 19: return toRetornoRecebimentoInstrucaoProtestar;
  case 20: return toRetornoRecebimentoInstrucaoSustarProtesto;
  case 23: return toRetornoEncaminhadoACartorio;
  case 24: return toRetornoRetiradoDeCartorio;
  case 25: return toRetornoProtestado;
  case 26: return toRetornoComandoRecusado;
  case 27: return toRetornoRecebimentoInstrucaoAlterarDados;
  case 28: return toRetornoDebitoTarifas;
  case 36: return toRetornoRecebimentoInstrucaoConcederDesconto;
  case 37: return toRetornoRecebimentoInstrucaoCancelarDesconto;
  case 43: return toRetornoProtestoOuSustacaoEstornado;
  case 44: return toRetornoBaixaOuLiquidacaoEstornada;
  case 45: return toRetornoDadosAlterados;
  default: return toRetornoOutrasOcorrencias;
  }
}

// Agency, account and the agency/account check digit, as the headers and segment P place them.
void Conta(Escritor &r, size_t pos, const TContaBancaria &conta) {
  // Fills 20 positions from pos: agency 5, its digit 1, account 12, its digit 1, then one computed
  // digit.
  r.Digitos(pos, 5, conta.CodigoAgencia, "Cedente.ContaBancaria.CodigoAgencia");
  r.Digitos(pos + 5, 1, conta.DigitoAgencia, "Cedente.ContaBancaria.DigitoAgencia");
  r.Digitos(pos + 6, 12, conta.NumeroConta, "Cedente.ContaBancaria.NumeroConta");
  r.Digitos(pos + 18, 1, conta.DigitoConta, "Cedente.ContaBancaria.DigitoConta");
  // The last digit is Modulo11 over a 17-character string: the trimmed agency and account, fitted
  // by Num to 5 and 12 characters and joined. It depends only on the agency and account, not on
  // the two digits typed in the fields before it.
  r.Fixo(pos + 19, Modulo11(Num(Trim(conta.CodigoAgencia), 5) + Num(Trim(conta.NumeroConta), 12), 9, false));
}

// Builds the file header from the beneficiary of the title it is given (the caller passes the
// first one) and from the date the caller has already decoded.
std::string CabecalhoArquivo(const TCobranca &c, const TTitulo &t, TDate data) {
  const TCedente &ced = t.Cedente;
  const rtl::DateParts hora = rtl::DecodeDateTime(c.DataArquivo); // the same decoding as the date
  char hhmmss[8];
  // Six digits plus the terminator fit the eight-byte buffer, because hour, minute and second each
  // stay within two digits.
  std::snprintf(hhmmss, sizeof hhmmss, "%02d%02d%02d", hora.hour, hora.minute, hora.second);
  Escritor r(240, t);
  r.Fixo(1, "104");
  r.Fixo(4, "0000");
  r.Fixo(8, "0");
  r.Brancos(9, 9);
  r.Fixo(18, Inscricao(ced.TipoInscricao, "3"));
  r.Digitos(19, 14, ced.NumeroCPFCGC, "Cedente.NumeroCPFCGC");
  r.Numero(33, 16, ced.CodigoCedente);
  r.Brancos(49, 4);
  Conta(r, 53, ced.ContaBancaria);
  r.Texto(73, 30, ced.Nome);
  r.Texto(103, 30, "CAIXA ECONOMICA FEDERAL");
  r.Brancos(133, 10);
  // "1" here marks a remittance; LerRetornoCNAB240 requires "2" at this position in a return.
  r.Fixo(143, "1");
  r.DataDDMMAAAA(144, data, "DataArquivo");
  r.Fixo(152, hhmmss);
  // GerarRemessaCNAB240 checks NumeroArquivo against six digits before this header is built.
  r.Numero(158, 6, std::to_string(c.NumeroArquivo));
  r.Fixo(164, "030");
  r.Zeros(167, 5);
  r.Brancos(172, 20);
  // A test remittance is flagged by text in positions 192 to 211; any other movement leaves them
  // blank.
  if (c.TipoMovimento == tmRemessaTeste)
    r.Texto(192, 20, "REMESSA-TESTE");
  else
    r.Brancos(192, 20);
  r.Brancos(212, 29);
  return r.Fim();
}

// Builds the batch header from the same beneficiary data as the file header. From position 19 on,
// each field sits one position later, the inscription number takes 15 digits, and the file number
// takes eight digits at 184.
std::string CabecalhoLote(const TCobranca &c, const TTitulo &t, TDate data) {
  const TCedente &ced = t.Cedente;
  Escritor r(240, t);
  r.Fixo(1, "104");
  r.Fixo(4, "0001");
  r.Fixo(8, "1");
  r.Fixo(9, "R");
  r.Fixo(10, "01");
  r.Fixo(12, "00");
  r.Fixo(14, "020");
  r.Brancos(17, 1);
  r.Fixo(18, Inscricao(ced.TipoInscricao, "3"));
  r.Digitos(19, 15, ced.NumeroCPFCGC, "Cedente.NumeroCPFCGC");
  r.Numero(34, 16, ced.CodigoCedente);
  r.Brancos(50, 4);
  Conta(r, 54, ced.ContaBancaria);
  r.Texto(74, 30, ced.Nome);
  r.Brancos(104, 40);
  r.Brancos(144, 40);
  r.Numero(184, 8, std::to_string(c.NumeroArquivo));
  r.DataDDMMAAAA(192, data, "DataArquivo");
  r.Brancos(200, 41);
  return r.Fim();
}

// Whole days from the due date to a later date, or -1 when the date is not later.
int64_t DiasApos(TDate vencimento, TDate data) {
  // Both serials are widened before subtracting. A due date on the 10th with a later date on the
  // 25th gives 15; an equal or earlier date gives -1.
  return data.Serial() > vencimento.Serial() ? static_cast<int64_t>(data.Serial()) - vencimento.Serial() : -1;
}

// Builds segment P, which carries the title's amounts and instructions; i is the title's
// zero-based index in the remittance.
std::string SegmentoP(const TTitulo &t, int i) {
  const TContaBancaria &conta = t.Cedente.ContaBancaria;
  Escritor r(240, t);
  r.Fixo(1, "104");
  r.Fixo(4, "0001");
  r.Fixo(8, "3");
  // Title i takes sequence 2i+1 here and 2i+2 in its segment Q, so title 0 gets 1 and 2, and title
  // 1 gets 3 and 4. With at most 49999 titles, the last sequence is 99998, which still fits five
  // digits.
  r.Numero(9, 5, std::to_string(2 * i + 1));
  r.Fixo(14, "P");
  r.Brancos(15, 1);
  r.Fixo(16, Comando(t));
  Conta(r, 18, conta);
  r.Brancos(38, 9);
  r.Digitos(47, 11, t.NossoNumero, "NossoNumero");
  r.Fixo(58, "111");
  r.Fixo(61, Emissao(t));
  r.Numero(63, 11, t.SeuNumero);
  r.Brancos(74, 4);
  r.DataDDMMAAAA(78, t.DataVencimento, "DataVencimento");
  r.Valor(86, 15, t.ValorDocumento, "ValorDocumento");
  r.Zeros(101, 5);
  r.Brancos(106, 1);
  r.Fixo(107, Especie(t.EspecieDocumento));
  r.Fixo(109, Aceite(t.AceiteDocumento));
  r.DataDDMMAAAA(110, t.DataDocumento, "DataDocumento");
  // Only interest above a default Currency writes code "1" with its date and amount. Otherwise the
  // code is "4" and both fields are zeros.
  if (t.ValorMoraJuros > Currency()) {
    r.Fixo(118, "1");
    r.DataDDMMAAAAOuZeros(119, t.DataMoraJuros, "DataMoraJuros");
    r.Valor(127, 15, t.ValorMoraJuros, "ValorMoraJuros");
  } else {
    r.Fixo(118, "4");
    r.Zeros(119, 8);
    r.Zeros(127, 15);
  }
  // A discount writes code "1" with its date and amount; without one, the code is "0" and the
  // fields are zeros.
  if (t.ValorDesconto > Currency()) {
    r.Fixo(142, "1");
    r.DataDDMMAAAAOuZeros(143, t.DataDesconto, "DataDesconto");
    r.Valor(151, 15, t.ValorDesconto, "ValorDesconto");
  } else {
    r.Fixo(142, "0");
    r.Zeros(143, 8);
    r.Zeros(151, 15);
  }
  r.Valor(166, 15, t.ValorIOF, "ValorIOF");
  r.Valor(181, 15, t.ValorAbatimento, "ValorAbatimento");
  // SeuNumero is written twice: as an 11-digit number at 63 and as 25 characters of text here.
  r.Texto(196, 25, t.SeuNumero);
  // A protest date after the due date gives code "1" and the day count in two digits. No date, or
  // one that is not later, gives code "3" and "00".
  if (const int64_t dias = DiasApos(t.DataVencimento, t.DataProtesto); dias >= 0) {
    r.Fixo(221, "1");
    r.Dias(222, 2, dias, "dias de protesto");
  } else {
    r.Fixo(221, "3");
    r.Fixo(222, "00");
  }
  // The write-off date follows the same rule with a three-digit count; when it does not apply, the
  // code is "2" with "000".
  if (const int64_t dias = DiasApos(t.DataVencimento, t.DataBaixa); dias >= 0) {
    r.Fixo(224, "1");
    r.Dias(225, 3, dias, "dias para baixa");
  } else {
    r.Fixo(224, "2");
    r.Fixo(225, "000");
  }
  r.Fixo(228, "09");
  r.Brancos(230, 11);
  return r.Fim();
}

// Builds segment Q, which carries the payer; its sequence is the one right after its segment P.
std::string SegmentoQ(const TTitulo &t, int i) {
  const TPessoa &sacado = t.Sacado;
  const TEndereco &e = sacado.Endereco;
  Escritor r(240, t);
  r.Fixo(1, "104");
  r.Fixo(4, "0001");
  r.Fixo(8, "3");
  r.Numero(9, 5, std::to_string(2 * i + 2));
  r.Fixo(14, "Q");
  r.Brancos(15, 1);
  r.Fixo(16, Comando(t));
  r.Fixo(18, Inscricao(sacado.TipoInscricao, "9"));
  r.Digitos(19, 15, sacado.NumeroCPFCGC, "Sacado.NumeroCPFCGC");
  r.Texto(34, 40, sacado.Nome);
  r.Texto(74, 40, EnderecoDoSacado(e));
  r.Texto(114, 15, e.Bairro);
  r.CEP(129, e.CEP.str(), "Sacado.Endereco.CEP");
  r.Texto(137, 15, e.Cidade);
  r.Fixo(152, Estado(e));
  r.Fixo(154, "0");
  r.Zeros(155, 15);
  r.Brancos(170, 71);
  return r.Fim();
}

// registros counts the batch's own lines: its header, two segments per title and this trailer.
// Three titles give 2 + 6 = 8.
std::string TrailerLote(const TTitulo &t, int registros) {
  Escritor r(240, t);
  r.Fixo(1, "104");
  r.Fixo(4, "0001");
  r.Fixo(8, "5");
  r.Brancos(9, 9);
  r.Numero(18, 6, std::to_string(registros));
  r.Zeros(24, 23);
  r.Brancos(47, 23);
  r.Zeros(70, 23);
  r.Brancos(93, 148);
  return r.Fim();
}

// registros counts every line of the file, including both headers and both trailers: three titles
// give 4 + 6 = 10.
std::string TrailerArquivo(const TTitulo &t, int registros) {
  Escritor r(240, t);
  r.Fixo(1, "104");
  r.Fixo(4, "9999");
  r.Fixo(8, "9");
  r.Brancos(9, 9);
  // Always one batch, matching the single batch GerarRemessaCNAB240 writes.
  r.Fixo(18, "000001");
  r.Numero(24, 6, std::to_string(registros));
  r.Brancos(30, 211);
  return r.Fim();
}

// Always throws, naming the title's NossoNumero and the code and name of the bank it was checked
// against.
[[noreturn]] void NaoPertence(const TClasseBanco &Classe, const TTitulo &t) {
  throw rtl::Exception("O título (Nosso Número: " + t.NossoNumero + ") não pertence ao banco " + Classe.Codigo + " (" +
                       Classe.NomeBanco + ")");
}

// The beneficiary of every title read, from the file header.
struct Beneficiario {
  TTipoInscricao TipoInscricao;
  TextoPartilhado NumeroCPFCGC, CodigoCedente, CodigoAgencia, DigitoAgencia, NumeroConta, DigitoConta, Nome;
  TBanco Banco;

  // Reads the header at the same positions CabecalhoArquivo writes: kind at 18, number at 19 (14),
  // code at 33 (16), and the agency block from 53. Only the name is trimmed.
  explicit Beneficiario(const Leitor &h)
      : TipoInscricao(InscricaoLida(h, 18)), NumeroCPFCGC(h.Texto(19, 14)), CodigoCedente(h.Texto(33, 16)),
        CodigoAgencia(h.Texto(53, 5)), DigitoAgencia(h.Texto(58, 1)), NumeroConta(h.Texto(59, 12)),
        DigitoConta(h.Texto(71, 1)), Nome(h.Aparado(73, 30)) {
    // Every title read from the file is bound to bank code 104.
    Banco.SetCodigo("104");
  }

  // Copies the header's beneficiary into one title; LerRetornoCNAB240 calls it for each new title
  // before its segments are read.
  void Preencher(TTitulo &t) const {
    TCedente &c = t.Cedente;
    c.TipoInscricao = TipoInscricao;
    c.NumeroCPFCGC = NumeroCPFCGC;
    c.CodigoCedente = CodigoCedente;
    c.ContaBancaria.CodigoAgencia = CodigoAgencia;
    c.ContaBancaria.DigitoAgencia = DigitoAgencia;
    c.ContaBancaria.NumeroConta = NumeroConta;
    c.ContaBancaria.DigitoConta = DigitoConta;
    c.Nome = Nome;
    c.ContaBancaria.Banco.Assign(Banco);
  }
};

// A detail segment has record type "3" at position 8 and its letter at 14; letra is compared as a
// one-character view.
bool Segmento(const Leitor &l, char letra) { return l.Igual(8, "3") && l.Texto(14, 1) == std::string_view(&letra, 1); }

// Reads a return's segment T: occurrence, numbers, due date, amount, payer, charges and rejection
// reasons. Text fields are read through the shared Repetidos.
void LerSegmentoT(const Leitor &l, TTitulo &t, registro::Repetidos &r) {
  t.TipoOcorrencia = OcorrenciaLida(l.Inteiro(16, 2, "TipoOcorrencia"));
  t.NossoNumero = r.Texto(l, 47, 10);
  t.SeuNumero = r.Texto(l, 59, 11);
  t.DataVencimento = l.DataDDMMAAAA(74, "DataVencimento");
  t.ValorDocumento = l.Valor(82, 15, "ValorDocumento");
  t.Sacado.TipoInscricao = InscricaoLida(l, 133);
  t.Sacado.NumeroCPFCGC = r.Texto(l, 134, 15);
  t.Sacado.Nome = l.Aparado(149, 40);
  t.ValorDespesaCobranca = l.Valor(199, 15, "ValorDespesaCobranca");
  t.MotivoRejeicaoComando = r.Texto(l, 214, 10);
}

// Adds segment U's amounts and credit date to the title that segment T began.
void LerSegmentoU(const Leitor &l, TTitulo &t) {
  t.ValorMoraJuros = l.Valor(18, 15, "ValorMoraJuros");
  t.ValorDesconto = l.Valor(33, 15, "ValorDesconto");
  t.ValorAbatimento = l.Valor(48, 15, "ValorAbatimento");
  t.ValorIOF = l.Valor(63, 15, "ValorIOF");
  t.ValorOutrasDespesas = l.Valor(108, 15, "ValorOutrasDespesas", true);
  t.ValorOutrosCreditos = l.Valor(123, 15, "ValorOutrosCreditos", true);
  t.DataCredito = l.DataDDMMAAAA(146, "DataCredito");
}

} // namespace

// If generation fails, Remessa stays empty: it is cleared first, the lines are built in a local
// vector, and they are swapped in only after every record is made.
bool GerarRemessaCNAB240(const TClasseBanco &Classe, TCobranca &ACobranca, std::vector<std::string> &Remessa) {
  const TTituloList &titulos = ACobranca.Titulos();
  Remessa.clear();
  if (titulos.Count() == 0)
    throw rtl::Exception("Não há títulos para gerar remessa");
  ConferirQuantidade(titulos, MaximoTitulos);
  const TTitulo &primeiro = titulos[0];
  // The first title is checked before the headers are built from it; the loop checks it again
  // along with every other title.
  if (Num(primeiro.Cedente.ContaBancaria.Banco.Codigo(), 3) != Classe.Codigo)
    NaoPertence(Classe, primeiro);
  ConferirNumeroArquivo(ACobranca.NumeroArquivo, 6); // the file header's field; the batch header's has 8
  registro::DataDoArquivo(ACobranca.DataArquivo);
  // Date and time from one decoding, so that a time rounded up to midnight moves the date with it.
  const rtl::DateParts partes = rtl::DecodeDateTime(ACobranca.DataArquivo);
  const TDate data = TDate::FromYMD(partes.year, partes.month, partes.day);

  std::vector<std::string> linhas;
  // Reserves exactly two lines per title plus the four headers and trailers.
  linhas.reserve(2 * static_cast<size_t>(titulos.Count()) + 4);
  linhas.push_back(CabecalhoArquivo(ACobranca, primeiro, data));
  linhas.push_back(CabecalhoLote(ACobranca, primeiro, data));
  for (int i = 0; i < titulos.Count(); ++i) {
    const TTitulo &t = titulos[i];
    if (Num(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != Classe.Codigo)
      NaoPertence(Classe, t);
    linhas.push_back(SegmentoP(t, i));
    linhas.push_back(SegmentoQ(t, i));
  }
  linhas.push_back(TrailerLote(primeiro, 2 + 2 * titulos.Count()));
  linhas.push_back(TrailerArquivo(primeiro, 4 + 2 * titulos.Count()));
  Remessa.swap(linhas);
  return true;
}

// Nothing reaches ACobranca except LayoutArquivo until lido.Aplicar runs at the end, after every
// detail has been read.
bool LerRetornoCNAB240(const TClasseBanco &Classe, TCobranca &ACobranca, std::vector<std::string> &Retorno) {
  if (Retorno.empty())
    RetornoVazio();
  // The second argument is the line's one-based number; later lines pass i + 1.
  const Leitor h(Retorno[0], 1);
  // A wrong length marks the layout as laOutro before throwing. A 240-character header sets
  // laCNAB240 even if a later check fails.
  if (h.Comprimento() != 240) {
    ACobranca.LayoutArquivo = laOutro;
    throw rtl::Exception("Tamanho de registro diferente de 240 bytes. Tamanho = " + std::to_string(h.Comprimento()) +
                         " bytes");
  }
  ACobranca.LayoutArquivo = laCNAB240;
  // "2" at 143 marks a return, where the remittance header writes "1".
  if (!h.Igual(143, "2"))
    throw rtl::Exception(ACobranca.NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
  if (!h.Igual(1, Classe.Codigo))
    RetornoDeOutroBanco(Classe);
  if (!h.Igual(8, "0"))
    throw rtl::Exception(
        "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240");
  const Beneficiario beneficiario(h);

  if (Retorno.size() < 2)
    registro::Truncado("falta o header do lote");
  const Leitor lote(Retorno[1], 2);
  lote.ConferirTamanho(240);
  // The return's batch header carries "T01" at 9, where the remittance writes "R" and "01".
  if (!lote.Igual(9, "T01"))
    throw rtl::Exception("Este não é um lote de retorno de cobrança");
  RetornoLido lido;
  // The file number and date come from the batch header's eight-digit field at 184 and its date at
  // 192, not from the file header.
  lido.NumeroArquivo = static_cast<int32_t>(lote.Inteiro(184, 8, "NumeroArquivo", true));
  lido.DataArquivo = lote.DataDDMMAAAA(192, "DataArquivo");

  // fim is the record count as registro::FimDosRegistros finds it. The last record must be type 9
  // and the one before it type 5; a fim of at least 4 leaves room for both headers and both
  // trailers.
  const size_t fim = registro::FimDosRegistros(Retorno);
  if (fim < 3 || !Leitor(Retorno[fim - 1], fim).Igual(8, "9"))
    registro::Truncado("falta o registro trailer do arquivo (tipo 9)");
  if (fim < 4 || !Leitor(Retorno[fim - 2], fim - 1).Igual(8, "5"))
    registro::Truncado("falta o registro trailer do lote (tipo 5)");

  // Every pass takes at least one line; records other than the segments T and U are skipped.
  registro::Repetidos repetidos;
  const size_t fimDetalhes = fim - 2;
  // Details lie from index 2 up to, but not including, the batch trailer.
  for (size_t i = 2; i < fimDetalhes;) {
    const Leitor l(Retorno[i], i + 1);
    // A T opens a title, and a U right after it completes that title. A T with no U still yields a
    // title, holding only segment T's fields.
    if (Segmento(l, 'T')) {
      l.ConferirTamanho(240);
      auto t = std::make_unique<TTitulo>();
      beneficiario.Preencher(*t);
      LerSegmentoT(l, *t, repetidos);
      // Soltar is called on a line only after every field has been read from it.
      Soltar(Retorno[i]);
      ++i;
      if (i < fimDetalhes) {
        const Leitor u(Retorno[i], i + 1);
        if (Segmento(u, 'U')) {
          u.ConferirTamanho(240);
          LerSegmentoU(u, *t);
          Soltar(Retorno[i]);
          ++i;
        }
      }
      lido.Adicionar(std::move(t));
    } else if (Segmento(l, 'U')) {
      // A U that is not preceded by its T stops the read; the message gives its one-based line.
      throw rtl::Exception("Linha " + std::to_string(i + 1) + ": segmento U sem o segmento T do seu título");
    } else {
      ++i;
    }
  }
  lido.Aplicar(ACobranca);
  return true;
}

} // namespace boleto::regras
