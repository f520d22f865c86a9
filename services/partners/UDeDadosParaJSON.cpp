// The payment-slip API field map: its five lists as data, exactly as the API's fields are named
// (columns named like their field included), built once at load and freed at the last unload.
#include "services/partners/UDeDadosParaJSON.h"

#include "platform/rtl/Convert.h"

#include <stdexcept>

namespace UDeDadosParaJSON {

// Slip and print request: E(data-set column, which is also the key, API field, JSON type); an empty
// column for the fields that no column fills.
#define CamposBoleto_ENTRADAS(E)                                                                                  \
  E("LOCAL_PAGAMENTO", "TituloLocalPagamento", tpString)                                                          \
  E("CONTA_CORRENTE_DEFAULT", "CedenteContaNumero", tpString)                                                     \
  E("DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV", tpString)                                            \
  E("ID_ESPECIE_COBRANCA", "CedenteConvenioNumero", tpString)                                                     \
  E("CODIGO_BANCO", "CedenteContaCodigoBanco", tpString)                                                          \
  E("CNPJ_CLIENTE", "SacadoCPFCNPJ", tpString)                                                                    \
  E("EMAIL_FINANCEIRO", "SacadoEmail", tpString)                                                                  \
  E("ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero", tpString)                                               \
  E("BAIRRO", "SacadoEnderecoBairro", tpString)                                                                   \
  E("CEP", "SacadoEnderecoCep", tpString)                                                                         \
  E("CIDADE", "SacadoEnderecoCidade", tpString)                                                                   \
  E("COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento", tpString)                                                 \
  E("ENDERECO", "SacadoEnderecoLogradouro", tpString)                                                             \
  E("SacadoEnderecoPais", "SacadoEnderecoPais", tpString)                                                         \
  E("UF", "SacadoEnderecoUf", tpString)                                                                           \
  E("NOME_CLIENTE", "SacadoNome", tpString)                                                                       \
  E("SacadoTelefone", "SacadoTelefone", tpString)                                                                 \
  E("SacadoCelular", "SacadoCelular", tpString)                                                                   \
  E("DATA_EMISSAO", "TituloDataEmissao", tpString)                                                                \
  E("DATA_VENCIMENTO", "TituloDataVencimento", tpString)                                                          \
  E("NUMERO_TITULO_BANCO", "TituloNossoNumero", tpString)                                                         \
  E("NUMERO_TITULO", "TituloNumeroDocumento", tpString)                                                           \
  E("VALOR", "TituloValor", tpMoney)                                                                              \
  E("ACEITE_COBRANCA", "TituloAceite", tpString)                                                                  \
  E("TituloDocEspecie", "TituloDocEspecie", tpString)                                                             \
  E("", "TituloCodDesconto", tpString)                                                                            \
  E("DATA_DESCONTO", "TituloDataDesconto", tpString)                                                              \
  E("DESCONTO", "TituloValorDescontoTaxa", tpString)                                                              \
  E("", "TituloCodDesconto2", tpString)                                                                           \
  E("", "TituloDataDesconto2", tpString)                                                                          \
  E("", "TituloValorDescontoTaxa2", tpString)                                                                     \
  E("", "TituloCodigoJuros", tpString)                                                                            \
  E("", "TituloDataJuros", tpString)                                                                              \
  E("", "TituloValorJuros", tpString)                                                                             \
  E("TituloCodigoMulta", "TituloCodigoMulta", tpString)                                                           \
  E("TituloDataMulta", "TituloDataMulta", tpString)                                                               \
  E("MULTA", "TituloValorMultaTaxa", tpString)                                                                    \
  E("TituloCodProtesto", "TituloCodProtesto", tpString)                                                           \
  E("DIAS_PROTESTO", "TituloPrazoProtesto", tpString)                                                             \
  E("", "TituloCodBaixaDevolucao", tpString)                                                                      \
  E("", "TituloPrazoBaixa", tpString)                                                                             \
  E("", "TituloSacadorAvalista", tpString)                                                                        \
  E("", "TituloSacadorAvalistaEndereco", tpString)                                                                \
  E("", "TituloSacadorAvalistaCidade", tpString)                                                                  \
  E("", "TituloSacadorAvalistaCEP", tpString)                                                                     \
  E("", "TituloSacadorAvalistaUF", tpString)                                                                      \
  E("", "TituloInscricaoSacadorAvalista", tpString)                                                               \
  E("", "TituloEmissaoBoleto", tpString)                                                                          \
  E("", "TituloCategoria", tpString)                                                                              \
  E("", "TituloPostagemBoleto", tpString)                                                                         \
  E("", "TituloCodEmissaoBloqueto", tpString)                                                                     \
  E("", "TituloOutrosAcrescimos", tpString)                                                                       \
  E("", "TituloInformacoesAdicionais", tpString)                                                                  \
  E("", "TituloInstrucoes", tpString)                                                                             \
  E("", "TituloParcela", tpString)                                                                                \
  E("", "TituloVariacaoCarteira", tpString)                                                                       \
  E("", "TituloCodigoReferencia", tpString)                                                                       \
  E("", "TituloTipoCobranca", tpString)
// Print options: one entry, keyed by its column like the slip list, whose value goes out as an
// integer.
#define CamposImpressao_ENTRADAS(E)                                                                               \
  E("TIPO_IMPRESSAO_PLUGBOLETO", "TipoImpressao", tpInteger)

// Beneficiary, account and agreement: E(API field, which is the key, JSON type); no column, no API field.
#define CamposCedente_ENTRADAS(E)                                                                                 \
  E("CedenteRazaoSocial", tpString)                                                                               \
  E("CedenteNomeFantasia", tpString)                                                                              \
  E("CedenteCPFCNPJ", tpString)                                                                                   \
  E("CedenteEnderecoLogradouro", tpString)                                                                        \
  E("CedenteEnderecoNumero", tpString)                                                                            \
  E("CedenteEnderecoComplemento", tpString)                                                                       \
  E("CedenteEnderecoBairro", tpString)                                                                            \
  E("CedenteEnderecoCEP", tpString)                                                                               \
  E("CedenteEnderecoCidadeIBGE", tpString)                                                                        \
  E("CedenteTelefone", tpString)                                                                                  \
  E("CedenteEmail", tpString)
// Account list: ten keys, all strings except ContaValidacaoAtiva and ContaImpressaoAtualizada,
// which are booleans; like the other key-only lists, each entry holds only a JSON type.
#define CamposConta_ENTRADAS(E)                                                                                   \
  E("ContaCodigoBanco", tpString)                                                                                 \
  E("ContaAgencia", tpString)                                                                                     \
  E("ContaAgenciaDV", tpString)                                                                                   \
  E("ContaNumero", tpString)                                                                                      \
  E("ContaNumeroDV", tpString)                                                                                    \
  E("ContaTipo", tpString)                                                                                        \
  E("ContaCodigoBeneficiario", tpString)                                                                          \
  E("ContaCodigoEmpresa", tpString)                                                                               \
  E("ContaValidacaoAtiva", tpBoolean)                                                                             \
  E("ContaImpressaoAtualizada", tpBoolean)
// Agreement list: fifteen keys. Conta is the one key without the Convenio prefix, so a lookup for
// it must use that bare name (in any case, since IndexOf ignores case).
#define CamposConvenio_ENTRADAS(E)                                                                                \
  E("ConvenioNumero", tpString)                                                                                   \
  E("ConvenioDescricao", tpString)                                                                                \
  E("ConvenioCarteira", tpString)                                                                                 \
  E("ConvenioEspecie", tpString)                                                                                  \
  E("ConvenioPadraoCNAB", tpString)                                                                               \
  E("ConvenioReiniciarDiariamente", tpBoolean)                                                                    \
  E("ConvenioNumeroRemessa", tpString)                                                                            \
  E("ConvenioUtilizaVan", tpBoolean)                                                                              \
  E("Conta", tpInteger)                                                                                           \
  E("ConvenioDensidaDeRemessa", tpInteger)                                                                        \
  E("ConvenioApiId", tpString)                                                                                    \
  E("ConvenioApiKey", tpString)                                                                                   \
  E("ConvenioApiSecret", tpString)                                                                                \
  E("ConvenioEstacao", tpString)                                                                                  \
  E("ConvenioNossoNumeroBanco", tpBoolean)

// The five lists are owned here. They stay null until the first Initialization builds them, and
// become null again after the matching last Finalization frees them, so code that reads them
// outside that span gets an empty pointer.
std::unique_ptr<TListaCampos> CamposBoleto;
std::unique_ptr<TListaCampos> CamposImpressao;
std::unique_ptr<TListaCampos> CamposCedente;
std::unique_ptr<TListaCampos> CamposConta;
std::unique_ptr<TListaCampos> CamposConvenio;

// Appends without checking for an existing key, so insertion order is the index order and
// duplicate keys are kept; the list takes ownership of the entry.
void TListaCampos::Add(std::string chave, std::unique_ptr<TDeDadosParaJSON> entrada) {
  itens_.push_back({std::move(chave), std::move(entrada)});
}

// Returns the key at index i, from 0 to Count() - 1; any other index throws std::out_of_range with
// the index in its message, e.g. Strings(-1) on any list.
const std::string &TListaCampos::Strings(int i) const {
  if (i < 0 || i >= Count())
    throw std::out_of_range("Índice de lista fora dos limites (" + std::to_string(i) + ")");
  return itens_[static_cast<std::size_t>(i)].chave;
}

// Returns the entry at index i without giving up ownership. The same bounds rule as Strings
// applies, and after LiberarObjetos the pointer returned for every index is null while the keys
// remain.
TDeDadosParaJSON *TListaCampos::Objects(int i) const {
  if (i < 0 || i >= Count())
    throw std::out_of_range("Índice de lista fora dos limites (" + std::to_string(i) + ")");
  return itens_[static_cast<std::size_t>(i)].entrada.get();
}

// Case-insensitive linear search that returns the first matching index. In CamposBoleto every
// field without a column was added under the same empty key, so IndexOf finds only the first of
// them (TituloCodDesconto) and the rest are reachable only by index.
int TListaCampos::IndexOf(std::string_view chave) const {
  // Upper-cases the sought key once, while each stored key is upper-cased on every comparison, so
  // "valor" and "Valor" both find VALOR.
  const std::string procurada = rtl::UpperCase(chave);
  for (int i = 0; i < Count(); ++i)
    if (rtl::UpperCase(itens_[static_cast<std::size_t>(i)].chave) == procurada)
      return i;
  // A miss yields -1 rather than throwing, so callers must test the result before passing it to
  // Strings or Objects, which throw on -1.
  return -1;
}

// Frees each entry but leaves every item, key included, in place; only the owned objects are
// destroyed.
void TListaCampos::LiberarObjetos() {
  // Entries are freed one by one in index order; freeing one cannot fail, so none stops the others.
  for (Item &item : itens_)
    item.entrada.reset();
}

// Frees a global list in two steps, its entries first and then the list itself, leaving the passed
// pointer null; calling it again on the same pointer does nothing.
void LiberarListaCampos(std::unique_ptr<TListaCampos> &lista) {
  // A list never built, or already freed, is skipped.
  if (!lista)
    return;
  lista->LiberarObjetos();
  std::unique_ptr<TListaCampos> liberada = std::move(lista); // the variable is empty before the list goes
  // Destroying the list now frees only its keys and emptied slots, since the entries were released
  // just above.
  liberada.reset();
}

namespace {

// Counts balanced calls downwards: 0 while inactive, -1 after the first Initialization and -2
// after a second one; see Initialization and Finalization for the trace.
int InitCounter = 0;

// Column-backed entry: the column is both the list key and the entry's first field, e.g.
// E("VALOR", "TituloValor", tpMoney) becomes Add("VALOR", TDeDadosParaJSON("VALOR", "TituloValor",
// TJSONTipoCampo::tpMoney)). Both macros name lista, so they only expand where a variable of that
// name is in scope.
#define UDEDADOS_COLUNA(coluna, api, tipo)                                                                        \
  lista->Add(coluna, std::make_unique<TDeDadosParaJSON>(coluna, api, TJSONTipoCampo::tipo));
// Key-only entry: E("ContaValidacaoAtiva", tpBoolean) becomes Add("ContaValidacaoAtiva", entry
// with both strings empty and tpBoolean), so the field name lives only in the key and must be read
// through Strings or IndexOf.
#define UDEDADOS_CHAVE(chave, tipo) lista->Add(chave, std::make_unique<TDeDadosParaJSON>("", "", TJSONTipoCampo::tipo));

// Builds an empty list and lets the given function fill it. It takes a plain function pointer, so
// only captureless lambdas, like those below, convert to it.
std::unique_ptr<TListaCampos> Criar(void (*preencher)(TListaCampos *)) {
  auto lista = std::make_unique<TListaCampos>();
  // The list is passed as a raw pointer for filling but stays owned by the unique_ptr, so it is
  // freed if filling throws.
  preencher(lista.get());
  return lista;
}

// Builds all five lists in a fixed order. Each lambda's parameter is named lista because the
// expanded macros call lista->Add; this runs only when InitCounter was 0.
void ConstruirListas() {
  // The slip and print lists use the column form; the remaining three use the key-only form.
  CamposBoleto = Criar([](TListaCampos *lista) { CamposBoleto_ENTRADAS(UDEDADOS_COLUNA) });
  CamposImpressao = Criar([](TListaCampos *lista) { CamposImpressao_ENTRADAS(UDEDADOS_COLUNA) });
  CamposCedente = Criar([](TListaCampos *lista) { CamposCedente_ENTRADAS(UDEDADOS_CHAVE) });
  CamposConta = Criar([](TListaCampos *lista) { CamposConta_ENTRADAS(UDEDADOS_CHAVE) });
  CamposConvenio = Criar([](TListaCampos *lista) { CamposConvenio_ENTRADAS(UDEDADOS_CHAVE) });
}

#undef UDEDADOS_COLUNA
#undef UDEDADOS_CHAVE

} // namespace

// The post-decrement compares the old value. The first call sees 0, builds the lists and leaves
// -1; a second call sees -1, leaves -2 and builds nothing, so nested loads share one set of lists.
void Initialization() {
  if (InitCounter-- == 0)
    ConstruirListas();
}

// The pre-increment compares the new value. From -2 a call leaves -1 and returns; from -1 it
// reaches 0 and frees all five lists, so only the last of a balanced series of Finalization calls
// frees anything.
void Finalization() {
  if (++InitCounter != 0)
    return;
  // Each list's entries are freed before its own structure, and the lists go in the order they
  // were built; a list that is already null is skipped.
  LiberarListaCampos(CamposBoleto);
  LiberarListaCampos(CamposImpressao);
  LiberarListaCampos(CamposCedente);
  LiberarListaCampos(CamposConta);
  LiberarListaCampos(CamposConvenio);
}

// Reports the raw counter, so 0 means not loaded and a negative value is the number of active
// loads, negated.
int InitializationCounter() { return InitCounter; }

} // namespace UDeDadosParaJSON
