// The slip model: defaults, the bank code's write rule, the copy operations, the title list and the
// value types.
#include "boleto/Cobranca.h"
#include "boleto/tests/Apoio.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <thread>
#include <vector>

namespace boleto {
namespace {

using teste::MensagemDe;
using teste::TesteBoleto;

// The written code is trimmed and right-aligned to three zero-filled characters, so "1" becomes
// "001" and " 33 " becomes "033". A longer code keeps its last three characters: "1234" becomes
// "234". A code that is all zeros, or empty, is stored empty, and then its digit is empty too.
// Otherwise the digit is derived from the stored code.
TEST(TBanco, CodigoComTresDigitosEDigito) {
  const struct {
    const char *escrito, *guardado, *digito;
  } casos[] = {
      {"1", "001", "9"}, {"000", "", ""}, {"0", "", ""}, {"", "", ""}, {"1234", "234", "8"},
      {"237", "237", "2"}, {"104", "104", "0"}, {"341", "341", "7"}, {" 33 ", "033", "7"},
  };
  for (const auto &c : casos) {
    TBanco b;
    b.SetCodigo(c.escrito);
    EXPECT_EQ(b.Codigo(), c.guardado) << c.escrito;
    EXPECT_EQ(b.Digito(), c.digito) << c.escrito;
  }
  // SetCodigo never fails: "ab" is upper-cased and zero-filled to "0AB". Only Digito rejects it,
  // with the same conversion error the check-digit routines give for non-digits.
  TBanco letras;
  letras.SetCodigo("ab");
  EXPECT_EQ(letras.Codigo(), "0AB"); // stored as the field formatter makes it; never fails
  EXPECT_THROW(letras.Digito(), rtl::EConvertError);
}

// Defaults of a new title. The last three checks pin the number of document kinds and occurrence
// types, and the ordinal of one occurrence, so adding or reordering enumerators breaks them.
TEST(TTitulo, ValoresIniciais) {
  TTitulo t;
  EXPECT_EQ(t.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
  EXPECT_EQ(t.TipoOcorrencia, toRemessaRegistrar);
  EXPECT_EQ(t.EspecieDocumento, edRecibo);
  EXPECT_EQ(t.AceiteDocumento, adNao);
  EXPECT_EQ(t.ImprimeComprovanteEntrega, aNao);
  EXPECT_EQ(t.ImprimeFichaRegistro, tNao);
  EXPECT_EQ(t.EmissaoBoleto, ebClienteEmite);
  EXPECT_EQ(t.CobrancaRegistrada, 1);
  EXPECT_EQ(t.TipoIdentificadorBoleto, 4);
  EXPECT_EQ(t.GeraObsevacaoPadraoVariaveis, 0);
  EXPECT_TRUE(t.Cedente.ContaBancaria.Banco.Codigo().empty());
  EXPECT_TRUE(t.DataVencimento.IsEmpty());
  EXPECT_TRUE(t.ValorDocumento.IsZero());
  EXPECT_EQ(t.Sacado.TipoInscricao, tiPessoaFisica);
  EXPECT_FALSE(t.Cedente.Cedente7posicoes);
  EXPECT_TRUE(t.Instrucoes.empty());
  EXPECT_EQ(QuantidadeEspeciesDocumento, 31);
  EXPECT_EQ(QuantidadeTiposOcorrencia, 71);
  EXPECT_EQ(toRetornoRegistroConfirmado, 14);
}

// Estado keeps at most 2 characters and CEP keeps at most 8. The limit counts characters, not
// bytes: "ÇÃO" keeps "ÇÃ", which is four bytes of UTF-8.
TEST(TEndereco, EstadoECepGuardamNoMaximoSeusCaracteres) {
  TEndereco e;
  e.Estado = "SPX";
  e.CEP = "123456789";
  EXPECT_EQ(e.Estado.str(), "SP");
  EXPECT_EQ(e.CEP.str(), "12345678");
  e.Estado = "ÇÃO";
  EXPECT_EQ(e.Estado.str(), "ÇÃ");
}

// Sets every member to a value different from its default, so a member left at its default in a
// copy shows it was not copied. The ten dates are 1 to 10 January 2026 in the listed order, and
// the ten amounts are 100 to 109 cents. For example, DataBaixa is the tenth date (10 January) and
// ValorOutrosCreditos is the eighth amount (107 cents).
void PreencherTudo(TTitulo &t) {
  t.Name = "origem";
  t.Tag = 7;
  t.TipoOcorrencia = toRetornoLiquidado;
  t.OcorrenciaOriginal = "06";
  t.MotivoRejeicaoComando = "AB";
  t.LocalPagamento = "Em qualquer banco";
  TCedente &c = t.Cedente;
  c.TipoInscricao = tiPessoaJuridica;
  c.NumeroCPFCGC = "12345678000195";
  c.Nome = "Frigorífico";
  c.EnderecoCedente = "Rua A, 1";
  c.RazaoSocial = "Frigorífico Ltda";
  c.Endereco.Rua = "Rua A";
  c.Endereco.Numero = "1";
  c.Endereco.Complemento = "sala 2";
  c.Endereco.Bairro = "Centro";
  c.Endereco.Cidade = "Campo Grande";
  c.Endereco.Estado = "MS";
  c.Endereco.CEP = "79000000";
  c.Endereco.EMail = "a@b.c";
  TContaBancaria &cb = c.ContaBancaria;
  cb.Banco.SetCodigo("237");
  cb.CodigoAgencia = "1234";
  cb.DigitoAgencia = "5";
  cb.PostoAgencia = "02";
  cb.NumeroConta = "98765";
  cb.DigitoConta = "4";
  cb.BancoCorrespondente = "422";
  cb.CodigoAgenciaCorrespondente = "11";
  cb.DigitoAgenciaCorrespondente = "1";
  cb.NumeroContaCorrespondente = "22";
  cb.DigitoContaCorrespondente = "2";
  cb.CIP = "130";
  cb.NomeCliente = "Cliente";
  cb.TipoConta = "3";
  cb.UsoBanco = "8";
  cb.TipoContrato = "12";
  cb.NumeroContrato = "345";
  cb.DigitoContrato = "6";
  cb.ImprimirDigitoBoleto = 1;
  cb.NossoNumeroRegraPadrao = 1;
  cb.BoletoResponsabilidade = "S";
  c.CodigoConvenio = "1234567";
  c.IdentificacaoEmpresa = "ID";
  c.CodigoEmpresaBanco = "4321";
  c.CodigoCedente = "123456";
  c.DigitoCodigoCedente = "7";
  c.LinhaDigitavelRecibPagador = "1";
  c.Cedente7posicoes = true;
  t.Sacado.Nome = "Pagador";
  t.Sacado.ContaBancaria.Banco.SetCodigo("1");
  t.SacadoAvalista.Nome = "Avalista";
  t.SeuNumero = "S1";
  t.NossoNumero = "123";
  t.NumeroDocumento = "NF1";
  t.Carteira = "09";
  t.AceiteDocumento = adSim;
  t.ImprimeComprovanteEntrega = aSim;
  t.ImprimeFichaRegistro = tSim;
  t.EspecieDocumento = edDuplicataMercantil;
  TDate *datas[] = {&t.DataProcessamento, &t.DataDocumento, &t.DataVencimento, &t.DataOcorrencia, &t.DataCredito,
                    &t.DataAbatimento,    &t.DataDesconto,  &t.DataMoraJuros,  &t.DataProtesto,   &t.DataBaixa};
  for (int i = 0; i < 10; ++i)
    *datas[i] = TDate::FromYMD(2026, 1, i + 1);
  Currency *valores[] = {&t.ValorDocumento, &t.ValorDespesaCobranca, &t.ValorAbatimento, &t.ValorDesconto,
                         &t.ValorMoraJuros, &t.ValorIOF, &t.ValorOutrasDespesas, &t.ValorOutrosCreditos,
                         &t.DescontoAbatimento, &t.ValorCobrado};
  for (int i = 0; i < 10; ++i)
    *valores[i] = Currency::FromCents(100 + i);
  t.Instrucoes = {"linha 1", "linha 2"};
  t.EmissaoBoleto = ebBancoEmite;
  t.Parcela = "2";
  t.TipoIdentificadorBoleto = 9;
  t.CobrancaRegistrada = 0;
  t.DataJuliana = "1236";
  t.ChaveASBACE = "chave";
  t.GeraObsevacaoPadraoVariaveis = 1;
}

// Add stores a copy in a new list item and returns its index, 0 here. The checks split the members
// into those the copy operations carry and those they skip. Skipped members keep the fresh item's
// defaults: Name, Tag, DataJuliana, ChaveASBACE, two of the payee's codes, and the account's
// correspondent fields, CIP, BoletoResponsabilidade and two flags.
TEST(Assign, CopiaExatamenteOsMembrosDeCadaClasse) {
  TTitulo origem;
  PreencherTudo(origem);
  TTituloList lista;
  ASSERT_EQ(lista.Add(origem), 0);
  TTitulo &copia = lista[0];
  ASSERT_NE(&copia, &origem);

  EXPECT_EQ(copia.TipoOcorrencia, toRetornoLiquidado);
  EXPECT_EQ(copia.OcorrenciaOriginal, "06");
  EXPECT_EQ(copia.MotivoRejeicaoComando, "AB");
  EXPECT_EQ(copia.LocalPagamento, "Em qualquer banco");
  EXPECT_EQ(copia.SeuNumero, "S1");
  EXPECT_EQ(copia.NossoNumero, "123");
  EXPECT_EQ(copia.NumeroDocumento, "NF1");
  EXPECT_EQ(copia.Carteira, "09");
  EXPECT_EQ(copia.AceiteDocumento, adSim);
  EXPECT_EQ(copia.ImprimeComprovanteEntrega, aSim);
  EXPECT_EQ(copia.ImprimeFichaRegistro, tSim);
  EXPECT_EQ(copia.EspecieDocumento, edDuplicataMercantil);
  EXPECT_EQ(copia.DataProcessamento, TDate::FromYMD(2026, 1, 1));
  EXPECT_EQ(copia.DataBaixa, TDate::FromYMD(2026, 1, 10));
  EXPECT_EQ(copia.ValorDocumento, Currency::FromCents(100));
  EXPECT_EQ(copia.ValorOutrosCreditos, Currency::FromCents(107));
  EXPECT_EQ(copia.DescontoAbatimento, Currency::FromCents(108));
  EXPECT_EQ(copia.ValorCobrado, Currency::FromCents(109));
  EXPECT_EQ(copia.Instrucoes, (std::vector<std::string>{"linha 1", "linha 2"}));
  EXPECT_EQ(copia.EmissaoBoleto, ebBancoEmite);
  EXPECT_EQ(copia.Parcela, "2");
  EXPECT_EQ(copia.TipoIdentificadorBoleto, 9);
  EXPECT_EQ(copia.CobrancaRegistrada, 0);
  EXPECT_EQ(copia.GeraObsevacaoPadraoVariaveis, 1);
  EXPECT_EQ(copia.Sacado.Nome, "Pagador");
  // The payer's bank code travels in its stored form, "001", not as the "1" that was written.
  EXPECT_EQ(copia.Sacado.ContaBancaria.Banco.Codigo(), "001");
  EXPECT_EQ(copia.SacadoAvalista.Nome, "Avalista");
  // Not copied by the title.
  EXPECT_TRUE(copia.Name.empty());
  EXPECT_EQ(copia.Tag, 0);
  EXPECT_TRUE(copia.DataJuliana.empty());
  EXPECT_TRUE(copia.ChaveASBACE.empty());

  const TCedente &c = copia.Cedente;
  EXPECT_EQ(c.TipoInscricao, tiPessoaJuridica);
  EXPECT_EQ(c.NumeroCPFCGC, "12345678000195");
  EXPECT_EQ(c.Nome, "Frigorífico");
  EXPECT_EQ(c.EnderecoCedente, "Rua A, 1");
  EXPECT_EQ(c.RazaoSocial, "Frigorífico Ltda");
  EXPECT_EQ(c.Endereco.Rua, "Rua A");
  EXPECT_EQ(c.Endereco.Complemento, "sala 2");
  EXPECT_EQ(c.Endereco.Estado.str(), "MS");
  EXPECT_EQ(c.Endereco.CEP.str(), "79000000");
  EXPECT_EQ(c.Endereco.EMail, "a@b.c");
  EXPECT_EQ(c.CodigoConvenio, "1234567");
  EXPECT_EQ(c.CodigoCedente, "123456");
  EXPECT_EQ(c.DigitoCodigoCedente, "7");
  EXPECT_EQ(c.LinhaDigitavelRecibPagador, "1");
  EXPECT_TRUE(c.Cedente7posicoes);
  EXPECT_TRUE(c.IdentificacaoEmpresa.empty());
  EXPECT_TRUE(c.CodigoEmpresaBanco.empty());

  const TContaBancaria &cb = c.ContaBancaria;
  EXPECT_EQ(cb.Banco.Codigo(), "237");
  EXPECT_EQ(cb.CodigoAgencia, "1234");
  EXPECT_EQ(cb.DigitoAgencia, "5");
  EXPECT_EQ(cb.PostoAgencia, "02");
  EXPECT_EQ(cb.NumeroConta, "98765");
  EXPECT_EQ(cb.DigitoConta, "4");
  EXPECT_EQ(cb.NomeCliente, "Cliente");
  EXPECT_EQ(cb.TipoConta, "3");
  EXPECT_EQ(cb.UsoBanco, "8");
  EXPECT_EQ(cb.TipoContrato, "12");
  EXPECT_EQ(cb.NumeroContrato, "345");
  EXPECT_EQ(cb.DigitoContrato, "6");
  for (const auto *naoCopiado : {&cb.BancoCorrespondente, &cb.CodigoAgenciaCorrespondente,
                                        &cb.DigitoAgenciaCorrespondente, &cb.NumeroContaCorrespondente,
                                        &cb.DigitoContaCorrespondente, &cb.CIP, &cb.BoletoResponsabilidade})
    EXPECT_TRUE(naoCopiado->empty());
  EXPECT_EQ(cb.ImprimirDigitoBoleto, 0);
  EXPECT_EQ(cb.NossoNumeroRegraPadrao, 0);

  // The listed title is a copy: later changes to the source do not reach it.
  origem.NossoNumero = "999";
  // The instruction list and the nested bank code must be independent copies, not shared with the
  // source.
  origem.Instrucoes.push_back("linha 3");
  origem.Cedente.ContaBancaria.Banco.SetCodigo("1");
  EXPECT_EQ(copia.NossoNumero, "123");
  EXPECT_EQ(copia.Instrucoes.size(), 2u);
  EXPECT_EQ(copia.Cedente.ContaBancaria.Banco.Codigo(), "237");
}

// Assign only overwrites the members it copies. Members it skips, such as CIP, BancoCorrespondente
// and ImprimirDigitoBoleto here, keep the destination's values rather than being reset.
TEST(Assign, DeixaOsOutrosMembrosDoDestino) {
  TContaBancaria origem, destino;
  origem.NumeroConta = "1";
  destino.CIP = "guardado";
  destino.BancoCorrespondente = "707";
  destino.ImprimirDigitoBoleto = 1;
  destino.Assign(origem);
  EXPECT_EQ(destino.NumeroConta, "1");
  EXPECT_EQ(destino.CIP, "guardado");
  EXPECT_EQ(destino.BancoCorrespondente, "707");
  EXPECT_EQ(destino.ImprimirDigitoBoleto, 1);

  TTitulo t;
  t.DataJuliana = "0011";
  t.Instrucoes = {"a"};
  // Assigning a title to itself must keep both a copied member (Instrucoes) and a skipped one
  // (DataJuliana).
  t.Assign(t); // onto itself: nothing is lost
  EXPECT_EQ(t.Instrucoes, std::vector<std::string>{"a"});
  EXPECT_EQ(t.DataJuliana, "0011");
}

// Counts live instances through a reference to an outside counter: the constructor adds one and
// the destructor takes one away. Because the destructor is marked override, TTitulo's destructor
// is virtual, so deleting through a TTitulo pointer updates the count.
class TituloContado : public TTitulo {
public:
  explicit TituloContado(int &vivos) : vivos_(vivos) { ++vivos_; }
  ~TituloContado() override { --vivos_; }

private:
  int &vivos_;
};

// Inherits the counting constructor and adds a second level of type, so FindInstanceOf can tell an
// exact type from a derived one.
class TituloDerivado : public TituloContado {
public:
  using TituloContado::TituloContado;
};

// After the three insertions the list holds [derived, a, copy of avulso]. vivos is 2 because Add
// copies into a plain TTitulo, which is not counted, and that is also why IndexOf(&avulso) is -1.
TEST(TTituloList, PossuiOsTitulosQueRecebe) {
  int vivos = 0;
  {
    TTituloList lista;
    auto a = std::make_unique<TituloContado>(vivos);
    TTitulo *pa = a.get();
    lista.Insert(0, std::move(a));
    lista.Insert(0, std::make_unique<TituloDerivado>(vivos));
    TTitulo avulso;
    lista.Add(avulso);
    ASSERT_EQ(lista.Count(), 3);
    EXPECT_EQ(vivos, 2);
    EXPECT_EQ(&lista.GetItem(1), pa);
    EXPECT_EQ(lista.IndexOf(pa), 1);
    EXPECT_EQ(lista.IndexOf(&avulso), -1);

    // With true, only items of exactly that type match: TituloContado is found at 1, skipping the
    // derived item at 0. With false, derived types match too. The optional start index skips
    // earlier items. A start equal to Count returns -1, while a negative start throws.
    EXPECT_EQ(lista.FindInstanceOf<TituloContado>(true), 1);
    EXPECT_EQ(lista.FindInstanceOf<TituloContado>(false), 0);
    EXPECT_EQ(lista.FindInstanceOf<TituloDerivado>(true), 0);
    EXPECT_EQ(lista.FindInstanceOf<TTitulo>(true), 2);
    EXPECT_EQ(lista.FindInstanceOf<TTitulo>(false, 1), 1);
    EXPECT_EQ(lista.FindInstanceOf<TTitulo>(false, 3), -1);

    // Replacing or removing an item frees it, which drops vivos to 1 and then 0. Remove returns
    // the index the item had, or -1 when the pointer is no longer in the list.
    lista.SetItem(0, std::make_unique<TTitulo>()); // the derived one it replaces is freed
    EXPECT_EQ(vivos, 1);
    EXPECT_EQ(lista.Remove(pa), 1);
    EXPECT_EQ(vivos, 0);
    EXPECT_EQ(lista.Remove(pa), -1);
    EXPECT_EQ(lista.Count(), 2);
    // Inserting at index Count appends, whereas Insert(1) on an empty list throws in the next
    // test.
    lista.Insert(2, std::make_unique<TituloContado>(vivos));
    EXPECT_EQ(vivos, 1);
  }
  EXPECT_EQ(vivos, 0); // the list frees what it still holds
}

// Every out-of-range index, and a null item, throws, and the message includes the index. The final
// Count check confirms that no failed call left an item behind.
TEST(TTituloList, IndiceForaDaListaEErro) {
  TTituloList lista;
  EXPECT_EQ(MensagemDe([&] { lista.GetItem(0); }), "Índice de lista fora dos limites (0)");
  EXPECT_THROW(lista.GetItem(-1), rtl::Exception);
  EXPECT_THROW(lista.Insert(1, std::make_unique<TTitulo>()), rtl::Exception);
  EXPECT_THROW(lista.SetItem(0, std::make_unique<TTitulo>()), rtl::Exception);
  EXPECT_THROW(lista.Insert(0, nullptr), rtl::Exception);
  EXPECT_THROW(lista.FindInstanceOf<TTitulo>(true, -1), rtl::Exception);
  EXPECT_EQ(lista.Count(), 0);
}

// Adds three decimal texts that use a comma, exactly: 0,1 + 0,2 gives 0,3 with no binary rounding
// error. The result has no trailing zeros (10 − 2,5 + 0,5 gives "8"), surrounding blanks are
// ignored, and empty or malformed input throws.
TEST(TTitulo, ModuloHsbcSomaDecimaisExatos) {
  TTitulo t;
  EXPECT_EQ(t.ModuloHsbc("1,5", "2,25", "0"), "3,75");
  EXPECT_EQ(t.ModuloHsbc("10", "-2,5", "0,5"), "8");
  EXPECT_EQ(t.ModuloHsbc(" 0,1", "0,2", "0,0000001 "), "0,3000001");
  EXPECT_THROW(t.ModuloHsbc("abc", "1", "1"), rtl::EConvertError);
  EXPECT_THROW(t.ModuloHsbc("", "1", "1"), rtl::EConvertError);
  EXPECT_THROW(t.ModuloHsbc("1,2,3", "1", "1"), rtl::EConvertError);
}

// Raw holds four decimal places, so 1234.5 becomes 12345000, and both ',' and '.' are read as the
// decimal separator. Cents rounds halves away from zero: 0,005 gives 1 and −0,005 gives −1.
// Surrounding blanks are trimmed, but a fifth decimal, an inner blank or a second separator is
// rejected.
TEST(Currency, ValoresExatosEArredondamento) {
  EXPECT_EQ(Currency::Parse("1234,56").Cents(), 123456);
  EXPECT_EQ(Currency::Parse("1234.5").Raw(), 12345000);
  EXPECT_EQ(Currency::Parse("-0,005").Cents(), -1); // halves away from zero
  EXPECT_EQ(Currency::Parse("0,005").Cents(), 1);
  EXPECT_EQ(Currency::Parse("0,0049").Cents(), 0);
  EXPECT_EQ(Currency::Parse(" 12 ").ToString(), "12,0000");
  EXPECT_EQ(Currency::FromCents(-150).ToString('.'), "-1.5000");
  for (const char *ruim : {"", "-", "1,23456", "1,2,3", "12a", "1 000", "99999999999999999999"})
    EXPECT_THROW(Currency::Parse(ruim), rtl::EConvertError) << ruim;
}

// At the ends of the range: the largest amounts read exactly, one unit more is a conversion error,
// never a wrapped amount; cents round there without overflowing.
TEST(Currency, LimitesDaFaixa) {
  // With four decimals in an int64, the range is ±922337203685477,58 in money. For Cents, maior
  // ends in ...5807, which is 92233720368547758.07 cents and rounds to ...58. maior − 58 ends in
  // ...5749 and rounds to ...57. −149 is −1.49 cents and rounds to −1.
  constexpr int64_t maior = std::numeric_limits<int64_t>::max(), menor = std::numeric_limits<int64_t>::min();
  const struct {
    const char *texto;
    int64_t raw;
  } validos[] = {
      {"922337203685477,5807", maior},
      {"-922337203685477,5808", menor},
      {"922337203685477,5", 9223372036854775000},
      {"-922337203685477,5807", -maior},
      {"922337203685476,9999", 9223372036854769999},
  };
  for (const auto &c : validos)
    EXPECT_EQ(Currency::Parse(c.texto).Raw(), c.raw) << c.texto;
  for (const char *fora : {"922337203685477,5808", "922337203685477,9999", "-922337203685477,5809",
                           "-922337203685477,9999", "922337203685478", "922337203685478,0", "9223372036854775807",
                           "-922337203685478"})
    EXPECT_THROW(Currency::Parse(fora), rtl::EConvertError) << fora;

  const struct {
    int64_t raw, centavos;
  } centavos[] = {
      {maior, 92233720368547758}, {menor, -92233720368547758}, {maior - 7, 92233720368547758},
      {menor + 8, -92233720368547758}, {maior - 58, 92233720368547757}, {-50, -1}, {49, 0}, {-149, -1},
  };
  for (const auto &c : centavos)
    EXPECT_EQ(Currency::FromRaw(c.raw).Cents(), c.centavos) << c.raw;
}

// A default date is empty and differs from serial 0, 30/12/1899, which is a real date.
// FromDateTime(0.0) still gives the empty date, unlike FromYMD(1899, 12, 30). FromDateTime drops
// the time of day, and a calendar day that does not exist, or a serial out of range, throws.
TEST(TDate, DatasDeCalendarioComSemData) {
  EXPECT_TRUE(TDate().IsEmpty());
  EXPECT_EQ(TDate().ToString(), "");
  const TDate d = TDate::FromYMD(2025, 2, 22);
  EXPECT_EQ(d.ToString(), "22/02/2025");
  EXPECT_EQ(TDate::FromDateTime(d.ToDateTime() + 0.75), d);
  EXPECT_TRUE(TDate::FromDateTime(0.0).IsEmpty());
  EXPECT_EQ(TDate::FromYMD(1899, 12, 30).Serial(), 0);
  EXPECT_FALSE(TDate::FromYMD(1899, 12, 30).IsEmpty()); // the first day is a date, not "no date"
  EXPECT_NE(TDate::FromYMD(1899, 12, 30), TDate());
  EXPECT_EQ(TDate::FromYMD(1997, 10, 7).Serial(), 35710);
  EXPECT_THROW(TDate::FromYMD(2025, 2, 29), rtl::EConvertError);
  EXPECT_THROW(TDate::FromYMD(2025, 13, 1), rtl::EConvertError);
  EXPECT_THROW(TDate::FromDateTime(1e12), rtl::EConvertError);
}

// Copies share their characters (Partilha) until one of them changes. Assigning to a copy,
// appending with += or clearing it leaves the others as they were, and the changed copy no longer
// shares.
TEST(TextoPartilhado, CopiasPartilhamOsCaracteresEMudamSo) {
  TextoPartilhado a("NF-000123/1");
  TextoPartilhado b = a;
  EXPECT_TRUE(b.Partilha(a));
  EXPECT_EQ(b, "NF-000123/1");
  b = "outro";
  EXPECT_EQ(a, "NF-000123/1");
  EXPECT_EQ(b, "outro");
  TextoPartilhado c = a;
  c += "-A";
  EXPECT_EQ(a, "NF-000123/1");
  EXPECT_EQ(c, "NF-000123/1-A");
  EXPECT_FALSE(c.Partilha(a));
  TextoPartilhado d = a;
  d.clear();
  EXPECT_TRUE(d.empty());
  EXPECT_EQ(a.size(), 11u);
  // A text set from its own characters, and one moved away.
  a = a.view().substr(3);
  EXPECT_EQ(a, "000123/1");
  TextoPartilhado e = std::move(a);
  EXPECT_EQ(e, "000123/1");
  EXPECT_TRUE(a.empty()); // a moved-from text is empty
}

// Sizes and offsets count UTF-8 bytes: "José" is 5 bytes, and find("s") gives 2. Concatenation and
// comparison work with strings, views and single characters on either side.
TEST(TextoPartilhado, LeComoUmTexto) {
  const TextoPartilhado vazio, t("José");
  EXPECT_TRUE(vazio.empty());
  EXPECT_STREQ(vazio.c_str(), "");
  EXPECT_EQ(std::string(vazio), "");
  EXPECT_STREQ(t.c_str(), "José");
  EXPECT_EQ(t.size(), 5u); // bytes of UTF-8
  EXPECT_EQ(t + " da " + TextoPartilhado("Silva"), "José da Silva");
  EXPECT_EQ("Sr. " + t, "Sr. José");
  EXPECT_EQ(t + '!', "José!");
  EXPECT_EQ(t.substr(0, 2), "Jo");
  EXPECT_EQ(t.find("s"), 2u);
  EXPECT_TRUE(t == std::string("José"));
  EXPECT_TRUE(std::string("José") == t);
  EXPECT_TRUE(TextoPartilhado("").empty());
  EXPECT_TRUE(t < std::string_view("Jz"));
  std::ostringstream s;
  s << t;
  EXPECT_EQ(s.str(), "José");
}

// Four threads each make 20000 copies of one shared text and reassign one copy each time. The
// other copy and the original must keep their characters while the shared text is copied and
// released concurrently.
TEST(TextoPartilhado, CopiasEmVariasThreads) {
  const TextoPartilhado original("PAGÁVEL EM QUALQUER BANCO");
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i)
    threads.emplace_back([&original] {
      for (int k = 0; k < 20000; ++k) {
        TextoPartilhado copia = original;
        TextoPartilhado outra = copia;
        copia = "trocada";
        ASSERT_EQ(outra, "PAGÁVEL EM QUALQUER BANCO");
      }
    });
  for (std::thread &t : threads)
    t.join();
  EXPECT_EQ(original, "PAGÁVEL EM QUALQUER BANCO");
}

// New titles share one buffer for the default payment place. Changing it in one title leaves the
// other title's text unchanged.
TEST(TTitulo, NovosTitulosPartilhamOLocalDePagamento) {
  TTitulo a, b;
  EXPECT_TRUE(a.LocalPagamento.Partilha(b.LocalPagamento));
  a.LocalPagamento = "Em qualquer agência";
  EXPECT_EQ(b.LocalPagamento, "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
}

} // namespace
} // namespace boleto
