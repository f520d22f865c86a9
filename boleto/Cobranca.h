// The payment-slip model: a title with its beneficiary, payer, guarantor, account and bank, and an
// owning list of titles. Copies are made only by each class's Assign, which copies exactly the
// members a copy of that class carries; the classes themselves cannot be copied.
#pragma once

#include "boleto/CodigoBarras.h"
#include "boleto/Tipos.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace boleto {

using TEstado = TextoLimitado<2>; // state abbreviation
using TCEP = TextoLimitado<8>;    // postal code

enum TTipoInscricao : uint8_t { tiPessoaFisica, tiPessoaJuridica, tiOutro };
enum TAceiteDocumento : uint8_t { adSim, adNao };
enum TImprimeComprovanteEntrega : uint8_t { aSim, aNao };
enum TImprimeFichaRegistro : uint8_t { tSim, tNao };
enum TEmissaoBoleto : uint8_t { ebBancoEmite, ebClienteEmite, ebBancoReemite, ebBancoNaoReemite };
enum TLayoutArquivo : uint8_t { laCNAB240, laCNAB400, laOutro };
enum TTipoMovimento : uint8_t { tmRemessa, tmRetorno, tmRemessaTeste, tmRetornoTeste, tmOutro };

enum TEspecieDocumento : uint8_t {
  edAluguel, edApoliceSeguro, edCheque, edContrato, edContribuicaoConfederativa, edCosseguros,
  edDividaAtivaEstado, edDividaAtivaMunicipio, edDividaAtivaUniao, edDuplicataMercantil,
  edDuplicataMercantialIndicacao, edDuplicataRural, edDuplicataServico, edDuplicataServicoIndicacao, edFatura,
  edLetraCambio, edMensalidadeEscolar, edNotaCreditoComercial, edNotaCreditoExportacao, edNotaCreditoIndustrial,
  edNotaCreditoRural, edNotaDebito, edNotaPromissoria, edNotaPromissoriaRural, edNotaSeguro, edOutros,
  edParcelaConsorcio, edRecibo, edTriplicataMercantil, edTriplicataServico, edWarrant
};
inline constexpr int QuantidadeEspeciesDocumento = edWarrant + 1;

// Remittance commands (up to toRemessaOutrasOcorrencias), then return events.
enum TTipoOcorrencia : uint8_t {
  toRemessaRegistrar, toRemessaBaixar, toRemessaDebitarEmConta, toRemessaConcederAbatimento,
  toRemessaCancelarAbatimento, toRemessaConcederDesconto, toRemessaCancelarDesconto, toRemessaAlterarVencimento,
  toRemessaProtestar, toRemessaCancelarInstrucaoProtesto, toRemessaDispensarJuros,
  toRemessaAlterarNomeEnderecoSacado, toRemessaAlterarNumeroControle, toRemessaOutrasOcorrencias,
  toRetornoRegistroConfirmado, toRetornoRegistroRecusado, toRetornoComandoRecusado, toRetornoLiquidado,
  toRetornoLiquidadoEmCartorio, toRetornoLiquidadoParcialmente, toRetornoLiquidadoSaldoRestante,
  toRetornoLiquidadoSemRegistro, toRetornoLiquidadoPorConta, toRetornoBaixaSolicitada, toRetornoBaixado,
  toRetornoBaixadoPorDevolucao, toRetornoBaixadoFrancoPagamento, toRetornoBaixaPorProtesto,
  toRetornoRecebimentoInstrucaoBaixar, toRetornoBaixaOuLiquidacaoEstornada, toRetornoTituloEmSer,
  toRetornoRecebimentoInstrucaoConcederAbatimento, toRetornoAbatimentoConcedido,
  toRetornoRecebimentoInstrucaoCancelarAbatimento, toRetornoAbatimentoCancelado,
  toRetornoRecebimentoInstrucaoConcederDesconto, toRetornoDescontoConcedido,
  toRetornoRecebimentoInstrucaoCancelarDesconto, toRetornoDescontoCancelado,
  toRetornoRecebimentoInstrucaoAlterarDados, toRetornoDadosAlterados,
  toRetornoRecebimentoInstrucaoAlterarVencimento, toRetornoVencimentoAlterado, toRetornoAlteracaoDadosNovaEntrada,
  toRetornoAlteracaoDadosBaixa, toRetornoRecebimentoInstrucaoProtestar, toRetornoProtestado,
  toRetornoRecebimentoInstrucaoSustarProtesto, toRetornoProtestoSustado,
  toRetornoInstrucaoProtestoRejeitadaSustadaOuPendente, toRetornoDebitoEmConta,
  toRetornoRecebimentoInstrucaoAlterarNomeSacado, toRetornoNomeSacadoAlterado,
  toRetornoRecebimentoInstrucaoAlterarEnderecoSacado, toRetornoEnderecoSacadoAlterado,
  toRetornoEncaminhadoACartorio, toRetornoRetiradoDeCartorio, toRetornoRecebimentoInstrucaoDispensarJuros,
  toRetornoJurosDispensados, toRetornoManutencaoTituloVencido, toRetornoRecebimentoInstrucaoAlterarTipoCobranca,
  toRetornoTipoCobrancaAlterado, toRetornoDespesasProtesto, toRetornoDespesasSustacaoProtesto,
  toRetornoDebitoCustasAntecipadas, toRetornoCustasCartorioDistribuidor, toRetornoCustasEdital,
  toRetornoProtestoOuSustacaoEstornado, toRetornoDebitoTarifas, toRetornoAcertoDepositaria,
  toRetornoOutrasOcorrencias
};
inline constexpr int QuantidadeTiposOcorrencia = toRetornoOutrasOcorrencias + 1;

// "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO", the payment place of a new title; one text that
// every new title shares.
const TextoPartilhado &LocalPagamentoPadrao();

// Owned sub-objects are members: they live exactly as long as their holder and are filled in place.
#define BOLETO_SEM_COPIA(Classe)                                                                                     \
  Classe(const Classe &) = delete;                                                                                   \
  Classe &operator=(const Classe &) = delete

class TEndereco {
public:
  TEndereco() = default;
  BOLETO_SEM_COPIA(TEndereco);

  TextoPartilhado Rua;
  TextoPartilhado Numero;
  TextoPartilhado Complemento;
  TextoPartilhado Bairro;
  TextoPartilhado Cidade;
  TEstado Estado;
  TCEP CEP;
  TextoPartilhado EMail;

  void Assign(const TEndereco &Source);
};

class TBanco {
public:
  TBanco() = default;
  BOLETO_SEM_COPIA(TBanco);

  // Stored as three characters filled with "0" ("1" becomes "001"); "000" and empty leave it empty.
  const TextoPartilhado &Codigo() const { return codigo_; }
  void SetCodigo(std::string_view valor);
  // Modulo 11 (weights 2 to 9) of the code; empty for an empty code.
  std::string Digito() const;
  // Asked of the bank's rule class; fails when no class is registered for the code.
  std::string Nome() const;

  void Assign(const TBanco &Source);

private:
  TextoPartilhado codigo_;
};

class TContaBancaria {
public:
  TContaBancaria() = default;
  BOLETO_SEM_COPIA(TContaBancaria);
  virtual ~TContaBancaria() = default;

  TBanco Banco;
  TextoPartilhado CodigoAgencia;
  TextoPartilhado DigitoAgencia;
  TextoPartilhado PostoAgencia;
  TextoPartilhado NumeroConta;
  TextoPartilhado DigitoConta;
  TextoPartilhado BancoCorrespondente;
  TextoPartilhado CodigoAgenciaCorrespondente;
  TextoPartilhado DigitoAgenciaCorrespondente;
  TextoPartilhado NumeroContaCorrespondente;
  TextoPartilhado DigitoContaCorrespondente;
  TextoPartilhado CIP;
  TextoPartilhado NomeCliente;
  TextoPartilhado TipoConta;
  TextoPartilhado UsoBanco;
  TextoPartilhado TipoContrato;
  TextoPartilhado NumeroContrato;
  TextoPartilhado DigitoContrato;
  int32_t ImprimirDigitoBoleto = 0;
  int32_t NossoNumeroRegraPadrao = 0;
  TextoPartilhado BoletoResponsabilidade;

  // Not the correspondent fields, CIP, BoletoResponsabilidade, ImprimirDigitoBoleto, NossoNumeroRegraPadrao.
  void Assign(const TContaBancaria &Source);
};

class TPessoa {
public:
  TPessoa() = default;
  BOLETO_SEM_COPIA(TPessoa);
  virtual ~TPessoa() = default;

  TTipoInscricao TipoInscricao = tiPessoaFisica;
  TextoPartilhado NumeroCPFCGC;
  TextoPartilhado Nome;
  TextoPartilhado EnderecoCedente;
  TextoPartilhado RazaoSocial;
  TEndereco Endereco;
  TContaBancaria ContaBancaria;

  void Assign(const TPessoa &Source);
};

class TCedente : public TPessoa {
public:
  TCedente() = default;

  TextoPartilhado CodigoConvenio;
  TextoPartilhado IdentificacaoEmpresa;
  TextoPartilhado CodigoEmpresaBanco;
  TextoPartilhado CodigoCedente;
  TextoPartilhado DigitoCodigoCedente;
  TextoPartilhado LinhaDigitavelRecibPagador;
  bool Cedente7posicoes = false;

  // Everything of TPessoa, then the agreement fields; not IdentificacaoEmpresa, CodigoEmpresaBanco.
  void Assign(const TCedente &Source);
};

class TTitulo {
public:
  TTitulo() = default;
  BOLETO_SEM_COPIA(TTitulo);
  virtual ~TTitulo() = default;

  std::string Name;
  int64_t Tag = 0;

  TTipoOcorrencia TipoOcorrencia = toRemessaRegistrar;
  TextoPartilhado OcorrenciaOriginal;
  TextoPartilhado MotivoRejeicaoComando;
  TextoPartilhado LocalPagamento = LocalPagamentoPadrao();
  TCedente Cedente;
  TPessoa Sacado;
  TPessoa SacadoAvalista;
  TextoPartilhado SeuNumero;
  TextoPartilhado NossoNumero;
  TextoPartilhado NumeroDocumento;
  TextoPartilhado Carteira;
  TAceiteDocumento AceiteDocumento = adNao;
  TImprimeComprovanteEntrega ImprimeComprovanteEntrega = aNao;
  TImprimeFichaRegistro ImprimeFichaRegistro = tNao;
  TEspecieDocumento EspecieDocumento = edRecibo;
  TDate DataProcessamento;
  TDate DataDocumento;
  TDate DataVencimento;
  TDate DataOcorrencia;
  TDate DataCredito;
  TDate DataAbatimento;
  TDate DataDesconto;
  TDate DataMoraJuros;
  TDate DataProtesto;
  TDate DataBaixa;
  Currency ValorDocumento;
  Currency ValorDespesaCobranca;
  Currency ValorAbatimento;
  Currency ValorDesconto;
  Currency ValorMoraJuros;
  Currency ValorIOF;
  Currency ValorOutrasDespesas;
  Currency ValorOutrosCreditos;
  std::vector<std::string> Instrucoes;
  TEmissaoBoleto EmissaoBoleto = ebClienteEmite;
  Currency DescontoAbatimento;
  Currency ValorCobrado;
  TextoPartilhado Parcela;
  int32_t TipoIdentificadorBoleto = 4;
  int32_t CobrancaRegistrada = 1;
  TextoPartilhado DataJuliana;
  TextoPartilhado ChaveASBACE;
  int32_t GeraObsevacaoPadraoVariaveis = 0;

  // A new bar code on each call; rewrites ChaveASBACE (the free field for bank 021, else empty).
  TCobCodBar CodigoBarra();
  // The check digit(s) of the nosso número, from the bank's rule class.
  std::string CalcularDigitoNossoNumero() const;
  std::string DigitoNossoNumero() const { return CalcularDigitoNossoNumero(); }

  // Output of the filled slip, defined by the slip output library (boleto_impressao): preview, print,
  // PDF file in the temporary folder (its full path; a TMPDIR that names no folder is an error), and
  // one-bit pictures of page 1 and of the compensation copy.
  void Visualizar();
  void Imprimir();
  std::string GerarPDF(std::string_view Operacao, std::string_view OrigemGeracao,
                       std::vector<std::string> &MensagemInstrucao);
  TBitmapMono ImagemBoleto();
  TBitmapMono ImagemFichaCompensacao();

  // Everything but Name, Tag, DataJuliana and ChaveASBACE.
  void Assign(const TTitulo &Source);

  // The sum of three decimal numbers in the plug-in's number format, as such a text (exact decimals).
  std::string ModuloHsbc(std::string_view Valor1, std::string_view Valor2, std::string_view Valor3) const;
};

// An owning list of titles. Indices are 0-based; an index outside the list raises rtl::Exception.
class TTituloList {
public:
  TTituloList() = default;
  BOLETO_SEM_COPIA(TTituloList);

  int Count() const { return static_cast<int>(itens_.size()); }
  // Appends a copy (by TTitulo::Assign) and returns its index; the caller keeps ATitulo.
  int Add(const TTitulo &ATitulo);
  // Takes the title over.
  void Insert(int Index, std::unique_ptr<TTitulo> ATitulo);
  TTitulo &GetItem(int Index) const;
  TTitulo &operator[](int Index) const { return GetItem(Index); }
  // Takes the title over and frees the one it replaces.
  void SetItem(int Index, std::unique_ptr<TTitulo> ATitulo);
  // Frees that title and returns its former index, or -1 when it is not in the list.
  int Remove(const TTitulo *ATitulo);
  int IndexOf(const TTitulo *ATitulo) const;
  void Clear() { itens_.clear(); }

  // From AStartAt on, the first title of class T (AExact) or of a class derived from T; -1 when none.
  template <class T> int FindInstanceOf(bool AExact = true, int AStartAt = 0) const {
    if (AStartAt < 0)
      ErroIndice(AStartAt);
    for (int i = AStartAt; i < Count(); ++i) {
      const TTitulo &t = *itens_[static_cast<size_t>(i)];
      if (AExact ? typeid(t) == typeid(T) : dynamic_cast<const T *>(&t) != nullptr)
        return i;
    }
    return -1;
  }

private:
  [[noreturn]] static void ErroIndice(int Index);
  void ConferirIndice(int Index) const;
  std::vector<std::unique_ptr<TTitulo>> itens_;
};

} // namespace boleto
