// The files of bank 104: its layout switch, the CNAB 240 records (file and batch headers, segments P
// and Q, trailers) and the CNAB 400 records position by position, and both returns field by field.
#include "boleto/Formatacao.h"
#include "boleto/tests/ApoioArquivos.h"

#include <gtest/gtest.h>

namespace boleto {
namespace {

using namespace teste;

// Adds nothing to TesteRemessa; the tests below rely on the Remessa, Refusal and pasta helpers
// that it supplies.
class Arquivos104 : public TesteRemessa {};

// Assignor name padded by Esq to 30 columns, checked at position 73 of the CNAB 240 file header,
// at 74 of its batch header and at 47 of the CNAB 400 header.
const std::string Nome30 = Esq("FRIGORIFICO BOA CARNE LTDA", 30);

// One title in CNAB 240 gives exactly six records: file header, batch header, segments P and Q,
// batch trailer and file trailer. ConferirRegistro checks each record's length and every field at
// its 1-based start position.
TEST_F(Arquivos104, Cnab240PosicaoAPosicao) {
  TCobranca c;
  PreencherCobranca(c, "104", 1);
  c.LayoutArquivo = laCNAB240;
  const std::vector<std::string> l = Remessa(c);
  ASSERT_EQ(l.size(), 6u);
  // Agency/account digit: modulo 11 (weights 2 to 9) of 01234 followed by 000000987654 is 1.
  ConferirRegistro(l[0], 240,
                   {{1, "104"}, {4, "0000"}, {8, "0"}, {9, Brancos(9)}, {18, "2"}, {19, "12345678000195"},
                    {33, "0000000000123456"}, {49, Brancos(4)}, {53, "01234"}, {58, "5"}, {59, "000000987654"},
                    {71, "3"}, {72, "1"}, {73, Nome30}, {103, Esq("CAIXA ECONOMICA FEDERAL", 30)},
                    {133, Brancos(10)}, {143, "1"}, {144, "16022026"}, {152, "143507"}, {158, "000042"},
                    {164, "030"}, {167, "00000"}, {172, Brancos(20)}, {192, Brancos(20)}, {212, Brancos(29)}},
                   "file header");
  // The batch header repeats the assignor data one column to the right of the file header. Its
  // registration number takes 15 digits at 19, against 14 in the file header, so the leading zero
  // appears only here.
  ConferirRegistro(l[1], 240,
                   {{1, "104"}, {4, "0001"}, {8, "1"}, {9, "R"}, {10, "01"}, {12, "00"}, {14, "020"}, {17, " "},
                    {18, "2"}, {19, "012345678000195"}, {34, "0000000000123456"}, {50, Brancos(4)}, {54, "01234"},
                    {59, "5"}, {60, "000000987654"}, {72, "3"}, {73, "1"}, {74, Nome30}, {104, Brancos(80)},
                    {184, "00000042"}, {192, "16022026"}, {200, Brancos(41)}},
                   "batch header");
  // Segment P carries sequence 00001 and the nosso número as 11 digits at 47. The amount 123456
  // has no decimal point, and the interest date 16032026 is the day after the 15/03/2026 due date.
  // Positions 221 to 227 hold protest code 1 with 05 days and write-off code 1 with 120 days.
  ConferirRegistro(l[2], 240,
                   {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00001"}, {14, "P"}, {15, " "}, {16, "01"}, {18, "01234"},
                    {23, "5"}, {24, "000000987654"}, {36, "3"}, {37, "1"}, {38, Brancos(9)}, {47, "02468013579"},
                    {58, "111"}, {61, "22"}, {63, "NF-000123/1"}, {74, Brancos(4)}, {78, "15032026"},
                    {86, "000000000123456"}, {101, "00000"}, {106, " "}, {107, "02"}, {109, "N"}, {110, "13022026"},
                    {118, "1"}, {119, "16032026"}, {127, "000000000000041"}, {142, "1"}, {143, "10032026"},
                    {151, "000000000001234"}, {166, Zeros(15)}, {181, "000000000000500"},
                    {196, Esq("NF-000123/1", 25)}, {221, "1"}, {222, "05"}, {224, "1"}, {225, "120"}, {228, "09"},
                    {230, Brancos(11)}},
                   "segment P");
  // Segment Q follows P with the next sequence number, 00002. The payer's CPF is right-aligned in
  // 15 digits after type 1, and the name and the street fill 40 columns each.
  ConferirRegistro(l[3], 240,
                   {{1, "104"}, {4, "0001"}, {8, "3"}, {9, "00002"}, {14, "Q"}, {15, " "}, {16, "01"}, {18, "1"},
                    {19, "000012345678909"}, {34, Esq("JOSE DA CONCEICAO", 40)},
                    {74, Esq("RUA DAS ACACIAS 45 APTO 12", 40)}, {114, "JARDIM PAULISTA"}, {129, "01310100"},
                    {137, Esq("SAO PAULO", 15)}, {152, "SP"}, {154, "0"}, {155, Zeros(15)}, {170, Brancos(71)}},
                   "segment Q");
  // The count 000004 at 18 covers the batch header, segments P and Q and this trailer; the amount
  // slots stay zero.
  ConferirRegistro(l[4], 240,
                   {{1, "104"}, {4, "0001"}, {8, "5"}, {9, Brancos(9)}, {18, "000004"}, {24, Zeros(23)},
                    {47, Brancos(23)}, {70, Zeros(23)}, {93, Brancos(148)}},
                   "batch trailer");
  // One batch (000001) and six records in all (000006), counting both headers and both trailers.
  ConferirRegistro(l[5], 240,
                   {{1, "104"}, {4, "9999"}, {8, "9"}, {9, Brancos(9)}, {18, "000001"}, {24, "000006"},
                    {30, Brancos(211)}},
                   "file trailer");
}

// Three titles, each altered so that a different conditional code in segments P and Q is chosen,
// in a file marked as a test remittance.
TEST_F(Arquivos104, Cnab240CodigosCondicionais) {
  TCobranca c;
  PreencherCobranca(c, "104", 3);
  c.LayoutArquivo = laCNAB240;
  c.TipoMovimento = tmRemessaTeste;
  TTitulo &semJuros = c.Titulos()[0];
  semJuros.ValorMoraJuros = Currency();
  semJuros.ValorDesconto = Currency();
  semJuros.DataProtesto = TDate();
  semJuros.DataBaixa = semJuros.DataVencimento;
  TTitulo &semDatas = c.Titulos()[1];
  semDatas.DataMoraJuros = TDate();
  semDatas.DataDesconto = TDate();
  semDatas.DataProtesto = D(2026, 3, 14); // before the due date
  semDatas.DataBaixa = D(2028, 12, 8);    // 999 days after it
  semDatas.EmissaoBoleto = ebBancoNaoReemite;
  semDatas.Sacado.TipoInscricao = tiOutro;
  c.Titulos()[2].DataProtesto = D(2026, 6, 22); // 99 days
  c.Titulos()[2].EmissaoBoleto = ebBancoReemite;
  const std::vector<std::string> l = Remessa(c);
  // Two headers, two segments per title and two trailers: 2 + 3 × 2 + 2 = 10 records.
  ASSERT_EQ(l.size(), 10u);
  // Positions 192 to 211 of the file header are blank in a normal remittance and carry
  // REMESSA-TESTE when TipoMovimento is tmRemessaTeste.
  EXPECT_EQ(l[0].substr(191, 20), Esq("REMESSA-TESTE", 20));
  // Each title's segment P follows the batch header or the previous title's Q, so the P segments
  // sit at indices 2, 4 and 6.
  const std::string &p0 = l[2], &p1 = l[4], &p2 = l[6];
  // Zero interest gives code 4 at 118, with the date and the value zeroed.
  EXPECT_EQ(p0.substr(117, 24), "4" + Zeros(8) + Zeros(15));
  // Zero discount gives code 0, with the same zeroed date and value.
  EXPECT_EQ(p0.substr(141, 24), "0" + Zeros(8) + Zeros(15));
  // No protest date gives protest code 3 with 00 days; a write-off date equal to the due date
  // gives code 2 with 000 days.
  EXPECT_EQ(p0.substr(220, 7), "3002000");
  // Without an interest date the code stays 1 and the value 41 is kept, but the date is zeroed.
  EXPECT_EQ(p1.substr(117, 24), "1" + Zeros(8) + "000000000000041");
  // The discount behaves the same way: code 1, date zeroed, value 1234 kept.
  EXPECT_EQ(p1.substr(141, 24), "1" + Zeros(8) + "000000000001234");
  // A protest date before the due date falls back to code 3 with 00 days. 999 days, the largest
  // three-digit count, still fit the write-off slot with code 1.
  EXPECT_EQ(p1.substr(220, 7), "3001999");
  // ebBancoNaoReemite changes the pair at 61 and 62 from 22, as seen in the first test, to 52.
  EXPECT_EQ(p1.substr(60, 2), "52");
  // tiOutro puts 9 at position 18 of the second title's segment Q.
  EXPECT_EQ(l[5].substr(17, 1), "9");
  // Protest code 1 with 99 days, counted as 16 days left in March, 30 in April, 31 in May and 22
  // in June.
  EXPECT_EQ(p2.substr(220, 3), "199");
  // ebBancoReemite gives 41 in the same pair.
  EXPECT_EQ(p2.substr(60, 2), "41");
  // The segment sequence runs on across titles within the batch, so the third P is 00005, after
  // the P and Q of the first two titles.
  EXPECT_EQ(p2.substr(8, 5), "00005");
  EXPECT_EQ(l[7].substr(8, 5), "00006");
  // Batch header, six segments and batch trailer: 8 records.
  EXPECT_EQ(l[8].substr(17, 6), "000008");
  // The file trailer counts all ten records.
  EXPECT_EQ(l[9].substr(23, 6), "000010");
}

// Every remittance occurrence must either map to a movement code in segments P and Q or be
// refused, and every document species maps to a code or to 99.
TEST_F(Arquivos104, Cnab240TabelasDeCodigos) {
  // Two occurrences share code 31. Any occurrence missing from this map is expected to be refused.
  const std::map<TTipoOcorrencia, std::string> comandos = {
      {toRemessaRegistrar, "01"}, {toRemessaBaixar, "02"}, {toRemessaConcederAbatimento, "04"},
      {toRemessaCancelarAbatimento, "05"}, {toRemessaAlterarVencimento, "06"}, {toRemessaConcederDesconto, "07"},
      {toRemessaCancelarDesconto, "08"}, {toRemessaProtestar, "09"}, {toRemessaCancelarInstrucaoProtesto, "10"},
      {toRemessaDispensarJuros, "31"}, {toRemessaAlterarNomeEnderecoSacado, "31"}};
  // Each occurrence value gets a fresh one-title billing, so a refusal for one value cannot affect
  // the next.
  for (int o = 0; o < QuantidadeTiposOcorrencia; ++o) {
    TCobranca c;
    PreencherCobranca(c, "104", 1);
    c.LayoutArquivo = laCNAB240;
    c.Titulos()[0].TipoOcorrencia = static_cast<TTipoOcorrencia>(o);
    const auto it = comandos.find(static_cast<TTipoOcorrencia>(o));
    if (it == comandos.end()) {
      // The refusal names the title by nosso número and seu número, and the loop moves on to the
      // next value.
      EXPECT_EQ(Refusal(c), "Ocorrência inválida em remessa - Nosso número: 2468013579 / Seu número: NF-000123/1")
          << o;
      continue;
    }
    const std::vector<std::string> l = Remessa(c);
    // The movement code at 16-17 is written in both P and Q of the title.
    EXPECT_EQ(l[2].substr(15, 2), it->second) << o;
    EXPECT_EQ(l[3].substr(15, 2), it->second) << o;
  }
  // Indexed by TEspecieDocumento value; entries left null have no code of their own.
  const char *especies[QuantidadeEspeciesDocumento] = {};
  const std::pair<TEspecieDocumento, const char *> tabela[] = {
      {edCheque, "01"}, {edDuplicataMercantil, "02"}, {edDuplicataMercantialIndicacao, "03"},
      {edDuplicataServico, "04"}, {edDuplicataServicoIndicacao, "05"}, {edDuplicataRural, "06"},
      {edLetraCambio, "07"}, {edNotaCreditoComercial, "08"}, {edNotaCreditoExportacao, "09"},
      {edNotaCreditoIndustrial, "10"}, {edNotaCreditoRural, "11"}, {edNotaPromissoria, "12"},
      {edNotaPromissoriaRural, "13"}, {edTriplicataMercantil, "14"}, {edTriplicataServico, "15"},
      {edNotaSeguro, "16"}, {edRecibo, "17"}, {edFatura, "18"}, {edNotaDebito, "19"}, {edApoliceSeguro, "20"},
      {edMensalidadeEscolar, "21"}, {edParcelaConsorcio, "22"}};
  for (const auto &[e, codigo] : tabela)
    especies[e] = codigo;
  TCobranca c;
  // One title per species value, all in one file, so title e's segment P is record 2 + 2 × e.
  PreencherCobranca(c, "104", QuantidadeEspeciesDocumento);
  c.LayoutArquivo = laCNAB240;
  for (int e = 0; e < QuantidadeEspeciesDocumento; ++e)
    c.Titulos()[e].EspecieDocumento = static_cast<TEspecieDocumento>(e);
  const std::vector<std::string> l = Remessa(c);
  for (int e = 0; e < QuantidadeEspeciesDocumento; ++e)
    EXPECT_EQ(l[2 + 2 * e].substr(106, 2), especies[e] ? especies[e] : "99") << e;
}

// Each case alters a valid two-title remittance. It then expects either its exact refusal or, when
// the message is empty, a file generated without an exception.
TEST_F(Arquivos104, Cnab240Recusas) {
  // Prefix for refusals of the second title, whose nosso número is 2468013580.
  const std::string prefixo = "Título recusado na remessa - Nosso número: 2468013580 / Seu número: NF-000123/1 - ";
  struct Caso {
    // Changes the billing, the second title, or both, before generation.
    std::function<void(TCobranca &, TTitulo &)> mudar;
    std::string mensagem;
  };
  // Boundaries are probed from both sides. Protest days of 100 and 120 are refused, as are 1000
  // write-off days. File number 999999 passes while 1000000 is refused.
  const Caso casos[] = {
      {[](TCobranca &, TTitulo &t) { t.DataProtesto = D(2026, 6, 23); },
       prefixo + "os dias de protesto (100) não cabem em 2 dígitos"},
      {[](TCobranca &, TTitulo &t) { t.DataProtesto = D(2026, 7, 13); },
       prefixo + "os dias de protesto (120) não cabem em 2 dígitos"},
      {[](TCobranca &, TTitulo &t) { t.DataBaixa = D(2028, 12, 9); },
       prefixo + "os dias para baixa (1000) não cabem em 3 dígitos"},
      {[](TCobranca &, TTitulo &t) { t.Cedente.ContaBancaria.DigitoAgencia = "X"; },
       prefixo + "o campo Cedente.ContaBancaria.DigitoAgencia deve conter apenas dígitos: \"X\""},
      {[](TCobranca &, TTitulo &t) { t.Cedente.ContaBancaria.NumeroConta = "1234567890123"; },
       prefixo + "o campo Cedente.ContaBancaria.NumeroConta tem mais de 12 dígitos: \"1234567890123\""},
      {[](TCobranca &, TTitulo &t) { t.NossoNumero = "123456789012"; },
       "Título recusado na remessa - Nosso número: 123456789012 / Seu número: NF-000123/1 - o campo NossoNumero "
       "tem mais de 11 dígitos: \"123456789012\""},
      {[](TCobranca &, TTitulo &t) { t.Sacado.NumeroCPFCGC = "1234567890123456"; },
       prefixo + "o campo Sacado.NumeroCPFCGC tem mais de 15 dígitos: \"1234567890123456\""},
      {[](TCobranca &, TTitulo &t) { t.ValorDocumento = R(1000000000000000); },
       prefixo + "o campo ValorDocumento não cabe em 15 dígitos: 10000000000000,0000"},
      {[](TCobranca &, TTitulo &t) { t.ValorMoraJuros = R(-5); }, ""}, // negative: no interest code 1, sent as "4"
      {[](TCobranca &, TTitulo &t) { t.DataDocumento = TDate(); }, prefixo + "o campo DataDocumento não foi informado"},
      {[](TCobranca &, TTitulo &t) { t.EmissaoBoleto = static_cast<TEmissaoBoleto>(7); },
       "Identificação inválida de emissão de boleto em remessa - Nosso número: 2468013580 / Seu número: NF-000123/1"},
      {[](TCobranca &, TTitulo &t) { t.Cedente.ContaBancaria.Banco.SetCodigo("341"); },
       "O título (Nosso Número: 2468013580) não pertence ao banco 104 (Caixa Econ. Federal)"},
      {[](TCobranca &c, TTitulo &) { c.NumeroArquivo = -1; },
       "O número do arquivo (NumeroArquivo) não pode ser negativo: -1"},
      // The file header holds six digits: a longer number would repeat an earlier one at the bank.
      {[](TCobranca &c, TTitulo &) { c.NumeroArquivo = 1000000; },
       "O número do arquivo (NumeroArquivo) tem mais de 6 dígitos: 1000000"},
      {[](TCobranca &c, TTitulo &) { c.NumeroArquivo = 2147483647; },
       "O número do arquivo (NumeroArquivo) tem mais de 6 dígitos: 2147483647"},
      {[](TCobranca &c, TTitulo &) { c.NumeroArquivo = 999999; }, ""},
      {[](TCobranca &c, TTitulo &) { c.DataArquivo = 0; }, "A data do arquivo (DataArquivo) não foi informada"},
  };
  // A fresh billing for each case, so the changes made by one case never carry into the next.
  for (const Caso &k : casos) {
    TCobranca c;
    PreencherCobranca(c, "104", 2);
    c.LayoutArquivo = laCNAB240;
    // After a refusal this name must not exist, which shows that nothing is written when
    // generation fails.
    c.NomeArquivo = pasta.Caminho("recusada.txt");
    k.mudar(c, c.Titulos()[1]);
    if (k.mensagem.empty()) {
      // Accepted cases write under another name, so that a recusada.txt found later can only come
      // from a refused generation.
      c.NomeArquivo = pasta.Caminho("aceita.txt");
      // MensagemDe yields "(nenhuma exceção)" when the call throws nothing.
      EXPECT_EQ(MensagemDe([&] { c.GerarRemessa(); }), "(nenhuma exceção)");
      continue;
    }
    EXPECT_EQ(Refusal(c), k.mensagem);
    EXPECT_FALSE(arquivo::ArquivoExiste(c.NomeArquivo));
  }
  // The segment sequence has five digits.
  TCobranca c;
  c.LayoutArquivo = laCNAB240;
  PreencherCobranca(c, "104", 1);
  // One filled title plus 49999 empty ones make 50000. With two segments per title, the last title
  // would need sequence 100000, one digit more than the field holds.
  for (int i = 0; i < 49999; ++i)
    c.Titulos().Insert(c.Titulos().Count(), std::make_unique<TTitulo>());
  // The count refusal is reported even though the added titles are empty, so the count is checked
  // ahead of the titles' fields.
  EXPECT_EQ(Refusal(c), "A remessa tem 50000 títulos e o layout comporta no máximo 49999");
}

// The date and time in the file header and the date in the batch header come from DataArquivo
// after rounding, so an instant a fraction of a second before midnight belongs to the next day.
TEST_F(Arquivos104, Cnab240HoraDoArquivo) {
  TCobranca c;
  PreencherCobranca(c, "104", 1);
  c.LayoutArquivo = laCNAB240;
  c.DataArquivo = rtl::EncodeDate(2026, 2, 16) + (86400.0 - 0.0001) / 86400.0; // rounds up to midnight
  std::vector<std::string> l = Remessa(c);
  // Date and time both roll over, giving 17/02/2026 at 000000, not 16/02 at 235959.
  EXPECT_EQ(l[0].substr(143, 14), "17022026000000");
  // The batch header's date follows the same rounded instant.
  EXPECT_EQ(l[1].substr(191, 8), "17022026");
  c.DataArquivo = rtl::EncodeDate(2026, 2, 16);
  l = Remessa(c);
  // An exact midnight keeps its own day.
  EXPECT_EQ(l[0].substr(143, 14), "16022026000000");
}

// Layout laOutro makes GerarRemessa return false, without throwing and without creating the file.
TEST_F(Arquivos104, LayoutOutroNaoGeraArquivo) {
  TCobranca c;
  PreencherCobranca(c, "104", 1);
  c.LayoutArquivo = laOutro;
  c.NomeArquivo = pasta.Caminho("nada.txt");
  EXPECT_FALSE(c.GerarRemessa());
  EXPECT_FALSE(arquivo::ArquivoExiste(c.NomeArquivo));
}

// LayoutArquivo is left as PreencherCobranca sets it, and the records come out 400 columns long.
TEST_F(Arquivos104, Cnab400PosicaoAPosicao) {
  TCobranca c;
  PreencherCobranca(c, "104", 1);
  TTitulo &t = c.Titulos()[0];
  t.AceiteDocumento = adSim;     // always "N"
  t.EspecieDocumento = edFatura; // always "09"
  const std::vector<std::string> l = Remessa(c);
  // Header, one detail and trailer. In the detail, text wider than its slot is cut on the right:
  // the seu número keeps 10 characters at 111 and the district keeps 12 at 315.
  ASSERT_EQ(l.size(), 3u);
  // The header sends the agency in 4 digits, the account in 11, the bank name in a short form and
  // the date as DDMMYY. File number 42 takes five digits at 390, ahead of sequence 000001.
  ConferirRegistro(l[0], 400,
                   {{1, "01REMESSA01"}, {12, Esq("COBRANCA", 15)}, {27, "1234"}, {31, "00000987654"}, {42, "3"},
                    {43, Brancos(4)}, {47, Nome30}, {77, "104"}, {80, "C ECON FEDERAL "}, {95, "160226"},
                    {101, Brancos(289)}, {390, "00042"}, {395, "000001"}},
                   "header");
  // Check digit of nosso número 2468013579 (modulo 11 of its 17-digit form): 8.
  ConferirRegistro(l[1], 400,
                   {{1, "1"}, {2, "02"}, {4, "12345678000195"}, {18, "1234"}, {22, "00000987654"}, {33, "3"},
                    {34, "  "}, {36, "00"}, {38, Esq("NF-000123/1", 25)}, {63, "2468013579"}, {73, "8"},
                    {74, Brancos(3)}, {77, "NAO RECEBER APOS 30 DIAS  MULT"}, {107, "01"}, {109, "01"},
                    {111, "NF-000123/"}, {121, "150326"}, {127, "0000000123456"}, {140, "104"}, {143, "00000"},
                    {148, "09"}, {150, "N"}, {151, "130226"}, {157, Brancos(4)}, {161, Zeros(58)}, {219, "01"},
                    {221, "00012345678909"}, {235, Esq("JOSE DA CONCEICAO", 40)},
                    {275, Esq("RUA DAS ACACIAS 45 APTO 12", 40)}, {315, "JARDIM PAULI"}, {327, "01310100"},
                    {335, Esq("SAO PAULO", 15)}, {350, "SP"}, {352, Zeros(16)}, {368, Brancos(22)}, {390, "0000"},
                    {394, "1"}, {395, "000002"}},
                   "detail");
  // The trailer holds only its type and its sequence number, 000003.
  ConferirRegistro(l[2], 400, {{1, "9"}, {2, Brancos(393)}, {395, "000003"}}, "trailer");
}

// The register command is the only one this layout sends; any other would reach the bank as a new
// registration, so it is refused.
TEST_F(Arquivos104, Cnab400SoRegistra) {
  // Occurrence 0 is left out of the loop; every other value must be refused.
  for (int o = 1; o < QuantidadeTiposOcorrencia; ++o) {
    TCobranca c;
    PreencherCobranca(c, "104", 2);
    // Only the second title changes, so the refusal names its nosso número 2468013580, and that
    // one title stops the whole file.
    c.Titulos()[1].TipoOcorrencia = static_cast<TTipoOcorrencia>(o);
    c.NomeArquivo = pasta.Caminho("baixa.txt");
    EXPECT_EQ(Refusal(c), "Ocorrência inválida em remessa - Nosso número: 2468013580 / Seu número: NF-000123/1");
    EXPECT_FALSE(arquivo::ArquivoExiste(c.NomeArquivo));
  }
  TCobranca c;
  PreencherCobranca(c, "104", 1);
  c.NumeroArquivo = -3;
  // From here on the same c is reused, with one field changed at a time.
  EXPECT_EQ(Refusal(c), "O número do arquivo (NumeroArquivo) não pode ser negativo: -3");
  // The header holds five digits: a longer number would repeat an earlier one at the bank.
  c.NumeroArquivo = 100000;
  c.NomeArquivo = pasta.Caminho("numero.txt");
  EXPECT_EQ(Refusal(c), "O número do arquivo (NumeroArquivo) tem mais de 5 dígitos: 100000");
  EXPECT_FALSE(arquivo::ArquivoExiste(c.NomeArquivo));
  c.NumeroArquivo = 99999;
  // 99999 is the largest accepted number; positions 390 to 400 show it followed by the header
  // sequence 000001.
  EXPECT_EQ(Remessa(c)[0].substr(389, 11), "99999000001");
  c.NumeroArquivo = 3;
  // Twelve account digits, accepted in CNAB 240, exceed the 11 this layout allows.
  c.Titulos()[0].Cedente.ContaBancaria.NumeroConta = "123456789012";
  // Searched with find because the message carries the title prefix ahead of this text.
  EXPECT_NE(Refusal(c).find("o campo Cedente.ContaBancaria.NumeroConta tem mais de 11 dígitos"), std::string::npos);
  c.Titulos()[0].Cedente.ContaBancaria.NumeroConta = "987654";
  TTitulo outro;
  // A bank 001 title added to a 104 file is refused with a message naming only the bank, unlike
  // the per-title CNAB 240 wording.
  PreencherTitulo(outro, "001");
  c.Titulos().Add(outro);
  EXPECT_EQ(Refusal(c), "Titulo não pertence ao banco 104 - Caixa Econ. Federal");
}

// Return-side fixture; it owns the pasta where the return files are written and read.
class Retorno104 : public TesteBoleto {
protected:
  PastaArquivos pasta;

  // Writes the lines with CRLF endings to retorno.ret, points the billing at that file and reads
  // it. A failed read is reported without stopping the test.
  void Ler(TCobranca &c, const std::vector<std::string> &linhas) {
    c.NomeArquivo = pasta.Caminho("retorno.ret");
    GravarBytes(c.NomeArquivo, ComCRLF(linhas));
    EXPECT_TRUE(c.LerRetorno());
  }
};

// Return file header; position 143 holds 2, where the remittance header held 1.
std::string Cabecalho240() {
  return Registro(240, {{1, "1040000"}, {8, "0"}, {18, "2"}, {19, "12345678000195"}, {33, "0000000000123456"},
                        {53, "01234"}, {58, "5"}, {59, "000000987654"}, {71, "3"}, {72, "1"},
                        {73, "FRIGORIFICO BOA CARNE LTDA"}, {103, "CAIXA ECONOMICA FEDERAL"}, {143, "2"},
                        {144, "16022026"}, {152, "143507"}, {158, "000042"}, {164, "030"}});
}
// Batch header with T01 at 9; the refusal test below puts R01 in the same slot.
std::string Lote240() {
  return Registro(240, {{1, "10400011"}, {9, "T01"}, {12, "00"}, {14, "020"}, {184, "00000042"}, {192, "16022026"}});
}
// Segment T. The occurrence code at 16 and the 10-character nosso número at 47 can be varied, and
// default to 06 and 0246801357.
std::string T240(const std::string &ocorrencia = "06", const std::string &nn = "0246801357") {
  return Registro(240, {{1, "10400013"}, {9, "00001"}, {14, "T"}, {16, ocorrencia}, {18, "01234"},
                        {47, nn}, {59, "NF-000123/1"}, {74, "15032026"}, {82, "000000000123456"},
                        {133, "1"}, {134, "000012345678909"}, {149, "JOSE DA CONCEICAO"},
                        {199, "000000000000250"}, {214, "A1B2C3D4E5"}});
}
// Segment U. The amounts at 108 and 123 carry leading blanks and are still read as 3.00 and 1.00.
std::string U240() {
  return Registro(240, {{1, "10400013"}, {9, "00002"}, {14, "U"}, {18, "000000000000041"},
                        {33, "000000000001234"}, {48, "000000000000500"}, {63, "000000000000007"},
                        {108, "  0000000000300"}, {123, " 00000000000100"}, {138, "16032026"},
                        {146, "17032026"}});
}
// Batch trailer counting four records.
std::string TrailerLote240() { return Registro(240, {{1, "10400015"}, {18, "000004"}}); }
// File trailer: one batch, six records.
std::string TrailerArquivo240() { return Registro(240, {{1, "10499999"}, {18, "000001"}, {24, "000006"}}); }

// A layout preset to CNAB 400 is replaced by the layout the file shows.
TEST_F(Retorno104, Cnab240CamposDosSegmentos) {
  TCobranca c;
  c.LayoutArquivo = laCNAB400;
  Ler(c, {Cabecalho240(), Lote240(), T240(), U240(), TrailerLote240(), TrailerArquivo240()});
  EXPECT_EQ(c.LayoutArquivo, laCNAB240);
  // The file number and the date come from the header, at positions 158 and 144.
  EXPECT_EQ(c.NumeroArquivo, 42);
  EXPECT_EQ(c.DataArquivo, rtl::EncodeDate(2026, 2, 16));
  ASSERT_EQ(c.Titulos().Count(), 1);
  const std::map<std::string, std::string> lido = Campos(c.Titulos()[0]);
  // Amounts carry two implied decimals, so 000000000123456 becomes 1234.56, shown with four
  // places. Occurrence 06 maps to toRetornoLiquidado. DataOcorrencia stays empty, and
  // EspecieDocumento comes out as edRecibo.
  const std::pair<const char *, std::string> esperado[] = {
      {"Cedente.ContaBancaria.Banco.Codigo", "104"},
      {"Cedente.TipoInscricao", std::to_string(tiPessoaJuridica)},
      {"Cedente.NumeroCPFCGC", "12345678000195"},
      {"Cedente.CodigoCedente", "0000000000123456"},
      {"Cedente.ContaBancaria.CodigoAgencia", "01234"},
      {"Cedente.ContaBancaria.DigitoAgencia", "5"},
      {"Cedente.ContaBancaria.NumeroConta", "000000987654"},
      {"Cedente.ContaBancaria.DigitoConta", "3"},
      {"Cedente.Nome", "FRIGORIFICO BOA CARNE LTDA"},
      {"TipoOcorrencia", std::to_string(toRetornoLiquidado)},
      {"NossoNumero", "0246801357"},
      {"SeuNumero", "NF-000123/1"},
      {"DataVencimento", "15/03/2026"},
      {"ValorDocumento", "1234.5600"},
      {"Sacado.TipoInscricao", std::to_string(tiPessoaFisica)},
      {"Sacado.NumeroCPFCGC", "000012345678909"},
      {"Sacado.Nome", "JOSE DA CONCEICAO"},
      {"ValorDespesaCobranca", "2.5000"},
      {"MotivoRejeicaoComando", "A1B2C3D4E5"},
      {"ValorMoraJuros", "0.4100"},
      {"ValorDesconto", "12.3400"},
      {"ValorAbatimento", "5.0000"},
      {"ValorIOF", "0.0700"},
      {"ValorOutrasDespesas", "3.0000"},
      {"ValorOutrosCreditos", "1.0000"},
      {"DataCredito", "17/03/2026"},
      {"DataOcorrencia", ""},
      {"EspecieDocumento", std::to_string(edRecibo)},
  };
  // Campos gives each title field by name as text; std::map::at throws if an expected name is
  // missing.
  for (const auto &[campo, valor] : esperado)
    EXPECT_EQ(lido.at(campo), valor) << campo;
}

// Each T starts a fresh title; a T without its U keeps a new title's amounts; other records are skipped.
TEST_F(Retorno104, Cnab240SegmentosEmFalta) {
  // A segment Y with only its type filled, placed between a T and the batch trailer.
  const std::string outroSegmento = Registro(240, {{1, "10400013"}, {14, "Y"}});
  TCobranca c;
  // Two batches: the first holds a T with its U, then a T followed by Y; the second holds a lone
  // T.
  Ler(c, {Cabecalho240(), Lote240(), T240("02", "0000000001"), U240(), T240("09", "0000000002"), outroSegmento,
          TrailerLote240(), Lote240(), T240("28", "0000000003"), TrailerLote240(), TrailerArquivo240()});
  ASSERT_EQ(c.Titulos().Count(), 3);
  // The U after the first T supplies that title's interest, 41.
  EXPECT_EQ(c.Titulos()[0].ValorMoraJuros, R(41));
  EXPECT_EQ(c.Titulos()[1].NossoNumero, "0000000002");
  EXPECT_EQ(c.Titulos()[1].TipoOcorrencia, toRetornoBaixado);
  // Title 1's T was followed by Y, so no U value reaches it: the interest stays zero and the
  // credit date stays empty.
  EXPECT_EQ(c.Titulos()[1].ValorMoraJuros, Currency());
  EXPECT_TRUE(c.Titulos()[1].DataCredito.IsEmpty());
  // The second batch's T is read too; its code 28 gives toRetornoDebitoTarifas.
  EXPECT_EQ(c.Titulos()[2].TipoOcorrencia, toRetornoDebitoTarifas);
  // A T directly followed by the trailers.
  Ler(c, {Cabecalho240(), Lote240(), T240(), TrailerLote240(), TrailerArquivo240()});
  // The same billing held three titles and now holds one, so each read replaces the titles rather
  // than adding to them.
  ASSERT_EQ(c.Titulos().Count(), 1);
  EXPECT_EQ(c.Titulos()[0].ValorIOF, Currency());
  // No details at all.
  Ler(c, {Cabecalho240(), Lote240(), TrailerLote240(), TrailerArquivo240()});
  EXPECT_EQ(c.Titulos().Count(), 0);
}

// Every code from 00 to 99 in segment T is read from one file; codes missing from the table must
// give toRetornoOutrasOcorrencias.
TEST_F(Retorno104, Cnab240CodigosDeOcorrencia) {
  const std::map<int, TTipoOcorrencia> tabela = {
      {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {30, toRetornoRegistroRecusado},
      {6, toRetornoLiquidado}, {17, toRetornoLiquidado}, {9, toRetornoBaixado},
      {12, toRetornoRecebimentoInstrucaoConcederAbatimento}, {13, toRetornoRecebimentoInstrucaoCancelarAbatimento},
      {14, toRetornoRecebimentoInstrucaoAlterarVencimento}, {19, toRetornoRecebimentoInstrucaoProtestar},
      {20, toRetornoRecebimentoInstrucaoSustarProtesto}, {23, toRetornoEncaminhadoACartorio},
      {24, toRetornoRetiradoDeCartorio}, {25, toRetornoProtestado}, {26, toRetornoComandoRecusado},
      {27, toRetornoRecebimentoInstrucaoAlterarDados}, {28, toRetornoDebitoTarifas},
      {36, toRetornoRecebimentoInstrucaoConcederDesconto}, {37, toRetornoRecebimentoInstrucaoCancelarDesconto},
      {43, toRetornoProtestoOuSustacaoEstornado}, {44, toRetornoBaixaOuLiquidacaoEstornada},
      {45, toRetornoDadosAlterados}};
  // One T+U pair per code, so title n carries code n.
  std::vector<std::string> linhas{Cabecalho240(), Lote240()};
  for (int codigo = 0; codigo <= 99; ++codigo) {
    char cc[12];
    // Two digits with a leading zero, the width of the occurrence slot at 16-17.
    std::snprintf(cc, sizeof cc, "%02d", codigo);
    linhas.push_back(T240(cc));
    linhas.push_back(U240());
  }
  linhas.push_back(TrailerLote240());
  linhas.push_back(TrailerArquivo240());
  TCobranca c;
  Ler(c, linhas);
  ASSERT_EQ(c.Titulos().Count(), 100);
  for (int codigo = 0; codigo <= 99; ++codigo) {
    const auto it = tabela.find(codigo);
    EXPECT_EQ(c.Titulos()[codigo].TipoOcorrencia, it == tabela.end() ? toRetornoOutrasOcorrencias : it->second)
        << codigo;
  }
}

// Each file is refused with an exact message, and the billing must come out of the failed read
// unchanged.
TEST_F(Retorno104, Cnab240Recusas) {
  std::string remessa = Cabecalho240();
  // Index 142 is position 143; 1 there marks a remittance header.
  remessa[142] = '1';
  std::string outroBanco = Cabecalho240();
  // Bank code 999, for which processing is not available.
  outroBanco.replace(0, 3, "999");
  std::string de341 = Cabecalho240();
  // Bank 341 is known, so the refusal says the file is not a return, not that the bank is missing.
  de341.replace(0, 3, "341");
  std::string naoHeader = Cabecalho240();
  // Index 7 is position 8, the record type; 1 there is not a file header.
  naoHeader[7] = '1';
  std::string naoLote = Lote240();
  // R01 in place of T01 at 9.
  naoLote.replace(8, 3, "R01");
  std::string vencimento = T240();
  // 31 February is not a real date; it is reported with its line and positions 74 to 81.
  vencimento.replace(73, 8, "31022026");
  const std::string h = Cabecalho240(), lote = Lote240(), t = T240(), u = U240(), tl = TrailerLote240(),
                    ta = TrailerArquivo240();
  struct Caso {
    std::vector<std::string> linhas;
    std::string mensagem;
  };
  const std::string caminho = pasta.Caminho("retorno.ret");
  // The cases cover a missing trailer, a U without its T (duplicated, or placed before the T), a
  // bad date, and records one or more characters too short or too long on various lines.
  const Caso casos[] = {
      {{remessa, lote, tl, ta}, caminho + " não é um arquivo de retorno de cobrança com layout CNAB240"},
      {{outroBanco, lote, tl, ta}, "Processamento de arquivos remessa / retorno para o banco 999 não está disponível"},
      {{de341, lote, tl, ta}, caminho + " não é um arquivo de retorno de cobrança"},
      {{naoHeader, lote, tl, ta},
       "Este não é um registro HEADER válido para arquivo de retorno de cobrança com layout CNAB240"},
      {{h, naoLote, tl, ta}, "Este não é um lote de retorno de cobrança"},
      {{h, lote, t, u, tl}, "Arquivo de retorno truncado: falta o registro trailer do arquivo (tipo 9)"},
      {{h, lote, t, u, ta}, "Arquivo de retorno truncado: falta o registro trailer do lote (tipo 5)"},
      {{h, lote, t, u, u, tl, ta}, "Linha 5: segmento U sem o segmento T do seu título"},
      {{h, lote, u, t, tl, ta}, "Linha 3: segmento U sem o segmento T do seu título"},
      {{h, lote, vencimento, u, tl, ta}, "Linha 3, posições 74 a 81 (DataVencimento): \"31022026\" não é uma data válida"},
      {{h, lote, t, u.substr(0, 120), tl, ta}, "Linha 4: registro de 120 caracteres, o layout tem 240"},
      {{h, lote, t.substr(0, 205), u, tl, ta}, "Linha 3: registro de 205 caracteres, o layout tem 240"},
      {{h, lote, t, u, t.substr(0, 239), u, tl, ta}, "Linha 5: registro de 239 caracteres, o layout tem 240"},
      {{h, lote, t, u + "0", tl, ta}, "Linha 4: registro de 241 caracteres, o layout tem 240"},
      {{h, lote.substr(0, 200), t, u, tl, ta}, "Linha 2: registro de 200 caracteres, o layout tem 240"},
      {{h, lote + " ", t, u, tl, ta}, "Linha 2: registro de 241 caracteres, o layout tem 240"},
  };
  // Each case starts from a filled two-title billing with test movement.
  for (const Caso &k : casos) {
    TCobranca c;
    PreencherCobranca(c, "104", 2);
    c.NomeArquivo = caminho;
    c.TipoMovimento = tmRemessaTeste;
    GravarBytes(caminho, ComCRLF(k.linhas));
    // Fotografia captures the billing's state before the read, for comparison after it.
    const std::string antes = Fotografia(c);
    EXPECT_EQ(MensagemDe([&] { c.LerRetorno(); }), k.mensagem);
    c.LayoutArquivo = laCNAB400; // what the file tells; everything else stays
    EXPECT_EQ(Fotografia(c), antes);
  }
}

// CNAB 400 return header with 02RETORNO01COBRANCA at 1, bank 104 at 77 and file number 42 at 390.
std::string Cabecalho400() {
  return Registro(400, {{1, "02RETORNO01COBRANCA"}, {47, "FRIGORIFICO BOA CARNE LTDA"}, {77, "104"},
                        {80, "C ECON FEDERAL"}, {95, "160226"}, {390, "00042"}, {395, "000001"}});
}
// Detail with a three-character occurrence code at 80, 021 by default.
std::string Detalhe400(const std::string &ocorrencia = "021") {
  return Registro(400, {{1, "1"}, {2, "01"}, {4, "00012345678909"}, {18, "1234"}, {22, "00000987654"}, {33, "3"},
                        {38, "NF-000123/1"}, {63, "2468013579"}, {80, ocorrencia}, {107, "01"},
                        {153, "0000000123456"}, {176, "0000000000250"}, {215, "0000000000007"},
                        {228, "0000000000500"}, {241, "0000000001234"}, {267, "0000000000041"},
                        {280, "0000000000100"}, {294, "170326"}, {325, "JOSE DA CONCEICAO"}, {395, "000002"}});
}

TEST_F(Retorno104, Cnab400CamposDoDetalhe) {
  TCobranca c;
  // A layout preset to CNAB 240 must switch to CNAB 400.
  c.LayoutArquivo = laCNAB240;
  Ler(c, {Cabecalho400(), Detalhe400(), Registro(400, {{1, "9"}, {395, "000003"}})});
  EXPECT_EQ(c.LayoutArquivo, laCNAB400);
  EXPECT_EQ(c.NumeroArquivo, 42);
  EXPECT_EQ(c.DataArquivo, rtl::EncodeDate(2026, 2, 16));
  ASSERT_EQ(c.Titulos().Count(), 1);
  const std::map<std::string, std::string> lido = Campos(c.Titulos()[0]);
  // Type 01 at 2 gives a physical person, with its 14 digits at 4. The occurrence code 021 also
  // lands in MotivoRejeicaoComando. CodigoCedente and the due date stay empty, while the seu
  // número keeps 25 padded columns and the payer's name 30.
  const std::pair<const char *, std::string> esperado[] = {
      {"Cedente.Nome", "FRIGORIFICO BOA CARNE LTDA"},
      {"Cedente.ContaBancaria.Banco.Codigo", "104"},
      {"Cedente.TipoInscricao", std::to_string(tiPessoaFisica)},
      {"Cedente.NumeroCPFCGC", "00012345678909"},
      {"Cedente.ContaBancaria.CodigoAgencia", "1234"},
      {"Cedente.ContaBancaria.NumeroConta", "00000987654"},
      {"Cedente.ContaBancaria.DigitoConta", "3"},
      {"Cedente.CodigoCedente", ""},
      {"SeuNumero", Esq("NF-000123/1", 25)},
      {"NossoNumero", "2468013579"},
      {"TipoOcorrencia", std::to_string(toRetornoLiquidado)},
      {"MotivoRejeicaoComando", "021"},
      {"Carteira", "01"},
      {"ValorDocumento", "1234.5600"},
      {"ValorDespesaCobranca", "2.5000"},
      {"ValorIOF", "0.0700"},
      {"ValorAbatimento", "5.0000"},
      {"ValorDesconto", "12.3400"},
      {"ValorMoraJuros", "0.4100"},
      {"ValorOutrosCreditos", "1.0000"},
      {"DataCredito", "17/03/2026"},
      {"Sacado.Nome", Esq("JOSE DA CONCEICAO", 30)},
      {"Sacado.TipoInscricao", std::to_string(tiPessoaFisica)},
      {"EspecieDocumento", std::to_string(edRecibo)},
      {"DataVencimento", ""},
  };
  for (const auto &[campo, valor] : esperado)
    EXPECT_EQ(lido.at(campo), valor) << campo;
}

TEST_F(Retorno104, Cnab400CodigosDeOcorrencia) {
  std::map<int, TTipoOcorrencia> tabela = {
      {1, toRetornoRegistroConfirmado}, {2, toRetornoBaixado}, {23, toRetornoBaixado}, {24, toRetornoBaixado},
      {3, toRetornoAbatimentoConcedido}, {4, toRetornoAbatimentoCancelado}, {5, toRetornoVencimentoAlterado},
      {30, toRetornoDadosAlterados}, {20, toRetornoTituloEmSer}, {21, toRetornoLiquidado},
      {22, toRetornoLiquidado}, {25, toRetornoProtestado}, {26, toRetornoEncaminhadoACartorio},
      {27, toRetornoProtestoSustado}, {28, toRetornoProtestoOuSustacaoEstornado},
      {29, toRetornoProtestoOuSustacaoEstornado}, {31, toRetornoDebitoTarifas}, {32, toRetornoDebitoTarifas},
      {33, toRetornoBaixaOuLiquidacaoEstornada}, {99, toRetornoRegistroRecusado}};
  // Codes 6 to 12 all map to toRetornoDadosAlterados.
  for (int k = 6; k <= 12; ++k)
    tabela[k] = toRetornoDadosAlterados;
  std::vector<std::string> linhas{Cabecalho400()};
  // 121 details with codes 000 to 120, three digits as the slot at 80 takes.
  for (int codigo = 0; codigo <= 120; ++codigo) {
    char cc[12];
    std::snprintf(cc, sizeof cc, "%03d", codigo);
    linhas.push_back(Detalhe400(cc));
  }
  linhas.push_back(Registro(400, {{1, "9"}}));
  TCobranca c;
  Ler(c, linhas);
  ASSERT_EQ(c.Titulos().Count(), 121);
  for (int codigo = 0; codigo <= 120; ++codigo) {
    const auto it = tabela.find(codigo);
    EXPECT_EQ(c.Titulos()[codigo].TipoOcorrencia, it == tabela.end() ? toRetornoOutrasOcorrencias : it->second)
        << codigo;
  }
  // The occurrence code text is also kept as the rejection reason, here 099.
  EXPECT_EQ(c.Titulos()[99].MotivoRejeicaoComando, "099");
}

// Calls the 104 bank class's reader directly with lines held in memory; NomeArquivo r.ret appears
// only in its messages.
TEST_F(Retorno104, LeitoresDiretos) {
  const TClasseBanco &b104 = *ClasseDoBanco("104");
  TCobranca c;
  c.NomeArquivo = "r.ret";
  // A first record of 239 columns fits neither layout, and the layout stays laOutro.
  EXPECT_EQ(MensagemDe([&] { b104.LerRetorno(b104, c, {Brancos(239), "x", "y"}); }), "Tamanho de registro inválido: 239");
  EXPECT_EQ(c.LayoutArquivo, laOutro);
  // An empty list is refused with its own message.
  EXPECT_EQ(MensagemDe([&] { b104.LerRetorno(b104, c, {}); }), "O retorno está vazio. Não há dados para processar");
  std::string de341 = Cabecalho400();
  // Index 76 is position 77, the bank code.
  de341.replace(76, 3, "341");
  EXPECT_EQ(MensagemDe([&] { b104.LerRetorno(b104, c, {de341, Detalhe400(), Registro(400, {{1, "9"}})}); }),
            "Este não é um retorno de cobrança do banco 104 - Caixa Econ. Federal");
  // The layout is already CNAB 400 when the bank check fails.
  EXPECT_EQ(c.LayoutArquivo, laCNAB400);
  // A remittance header in a 400-column file is refused as not being a return.
  EXPECT_EQ(MensagemDe([&] { b104.LerRetorno(b104, c, {"01REMESSA" + Brancos(391), Registro(400, {{1, "9"}})}); }),
            "r.ret não é um arquivo de retorno de cobrança com layout CNAB400");
  // None of these failed reads leaves a title behind.
  EXPECT_EQ(c.Titulos().Count(), 0);
}

} // namespace
} // namespace boleto
