// The 400-character files of banks 341 and 653: records of a remittance position by position, return
// lines field by field, the code tables both ways and every refusal.
#include "boleto/Formatacao.h"
#include "boleto/tests/ApoioArquivos.h"

#include <gtest/gtest.h>

namespace boleto {
namespace {

using namespace teste;

class Cnab400Itau : public TesteRemessa {};

TEST_F(Cnab400Itau, RemessaPosicaoAPosicao) {
  TCobranca c;
  PreencherCobranca(c, "341", 1);
  const std::vector<std::string> l = Remessa(c);
  ASSERT_EQ(l.size(), 3u);
  ConferirRegistro(l[0], 400,
                   {{1, "01REMESSA01"},
                    {12, Esq("COBRANCA", 15)},
                    {27, "1234"},
                    {31, "00"},
                    {33, "56789"},
                    {38, "0"},
                    {39, Brancos(8)},
                    {47, Esq("FRIGORIFICO BOA CARNE LTDA", 30)},
                    {77, "341"},
                    {80, "BANCO ITAU S.A."},
                    {95, "160226"},
                    {101, Brancos(294)},
                    {395, "000001"}},
                   "header");
  ConferirRegistro(l[1], 400,
                   {{1, "1"},
                    {2, "02"},
                    {4, "12345678000195"},
                    {18, "1234"},
                    {22, "00"},
                    {24, "56789"},
                    {29, "0"},
                    {30, Brancos(8)},
                    {38, Esq("NF-000123/1", 25)},
                    {63, "12345678"},
                    {71, Zeros(13)},
                    {84, "109"},
                    {87, Brancos(21)},
                    {108, "I"},
                    {109, "01"},
                    {111, Esq("000123", 10)},
                    {121, "150326"},
                    {127, "0000000123456"},
                    {140, "341"},
                    {143, "00000"},
                    {148, "01"},
                    {150, "N"},
                    {151, "130226"},
                    {157, Brancos(4)},
                    {161, "0000000000041"},
                    {174, "100326"},
                    {180, "0000000001234"},
                    {193, Zeros(13)},
                    {206, "0000000000500"},
                    {219, "01"},
                    {221, "00012345678909"},
                    {235, Esq("JOSE DA CONCEICAO", 30)},
                    {265, Brancos(10)},
                    {275, Esq("RUA DAS ACACIAS 45 APTO 12", 40)},
                    {315, "JARDIM PAULI"},
                    {327, "01310100"},
                    {335, Esq("SAO PAULO", 15)},
                    {350, "SP"},
                    {352, Brancos(43)},
                    {395, "000002"}},
                   "detail");
  ConferirRegistro(l[2], 400, {{1, "9"}, {2, Brancos(393)}, {395, "000003"}}, "trailer");
  EXPECT_EQ(c.Titulos().Count(), 1);
  EXPECT_EQ(c.TipoMovimento, tmRemessa);
}

TEST_F(Cnab400Itau, Banco653DifereSoNoCodigoENome) {
  TCobranca c;
  PreencherCobranca(c, "653", 2);
  c.TipoMovimento = tmRemessaTeste; // written like any other
  const std::vector<std::string> l = Remessa(c);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].substr(76, 18), "653BANCO INDUSVAL ");
  EXPECT_EQ(l[1].substr(139, 3), "653");
  EXPECT_EQ(l[2].substr(62, 8), "12345679");
  EXPECT_EQ(l[2].substr(394), "000003");
  EXPECT_EQ(l[3].substr(394), "000004");
  EXPECT_EQ(c.TipoMovimento, tmRemessaTeste);
}

TEST_F(Cnab400Itau, ZerosDeDescontoEstadoEAceite) {
  TCobranca c;
  PreencherCobranca(c, "341", 1);
  TTitulo &t = c.Titulos()[0];
  t.DataDesconto = TDate();
  t.AceiteDocumento = adSim;
  t.Sacado.Endereco.Estado = "R";
  t.Sacado.Endereco.CEP = "12345";
  t.Cedente.TipoInscricao = tiOutro;
  t.Sacado.TipoInscricao = tiPessoaJuridica;
  const std::vector<std::string> l = Remessa(c);
  EXPECT_EQ(l[1].substr(173, 6), "000000");
  EXPECT_EQ(l[1].substr(149, 1), "A");
  EXPECT_EQ(l[1].substr(349, 2), " R");
  EXPECT_EQ(l[1].substr(326, 8), "12345000");
  EXPECT_EQ(l[1].substr(1, 2), "03");
  EXPECT_EQ(l[1].substr(218, 2), "02");
}

TEST_F(Cnab400Itau, CodigosDeComandoDaRemessa) {
  const std::map<TTipoOcorrencia, std::string> aceitos = {
      {toRemessaRegistrar, "01"},         {toRemessaBaixar, "02"},
      {toRemessaConcederAbatimento, "04"}, {toRemessaCancelarAbatimento, "05"},
      {toRemessaAlterarVencimento, "06"}, {toRemessaAlterarNumeroControle, "08"},
      {toRemessaProtestar, "09"},         {toRemessaCancelarInstrucaoProtesto, "18"},
      {toRemessaDispensarJuros, "47"}};
  for (int o = 0; o < QuantidadeTiposOcorrencia; ++o) {
    TCobranca c;
    PreencherCobranca(c, "341", 1);
    c.Titulos()[0].TipoOcorrencia = static_cast<TTipoOcorrencia>(o);
    const auto it = aceitos.find(static_cast<TTipoOcorrencia>(o));
    if (it != aceitos.end()) {
      EXPECT_EQ(Remessa(c)[1].substr(108, 2), it->second) << o;
    } else {
      c.NomeArquivo = pasta.Caminho("recusada.txt");
      EXPECT_EQ(Refusal(c), "Ocorrência inválida em remessa - Nosso número: 12345678 / Seu número: NF-000123/1") << o;
      EXPECT_FALSE(arquivo::ArquivoExiste(c.NomeArquivo));
    }
  }
}

TEST_F(Cnab400Itau, CodigosDeEspecieDaRemessa) {
  std::map<TEspecieDocumento, std::string> codigos = {
      {edDuplicataMercantil, "01"}, {edDuplicataMercantialIndicacao, "01"}, {edNotaPromissoria, "02"},
      {edNotaPromissoriaRural, "02"}, {edNotaSeguro, "03"}, {edMensalidadeEscolar, "04"}, {edRecibo, "05"},
      {edContrato, "06"}, {edCosseguros, "07"}, {edDuplicataServico, "08"}, {edDuplicataServicoIndicacao, "08"},
      {edLetraCambio, "09"}, {edNotaDebito, "13"}};
  for (int e = 0; e < QuantidadeEspeciesDocumento; ++e) {
    TCobranca c;
    PreencherCobranca(c, "341", 1);
    c.Titulos()[0].EspecieDocumento = static_cast<TEspecieDocumento>(e);
    const auto it = codigos.find(static_cast<TEspecieDocumento>(e));
    EXPECT_EQ(Remessa(c)[1].substr(147, 2), it == codigos.end() ? "99" : it->second) << e;
  }
}

// Each value a field cannot carry is refused with the title and the field named, and no file appears.
TEST_F(Cnab400Itau, RecusasDeCampos) {
  const std::string titulo = "Título recusado na remessa - Nosso número: 12345678 / Seu número: NF-000123/1 - ";
  struct Caso {
    std::function<void(TTitulo &)> mudar;
    std::string detalhe;
  };
  const Caso casos[] = {
      {[](TTitulo &t) { t.Cedente.ContaBancaria.CodigoAgencia = "12345"; },
       "o campo Cedente.ContaBancaria.CodigoAgencia tem mais de 4 dígitos: \"12345\""},
      {[](TTitulo &t) { t.Cedente.ContaBancaria.CodigoAgencia = "12A4"; },
       "o campo Cedente.ContaBancaria.CodigoAgencia deve conter apenas dígitos: \"12A4\""},
      {[](TTitulo &t) { t.Cedente.ContaBancaria.NumeroConta = "123456"; },
       "o campo Cedente.ContaBancaria.NumeroConta tem mais de 5 dígitos: \"123456\""},
      {[](TTitulo &t) { t.Cedente.ContaBancaria.NumeroConta = "-5678"; },
       "o campo Cedente.ContaBancaria.NumeroConta deve conter apenas dígitos: \"-5678\""},
      {[](TTitulo &t) { t.Cedente.ContaBancaria.DigitoConta = "12"; },
       "o campo Cedente.ContaBancaria.DigitoConta tem mais de 1 caractere: \"12\""},
      {[](TTitulo &t) { t.Cedente.NumeroCPFCGC = "12.345.678/0001-95"; },
       "o campo Cedente.NumeroCPFCGC deve conter apenas dígitos: \"12.345.678/0001-95\""},
      {[](TTitulo &t) { t.Cedente.NumeroCPFCGC = "123456780001950"; },
       "o campo Cedente.NumeroCPFCGC tem mais de 14 dígitos: \"123456780001950\""},
      {[](TTitulo &t) { t.NossoNumero = "123456789"; }, "o campo NossoNumero tem mais de 8 dígitos: \"123456789\""},
      {[](TTitulo &t) { t.NossoNumero = "1234 678"; },
       "o campo NossoNumero deve conter apenas dígitos: \"1234 678\""},
      {[](TTitulo &t) { t.DataVencimento = TDate(); }, "o campo DataVencimento não foi informado"},
      {[](TTitulo &t) { t.DataVencimento = D(2070, 1, 1); },
       "o campo DataVencimento (01/01/2070) não cabe no formato ddmmaa, que vai de 1970 a 2069"},
      {[](TTitulo &t) { t.DataDocumento = TDate(); }, "o campo DataDocumento não foi informado"},
      {[](TTitulo &t) { t.ValorDocumento = R(-1); }, "o campo ValorDocumento é negativo: -0,0100"},
      {[](TTitulo &t) { t.ValorDocumento = R(10000000000000); },
       "o campo ValorDocumento não cabe em 13 dígitos: 100000000000,0000"},
      {[](TTitulo &t) { t.ValorMoraJuros = Currency::FromRaw(-1); }, "o campo ValorMoraJuros é negativo: -0,0001"},
      {[](TTitulo &t) { t.ValorDesconto = Currency::FromRaw(INT64_MAX); },
       "o campo ValorDesconto não cabe em 13 dígitos: 922337203685477,5807"},
      {[](TTitulo &t) { t.ValorIOF = R(-100); }, "o campo ValorIOF é negativo: -1,0000"},
      {[](TTitulo &t) { t.ValorAbatimento = Currency::FromRaw(INT64_MIN); },
       "o campo ValorAbatimento é negativo: -922337203685477,5808"},
      {[](TTitulo &t) { t.Sacado.NumeroCPFCGC = "123.456.789-09"; },
       "o campo Sacado.NumeroCPFCGC deve conter apenas dígitos: \"123.456.789-09\""},
      {[](TTitulo &t) { t.Sacado.Endereco.CEP = "01310-10"; },
       "o campo Sacado.Endereco.CEP deve conter apenas dígitos: \"01310-10\""},
  };
  for (const Caso &caso : casos) {
    TCobranca c;
    PreencherCobranca(c, "341", 2);
    caso.mudar(c.Titulos()[1]);
    c.NomeArquivo = pasta.Caminho("recusada.txt");
    const std::string antes = Fotografia(c);
    std::string detalhe = titulo;
    detalhe.replace(detalhe.find("12345678"), 8, c.Titulos()[1].NossoNumero);
    EXPECT_EQ(Refusal(c), detalhe + caso.detalhe);
    EXPECT_FALSE(arquivo::ArquivoExiste(c.NomeArquivo));
    c.TipoMovimento = tmRetorno; // the only change GerarRemessa makes before its rule
    EXPECT_EQ(Fotografia(c), antes);
  }
  // The largest amount of 13 digits is sent; a cent more is not.
  TCobranca c;
  PreencherCobranca(c, "341", 1);
  c.Titulos()[0].ValorDocumento = R(9999999999999);
  EXPECT_EQ(Remessa(c)[1].substr(126, 13), "9999999999999");
  c.Titulos()[0].ValorDocumento = Currency::FromRaw(999999999999949);
  EXPECT_EQ(Remessa(c)[1].substr(126, 13), "9999999999999");
  c.Titulos()[0].ValorDocumento = Currency::FromRaw(999999999999950);
  EXPECT_NE(Refusal(c).find("não cabe em 13 dígitos"), std::string::npos);
}

TEST_F(Cnab400Itau, RecusasDaColecao) {
  TCobranca c;
  PreencherCobranca(c, "341", 2);
  c.NomeArquivo = pasta.Caminho("r.txt");
  c.Titulos()[1].Cedente.ContaBancaria.Banco.SetCodigo("237");
  EXPECT_EQ(Refusal(c), "Titulo não pertence ao banco 341 - Banco Itaú S.A.");
  c.Titulos()[1].Cedente.ContaBancaria.Banco.SetCodigo("653");
  EXPECT_EQ(Refusal(c), "Titulo não pertence ao banco 341 - Banco Itaú S.A.");
  c.Titulos()[1].Cedente.ContaBancaria.Banco.SetCodigo("341");
  c.DataArquivo = 0;
  EXPECT_EQ(Refusal(c), "A data do arquivo (DataArquivo) não foi informada");
  EXPECT_FALSE(arquivo::ArquivoExiste(c.NomeArquivo));
  c.DataArquivo = 1e300;
  EXPECT_EQ(Refusal(c), "A data do arquivo (DataArquivo) não é uma data válida");
}

class Retorno400Itau : public TesteBoleto {
protected:
  PastaArquivos pasta;

  static std::string Cabecalho(const std::string &banco = "341") {
    return Registro(400, {{1, "02RETORNO01COBRANCA"},
                          {47, "FRIGORIFICO BOA CARNE LTDA"},
                          {77, banco},
                          {80, "BANCO ITAU S.A."},
                          {95, "160226"},
                          {109, "00042"},
                          {395, "000001"}});
  }
  static std::string Detalhe(const std::string &ocorrencia = "06", const std::string &especie = "01") {
    return Registro(400, {{1, "1"},
                          {2, "02"},
                          {4, "12345678000195"},
                          {18, "1234"},
                          {22, "00"},
                          {24, "56789"},
                          {29, "0"},
                          {38, "NF-000123/1"},
                          {63, "12345678"},
                          {83, "109"},
                          {109, ocorrencia},
                          {153, "0000000123456"},
                          {174, especie},
                          {176, "0000000000250"},
                          {215, "0000000000007"},
                          {228, "0000000000500"},
                          {241, "0000000001234"},
                          {267, "0000000000041"},
                          {280, "  00000000100"},
                          {296, "170326"},
                          {325, "JOSE DA CONCEICAO"},
                          {395, "000002"}});
  }
  static std::string Trailer() { return Registro(400, {{1, "9201341"}, {395, "000003"}}); }

  void Ler(TCobranca &c, const std::vector<std::string> &linhas) {
    c.NomeArquivo = pasta.Caminho("retorno.ret");
    GravarBytes(c.NomeArquivo, ComCRLF(linhas));
    EXPECT_TRUE(c.LerRetorno());
  }
};

TEST_F(Retorno400Itau, CamposDoDetalhe) {
  TCobranca c;
  Ler(c, {Cabecalho(), Detalhe(), Trailer()});
  EXPECT_EQ(c.LayoutArquivo, laCNAB400);
  EXPECT_EQ(c.TipoMovimento, tmRetorno);
  EXPECT_EQ(c.NumeroArquivo, 42);
  EXPECT_EQ(c.DataArquivo, rtl::EncodeDate(2026, 2, 16));
  ASSERT_EQ(c.Titulos().Count(), 1);
  const std::map<std::string, std::string> lido = Campos(c.Titulos()[0]);
  const std::pair<const char *, std::string> esperado[] = {
      {"Cedente.TipoInscricao", std::to_string(tiPessoaJuridica)},
      {"Cedente.NumeroCPFCGC", "12345678000195"},
      {"Cedente.Nome", "FRIGORIFICO BOA CARNE LTDA"},
      {"Cedente.ContaBancaria.Banco.Codigo", "341"},
      {"Cedente.ContaBancaria.CodigoAgencia", "1234"},
      {"Cedente.ContaBancaria.NumeroConta", "56789"},
      {"Cedente.CodigoCedente", "56789"},
      {"Cedente.ContaBancaria.DigitoConta", "0"},
      {"Cedente.DigitoCodigoCedente", "0"},
      {"SeuNumero", Esq("NF-000123/1", 25)},
      {"NossoNumero", "12345678"},
      {"Carteira", "109"},
      {"TipoOcorrencia", std::to_string(toRetornoLiquidado)},
      {"ValorDocumento", "1234.5600"},
      {"EspecieDocumento", std::to_string(edDuplicataMercantil)},
      {"ValorDespesaCobranca", "2.5000"},
      {"ValorIOF", "0.0700"},
      {"ValorAbatimento", "5.0000"},
      {"ValorDesconto", "12.3400"},
      {"ValorMoraJuros", "0.4100"},
      {"ValorOutrosCreditos", "1.0000"},
      {"DataCredito", "17/03/2026"},
      {"Sacado.Nome", Esq("JOSE DA CONCEICAO", 30)},
      {"Sacado.TipoInscricao", std::to_string(tiOutro)},
      // Not in this layout: a new title's values.
      {"DataVencimento", ""},
      {"NumeroDocumento", ""},
      {"EmissaoBoleto", std::to_string(ebClienteEmite)},
  };
  for (const auto &[campo, valor] : esperado)
    EXPECT_EQ(lido.at(campo), valor) << campo;
}

TEST_F(Retorno400Itau, CodigosDeOcorrenciaEEspecie) {
  std::map<int, TTipoOcorrencia> ocorrencias = {
      {2, toRetornoRegistroConfirmado}, {3, toRetornoRegistroRecusado}, {6, toRetornoLiquidado},
      {8, toRetornoLiquidado}, {9, toRetornoBaixado}, {11, toRetornoTituloEmSer},
      {12, toRetornoAbatimentoConcedido}, {13, toRetornoAbatimentoCancelado}, {14, toRetornoVencimentoAlterado},
      {16, toRetornoComandoRecusado}, {17, toRetornoComandoRecusado},
      {19, toRetornoRecebimentoInstrucaoProtestar}, {20, toRetornoRecebimentoInstrucaoSustarProtesto},
      {23, toRetornoEncaminhadoACartorio}, {32, toRetornoProtestado}, {34, toRetornoDespesasProtesto},
      {45, toRetornoDespesasProtesto}, {35, toRetornoDespesasSustacaoProtesto},
      {46, toRetornoDespesasSustacaoProtesto}};
  for (int t : {26, 27, 28, 29, 30, 33, 36, 37, 38, 39, 40, 41, 42, 43, 44, 48, 51, 52, 53, 54, 55, 56})
    ocorrencias[t] = toRetornoDebitoTarifas;
  const std::map<int, TEspecieDocumento> especies = {
      {1, edDuplicataMercantil}, {2, edNotaPromissoria}, {3, edNotaSeguro}, {4, edMensalidadeEscolar},
      {5, edRecibo}, {6, edContrato}, {7, edCosseguros}, {8, edDuplicataServico}, {9, edLetraCambio},
      {13, edNotaDebito}};
  std::vector<std::string> linhas{Cabecalho()};
  for (int codigo = 0; codigo <= 99; ++codigo) {
    char cc[12];
    std::snprintf(cc, sizeof cc, "%02d", codigo);
    linhas.push_back(Detalhe(cc, cc));
  }
  linhas.push_back(Detalhe("02", "  "));
  linhas.push_back(Trailer());
  TCobranca c;
  Ler(c, linhas);
  ASSERT_EQ(c.Titulos().Count(), 101);
  for (int codigo = 0; codigo <= 99; ++codigo) {
    const auto o = ocorrencias.find(codigo);
    EXPECT_EQ(c.Titulos()[codigo].TipoOcorrencia, o == ocorrencias.end() ? toRetornoOutrasOcorrencias : o->second)
        << codigo;
    const auto e = especies.find(codigo);
    EXPECT_EQ(c.Titulos()[codigo].EspecieDocumento, e == especies.end() ? edOutros : e->second) << codigo;
  }
  EXPECT_EQ(c.Titulos()[100].EspecieDocumento, edOutros);
}

TEST_F(Retorno400Itau, AnosDeDoisDigitosEDatasVazias) {
  struct Caso {
    const char *data;
    std::string esperado;
  };
  for (const Caso &k : {Caso{"010170", "01/01/1970"}, Caso{"010169", "01/01/2069"}, Caso{"311299", "31/12/1999"},
                        Caso{"000000", ""}, Caso{"      ", ""}}) {
    std::string h = Cabecalho(), d = Detalhe();
    h.replace(94, 6, k.data);
    d.replace(295, 6, k.data);
    TCobranca c;
    Ler(c, {h, d, Trailer()});
    EXPECT_EQ(TDate::FromDateTime(c.DataArquivo).ToString(), k.esperado) << k.data;
    EXPECT_EQ(c.Titulos()[0].DataCredito.ToString(), k.esperado) << k.data;
  }
}

TEST_F(Retorno400Itau, LinhasQueNaoSaoDetalhe) {
  std::string meio9 = Registro(400, {{1, "9"}});
  TCobranca c;
  Ler(c, {Cabecalho(), Detalhe(), meio9, "", "4 qualquer coisa", Detalhe("02"), Trailer(), "", ""});
  ASSERT_EQ(c.Titulos().Count(), 2);
  EXPECT_EQ(c.Titulos()[1].TipoOcorrencia, toRetornoRegistroConfirmado);
  // Header and trailer only: read, no titles.
  Ler(c, {Cabecalho(), Trailer(), ""});
  EXPECT_EQ(c.Titulos().Count(), 0);
}

TEST_F(Retorno400Itau, Recusas) {
  const std::string caminho = pasta.Caminho("retorno.ret");
  struct Caso {
    std::vector<std::string> linhas;
    std::string mensagem;
  };
  std::string semTrailer9 = Trailer();
  semTrailer9[0] = '1';
  std::string numeroDoArquivo = Cabecalho();
  numeroDoArquivo.replace(108, 5, "     ");
  std::string dataInvalida = Detalhe();
  dataInvalida.replace(295, 6, "310226");
  std::string ocorrenciaBranca = Detalhe();
  ocorrenciaBranca.replace(108, 2, "  ");
  std::string valorComSinal = Detalhe();
  valorComSinal.replace(152, 1, "-");
  const Caso casos[] = {
      {{Cabecalho(), Detalhe(), Detalhe()}, "Arquivo de retorno truncado: falta o registro trailer (tipo 9) no fim do arquivo"},
      {{Cabecalho(), Detalhe(), semTrailer9}, "Arquivo de retorno truncado: falta o registro trailer (tipo 9) no fim do arquivo"},
      {{numeroDoArquivo, Detalhe(), Trailer()}, "Linha 1, posições 109 a 113 (NumeroArquivo): \"     \" não é um número válido"},
      {{Cabecalho(), Detalhe(), dataInvalida, Trailer()},
       "Linha 3, posições 296 a 301 (DataCredito): \"310226\" não é uma data válida"},
      {{Cabecalho(), ocorrenciaBranca, Trailer()}, "Linha 2, posições 109 a 110 (TipoOcorrencia): \"  \" não é um número válido"},
      {{Cabecalho(), valorComSinal, Trailer()},
       "Linha 2, posições 153 a 165 (ValorDocumento): \"-000000123456\" não é um número válido"},
      {{Cabecalho(), Detalhe().substr(0, 260), Trailer()}, "Linha 2: registro de 260 caracteres, o layout tem 400"},
      {{Cabecalho(), Detalhe().substr(0, 285), Trailer()}, "Linha 2: registro de 285 caracteres, o layout tem 400"},
      // Cut inside the payer's name, or by its last character, or one too long: no field is lost.
      {{Cabecalho(), Detalhe(), Detalhe().substr(0, 303), Trailer()},
       "Linha 3: registro de 303 caracteres, o layout tem 400"},
      {{Cabecalho(), Detalhe().substr(0, 399), Trailer()}, "Linha 2: registro de 399 caracteres, o layout tem 400"},
      {{Cabecalho(), Detalhe() + " ", Trailer()}, "Linha 2: registro de 401 caracteres, o layout tem 400"},
  };
  for (const Caso &k : casos) {
    TCobranca c;
    PreencherCobranca(c, "341", 1);
    c.TipoMovimento = tmRemessa;
    c.NomeArquivo = caminho;
    const std::string bytes = ComCRLF(k.linhas);
    GravarBytes(caminho, bytes);
    const std::string antes = Fotografia(c);
    EXPECT_EQ(MensagemDe([&] { c.LerRetorno(); }), k.mensagem);
    EXPECT_EQ(Fotografia(c), antes);
    EXPECT_EQ(LerBytes(caminho), bytes);
  }
  // Read through the other bank's class directly.
  TCobranca c;
  c.NomeArquivo = "x.ret";
  const TClasseBanco &b653 = *ClasseDoBanco("653");
  EXPECT_EQ(MensagemDe([&] { b653.LerRetorno(b653, c, {Cabecalho(), Detalhe(), Trailer()}); }),
            "Este não é um retorno de cobrança do banco 653 - Banco Indusval S. A. - Voiter");
  EXPECT_EQ(MensagemDe([&] { b653.LerRetorno(b653, c, {"01REMESSA01" + Brancos(389), Trailer()}); }),
            "x.ret não é um arquivo de retorno de cobrança");
  EXPECT_EQ(MensagemDe([&] { b653.LerRetorno(b653, c, {}); }), "O retorno está vazio. Não há dados para processar");
}

// Without a byte-order mark the file is Windows-1252, and positions count characters.
TEST_F(Retorno400Itau, Windows1252SemMarca) {
  std::string d = Detalhe();
  d.replace(324, 17, "JOS\xC9 DA CONCEI\xC7\xC3O"); // Windows-1252
  TCobranca c;
  Ler(c, {Cabecalho(), d, Trailer()});
  EXPECT_EQ(c.Titulos()[0].Sacado.Nome, "JOSÉ DA CONCEIÇÃO" + Brancos(13));
  EXPECT_EQ(Comprimento(c.Titulos()[0].Sacado.Nome), 30u);
}

} // namespace
} // namespace boleto
