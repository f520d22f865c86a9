// The payment-slip model: the bank code's write rule, the copy operations and the owning title list.
#include "boleto/Cobranca.h"

#include "boleto/Formatacao.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FormatSettings.h"

#include <algorithm>

namespace boleto {

void TEndereco::Assign(const TEndereco &Source) {
  Rua = Source.Rua;
  Numero = Source.Numero;
  Complemento = Source.Complemento;
  Bairro = Source.Bairro;
  Cidade = Source.Cidade;
  Estado = Source.Estado;
  CEP = Source.CEP;
  EMail = Source.EMail;
}

const TextoPartilhado &LocalPagamentoPadrao() {
  // Never freed: titles that outlive static destruction may still hold it.
  static const TextoPartilhado *const padrao = new TextoPartilhado("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
  return *padrao;
}

void TBanco::SetCodigo(std::string_view valor) {
  // A code that comes out as "000" leaves the bank without a code. Any other code is stored padded
  // to three digits.
  const std::string codigo = Num(valor, 3);
  if (codigo == "000")
    codigo_.clear();
  else if (codigo_ != codigo)
    codigo_ = codigo;
}

// With no code there is no digit, and the result is empty.
std::string TBanco::Digito() const { return codigo_.empty() ? std::string() : Modulo11(codigo_, 9, false); }

// A stored code is already in the form the write rule gives it, which the rule keeps unchanged.
void TBanco::Assign(const TBanco &Source) { codigo_ = Source.codigo_; }

void TContaBancaria::Assign(const TContaBancaria &Source) {
  // `Banco.Assign` copies the stored code directly, without passing it through `SetCodigo` again.
  Banco.Assign(Source.Banco);
  CodigoAgencia = Source.CodigoAgencia;
  DigitoAgencia = Source.DigitoAgencia;
  PostoAgencia = Source.PostoAgencia;
  NumeroConta = Source.NumeroConta;
  DigitoConta = Source.DigitoConta;
  NomeCliente = Source.NomeCliente;
  TipoConta = Source.TipoConta;
  UsoBanco = Source.UsoBanco;
  TipoContrato = Source.TipoContrato;
  NumeroContrato = Source.NumeroContrato;
  DigitoContrato = Source.DigitoContrato;
}

void TPessoa::Assign(const TPessoa &Source) {
  TipoInscricao = Source.TipoInscricao;
  NumeroCPFCGC = Source.NumeroCPFCGC;
  Nome = Source.Nome;
  // The beneficiary address is copied by assignment, while `Endereco` goes through its own
  // `Assign`.
  EnderecoCedente = Source.EnderecoCedente;
  RazaoSocial = Source.RazaoSocial;
  Endereco.Assign(Source.Endereco);
  ContaBancaria.Assign(Source.ContaBancaria);
}

void TCedente::Assign(const TCedente &Source) {
  // The person part is copied first, then the beneficiary fields.
  TPessoa::Assign(Source);
  CodigoConvenio = Source.CodigoConvenio;
  CodigoCedente = Source.CodigoCedente;
  DigitoCodigoCedente = Source.DigitoCodigoCedente;
  LinhaDigitavelRecibPagador = Source.LinhaDigitavelRecibPagador;
  Cedente7posicoes = Source.Cedente7posicoes;
}

void TTitulo::Assign(const TTitulo &Source) {
  OcorrenciaOriginal = Source.OcorrenciaOriginal;
  TipoOcorrencia = Source.TipoOcorrencia;
  MotivoRejeicaoComando = Source.MotivoRejeicaoComando;
  Cedente.Assign(Source.Cedente);
  Sacado.Assign(Source.Sacado);
  SacadoAvalista.Assign(Source.SacadoAvalista);
  LocalPagamento = Source.LocalPagamento;
  SeuNumero = Source.SeuNumero;
  NossoNumero = Source.NossoNumero;
  NumeroDocumento = Source.NumeroDocumento;
  Carteira = Source.Carteira;
  AceiteDocumento = Source.AceiteDocumento;
  ImprimeComprovanteEntrega = Source.ImprimeComprovanteEntrega;
  ImprimeFichaRegistro = Source.ImprimeFichaRegistro;
  EspecieDocumento = Source.EspecieDocumento;
  DataProcessamento = Source.DataProcessamento;
  DataDocumento = Source.DataDocumento;
  DataVencimento = Source.DataVencimento;
  DataOcorrencia = Source.DataOcorrencia;
  DataCredito = Source.DataCredito;
  DataAbatimento = Source.DataAbatimento;
  DataDesconto = Source.DataDesconto;
  DataMoraJuros = Source.DataMoraJuros;
  DataProtesto = Source.DataProtesto;
  DataBaixa = Source.DataBaixa;
  ValorDocumento = Source.ValorDocumento;
  ValorDespesaCobranca = Source.ValorDespesaCobranca;
  ValorAbatimento = Source.ValorAbatimento;
  ValorDesconto = Source.ValorDesconto;
  ValorMoraJuros = Source.ValorMoraJuros;
  ValorIOF = Source.ValorIOF;
  ValorOutrasDespesas = Source.ValorOutrasDespesas;
  ValorOutrosCreditos = Source.ValorOutrosCreditos;
  // Skipped on self-assignment, since `assign` from a container's own range is not allowed.
  if (&Source != this)
    Instrucoes.assign(Source.Instrucoes.begin(), Source.Instrucoes.end());
  EmissaoBoleto = Source.EmissaoBoleto;
  DescontoAbatimento = Source.DescontoAbatimento;
  ValorCobrado = Source.ValorCobrado;
  Parcela = Source.Parcela;
  TipoIdentificadorBoleto = Source.TipoIdentificadorBoleto;
  CobrancaRegistrada = Source.CobrancaRegistrada;
  GeraObsevacaoPadraoVariaveis = Source.GeraObsevacaoPadraoVariaveis;
}

namespace {

// A decimal number as digits and a count of decimals, read without binary floating point.
struct Decimal {
  // 30 significant digits fit well inside 128 bits.
  __int128 digitos = 0;
  int casas = 0;
};

constexpr int MaximoCasas = 18;

Decimal LerDecimal(std::string_view texto, char separador) {
  auto erro = [&] { throw rtl::EConvertError("'" + std::string(texto) + "' não é um número válido"); };
  const std::string s = Trim(texto);
  std::string_view v = s;
  bool negativo = false;
  if (!v.empty() && (v.front() == '-' || v.front() == '+')) {
    negativo = v.front() == '-';
    v.remove_prefix(1);
  }
  Decimal d;
  bool temSeparador = false, digito = false;
  int significativos = 0;
  for (char c : v) {
    // Only the first separator is accepted. A second one reaches the final `else` and throws.
    if (c == separador && !temSeparador) {
      temSeparador = true;
    } else if (c >= '0' && c <= '9') {
      digito = true;
      // Leading zeros do not count toward the 30 significant digits.
      if (d.digitos != 0 || c != '0')
        ++significativos;
      // More than 18 decimals, or more than 30 significant digits, throws.
      if (significativos > 30 || (temSeparador && d.casas == MaximoCasas))
        erro();
      d.digitos = d.digitos * 10 + (c - '0');
      if (temSeparador)
        ++d.casas;
    } else {
      erro();
    }
  }
  // A text with no digit at all, such as a lone sign or separator, throws.
  if (!digito)
    erro();
  if (negativo)
    d.digitos = -d.digitos;
  return d;
}

std::string EscreverDecimal(Decimal d, char separador) {
  // Trailing decimal zeros are dropped: 150 with 2 places becomes 15 with 1, and prints "1,5" when
  // the separator is a comma.
  while (d.casas > 0 && d.digitos % 10 == 0) {
    d.digitos /= 10;
    --d.casas;
  }
  const bool negativo = d.digitos < 0;
  // The magnitude is taken as unsigned so the digit loop works on a non-negative value.
  unsigned __int128 v = negativo ? static_cast<unsigned __int128>(-d.digitos) : static_cast<unsigned __int128>(d.digitos);
  std::string s;
  do {
    s.insert(s.begin(), static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v != 0);
  if (d.casas > 0) {
    // Short values get leading zeros: 5 with 2 places becomes "005", then "0,05".
    if (static_cast<int>(s.size()) <= d.casas)
      s.insert(0, static_cast<size_t>(d.casas) + 1 - s.size(), '0');
    s.insert(s.size() - static_cast<size_t>(d.casas), 1, separador);
  }
  return negativo ? "-" + s : s;
}

} // namespace

std::string TTitulo::ModuloHsbc(std::string_view Valor1, std::string_view Valor2, std::string_view Valor3) const {
  // The locale's separator is used both to read the three texts and to write the sum.
  const char separador = rtl::FormatSettings().DecimalSeparator;
  Decimal parcelas[3] = {LerDecimal(Valor1, separador), LerDecimal(Valor2, separador), LerDecimal(Valor3, separador)};
  Decimal soma;
  // Each part is scaled to the largest number of places before adding. "1,5" + "2,25" + "3"
  // becomes 150 + 225 + 300 = 675 with 2 places, which prints "6,75".
  for (const Decimal &p : parcelas)
    soma.casas = std::max(soma.casas, p.casas);
  for (Decimal p : parcelas) {
    for (; p.casas < soma.casas; ++p.casas)
      p.digitos *= 10;
    soma.digitos += p.digitos;
  }
  return EscreverDecimal(soma, separador);
}

void TTituloList::ErroIndice(int Index) {
  throw rtl::Exception("Índice de lista fora dos limites (" + std::to_string(Index) + ")");
}

void TTituloList::ConferirIndice(int Index) const {
  // Throws unless 0 ≤ Index < `Count()`.
  if (Index < 0 || Index >= Count())
    ErroIndice(Index);
}

int TTituloList::Add(const TTitulo &ATitulo) {
  // The list stores its own copy, so later changes to the caller's title do not reach it. The new
  // index is returned.
  auto copia = std::make_unique<TTitulo>();
  copia->Assign(ATitulo);
  itens_.push_back(std::move(copia));
  return Count() - 1;
}

void TTituloList::Insert(int Index, std::unique_ptr<TTitulo> ATitulo) {
  // `Index == Count()` is allowed and appends.
  if (Index < 0 || Index > Count())
    ErroIndice(Index);
  if (!ATitulo)
    throw rtl::Exception("A lista de títulos não aceita um título vazio");
  itens_.insert(itens_.begin() + Index, std::move(ATitulo));
}

// Returns a mutable reference to an owned title, even though the method is const.
TTitulo &TTituloList::GetItem(int Index) const {
  ConferirIndice(Index);
  return *itens_[static_cast<size_t>(Index)];
}

void TTituloList::SetItem(int Index, std::unique_ptr<TTitulo> ATitulo) {
  ConferirIndice(Index);
  if (!ATitulo)
    throw rtl::Exception("A lista de títulos não aceita um título vazio");
  // The title previously held at this index is destroyed when the pointer is replaced.
  itens_[static_cast<size_t>(Index)] = std::move(ATitulo);
}

int TTituloList::IndexOf(const TTitulo *ATitulo) const {
  // Compares addresses, not contents, so an equal copy is not found.
  for (size_t i = 0; i < itens_.size(); ++i)
    if (itens_[i].get() == ATitulo)
      return static_cast<int>(i);
  return -1;
}

int TTituloList::Remove(const TTitulo *ATitulo) {
  const int i = IndexOf(ATitulo);
  // The removed title is destroyed. -1 means nothing was removed.
  if (i >= 0)
    itens_.erase(itens_.begin() + i);
  return i;
}

} // namespace boleto
