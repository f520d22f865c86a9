// The payment-slip API field map: its five lists in order, their lookups, and building and freeing
// them with the unit's initialization counter.
#include "services/partners/UDeDadosParaJSON.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace UDeDadosParaJSON;
using T = TJSONTipoCampo;

// SetUp builds the five lists before each test and TearDown frees them after it. The non-fixture
// lifecycle tests below therefore start with every list null.
class FieldMap : public ::testing::Test {
protected:
  void SetUp() override { Initialization(); }
  void TearDown() override { Finalization(); }
};

// Collects the keys in index order, so two lists compare equal only with the same keys in the same
// order.
std::vector<std::string> Keys(const TListaCampos &l) {
  std::vector<std::string> out;
  for (int i = 0; i < l.Count(); ++i)
    out.push_back(l.Strings(i));
  return out;
}

// The expected total is 58 + 1 + 11 + 10 + 15 = 95 entries across the five lists.
TEST_F(FieldMap, FiveListsOfNinetyFiveEntries) {
  ASSERT_TRUE(CamposBoleto && CamposImpressao && CamposCedente && CamposConta && CamposConvenio);
  EXPECT_EQ(CamposBoleto->Count(), 58);
  EXPECT_EQ(CamposImpressao->Count(), 1);
  EXPECT_EQ(CamposCedente->Count(), 11);
  EXPECT_EQ(CamposConta->Count(), 10);
  EXPECT_EQ(CamposConvenio->Count(), 15);
  EXPECT_EQ(CamposBoleto->Count() + CamposImpressao->Count() + CamposCedente->Count() + CamposConta->Count() +
                CamposConvenio->Count(),
            95);
}

TEST_F(FieldMap, SlipEntriesInOrderKeyedByTheirColumn) {
  std::vector<std::string> api;
  int empty = 0, sameName = 0;
  for (int i = 0; i < CamposBoleto->Count(); ++i) {
    const TDeDadosParaJSON *e = CamposBoleto->Objects(i);
    api.push_back(e->NomeColunaAPI());
    // The slip list is keyed by data-set column, so each key must equal its entry's
    // NomeColunaDataSet.
    EXPECT_EQ(CamposBoleto->Strings(i), e->NomeColunaDataSet()) << i; // the key is the column
    // Index 22 is TituloValor, the one money field; every other slip entry is a string.
    EXPECT_EQ(e->TipoDoCampoJSON(), i == 22 ? T::tpMoney : T::tpString) << e->NomeColunaAPI();
    // Of the 58 slip entries, 26 have no column and 7 have a column spelled like their API field,
    // such as index 13, SacadoEnderecoPais.
    empty += e->NomeColunaDataSet().empty();
    sameName += e->NomeColunaDataSet() == e->NomeColunaAPI();
  }
  EXPECT_EQ(api, (std::vector<std::string>{
                     "TituloLocalPagamento", "CedenteContaNumero", "CedenteContaNumeroDV", "CedenteConvenioNumero",
                     "CedenteContaCodigoBanco", "SacadoCPFCNPJ", "SacadoEmail", "SacadoEnderecoNumero",
                     "SacadoEnderecoBairro", "SacadoEnderecoCep", "SacadoEnderecoCidade", "SacadoEnderecoComplemento",
                     "SacadoEnderecoLogradouro", "SacadoEnderecoPais", "SacadoEnderecoUf", "SacadoNome",
                     "SacadoTelefone", "SacadoCelular", "TituloDataEmissao", "TituloDataVencimento",
                     "TituloNossoNumero", "TituloNumeroDocumento", "TituloValor", "TituloAceite", "TituloDocEspecie",
                     "TituloCodDesconto", "TituloDataDesconto", "TituloValorDescontoTaxa", "TituloCodDesconto2",
                     "TituloDataDesconto2", "TituloValorDescontoTaxa2", "TituloCodigoJuros", "TituloDataJuros",
                     "TituloValorJuros", "TituloCodigoMulta", "TituloDataMulta", "TituloValorMultaTaxa",
                     "TituloCodProtesto", "TituloPrazoProtesto", "TituloCodBaixaDevolucao", "TituloPrazoBaixa",
                     "TituloSacadorAvalista", "TituloSacadorAvalistaEndereco", "TituloSacadorAvalistaCidade",
                     "TituloSacadorAvalistaCEP", "TituloSacadorAvalistaUF", "TituloInscricaoSacadorAvalista",
                     "TituloEmissaoBoleto", "TituloCategoria", "TituloPostagemBoleto", "TituloCodEmissaoBloqueto",
                     "TituloOutrosAcrescimos", "TituloInformacoesAdicionais", "TituloInstrucoes", "TituloParcela",
                     "TituloVariacaoCarteira", "TituloCodigoReferencia", "TituloTipoCobranca"}));
  EXPECT_EQ(empty, 26);
  EXPECT_EQ(sameName, 7);
  // Columns as the data set names them, odd ones included.
  const struct {
    int index;
    const char *column;
  } columns[] = {{0, "LOCAL_PAGAMENTO"},      {7, "ENDERECO_NUMERO_PLUGBOLETO"}, {11, "COMPLEMENTO_CEDENTE"},
                 {13, "SacadoEnderecoPais"},  {20, "NUMERO_TITULO_BANCO"},       {22, "VALOR"},
                 {26, "DATA_DESCONTO"},       {36, "MULTA"},                     {38, "DIAS_PROTESTO"},
                 {39, ""},                    {57, ""}};
  // Indexes 39 and 57 have an empty key, because their column is empty.
  for (const auto &c : columns)
    EXPECT_EQ(CamposBoleto->Strings(c.index), c.column) << c.index;

  // The print-type list holds one integer entry, keyed by its column rather than its API field.
  const TDeDadosParaJSON *impressao = CamposImpressao->Objects(0);
  EXPECT_EQ(CamposImpressao->Strings(0), "TIPO_IMPRESSAO_PLUGBOLETO");
  EXPECT_EQ(impressao->NomeColunaDataSet(), "TIPO_IMPRESSAO_PLUGBOLETO");
  EXPECT_EQ(impressao->NomeColunaAPI(), "TipoImpressao");
  EXPECT_EQ(impressao->TipoDoCampoJSON(), T::tpInteger);
}

// These three lists are keyed by API field name, and their entries carry only the JSON type.
TEST_F(FieldMap, BeneficiaryAccountAndAgreementKeyedByTheApiField) {
  const struct {
    const TListaCampos *list;
    std::vector<std::string> keys;
    // Must be ascending, because the loop below matches them in order with a single cursor.
    std::vector<int> notString; // indexes whose type is not tpString
    std::vector<T> types;
  } cases[] = {
      {CamposCedente.get(),
       {"CedenteRazaoSocial", "CedenteNomeFantasia", "CedenteCPFCNPJ", "CedenteEnderecoLogradouro",
        "CedenteEnderecoNumero", "CedenteEnderecoComplemento", "CedenteEnderecoBairro", "CedenteEnderecoCEP",
        "CedenteEnderecoCidadeIBGE", "CedenteTelefone", "CedenteEmail"},
       {},
       {}},
      {CamposConta.get(),
       {"ContaCodigoBanco", "ContaAgencia", "ContaAgenciaDV", "ContaNumero", "ContaNumeroDV", "ContaTipo",
        "ContaCodigoBeneficiario", "ContaCodigoEmpresa", "ContaValidacaoAtiva", "ContaImpressaoAtualizada"},
       {8, 9},
       {T::tpBoolean, T::tpBoolean}},
      {CamposConvenio.get(),
       {"ConvenioNumero", "ConvenioDescricao", "ConvenioCarteira", "ConvenioEspecie", "ConvenioPadraoCNAB",
        "ConvenioReiniciarDiariamente", "ConvenioNumeroRemessa", "ConvenioUtilizaVan", "Conta",
        "ConvenioDensidaDeRemessa", "ConvenioApiId", "ConvenioApiKey", "ConvenioApiSecret", "ConvenioEstacao",
        "ConvenioNossoNumeroBanco"},
       {5, 7, 8, 9, 14},
       {T::tpBoolean, T::tpBoolean, T::tpInteger, T::tpInteger, T::tpBoolean}},
  };
  for (const auto &c : cases) {
    EXPECT_EQ(Keys(*c.list), c.keys);
    // The cursor walks notString and types together. An entry whose index is the next listed one
    // must have that type; every other entry must be tpString. For CamposConta, indexes 8 and 9
    // are boolean.
    std::size_t next = 0;
    for (int i = 0; i < c.list->Count(); ++i) {
      const TDeDadosParaJSON *e = c.list->Objects(i);
      // Only the JSON type: no column and no API field, and no value for the key-like fields either.
      EXPECT_TRUE(e->NomeColunaDataSet().empty()) << c.list->Strings(i);
      EXPECT_TRUE(e->NomeColunaAPI().empty()) << c.list->Strings(i);
      if (next < c.notString.size() && c.notString[next] == i) {
        EXPECT_EQ(e->TipoDoCampoJSON(), c.types[next++]) << c.list->Strings(i);
      } else {
        EXPECT_EQ(e->TipoDoCampoJSON(), T::tpString) << c.list->Strings(i);
      }
    }
    // The cursor reaching the end proves that every listed index was met in the list.
    EXPECT_EQ(next, c.notString.size());
  }
}

TEST_F(FieldMap, LookupsByKey) {
  // The empty key finds the first field that no column fills.
  const int first = CamposBoleto->IndexOf("");
  ASSERT_EQ(first, 25);
  EXPECT_EQ(CamposBoleto->Objects(first)->NomeColunaAPI(), "TituloCodDesconto");
  EXPECT_EQ(CamposBoleto->IndexOf("VALOR"), 22);
  EXPECT_EQ(CamposBoleto->IndexOf("valor"), 22); // keys compare without regard to ASCII case
  // IndexOf returns -1 when no key matches.
  EXPECT_EQ(CamposBoleto->IndexOf("TituloValor"), -1); // an API field is no key of this list
  EXPECT_EQ(CamposConvenio->IndexOf("ConvenioApiSecret"), 12);
  // "Conta" is a key of CamposConvenio only, at index 8.
  EXPECT_EQ(CamposConta->IndexOf("Conta"), -1);
  EXPECT_EQ(CamposConvenio->IndexOf("Conta"), 8);
  // Strings(Count()) and a negative index both throw instead of reading past the list.
  EXPECT_THROW(CamposBoleto->Strings(58), std::out_of_range);
  EXPECT_THROW(CamposBoleto->Objects(-1), std::out_of_range);
}

// Not a fixture, so the lists start null. The counter goes 0, -1, -2 over two initializations, and
// only the first builds the lists. The lists survive until the counter returns to 0, when all five
// are freed and set to null.
TEST(FieldMapLifecycle, BuiltByTheFirstInitializationFreedByTheLast) {
  ASSERT_EQ(CamposBoleto, nullptr);
  Initialization();
  const TListaCampos *built = CamposBoleto.get();
  ASSERT_NE(built, nullptr);
  Initialization(); // a second load builds nothing new
  EXPECT_EQ(CamposBoleto.get(), built);
  EXPECT_EQ(InitializationCounter(), -2);
  Finalization();
  EXPECT_EQ(CamposBoleto.get(), built);
  Finalization();
  EXPECT_EQ(InitializationCounter(), 0);
  for (const auto *l : {&CamposBoleto, &CamposImpressao, &CamposCedente, &CamposConta, &CamposConvenio})
    EXPECT_EQ(*l, nullptr);
  Initialization(); // a new load builds them again
  EXPECT_EQ(CamposConvenio->Count(), 15);
  Finalization();
  EXPECT_EQ(CamposConvenio, nullptr);
}

// Duplicate keys are kept. IndexOf("a") finds the first "A" without regard to case, so the result
// is CampoA and not CampoA2.
TEST(FieldMapLifecycle, FreeingAListTwiceOrAnEmptyVariableDoesNothing) {
  auto lista = std::make_unique<TListaCampos>();
  lista->Add("A", std::make_unique<TDeDadosParaJSON>("A", "CampoA", T::tpDate));
  lista->Add("A", std::make_unique<TDeDadosParaJSON>("A", "CampoA2", T::tpDateTime)); // duplicates allowed
  EXPECT_EQ(lista->Count(), 2);
  EXPECT_EQ(lista->Objects(lista->IndexOf("a"))->NomeColunaAPI(), "CampoA");
  // Frees the list and nulls the variable. The second call, on a null variable, has no effect.
  LiberarListaCampos(lista);
  EXPECT_EQ(lista, nullptr);
  LiberarListaCampos(lista);
  EXPECT_EQ(lista, nullptr);

  // Each setter replaces its field, and an empty API name is accepted.
  TDeDadosParaJSON entrada("COL", "Campo", T::tpNumeric);
  entrada.SetNomeColunaDataSet("OUTRA");
  entrada.SetNomeColunaAPI("");
  entrada.SetTipoDoCampoJSON(T::tpMoney);
  EXPECT_EQ(entrada.NomeColunaDataSet(), "OUTRA");
  EXPECT_EQ(entrada.NomeColunaAPI(), "");
  EXPECT_EQ(entrada.TipoDoCampoJSON(), T::tpMoney);
}

} // namespace
