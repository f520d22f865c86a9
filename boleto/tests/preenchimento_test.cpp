// The slip fillers: the filled texts of named components for the banks' table, and the field rules
// and refusals of the four fillers.
#include "boleto/Boleto021.h"
#include "boleto/Boleto104.h"
#include "boleto/Boleto5SemRegistro.h"
#include "boleto/Formatacao.h"
#include "boleto/ImpressaoBoleto.h"
#include "boleto/LogotiposBanco.h"
#include "boleto/PreencherBoleto.h"
#include "boleto/tests/Apoio.h"
#include "platform/rtl/TestClock.h"
#include "boleto/tests/TitulosBoleto.h"
#include "platform/report/Units.h"
#include "platform/vcl/tests/TestApp.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace boleto {
namespace {

using teste::BancoTeste;
using teste::MensagemDe;
using teste::TituloTeste;

const std::string kLonga = "Local de Pagamento (Pagável preferencialmente em qualquer Agência ";

class Preenchimento : public ::testing::Test {
protected:
  void SetUp() override {
    vcltest::app();
    RegistrarBancos();
    ::unsetenv("CURVA_SLIP_LOGO_FOLDER");
  }
  rtl::TestClock relogio{rtl::EncodeDate(2026, 4, 15) + rtl::EncodeTime(10, 30, 0)};

  static std::unique_ptr<TTitulo> Titulo(const char *banco, const char *correspondente = "", int registrada = 1) {
    return TituloTeste(BancoTeste{banco, banco, correspondente, registrada});
  }
  static std::string Txt(const TBoleto &b, std::string_view nome) { return b.Rotulo(nome).caption; }
};

// What the top line and payment-place heading of each bank show (payer's receipt; the other copies
// must show the same).
struct CasoBanco {
  const char *nome;
  const char *layout;
  const char *codigo;  // empty: the bank's code, "-", its digit
  std::string titulo;  // the payment-place heading
  const char *nomeBanco; // the bank-name label; null where the layout has none
  const char *logo;      // the logo spot that shows in the payer's receipt, or null
};

const CasoBanco kCasos[] = {
    {"001", "TBoleto", "", "Local de Pagamento", "Banco do Brasil SA", nullptr},
    {"004", "TBoleto", "", kLonga + "BANCO DO NORDESTE)", "BANCO DO NORDESTE", nullptr},
    {"021", "TBoleto021", "", "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)", nullptr, "imgNomeBancoBanestes1"},
    {"033", "TBoleto", "", kLonga + ")", "", "imgNomeBancoSantander"},
    {"094", "TBoleto", "094-1", kLonga + ")", "", "imgNomeBancoFinaxis"},
    {"104", "TBoleto104", "", "Local de Pagamento", "", "imgNomeBanco"},
    {"212", "TBoleto", "", kLonga + ")", "", "imgNomeBancoOriginal"},
    {"224", "TBoleto", "", kLonga + ")", "", "imgNomeBancoFibra1"},
    {"229", "TBoleto", "", kLonga + "BRADESCO S.A.)", "BRADESCO S.A.", nullptr},
    {"237", "TBoleto", "", kLonga + "BRADESCO S.A.)", "BRADESCO S.A.", nullptr},
    {"237_229", "TBoleto", "237-2", "Local de Pagamento", "BRADESCO S.A.", nullptr},
    {"237_707", "TBoleto", "237-4", "Local de Pagamento", "BRADESCO S.A.", nullptr},
    {"246", "TBoleto", "", kLonga + ")", "", "imgNomeBancoABC"},
    {"275", "TBoleto", "", kLonga + "Banco Real S.A.)", "Banco Real S.A.", nullptr},
    {"329", "TBoleto", "329-8", "Local de Pagamento", "", "imgNomeBancoQI"},
    {"341", "TBoleto", "", "Local de Pagamento (ATÉ O VENCIMENTO PAGUE PREFERENCIALMENTE NO ITAU)", "", "imgNomeBancoItau"},
    {"347", "TBoleto", "", kLonga + "SUDAMERIS)", "SUDAMERIS", nullptr},
    {"356", "TBoleto", "", kLonga + "Banco Real ABN AMRO)", "Banco Real ABN AMRO", "imgNomeBancoReal"},
    {"399", "TBoleto", "", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)", "HSBC", "imgNomeBanco"},
    {"399_sem_registro", "TBoletoSemRegistro", "", "Local de Pagamento (Pagar preferencialmente em agência do HSBC)", "HSBC", "imgNomeBanco"},
    {"409", "TBoleto", "", "Local de Pagamento:   Até o vencimento pagável em qualquer Banco.", "UNIBANCO", nullptr},
    {"422", "TBoleto", "", kLonga + "Banco Safra)", "Banco Safra", nullptr},
    {"453", "TBoleto", "", kLonga + "BANCO RURAL)", "BANCO RURAL", nullptr},
    {"457", "TBoleto", "", kLonga + ")", "", "imgNomeBancoUY3"},
    {"479", "TBoleto", "", kLonga + "Bank Boston)", "Bank Boston", nullptr},
    {"604", "TBoleto", "", kLonga + ")", "", "imgNomeBancoIndustrial"},
    {"643", "TBoleto", "", kLonga + ")", "", "imgNomeBancoPine1"},
    {"653", "TBoleto", "", kLonga + ")", "", "imgNomeBancoVoiter"},
    {"707", "TBoleto", "", kLonga + ")", "", "imgNomeBancoDaycoval1"},
    {"745", "TBoleto", "", kLonga + "CITIBANK)", "CITIBANK", nullptr},
    {"748", "TBoleto", "748-X", kLonga + ")", "", "imgNomeBancoSicredi"},
    {"756", "TBoleto", "", kLonga + ")", "", "imgNomeBancoSicoob"},
};

TEST_F(Preenchimento, TheBanksTableFillsEveryCopyAlike) {
  ASSERT_EQ(std::size(kCasos), teste::BancosTeste().size());
  for (size_t i = 0; i < std::size(kCasos); ++i) {
    const CasoBanco &caso = kCasos[i];
    const BancoTeste &banco = teste::BancosTeste()[i];
    SCOPED_TRACE(caso.nome);
    ASSERT_STREQ(caso.nome, banco.nome);
    auto t = TituloTeste(banco);
    t->ImprimeComprovanteEntrega = aSim;
    t->ImprimeFichaRegistro = tSim;
    std::unique_ptr<TBoleto> b = CriarBoletoPreenchido(*t);
    EXPECT_EQ(b->name(), caso.layout);

    const TBanco &bco = t->Cedente.ContaBancaria.Banco;
    const std::string codigo = *caso.codigo ? caso.codigo : bco.Codigo() + "-" + bco.Digito();
    std::string ag = t->Cedente.ContaBancaria.CodigoAgencia + "/" + t->Cedente.CodigoCedente;
    if (std::string_view(banco.banco) == "399")
      ag = t->Cedente.CodigoCedente;
    std::string nn = t->NossoNumero, cart = t->Carteira, especie, uso;
    if (t->Cedente.ContaBancaria.ImprimirDigitoBoleto == 1 && banco.registrada)
      nn += "-" + t->CalcularDigitoNossoNumero();
    FormatarTextosBoleto(*t, ag, nn, cart, especie, uso);
    const TCobCodBar cb = t->CodigoBarra();

    for (const char *s : {"Entrega", "", "2", "3"}) {
      SCOPED_TRACE(std::string("copia ") + s);
      const std::string suf = s;
      EXPECT_EQ(Txt(*b, "txtCodigoBanco" + suf), codigo);
      if (suf == "Entrega" && std::string_view(caso.layout) == "TBoleto021")
        EXPECT_EQ(Txt(*b, "lblLocalPagamentoEntrega"), "Local de Pagamento"); // as stored
      else
        EXPECT_EQ(Txt(*b, "lblLocalPagamento" + suf), caso.titulo);
      if (caso.nomeBanco) {
        EXPECT_EQ(Txt(*b, "txtNomeBanco" + suf), caso.nomeBanco);
      }
      EXPECT_EQ(Txt(*b, "txtNossoNumero" + suf), nn);
      EXPECT_EQ(Txt(*b, "txtAgenciaCodigoCedente" + suf), ag);
      EXPECT_EQ(Txt(*b, "txtValorDocumento" + suf), "1.234,56");
      EXPECT_EQ(Txt(*b, "txtDataVencimento" + suf), "10/05/2026");
    }
    if (caso.logo) {
      EXPECT_TRUE(b->Logo(caso.logo).visible);
      // No logo folder here: the bank's name stands in the logo's box.
      const TClasseBanco *k = ClasseDoBanco(CodigoBancoEfetivo(*t));
      const bool rotuloMostraNome = caso.nomeBanco && *caso.nomeBanco;
      EXPECT_EQ(b->Logo(caso.logo).TextoSemLogo, rotuloMostraNome ? "" : k->GetNomeBanco(*k));
    }
    EXPECT_EQ(Txt(*b, "txtLinhaDigitavel3"), cb.LinhaDigitavel());
    EXPECT_EQ(b->Barras("imgCodigoBarras3").Padrao, CodificarBarras(cb.Codigo));
    EXPECT_EQ(b->Memo("txtInstrucoes").lines, t->Instrucoes);
  }
}

TEST_F(Preenchimento, OnlyTheBanksOwnLogoShowsInEachCopy) {
  auto t = Titulo("748");
  t->ImprimeComprovanteEntrega = aSim;
  t->ImprimeFichaRegistro = tSim;
  TBoleto b;
  PreencherBoleto(*t, b);
  std::vector<std::string> visiveis;
  for (const LogoBanco &l : LogosBancos())
    for (const char *n : l.nomes)
      if (b.Logo(n).visible)
        visiveis.push_back(n);
  EXPECT_EQ(visiveis, (std::vector<std::string>{"imgNomeBancoEntregaSicredi", "imgNomeBancoSicredi",
                                                "imgNomeBancoSicredi2", "imgNomeBancoSicredi3"}));
  EXPECT_EQ(b.Rotulo("txtNomeBanco").font.size, 10);
  auto t004 = Titulo("004");
  TBoleto b004;
  PreencherBoleto(*t004, b004);
  EXPECT_EQ(b004.Rotulo("txtNomeBanco").font.size, 8);
  EXPECT_EQ(b004.Rotulo("txtLocalPagamento").font.size, 8);
  auto t001 = Titulo("001");
  TBoleto b001;
  PreencherBoleto(*t001, b001);
  EXPECT_EQ(b001.Rotulo("txtLocalPagamento3").font.size, 7);
}

TEST_F(Preenchimento, LogosComeFromTheDeploymentsFolder) {
  QTemporaryDir pasta;
  QImage logo(130, 32, QImage::Format_RGB32);
  logo.fill(Qt::red);
  ASSERT_TRUE(logo.save(pasta.filePath("033.png")));
  ::setenv("CURVA_SLIP_LOGO_FOLDER", pasta.path().toUtf8().constData(), 1);
  auto t = Titulo("033");
  TBoleto b;
  PreencherBoleto(*t, b);
  ::unsetenv("CURVA_SLIP_LOGO_FOLDER");
  const TLogoBanco &santander = b.Logo("imgNomeBancoSantander");
  ASSERT_NE(santander.picture(), nullptr);
  EXPECT_EQ(santander.picture()->size(), QSize(130, 32));
  EXPECT_TRUE(santander.TextoSemLogo.empty());
  EXPECT_EQ(Txt(b, "txtNomeBanco"), ""); // the label is emptied as for a bank with a logo
}

TEST_F(Preenchimento, DaycovalAndFibraShowTheirNameInTheDeliveryCopy) {
  for (const char *banco : {"707", "224"}) {
    auto t = Titulo(banco);
    t->ImprimeComprovanteEntrega = aSim;
    TBoleto b;
    PreencherBoleto(*t, b);
    const std::string spot = std::string_view(banco) == "707" ? "imgNomeBancoEntregaDaycoval" : "imgNomeBancoEntregaFibra";
    EXPECT_TRUE(b.Logo(spot).visible);
    EXPECT_EQ(b.Logo(spot).TextoSemLogo, t->Cedente.ContaBancaria.Banco.Nome());
    EXPECT_EQ(Txt(b, "txtNomeBancoEntrega"), "");
    EXPECT_EQ(Txt(b, "lblLocalPagamentoEntrega"), kLonga + ")");
  }
}

TEST_F(Preenchimento, GeneratedInstructionsComeInOrderThenTheCallersLines) {
  auto t = Titulo("237");
  t->GeraObsevacaoPadraoVariaveis = 1;
  t->DataProtesto = TDate::FromYMD(2026, 5, 20);
  t->ValorAbatimento = Currency::FromCents(1050);
  t->ValorDesconto = Currency::FromCents(-200);
  t->DataDesconto = TDate::FromYMD(2026, 5, 1);
  t->ValorMoraJuros = Currency::FromCents(123456789);
  TBoleto b;
  PreencherBoleto(*t, b);
  const std::vector<std::string> esperadas = {
      "Protestar em 20/05/2026",
      "Conceder abatimento de R$ 10,50 para pagamento até 10/05/2026",
      "Conceder desconto de R$ -2,00 para pagamento até 01/05/2026",
      "Cobrar juros de R$ 1.234.567,89 por dia de atraso",
      "Não receber após 30 dias do vencimento.",
  };
  for (const char *memo : {"txtInstrucoes", "txtInstrucoes3"})
    EXPECT_EQ(b.Memo(memo).lines, esperadas);

  auto t329 = Titulo("329");
  t329->GeraObsevacaoPadraoVariaveis = 1;
  t329->DataProtesto = TDate::FromYMD(2026, 5, 20);
  t329->ValorMoraJuros = Currency::FromCents(10);
  t329->DataMoraJuros = TDate::FromYMD(2026, 5, 11);
  TBoleto b329;
  PreencherBoleto(*t329, b329);
  EXPECT_EQ(b329.Memo("txtInstrucoes").lines,
            (std::vector<std::string>{"Não receber após 30 dias do vencimento.", "Protestar em 20/05/2026",
                                      "Cobrar juros de R$ 0,10 por dia de atraso para pagamento a partir de 11/05/2026"}));

  t->GeraObsevacaoPadraoVariaveis = 0;
  TBoleto sem;
  PreencherBoleto(*t, sem);
  EXPECT_EQ(sem.Memo("txtInstrucoes").lines, t->Instrucoes);
}

TEST_F(Preenchimento, AZeroDateIsAnEmptyBoxAndARebateWithoutDatesHasNoDeadline) {
  auto t = Titulo("237");
  t->DataVencimento = TDate();
  t->DataDocumento = TDate();
  t->GeraObsevacaoPadraoVariaveis = 1;
  t->ValorAbatimento = Currency::FromCents(500);
  TBoleto b;
  PreencherBoleto(*t, b);
  EXPECT_EQ(Txt(b, "txtDataVencimento"), "");
  EXPECT_EQ(Txt(b, "txtDataDocumento3"), "");
  EXPECT_EQ(b.Memo("txtInstrucoes").lines.front(), "Conceder abatimento de R$ 5,00");
}

TEST_F(Preenchimento, TheTrustNoticeLinesOfCorrespondent320) {
  struct Caso {
    const char *banco;
    int registrada;
    size_t linhas;
  };
  for (const Caso c : {Caso{"237", 1, 3}, Caso{"104", 1, 3}, Caso{"399", 0, 2}, Caso{"021", 1, 0}}) {
    SCOPED_TRACE(c.banco);
    auto t = Titulo(c.banco, "320", c.registrada);
    t->Instrucoes.clear();
    std::unique_ptr<TBoleto> b = CriarBoletoPreenchido(*t);
    const std::vector<std::string> &l = b->Memo("txtInstrucoes").lines;
    ASSERT_EQ(l.size(), c.linhas);
    if (c.linhas == 3) {
      EXPECT_EQ(l[0], "Titulo cedido fiduciariamente, não pagar diretamente a Frigorífico Boa Carne Ltda");
    }
    if (c.linhas >= 2) {
      EXPECT_EQ(l[l.size() - 2], "Frigorífico Boa Carne Ltda CNPJ: 12345678000190");
      EXPECT_EQ(l.back(), "Rodovia BR-163, km 12 - 79100000 Distrito Industrial Campo Grande MS");
    }
  }
}

TEST_F(Preenchimento, InstructionsThatDoNotFitAreRefusedNotDropped) {
  auto t = Titulo("237", "320");
  t->Instrucoes.assign(7, "Linha de instrução");
  TBoleto b;
  const std::string m = MensagemDe([&] { PreencherBoleto(*t, b); });
  EXPECT_EQ(m, "As instruções do título NF4521-1 (nosso número 12345678) ocupam 10 linhas, e o boleto tem "
               "espaço para 9: o boleto não foi gerado.");
  EXPECT_EQ(Txt(b, "txtNomeBanco"), "BANCO"); // nothing was written
  t->Instrucoes.resize(6);
  TBoleto cabe;
  PreencherBoleto(*t, cabe);
  EXPECT_EQ(cabe.Memo("txtInstrucoes").lines.size(), 9u);
}

TEST_F(Preenchimento, AmountBoxesShowOnlyPositiveValues) {
  struct Caso {
    int64_t centavos;
    const char *texto;
  };
  for (const Caso c : {Caso{0, ""}, Caso{-100, ""}, Caso{1234, "12,34"}, Caso{123456789, "1.234.567,89"}}) {
    auto t = Titulo("237");
    t->DescontoAbatimento = Currency::FromCents(c.centavos);
    t->ValorOutrosCreditos = Currency::FromCents(c.centavos);
    t->ValorCobrado = Currency::FromCents(c.centavos);
    t->ImprimeFichaRegistro = tSim;
    TBoleto b;
    PreencherBoleto(*t, b);
    for (const char *n : {"txtValorDescontoAbatimento", "txtValorMoraMultaB2", "txtValorCobrado3"})
      EXPECT_EQ(Txt(b, n), c.texto) << n;
    EXPECT_EQ(Txt(b, "txtValorMoraMulta"), "");
    EXPECT_EQ(Txt(b, "txtValorDescontoAbatimentoB"), "");
  }
}

TEST_F(Preenchimento, Itau341WithoutRegistrationEmptiesAmountsWalletAndTheirHeadings) {
  auto t = Titulo("341", "", 0);
  t->ImprimeFichaRegistro = tSim;
  t->ValorCobrado = Currency::FromCents(500);
  TBoleto b;
  PreencherBoleto(*t, b);
  for (const char *n : {"txtCarteira", "txtCarteira2", "txtValorCobrado", "lblOutrasDeducoes", "lblOutrosAcrescimos2",
                        "lblOutrasDeducoes3"})
    EXPECT_EQ(Txt(b, n), "") << n;
}

TEST_F(Preenchimento, TaxpayerNumbersOfPayerAndGuarantorByTheirKind) {
  struct Caso {
    TTipoInscricao tipo;
    const char *numero, *texto;
  };
  const Caso casos[] = {{tiPessoaFisica, "12345678909", "CPF: 123.456.789-09"},
                        {tiPessoaJuridica, "12345678000190", "CNPJ: 12.345.678/0001-90"},
                        {tiOutro, "12.345-X", "12.345-X"}};
  for (const Caso &c : casos) {
    auto t = Titulo("237");
    t->Sacado.TipoInscricao = c.tipo;
    t->Sacado.NumeroCPFCGC = c.numero;
    t->SacadoAvalista.Nome = "Cooperativa Pecuária";
    t->SacadoAvalista.TipoInscricao = c.tipo;
    t->SacadoAvalista.NumeroCPFCGC = c.numero;
    TBoleto b;
    PreencherBoleto(*t, b);
    EXPECT_EQ(Txt(b, "txtSacadoCPFCGC"), c.texto);
    EXPECT_EQ(Txt(b, "txtSacadoCPFCGC3"), c.texto);
    EXPECT_EQ(Txt(b, "txtSacadoAvalistaCPFCGC"), c.texto);
    EXPECT_EQ(Txt(b, "txtSacadoAvalistaCPFCGC3"), c.texto);
    EXPECT_EQ(Txt(b, "txtSacadoAvalistaNome"), "COOPERATIVA PECUÁRIA");
    EXPECT_EQ(Txt(b, "lblSacadoAvalista"), "Sacador / Avalista ");
  }
  auto t = Titulo("237");
  TBoleto b;
  PreencherBoleto(*t, b);
  for (const char *n : {"txtSacadoAvalistaNome", "txtSacadoAvalistaCPFCGC3", "lblSacadoAvalista", "lblSacadoAvalista3"})
    EXPECT_EQ(Txt(b, n), "") << n;
}

TEST_F(Preenchimento, PayerAndCommonBoxes) {
  auto t = Titulo("033");
  t->Carteira = "101";
  t->AceiteDocumento = adSim;
  t->ImprimeComprovanteEntrega = aSim;
  t->ImprimeFichaRegistro = tSim;
  TBoleto b;
  PreencherBoleto(*t, b);
  EXPECT_EQ(Txt(b, "txtSacadoNome2"), "AÇOUGUE SÃO JOÃO");
  EXPECT_EQ(Txt(b, "txtSacadoNomeEntrega"), "AÇOUGUE SÃO JOÃO");
  EXPECT_EQ(Txt(b, "txtSacadoRuaNumeroComplemento"), "RUA DAS PALMEIRAS, 1500   SALA 2");
  EXPECT_EQ(Txt(b, "txtSacadoCEPBairroCidadeEstado3"), "79800-010    CENTRO    DOURADOS    MS");
  EXPECT_EQ(Txt(b, "txtCarteira3"), "RCR");
  EXPECT_EQ(Txt(b, "txtAceite"), "S");
  EXPECT_EQ(Txt(b, "txtDataProcessamento"), "15/04/2026");
  EXPECT_EQ(Txt(b, "txtDataProcessamentoEntrega"), "15/04/2026");
  EXPECT_EQ(Txt(b, "txtCIP"), "865");
  EXPECT_EQ(Txt(b, "txtCip2"), "865");
  EXPECT_EQ(Txt(b, "txtEspecieDocumento"), "DM");
  EXPECT_EQ(Txt(b, "txtEspecieMoeda"), "R$");
  EXPECT_EQ(Txt(b, "txtQuantidadeMoeda"), "");
  EXPECT_EQ(Txt(b, "txtCodigoBaixa"), Txt(b, "txtNossoNumero"));
  EXPECT_EQ(Txt(b, "txtLocalPagamento"), "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
  EXPECT_EQ(b.title, " Cobrança - NF4521-1  Santander - Sacado: Açougue São João");
  EXPECT_EQ(Txt(b, "lblInstrucoes"),
            "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)");

  t->Carteira = "102";
  t->AceiteDocumento = adNao;
  t->Cedente.ContaBancaria.BoletoResponsabilidade = "S";
  TBoleto b2;
  PreencherBoleto(*t, b2);
  EXPECT_EQ(Txt(b2, "txtCarteira"), "102");
  EXPECT_EQ(Txt(b2, "txtAceite2"), "N");
  EXPECT_EQ(Txt(b2, "lblInstrucoes3"),
            "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do Sacador/Avalista.)");

  auto t399 = Titulo("399");
  TBoleto b399;
  PreencherBoleto(*t399, b399);
  EXPECT_EQ(Txt(b399, "txtEspecieDocumento3"), "PD");
  EXPECT_EQ(Txt(b399, "txtEspecieMoeda"), "REAL");
  EXPECT_TRUE(b399.Logo("imgNomeBanco").visible);
  EXPECT_EQ(Txt(b399, "txtNomeBanco"), "HSBC");

  auto t409 = Titulo("409");
  t409->LocalPagamento = "Pagável em qualquer banco até o vencimento";
  TBoleto b409;
  PreencherBoleto(*t409, b409);
  EXPECT_EQ(Txt(b409, "txtLocalPagamento"), "Pagável em qualquer banco até o vencimento");
}

TEST_F(Preenchimento, BeneficiaryNameRulesOfCorrespondents707And637) {
  auto t = Titulo("237", "707");
  t->ImprimeComprovanteEntrega = aSim;
  TBoleto b;
  PreencherBoleto(*t, b);
  for (const char *n : {"txtNomeCedente", "txtNomeCedente3", "txtNomeCedenteEntrega"})
    EXPECT_EQ(Txt(b, n), "FRIGORÍFICO BOA CARNE LTDA / BANCO DAYCOVAL S.A") << n;
  auto t637 = Titulo("399", "637");
  t637->ImprimeComprovanteEntrega = aSim;
  TBoleto b637;
  PreencherBoleto(*t637, b637);
  EXPECT_EQ(Txt(b637, "txtNomeCedente"), "FRIGORÍFICO BOA CARNE LTDA      CNPJ: 12345678000190");
  EXPECT_EQ(Txt(b637, "txtNomeCedenteEntrega"), "FRIGORÍFICO BOA CARNE LTDA");
}

TEST_F(Preenchimento, TheBeneficiaryBoxIsArrangedByTheAddress) {
  auto t = Titulo("237");
  t->ImprimeFichaRegistro = tSim;
  TBoleto com;
  PreencherBoleto(*t, com);
  using report::px;
  EXPECT_DOUBLE_EQ(com.Rotulo("txtNomeCedente").top, px(61));
  EXPECT_DOUBLE_EQ(com.Rotulo("txtNomeCedente2").left, px(48));
  EXPECT_DOUBLE_EQ(com.Rotulo("txtEnderecoCedente3").top, px(76));
  EXPECT_DOUBLE_EQ(com.Rotulo("lblNomeCedente3").top, px(65));
  EXPECT_TRUE(com.Rotulo("txtEnderecoCedente2").visible);
  EXPECT_EQ(Txt(com, "txtEnderecoCedente"), t->Cedente.EnderecoCedente);
  t->Cedente.EnderecoCedente.clear();
  TBoleto sem;
  PreencherBoleto(*t, sem);
  EXPECT_DOUBLE_EQ(sem.Rotulo("txtNomeCedente2").top, px(68));
  EXPECT_DOUBLE_EQ(sem.Rotulo("txtNomeCedente").left, px(8));
  EXPECT_DOUBLE_EQ(sem.Rotulo("lblNomeCedente").top, px(61));
  EXPECT_FALSE(sem.Rotulo("txtEnderecoCedente3").visible);
  EXPECT_EQ(Txt(sem, "txtEnderecoCedente3"), "");
}

TEST_F(Preenchimento, TheDigitableLineOnThePayersReceipt) {
  auto t = Titulo("237");
  t->Cedente.LinhaDigitavelRecibPagador = "1";
  TBoleto com;
  PreencherBoleto(*t, com);
  EXPECT_EQ(Txt(com, "txtLinhaDigitavel"), t->CodigoBarra().LinhaDigitavel());
  EXPECT_EQ(Txt(com, "lblReciboPagador"), "Recibo Pagador");
  EXPECT_TRUE(com.Rotulo("txtLinhaDigitavel").visible);
  EXPECT_FALSE(com.Rotulo("lblReciboSacado").visible);
  t->Cedente.LinhaDigitavelRecibPagador = "0";
  TBoleto sem;
  PreencherBoleto(*t, sem);
  EXPECT_EQ(Txt(sem, "txtLinhaDigitavel"), "");
  EXPECT_FALSE(sem.Rotulo("lblReciboPagador").visible);
  EXPECT_TRUE(sem.Rotulo("lblReciboSacado").visible);
  EXPECT_EQ(Txt(sem, "lblReciboSacado"), "Recibo do Pagador");
}

TEST_F(Preenchimento, DisabledCopiesAreNotPrinted) {
  auto t = Titulo("237");
  TBoleto b;
  PreencherBoleto(*t, b);
  EXPECT_FALSE(b.QRBandComprovanteEntrega->visible);
  EXPECT_FALSE(b.QRFichaRegistro->visible);
  EXPECT_EQ(Txt(b, "txtNossoNumeroEntrega"), "Nosso número"); // left as stored
  t->ImprimeComprovanteEntrega = aSim;
  t->ImprimeFichaRegistro = tSim;
  TBoleto c;
  PreencherBoleto(*t, c);
  EXPECT_TRUE(c.QRBandComprovanteEntrega->visible);
  EXPECT_TRUE(c.QRFichaRegistro->visible);
  EXPECT_EQ(Txt(c, "txtNossoNumeroEntrega"), Txt(c, "txtNossoNumero"));
}

TEST_F(Preenchimento, TheNossoNumeroCheckIsTextual) {
  struct Caso {
    const char *nn;
    const char *mensagem;
  };
  const Caso casos[] = {
      {"", "Nosso Número em branco ou Inválido ()!"},
      {"0000", "Nosso Número em branco ou Inválido (0000)!"},
      {"12a4", "'12a4' não é um número inteiro válido"},
      {" 12", "' 12' não é um número inteiro válido"},
      {"12345678901234567", "(nenhuma exceção)"}, // longer than any integer: still a number
  };
  for (const Caso &c : casos) {
    auto t = Titulo("104");
    t->NossoNumero = c.nn;
    TBoleto104 b;
    EXPECT_EQ(MensagemDe([&] { PreencherBoleto104(*t, b); }), c.mensagem) << c.nn;
  }
  auto t = Titulo("237");
  t->NossoNumero = "0";
  TBoleto b;
  EXPECT_THROW(PreencherBoleto(*t, b), rtl::Exception);
  EXPECT_EQ(Txt(b, "txtNossoNumero"), "Nosso número");
}

TEST_F(Preenchimento, ABankWithoutRulesIsRefusedUpFront) {
  for (const char *banco : {"999", ""}) {
    auto t = Titulo("237");
    t->Cedente.ContaBancaria.Banco.SetCodigo(banco);
    TBoleto b;
    const std::string codigo = *banco ? banco : "000";
    EXPECT_EQ(MensagemDe([&] { PreencherBoleto(*t, b); }),
              "Os boletos para o banco " + codigo + " não estão disponíveis");
    EXPECT_EQ(Txt(b, "txtNomeBanco"), "BANCO");
    EXPECT_EQ(b.title, "");
  }
}

TEST_F(Preenchimento, Bank229PrintsUnder237sName) {
  auto t = Titulo("229");
  std::unique_ptr<TBoleto> b = CriarBoletoPreenchido(*t);
  EXPECT_EQ(Txt(*b, "txtNomeBanco"), "BRADESCO S.A.");
  EXPECT_EQ(Txt(*b, "txtCodigoBanco"), "229-" + t->Cedente.ContaBancaria.Banco.Digito());
  EXPECT_TRUE(Txt(*b, "txtLinhaDigitavel3").starts_with("2379"));
  EXPECT_EQ(MensagemDe([&] { (void)t->Cedente.ContaBancaria.Banco.Nome(); }), "O banco 229 não está disponível");
}

TEST_F(Preenchimento, Bank104Texts) {
  auto t = Titulo("104");
  t->ImprimeFichaRegistro = tSim;
  t->ImprimeComprovanteEntrega = aSim;
  TBoleto104 b;
  PreencherBoleto104(*t, b);
  EXPECT_EQ(Txt(b, "txtLinhaDigitavel4"), t->CodigoBarra().LinhaDigitavel());
  EXPECT_EQ(Txt(b, "lblInstrucoes2"), "Instruções (Texto de Responsabilidade do Beneficiário)");
  EXPECT_EQ(Txt(b, "lblLocalPagamentoEntrega"), "Local de Pagamento");
  EXPECT_EQ(Txt(b, "txtNomeBanco3"), "");
  EXPECT_EQ(Txt(b, "txtCodigoBanco2"), "104-0");
  t->Cedente.ContaBancaria.BoletoResponsabilidade = "S";
  TBoleto104 s;
  PreencherBoleto104(*t, s);
  EXPECT_EQ(Txt(s, "lblInstrucoes"), "Instruções (Texto de Responsabilidade do Sacador/Avalista)");
  EXPECT_EQ(Txt(s, "lblInstrucoes2"), "Instruções (Texto de Responsabilidade do Sacador/Avalista.)");
  EXPECT_EQ(Txt(s, "lblInstrucoes3"), "Instruções (Texto de Responsabilidade do Sacador/Avalista)");
}

TEST_F(Preenchimento, Bank021ShowsTheAsbaceKeyOfItsBarCode) {
  auto t = Titulo("021");
  t->ChaveASBACE = "velha";
  t->ImprimeFichaRegistro = tSim;
  TBoleto021 b;
  PreencherBoleto021(*t, b);
  const std::string chave = "CHAVE ASBACE: " + t->ChaveASBACE;
  EXPECT_EQ(t->ChaveASBACE.size(), 25u);
  for (const char *n : {"txtChaveASBACE1", "txtChaveASBACE2", "txtChaveASBACE3"})
    EXPECT_EQ(Txt(b, n), chave) << n;
  EXPECT_EQ(Txt(b, "txtNomeCedente"), "FRIGORÍFICO BOA CARNE LTDA");
  EXPECT_FALSE(b.Rotulo("txtEnderecoCedente3").visible); // arranged as without an address
  EXPECT_TRUE(b.Rotulo("txtEnderecoCedente").visible);
  EXPECT_EQ(Txt(b, "txtLocalPagamento"), "PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
  EXPECT_EQ(b.Rotulo("txtLocalPagamento").font.size, 8);
}

TEST_F(Preenchimento, CollectionWithoutRegistrationTexts) {
  auto t = Titulo("399", "", 0);
  t->ImprimeComprovanteEntrega = aSim;
  t->ImprimeFichaRegistro = tSim;
  t->Parcela = "3";
  TBoletoSemRegistro b;
  PreencherBoletoSemRegistro(*t, b);
  EXPECT_EQ(b.title, "Cobrança - NF4521-1 - HSBC - Sacado: Açougue São João");
  EXPECT_EQ(Txt(b, "txtAgenciaCodigoCedente"), "1234567");
  EXPECT_EQ(Txt(b, "txtNossoNumero3"), "1234567890123456");
  EXPECT_EQ(Txt(b, "txtParcela3"), "3");
  EXPECT_EQ(Txt(b, "txtNomeCedente"), "FRIGORÍFICO BOA CARNE LTDA      CNPJ: 12345678000190");
  EXPECT_EQ(Txt(b, "txtNomeCedenteEntrega"), "FRIGORÍFICO BOA CARNE LTDA");
  EXPECT_EQ(Txt(b, "txtCedenteRuaNumeroComplementoBairro"), "Rodovia BR-163");
  EXPECT_EQ(Txt(b, "txtCedenteCEPEstado"), "Galpão 3");
  for (const char *n : {"txtEspecieDocumento", "txtAceite2", "txtDataProcessamento3", "txtCodigoBaixa"})
    EXPECT_EQ(Txt(b, n), "") << n;
  EXPECT_EQ(Txt(b, "txtDataProcessamentoEntrega"), "15/04/2026");
  EXPECT_EQ(Txt(b, "txtEspecieMoeda"), "REAL");
  EXPECT_EQ(Txt(b, "txtCodigoBanco"), "399-" + t->Cedente.ContaBancaria.Banco.Digito());
  EXPECT_EQ(Txt(b, "lblReciboSacado"), "Recibo do Sacado"); // stored captions at the top right
  EXPECT_TRUE(b.Logo("imgNomeBanco03").visible);
  EXPECT_FALSE(b.Logo("imgNomeBancoReal").visible);
}

} // namespace
} // namespace boleto
