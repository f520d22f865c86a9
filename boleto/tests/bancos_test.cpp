// The 28 banks: one table of full cases (check digit, free field, bar code, digitable line, display
// texts) worked from the banks' rules, and a property test of every bank against the bar-code standard.
#include "boleto/Bancos.h"
#include "boleto/Formatacao.h"
#include "boleto/tests/Apoio.h"
#include "platform/rtl/TestClock.h"

#include <gtest/gtest.h>

#include <array>

namespace boleto {
namespace {

using teste::MensagemDe;
using teste::TesteBoleto;

// One test case: the inputs that Preencher copies into a title, with defaults shared by most rows,
// followed by the values expected for it. Designated initializers in the table must name fields in
// this declaration order.
struct Caso {
  const char *nome;
  const char *banco;
  const char *ag = "1234", *digAg = "5", *conta = "98765", *digConta = "4", *codCed = "123456", *digCodCed = "7",
             *conv = "123456", *nn = "12345678", *cart = "09", *uso = "", *bc = "", *agCorr = "";
  // Copied to ImprimirDigitoBoleto, NossoNumeroRegraPadrao and CobrancaRegistrada; reg is 1 by
  // default, and the 399 rows also use 0 and 2.
  int imprimirDigito = 0, regraPadrao = 0, reg = 1;
  const char *parcela = "", *dataJuliana = "", *posto = "", *tipoContrato = "", *numeroContrato = "",
             *digitoContrato = "", *tipoConta = "", *codEmpresa = "";
  bool cedente7 = false;
  TEspecieDocumento especie = edRecibo;
  // Read by LerData as day/month/year; an empty string leaves the title without a due date, which
  // puts factor 0000 in the bar code.
  const char *venc = "10/05/2026";
  // 123456 cents fill the ten-digit value field as 0000123456, from the tenth character of the bar
  // code.
  int64_t cents = 123456;
  // Expected.
  const char *dv = "", *campoLivre = "", *codigo = "", *linha = "";
  std::array<const char *, 5> textos{}; // agency/code, nosso número, portfolio, document kind, bank use
};

// Parses "dd/mm/yyyy" into a date; an empty or unparsable text returns a default-constructed
// TDate, which the property test treats as no due date through IsEmpty.
TDate LerData(const char *texto) {
  int d, m, a;
  // The empty check runs first, so sscanf is not reached for the blank due date.
  if (!*texto || std::sscanf(texto, "%d/%d/%d", &d, &m, &a) != 3)
    return TDate();
  return TDate::FromYMD(a, m, d);
}

// Writes every input field of a case into the title, so a fresh TTitulo and one Caso fully define
// each test's title.
void Preencher(TTitulo &t, const Caso &c) {
  TContaBancaria &conta = t.Cedente.ContaBancaria;
  conta.Banco.SetCodigo(c.banco);
  conta.CodigoAgencia = c.ag;
  conta.DigitoAgencia = c.digAg;
  conta.NumeroConta = c.conta;
  conta.DigitoConta = c.digConta;
  conta.UsoBanco = c.uso;
  conta.BancoCorrespondente = c.bc;
  conta.CodigoAgenciaCorrespondente = c.agCorr;
  conta.ImprimirDigitoBoleto = c.imprimirDigito;
  conta.NossoNumeroRegraPadrao = c.regraPadrao;
  conta.PostoAgencia = c.posto;
  conta.TipoContrato = c.tipoContrato;
  conta.NumeroContrato = c.numeroContrato;
  conta.DigitoContrato = c.digitoContrato;
  conta.TipoConta = c.tipoConta;
  t.Cedente.CodigoCedente = c.codCed;
  t.Cedente.DigitoCodigoCedente = c.digCodCed;
  t.Cedente.CodigoConvenio = c.conv;
  t.Cedente.CodigoEmpresaBanco = c.codEmpresa;
  t.Cedente.Cedente7posicoes = c.cedente7;
  t.NossoNumero = c.nn;
  t.Carteira = c.cart;
  t.CobrancaRegistrada = c.reg;
  t.Parcela = c.parcela;
  t.DataJuliana = c.dataJuliana;
  t.EspecieDocumento = c.especie;
  t.DataVencimento = LerData(c.venc);
  t.ValorDocumento = Currency::FromCents(c.cents);
}

// Each row is worked by hand from its bank's rules. In the first row the bar code splits as bank
// 001, currency 9, general digit 1, factor 1442 for 10/05/2026 (442 days after the restart at 1000
// on 22/02/2025), value 0000123456 and the free field; the line regroups it as 00190.00009 (0019,
// free-field digits 00000, check 9), two fields of ten free-field digits with their checks, then 1
// and 14420000123456.
const Caso Casos[] = {
    {.nome = "001 convenio de 7 posicoes", .banco = "001", .conv = "1234567", .nn = "1234567", .imprimirDigito = 1, .dv = "9", .campoLivre = "0000000000000000123456709", .codigo = "00191144200001234560000000000000000123456709", .linha = "00190.00009 00000.000000 01234.567095 1 14420000123456", .textos = {"1234-5/00123456-7", "00000000001234567-9", "09", "DM", ""}},
    {.nome = "001 convenio de 6 posicoes", .banco = "001", .conv = "123456", .nn = "1234567", .dv = "9", .campoLivre = "0000123456712340012345609", .codigo = "00197144200001234560000123456712340012345609", .linha = "00190.00017 23456.712340 00123.456097 7 14420000123456", .textos = {"1234-5/00123456-7", "00001234567", "09", "DM", ""}},
    {.nome = "004", .banco = "004", .nn = "7654321", .cart = "21", .dv = "8", .campoLivre = "1234009876547654321821000", .codigo = "00493144200001234561234009876547654321821000", .linha = "00491.23409 09876.547655 43218.210003 3 14420000123456", .textos = {"1234-5/0123456-7", "7654321-8", "21", "DM", ""}},
    {.nome = "033 nosso numero de 8", .banco = "033", .codCed = "12345678", .nn = "12345678", .cart = "101", .dv = "9", .campoLivre = "9234567800001234567890101", .codigo = "03398144200001234569234567800001234567890101", .linha = "03399.23450 67800.001231 45678.901013 8 14420000123456", .textos = {"1234/012345678", "000012345678-9", "101", "DM", ""}},
    {.nome = "033 nosso numero de 7", .banco = "033", .codCed = "1234567", .nn = "1234567", .cart = "102", .dv = "9", .campoLivre = "9123456700000123456790102", .codigo = "03394144200001234569123456700000123456790102", .linha = "03399.12347 56700.000120 34567.901029 4 14420000123456", .textos = {"1234/1234567", "1234567-9", "102", "DM", ""}},
    {.nome = "104 cedente de 7 posicoes", .banco = "104", .codCed = "1234567", .nn = "14000000000000123", .cart = "1", .cedente7 = true, .especie = edDuplicataMercantil, .dv = "1", .campoLivre = "1234567000100040000001231", .codigo = "10494144200001234561234567000100040000001231", .linha = "10491.23456 67000.100049 00000.012310 4 14420000123456", .textos = {"1234/1234567-7", "14000000000000123-1", "1 ", "DM", ""}},
    {.nome = "104 cedente de 6 posicoes", .banco = "104", .nn = "24000000000004567", .cart = "SR", .especie = edWarrant, .dv = "9", .campoLivre = "1234567000200040000045674", .codigo = "10496144200001234561234567000200040000045674", .linha = "10491.23456 67000.200047 00000.456749 6 14420000123456", .textos = {"1234/123456-7", "24000000000004567-9", "SR", "", ""}},
    {.nome = "212", .banco = "212", .conv = "7654321", .nn = "1234567890", .cart = "110", .uso = " 12 ", .dv = "6", .campoLivre = "1234110765432112345678906", .codigo = "21291144200001234561234110765432112345678906", .linha = "21291.23416 10765.432116 23456.789066 1 14420000123456", .textos = {"01234/001234567", "12345/110/1234567890-6", "110", "DM", "12"}},
    {.nome = "224", .banco = "224", .conv = "7654321", .nn = "1234567890", .cart = "110", .uso = " 12 ", .dv = "6", .campoLivre = "1234110765432112345678906", .codigo = "22494144200001234561234110765432112345678906", .linha = "22491.23411 10765.432116 23456.789066 4 14420000123456", .textos = {"1234/0001234567", "1234/110/1234567890-6", "110", "DM", " 12 "}},
    {.nome = "246", .banco = "246", .conv = "7654321", .nn = "1234567890", .cart = "110", .uso = " 12 ", .dv = "6", .campoLivre = "1234110765432112345678906", .codigo = "24695144200001234561234110765432112345678906", .linha = "24691.23414 10765.432116 23456.789066 5 14420000123456", .textos = {"01234/001234567", "12345/110/1234567890-6", "110", "DM", "12"}},
    {.nome = "604", .banco = "604", .conv = "7654321", .nn = "1234567890", .cart = "110", .uso = " 12 ", .dv = "6", .campoLivre = "1234110765432112345678906", .codigo = "60495144200001234561234110765432112345678906", .linha = "60491.23414 10765.432116 23456.789066 5 14420000123456", .textos = {"12345/001234567", "12345/110/1234567890-6", "110", "DM", "12"}},
    {.nome = "643", .banco = "643", .conv = "7654321", .nn = "1234567890", .cart = "110", .uso = " 12 ", .dv = "6", .campoLivre = "1234110765432112345678906", .codigo = "64396144200001234561234110765432112345678906", .linha = "64391.23412 10765.432116 23456.789066 6 14420000123456", .textos = {"1234/0123456", "1234/110/12345678906", "110", "DM", " 12 "}},
    {.nome = "707", .banco = "707", .conv = "7654321", .nn = "1234567890", .cart = "110", .uso = " 12 ", .dv = "6", .campoLivre = "1234110765432112345678906", .codigo = "70796144200001234561234110765432112345678906", .linha = "70791.23415 10765.432116 23456.789066 6 14420000123456", .textos = {"1234-5/0123456-7", "12345/110/1234567890-6", "110", "DM", " 12 "}},
    {.nome = "275", .banco = "275", .nn = "1234567890123", .cart = "5", .dv = "2", .campoLivre = "1234009876541234567890123", .codigo = "27595144200001234561234009876541234567890123", .linha = "27591.23405 09876.541237 45678.901237 5 14420000123456", .textos = {"1234/0098765-4", "001234567890123-2", "5", "", ""}},
    {.nome = "341", .banco = "341", .codCed = "12345", .nn = "12345678", .cart = "109", .dv = "4", .campoLivre = "1091234567841234987657000", .codigo = "34196144200001234561091234567841234987657000", .linha = "34191.09123 34567.841233 49876.570000 6 14420000123456", .textos = {"1234/12345-7", "109/12345678-4", "109", "DM", ""}},
    {.nome = "347", .banco = "347", .nn = "123456", .cart = "5", .especie = edDuplicataServico, .dv = "4", .campoLivre = "1234012345610000000123456", .codigo = "34796144200001234561234012345610000000123456", .linha = "34791.23402 12345.610005 00001.234566 6 14420000123456", .textos = {"1234.0123456.1", "0000000123456", "5 ", "08", ""}},
    {.nome = "356", .banco = "356", .nn = "1234567", .cart = "20", .dv = "6", .campoLivre = "1234009876560000001234567", .codigo = "35691144200001234561234009876560000001234567", .linha = "35691.23403 09876.560005 00012.345674 1 14420000123456", .textos = {"1234/0098765-6", "1234567", "20", "DM", ""}},
    {.nome = "409", .banco = "409", .nn = "123456789", .cart = "5", .venc = "03/07/2000", .dv = "7", .campoLivre = "0400070312345012345678973", .codigo = "40991100000001234560400070312345012345678973", .linha = "40990.40000 70312.345013 23456.789736 1 10000000123456", .textos = {"1234-5/123456-7", "1/01234567897/3", "5  ", "DM", ""}},
    {.nome = "422", .banco = "422", .nn = "12345678", .cart = "2", .dv = "9", .campoLivre = "7012340009876571234567892", .codigo = "42292144200001234567012340009876571234567892", .linha = "42297.01232 40009.876570 12345.678929 2 14420000123456", .textos = {"01234/00123456-7", "12345678-9", "02", "DM", ""}},
    {.nome = "479", .banco = "479", .ag = "12", .codCed = "9876", .nn = "12345678", .cart = "1", .dv = "9", .campoLivre = "0000098760000001234567898", .codigo = "47991144200001234560000098760000001234567898", .linha = "47990.00007 98760.000004 12345.678986 1 14420000123456", .textos = {"12/9876", "      12345678-9", "1  ", "DM", ""}},
    {.nome = "653", .banco = "653", .nn = "12345678", .cart = "110", .codEmpresa = "4321", .dv = "2", .campoLivre = "3000012345678000043210000", .codigo = "65395144200001234563000012345678000043210000", .linha = "65393.00001 12345.678002 00432.100006 5 14420000123456", .textos = {"1234/000123456-7", "12345678", "110", "DM", ""}},
    {.nome = "745 convenio com brancos", .banco = "745", .conv = " 98765 ", .nn = "12345678901", .cart = "100", .especie = edDuplicataMercantialIndicacao, .dv = "0", .campoLivre = "3100000098765123456789010", .codigo = "74593144200001234563100000098765123456789010", .linha = "74593.10004 00098.765126 34567.890107 3 14420000123456", .textos = {"1234/000098765", "2345678901-0", "100", "DMI", ""}},
    {.nome = "237 sem correspondente", .banco = "237", .nn = "12345678901", .cart = "9", .dv = "0", .campoLivre = "1234091234567890100987650", .codigo = "23791144200001234561234091234567890100987650", .linha = "23791.23405 91234.567898 01009.876507 1 14420000123456", .textos = {"1234-5/0123456-7", "09/12345678901-0", "09", "DM", ""}},
    {.nome = "237 regra padrao", .banco = "237", .nn = "12345678901", .cart = "9", .uso = "12", .regraPadrao = 1, .dv = "0", .campoLivre = "1234091234567890100987650", .codigo = "23791144200001234561234091234567890100987650", .linha = "23791.23405 91234.567898 01009.876507 1 14420000123456", .textos = {"1234-5/0123456-7", "009/1234/5678901-0", "009", "DM", "0000012"}},
    {.nome = "237 correspondente 320", .banco = "237", .nn = "123456789", .cart = "9", .bc = "320", .agCorr = "7", .dv = "3", .campoLivre = "1234090012345678900987650", .codigo = "23798144200001234561234090012345678900987650", .linha = "23791.23405 90012.345675 89009.876502 8 14420000123456", .textos = {"1234-5/0123456-7", "09/00123456789-3", "09", "DM", ""}},
    {.nome = "237 correspondente 422", .banco = "237", .nn = "12345678", .cart = "9", .bc = "422", .dv = "7", .campoLivre = "1234092612345678900987650", .codigo = "23794144200001234561234092612345678900987650", .linha = "23791.23405 92612.345675 89009.876502 4 14420000123456", .textos = {"1234-5/0123456-7", "09/26123456789-7", "09", "DM", "CIP130"}},
    {.nome = "237 correspondente 707", .banco = "237", .codCed = "7654321", .nn = "12345678901", .cart = "9", .bc = "707", .dv = "0", .campoLivre = "1234091234567890176543210", .codigo = "23791144200001234561234091234567890176543210", .linha = "23791.23405 91234.567898 01765.432107 1 14420000123456", .textos = {"1234-5/7654321-7", "09/12345678901-0", "09", "DM", ""}},
    {.nome = "237 correspondente 229", .banco = "237", .codCed = "7654321", .nn = "12345678901", .cart = "9", .bc = "229", .dv = "0", .campoLivre = "1234091234567890176543210", .codigo = "23791144200001234561234091234567890176543210", .linha = "23791.23405 91234.567898 01765.432107 1 14420000123456", .textos = {"1234-5/7654321-7", "09/12345678901-0", "09", "DM", ""}},
    {.nome = "229 como 237", .banco = "229", .nn = "12345678901", .cart = "9", .dv = "0", .campoLivre = "1234091234567890100987650", .codigo = "23791144200001234561234091234567890100987650", .linha = "23791.23405 91234.567898 01009.876507 1 14420000123456", .textos = {"1234-5/0123456-7", "09/12345678901-0", "09", "DM", ""}},
    {.nome = "329", .banco = "329", .nn = "123456789012", .cart = "1", .uso = "5", .dv = "5", .campoLivre = "1234012345678901200987650", .codigo = "32991144200001234561234012345678901200987650", .linha = "32991.23400 12345.678903 12009.876504 1 14420000123456", .textos = {"1234/0123456-7", "12345678901-5", "001", "DM", "0000005"}},
    {.nome = "457", .banco = "457", .codCed = "123456789", .nn = "1234567", .cart = "1", .uso = "5", .dv = "8", .campoLivre = "1234010000123456700987650", .codigo = "45793144200001234561234010000123456700987650", .linha = "45791.23409 10000.123454 67009.876508 3 14420000123456", .textos = {"1234-5/123456789-7", "01/00001234567-8", "01", "DM", "5"}},
    {.nome = "094", .banco = "094", .nn = "123456789012", .cart = "1", .uso = "5", .dv = "7", .campoLivre = "0000001234563456789012013", .codigo = "09495144200001234560000001234563456789012013", .linha = "09490.00004 01234.563458 67890.120131 5 14420000123456", .textos = {"1234-5/0123456-7", "1234567890-7", "01", "DM", "0000005"}},
    {.nome = "399 registrada", .banco = "399", .digConta = "5", .nn = "1234567890", .dv = "3", .campoLivre = "1234567890312349876505001", .codigo = "39995144200001234561234567890312349876505001", .linha = "39991.23452 67890.312340 98765.050012 5 14420000123456", .textos = {"1234/98765-05", "1234567890-3", "09", "", ""}},
    {.nome = "399 registrada 637", .banco = "399", .digConta = "5", .nn = "1234567890", .bc = "637", .dv = "3", .campoLivre = "1234567890312340987655001", .codigo = "39999144200001234561234567890312340987655001", .linha = "39991.23452 67890.312340 09876.550014 9 14420000123456", .textos = {"1234/098765-5", "1234567890-3", "09", "", ""}},
    {.nome = "399 registrada 637 digito de 2", .banco = "399", .digConta = "45", .nn = "1234567890", .bc = "637", .dv = "3", .campoLivre = "1234567890312349876545001", .codigo = "39993144200001234561234567890312349876545001", .linha = "39991.23452 67890.312340 98765.450014 3 14420000123456", .textos = {"1234/98765-45", "1234567890-3", "09", "", ""}},
    {.nome = "399 sem registro", .banco = "399", .codCed = "1234567", .nn = "1234567890123456", .reg = 0, .dataJuliana = "123", .dv = "5", .campoLivre = "1234567123456789012301232", .codigo = "39991144200001234561234567123456789012301232", .linha = "39991.23452 67123.456781 90123.012321 1 14420000123456", .textos = {"1234/1234567", "1234567890123456", "09", "", ""}},
    {.nome = "399 registro 2", .banco = "399", .nn = "1234567890", .reg = 2, .dv = "3", .campoLivre = "1234567890312349876504001", .codigo = "39991144200001234561234567890312349876504001", .linha = "39991.23452 67890.312340 98765.040013 1 14420000123456", .textos = {"1234/123456", "1234567890", "09", "", ""}},
    {.nome = "748 codigo cedente zero", .banco = "748", .conta = "54321", .codCed = "00000", .nn = "26123456", .cart = "1", .posto = "02", .dv = "7", .campoLivre = "1126123456712340254321107", .codigo = "74895144200001234561126123456712340254321107", .linha = "74891.12610 23456.712340 02543.211078 5 14420000123456", .textos = {"1234.02.00000", "26/123456-7", "001", "DM", ""}},
    {.nome = "748 sem registro", .banco = "748", .codCed = "12345", .nn = "26123456", .cart = "1", .uso = "3", .reg = 0, .posto = "2", .dv = "5", .campoLivre = "3126123456512340212345101", .codigo = "74895144200001234563126123456512340212345101", .linha = "74893.12616 23456.512344 02123.451011 5 14420000123456", .textos = {"1234.2.12345", "26/123456-5", "001", "DM", "0000003"}},
    {.nome = "756 parcela 1", .banco = "756", .codCed = "000123", .digCodCed = "4", .nn = "1234567", .cart = "1", .imprimirDigito = 1, .parcela = "1", .dv = "2", .campoLivre = "1123401000123412345672001", .codigo = "75691144200001234561123401000123412345672001", .linha = "75691.12340 01000.123412 23456.720012 1 14420000123456", .textos = {"1234/0001234", "1234567-2", "1", "DM", ""}},
    {.nome = "756 parcela 001", .banco = "756", .codCed = "000123", .digCodCed = "4", .nn = "1234567", .cart = "1", .parcela = "001", .dv = "2", .campoLivre = "1123401000123412345672001", .codigo = "75691144200001234561123401000123412345672001", .linha = "75691.12340 01000.123412 23456.720012 1 14420000123456", .textos = {"1234/0001234", "1234567", "1", "DM", ""}},
    {.nome = "021", .banco = "021", .conta = "1234567890", .digConta = "", .codCed = "1234", .nn = "12345678", .dv = "90", .campoLivre = "1234567801234567890402110", .codigo = "02193144200001234561234567801234567890402110", .linha = "02191.23452 67801.234567 78904.021108 3 14420000123456", .textos = {"1234/00000001234-7", "12345678-90", "09", "DM", ""}},
    {.nome = "021 conta longa", .banco = "021", .conta = "123456789012", .digConta = "3", .nn = "12345678", .dv = "90", .campoLivre = "1234567812345678901402131", .codigo = "02191144200001234561234567812345678901402131", .linha = "02191.23452 67812.345675 89014.021318 1 14420000123456", .textos = {"1234/00000123456-7", "12345678-90", "09", "DM", ""}},
    {.nome = "453", .banco = "453", .nn = "1234567", .cart = "9", .uso = "77", .tipoContrato = "12", .numeroContrato = "345678", .digitoContrato = "9", .tipoConta = "3", .dv = "0", .campoLivre = "0234120345678912345670000", .codigo = "45393144200001234560234120345678912345670000", .linha = "45390.23418 20345.678914 23456.700006 3 14420000123456", .textos = {"1234 03.0098765-4", "1234567-0", "CV", "DM", "0000000077"}},
    {.nome = "fator 9999 em 21/02/2025", .banco = "341", .nn = "12345678", .cart = "109", .venc = "21/02/2025", .dv = "4", .campoLivre = "1091234567841234987657000", .codigo = "34197999900001234561091234567841234987657000", .linha = "34191.09123 34567.841233 49876.570000 7 99990000123456", .textos = {"1234/23456-7", "109/12345678-4", "109", "DM", ""}},
    {.nome = "fator reinicia em 22/02/2025", .banco = "341", .nn = "12345678", .cart = "109", .venc = "22/02/2025", .dv = "4", .campoLivre = "1091234567841234987657000", .codigo = "34192100000001234561091234567841234987657000", .linha = "34191.09123 34567.841233 49876.570000 2 10000000123456", .textos = {"1234/23456-7", "109/12345678-4", "109", "DM", ""}},
    {.nome = "sem vencimento", .banco = "341", .nn = "12345678", .cart = "109", .venc = "", .dv = "4", .campoLivre = "1091234567841234987657000", .codigo = "34191000000001234561091234567841234987657000", .linha = "34191.09123 34567.841233 49876.570000 1 00000000123456", .textos = {"1234/23456-7", "109/12345678-4", "109", "DM", ""}},
    {.nome = "maior valor", .banco = "001", .nn = "1", .cents = 9999999999, .dv = "9", .campoLivre = "0000000000112340012345609", .codigo = "00197144299999999990000000000112340012345609", .linha = "00190.00009 00000.112342 00123.456097 7 14429999999999", .textos = {"1234-5/00123456-7", "00000000001", "09", "DM", ""}},
};

// Fixture whose clock member pins the current date and time for every test in it, before the test
// body runs.
class Bancos : public TesteBoleto {
protected:
  rtl::TestClock relogio{rtl::EncodeDate(2026, 6, 15) + rtl::EncodeTime(10, 30, 0)}; // bank 237 with correspondent 422 numbers by the current year
};

// Runs every row of Casos through the digit, the effective bank's free field, the bar code, the
// digitable line and the display texts, with the row's name traced on failure.
TEST_F(Bancos, CasosCompletos) {
  for (const Caso &c : Casos) {
    SCOPED_TRACE(c.nome);
    TTitulo t;
    Preencher(t, c);
    // The digit is returned as text: two characters for 021 and the letter P for some 237 numbers.
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), c.dv);
    // The class comes from the effective bank code, not the account's bank: the "229 como 237" row
    // uses 237's rules, and its bar code starts with 237.
    const TClasseBanco &classe = *ClasseDoBanco(CodigoBancoEfetivo(t));
    EXPECT_EQ(classe.GetCampoLivreCodigoBarra(classe, t), c.campoLivre);
    const TCobCodBar cb = t.CodigoBarra();
    EXPECT_EQ(cb.Codigo, c.codigo);
    EXPECT_EQ(cb.LinhaDigitavel(), c.linha);
    // The filler's starting texts; a bank that does not write a text leaves it as it is.
    std::array<std::string, 5> textos = {std::string(c.ag) + "/" + c.codCed, c.nn, c.cart, "", ""};
    // ASSERT ends the whole test on a failed format, so later rows are not checked.
    ASSERT_TRUE(FormatarTextosBoleto(t, textos[0], textos[1], textos[2], textos[3], textos[4]));
    for (size_t i = 0; i < 5; ++i)
      EXPECT_EQ(textos[i], c.textos[i]) << "texto " << i;
  }
}

// The six banks named here must agree on the check digit and the free field; the first bank's
// results become the reference for the other five.
TEST_F(Bancos, SeisBancosCompartilhamDigitoECampoLivre) {
  std::string dv, campo;
  for (const char *codigo : {"212", "224", "246", "604", "643", "707"}) {
    TTitulo t;
    // Only the fields these banks read differ from the defaults; the rows of Casos for these banks
    // expect digit 6 and free field 1234110765432112345678906.
    Caso c{.nome = codigo, .banco = codigo, .conv = "7654321", .nn = "1234567890", .cart = "110"};
    Preencher(t, c);
    // Unlike CasosCompletos, the class is looked up by the bank code itself.
    const TClasseBanco &classe = *ClasseDoBanco(codigo);
    if (dv.empty()) {
      dv = t.CalcularDigitoNossoNumero();
      campo = classe.GetCampoLivreCodigoBarra(classe, t);
    }
    EXPECT_EQ(t.CalcularDigitoNossoNumero(), dv) << codigo;
    EXPECT_EQ(classe.GetCampoLivreCodigoBarra(classe, t), campo) << codigo;
  }
}

// Bank 237 with correspondent 422 writes a two-digit year into the free field, which starts at
// offset 19 of the bar code; the year sits at offset 6 of it, after agency 1234 and portfolio 09.
TEST_F(Bancos, Correspondente422DependeDoAnoCorrente) {
  TTitulo t;
  Preencher(t, Caso{.nome = "", .banco = "237", .nn = "12345678", .cart = "9", .bc = "422"});
  const std::string em2026 = t.CodigoBarra().Codigo;
  EXPECT_EQ(em2026.substr(19 + 6, 2), "26");
  // A second clock, made inside the test, puts the current date in 2027 for the next CodigoBarra
  // call on the same title.
  rtl::TestClock outroAno{rtl::EncodeDate(2027, 1, 2) + rtl::EncodeTime(10, 30, 0)};
  const std::string em2027 = t.CodigoBarra().Codigo;
  EXPECT_EQ(em2027.substr(19 + 6, 2), "27");
  EXPECT_NE(em2026, em2027);
}

// Bank 237's check digit over portfolio and nosso número: the test walks numbers 0 to 199 until it
// has met both remainder 1 and remainder 0, and checks the digit for each.
TEST_F(Bancos, DigitoComLetraP) {
  // Remainder 1 under weights 2..7 gives "P", remainder 0 gives "0".
  bool vistoP = false, visto0 = false;
  for (int n = 0; n < 200 && !(vistoP && visto0); ++n) {
    TTitulo t;
    Preencher(t, Caso{.nome = "", .banco = "237", .nn = "", .cart = "9"});
    t.NossoNumero = std::to_string(n);
    // Reference remainder over the portfolio and nosso número as Num renders them at widths 2 and
    // 11, with 7 as RestoModulo11's second argument.
    const int r = RestoModulo11(Num(t.Carteira, 2) + Num(t.NossoNumero, 11), 7);
    const std::string dv = t.CalcularDigitoNossoNumero();
    if (r == 1) {
      EXPECT_EQ(dv, "P");
      vistoP = true;
      std::string a, nn, ca, e, u;
      FormatarTextosBoleto(t, a, nn, ca, e, u);
      // The display nosso número carries the letter as its digit, after a hyphen.
      EXPECT_EQ(nn.substr(nn.size() - 2), "-P");
    } else if (r == 0) {
      EXPECT_EQ(dv, "0");
      visto0 = true;
    }
  }
  // Fails if 200 numbers were not enough to meet both remainders.
  EXPECT_TRUE(vistoP && visto0);
}

// Checks display texts that follow title options rather than fixed bank rules; the output strings
// are reused across the three titles.
TEST_F(Bancos, TextosQueDependemDeOpcoes) {
  TTitulo t;
  Preencher(t, Caso{.nome = "", .banco = "001", .conv = "1234567", .nn = "1234567"});
  std::string a, nn, ca, e, u;
  FormatarTextosBoleto(t, a, nn, ca, e, u);
  // For 001 with a seven-digit convênio, the 17-digit nosso número is shown bare while
  // ImprimirDigitoBoleto is 0.
  EXPECT_EQ(nn, "00000000001234567");
  // Setting the flag on the same title adds a hyphen and the digit; the expected digit is
  // recomputed rather than written out.
  t.Cedente.ContaBancaria.ImprimirDigitoBoleto = 1;
  FormatarTextosBoleto(t, a, nn, ca, e, u);
  EXPECT_EQ(nn, "00000000001234567-" + t.CalcularDigitoNossoNumero());

  TTitulo s;
  // 756 with parcel 1 and no print-digit flag shows the nosso número without its digit, and the
  // agency text joins code 000123 and digit 4.
  Preencher(s, Caso{.nome = "", .banco = "756", .codCed = "000123", .digCodCed = "4", .nn = "1234567", .parcela = "1"});
  FormatarTextosBoleto(s, a, nn, ca, e, u);
  EXPECT_EQ(nn, "1234567");
  EXPECT_EQ(a, "1234/0001234");

  // 399 with a registration code other than 0 and 1: registered digit and free field, but only the
  // document kind is rewritten.
  TTitulo h;
  Preencher(h, Caso{.nome = "", .banco = "399", .nn = "1234567890", .reg = 2});
  // Distinct one-letter seeds show which texts are rewritten; the joined result ANCU means the
  // document kind became empty and the other four kept their seeds.
  std::string ha = "A", hn = "N", hc = "C", he = "E", hu = "U";
  FormatarTextosBoleto(h, ha, hn, hc, he, hu);
  EXPECT_EQ(ha + hn + hc + he + hu, "ANCU");
}

// Bank 748's free field: first digit 1 when registered and 3 when not, the account at offsets 17
// to 21, and a closing modulo-11 digit over the first 24 digits.
TEST_F(Bancos, Cooperativa748) {
  TTitulo t;
  // The beneficiary code is empty and the post is 2, unlike the 748 rows of Casos.
  Preencher(t, Caso{.nome = "", .banco = "748", .conta = "54321", .codCed = "", .nn = "26123456", .posto = "2"});
  const TClasseBanco &c = *ClasseDoBanco("748");
  const std::string campo = c.GetCampoLivreCodigoBarra(c, t);
  EXPECT_EQ(campo.substr(0, 1), "1");
  EXPECT_EQ(campo.substr(17, 5), "54321"); // the account stands in for an empty beneficiary code
  // The last free-field digit must equal Modulo11 of the first 24 digits with arguments 9 and
  // false.
  EXPECT_EQ(campo.substr(24), Modulo11(campo.substr(0, 24), 9, false));
  // Only the registration flag changes on the same title.
  t.CobrancaRegistrada = 0;
  EXPECT_EQ(c.GetCampoLivreCodigoBarra(c, t).substr(0, 1), "3");
}

// Every registered bank, over due dates around the factor's restart and a spread of amounts, gives a
// bar code whose layout and digits agree with the bar-code standard, computed here independently.
TEST_F(Bancos, TodosOsBancosSeguemOPadrao) {
  // The dates cover the factor's edges: 07/10/1997 gives 0, 03/07/2000 gives 1000, 21/02/2025
  // gives 9999, 22/02/2025 restarts at 1000, and 14/10/2049, 9000 days later, restarts again after
  // 13/10/2049 at 9999; the empty text means no due date.
  const char *datas[] = {"07/10/1997", "03/07/2000", "21/02/2025", "22/02/2025", "23/02/2025", "31/12/2030",
                         "13/10/2049", "14/10/2049", ""};
  // Amounts from zero cents up to 9999999999, the largest that fits the ten-digit value field.
  const int64_t valores[] = {0, 1, 99, 123456, 9999999999};
  // Day zero of the factor count.
  const TDate base = TDate::FromYMD(1997, 10, 7);
  int vistos = 0;
  // Walks each registered class; the bank code is taken from the class name after its first six
  // characters.
  for (const std::string &nomeClasse : ClassesBancoRegistradas()) {
    const std::string codigo = nomeClasse.substr(6);
    // The class is found by its full registered name.
    const TClasseBanco &classe = *ProcurarClasseBanco(nomeClasse);
    // Skips classes with no free-field function, names whose code is not three characters, and
    // codes from 990 up, compared as text.
    if (!classe.GetCampoLivreCodigoBarra || codigo.size() != 3 || codigo >= "990")
      continue; // test-only classes
    ++vistos;
    for (const char *data : datas)
      for (int64_t centavos : valores) {
        TTitulo t;
        // One set of inputs for all banks, with the contract, post, company and convênio fields
        // filled so that banks reading them find values.
        Preencher(t, Caso{.nome = "", .banco = codigo.c_str(), .conv = "1234567", .cart = "1", .posto = "3",
                          .tipoContrato = "1", .numeroContrato = "2", .digitoContrato = "3", .codEmpresa = "9",
                          .venc = data, .cents = centavos});
        SCOPED_TRACE(codigo + " " + data + " " + std::to_string(centavos));
        const TCobCodBar cb = t.CodigoBarra();
        const std::string &c = cb.Codigo;
        // A well-formed bar code is 44 digits, begins with the bank code and has currency digit 9
        // at offset 3.
        ASSERT_EQ(c.size(), 44u);
        ASSERT_EQ(c.find_first_not_of("0123456789"), std::string::npos);
        EXPECT_EQ(c.substr(0, 3), codigo);
        EXPECT_EQ(c[3], '9');
        // General check digit: modulo 11, weights 2 to 9 from the right, over the other 43 digits.
        const std::string semDigito = c.substr(0, 4) + c.substr(5);
        int soma = 0;
        for (size_t i = 0; i < semDigito.size(); ++i)
          soma += (semDigito[semDigito.size() - 1 - i] - '0') * static_cast<int>(2 + i % 8);
        const int r = 11 - soma % 11;
        // Results 10 and 11 are written as digit 1.
        EXPECT_EQ(c[4] - '0', (r == 0 || r == 10 || r == 11) ? 1 : r);
        // Due-date factor: days since 07/10/1997, restarting at 1000 on 22/02/2025.
        const TDate v = LerData(data);
        // The factor stays 0 when the due date is empty.
        int fator = 0;
        if (!v.IsEmpty()) {
          const int dias = v.Serial() - base.Serial();
          // Up to 9999 days the factor is the day count; from day 10000 it runs 1000 to 9999 in
          // cycles of 9000, so day 10000 gives 1000 and day 19000 gives 1000 again.
          fator = dias <= 9999 ? dias : 1000 + (dias - 10000) % 9000;
        }
        EXPECT_EQ(std::stoi(c.substr(5, 4)), fator);
        // The ten digits at offsets 9 to 18 hold the amount in cents.
        EXPECT_EQ(std::stoll(c.substr(9, 10)), centavos);
        // Digitable line: three fields with their modulo-10 digits, then the check digit and factor+value.
        const std::string linha = cb.LinhaDigitavel();
        // 54 characters: 47 digits plus three dots and four spaces.
        ASSERT_EQ(linha.size(), 54u);
        std::string digitos;
        for (char ch : linha)
          if (ch != '.' && ch != ' ')
            digitos += ch;
        ASSERT_EQ(digitos.size(), 47u);
        // The first field holds 9 digits and its check, the second and third 10 digits and a check
        // each; offset 32 is the general digit and the last 14 are factor and value.
        const std::string campos[3] = {digitos.substr(0, 10), digitos.substr(10, 11), digitos.substr(21, 11)};
        for (const std::string &campo : campos) {
          int s = 0;
          // Modulo 10 over each field without its last digit: weights 2 and 1 alternate from the
          // right, and a two-digit product adds its digits, so 7 times 2 counts as 1 plus 4.
          for (size_t i = 0; i + 1 < campo.size(); ++i) {
            const int p = (campo[campo.size() - 2 - i] - '0') * (i % 2 == 0 ? 2 : 1);
            s += p / 10 + p % 10;
          }
          // A sum already ending in 0 gives check 0, through the outer % 10.
          EXPECT_EQ(campo.back() - '0', (10 - s % 10) % 10) << campo;
        }
        // Rebuilds the bar code from the line: bank and currency, general digit, factor and value,
        // then the 25 free-field digits spread over the three fields.
        EXPECT_EQ(campos[0].substr(0, 4) + digitos.substr(32, 1) + digitos.substr(33) + campos[0].substr(4, 5) +
                      campos[1].substr(0, 10) + campos[2].substr(0, 10),
                  c);
      }
  }
  // Exactly 28 classes must pass the filter above.
  EXPECT_EQ(vistos, 28);
}

// Bank 756 writes the parcel as three digits at the end of the free field: 1 and 001 give 001, 12
// gives 012 and an empty parcel gives 000.
TEST_F(Bancos, Sicoob756ParcelaComTresDigitos) {
  for (const auto &[parcela, fim] : {std::pair{"1", "001"}, {"001", "001"}, {"12", "012"}, {"123", "123"}, {"", "000"}}) {
    TTitulo t;
    Preencher(t, Caso{.nome = "", .banco = "756", .codCed = "000123", .digCodCed = "4", .nn = "1234567", .parcela = parcela});
    const TClasseBanco &c = *ClasseDoBanco("756");
    const std::string campo = c.GetCampoLivreCodigoBarra(c, t);
    EXPECT_EQ(campo.substr(22), fim) << parcela;
    // The beneficiary code 000123 with digit 4 appears as 0001234 at offsets 7 to 13, whatever the
    // parcel.
    EXPECT_EQ(campo.substr(7, 7), "0001234");
  }
}

// Two-digit check over a 23-digit key, the first one built from pieces of eight, eleven, one and
// three digits.
TEST(Asbace, DoisDigitosDaChave) {
  EXPECT_EQ(regras::CalcularDuploDigitoAsbace("12345678" "01234567890" "4" "021"), "10");
  // Remainder 1 raises the first digit from 1 to 2 and computes the second again.
  EXPECT_EQ(regras::CalcularDuploDigitoAsbace("71863740776727045578596"), "28");
}

} // namespace
} // namespace boleto
