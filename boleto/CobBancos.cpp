// Check digits, bar-code free fields and slip texts of the banks whose rules are plain compositions
// of fixed-width fields (001, 004, 033, 104, 212, 224, 246, 275, 341, 347, 356, 409, 422, 479, 604, 643,
// 653, 707, 745).
#include "boleto/Bancos.h"

#include <array>
#include <cstdio>

namespace boleto::regras {

namespace {

// A 7-character agreement selects bank 001's 17-digit nosso-número layout.
bool Convenio7(const Fontes &f) { return Comprimento(f.Conv) == 7; }
// More than seven characters selects bank 033's 12-digit layout; otherwise it uses 7.
bool NossoNumeroLongo033(const Fontes &f) { return Comprimento(f.NN) > 7; }

// Indexed by species. `fill("")` runs before the assignments, so any species not listed prints as
// an empty text. The lambda runs at compile time.
constexpr std::array<const char *, QuantidadeEspeciesDocumento> Especies104 = [] {
  std::array<const char *, QuantidadeEspeciesDocumento> t{};
  t.fill("");
  t[edApoliceSeguro] = "AP", t[edCheque] = "CH", t[edDuplicataMercantil] = "DM";
  t[edDuplicataMercantialIndicacao] = "DMI", t[edDuplicataRural] = "DR", t[edDuplicataServico] = "DS";
  t[edDuplicataServicoIndicacao] = "DSI", t[edFatura] = "FAT", t[edLetraCambio] = "LC";
  t[edMensalidadeEscolar] = "ME", t[edNotaCreditoComercial] = "NCC", t[edNotaCreditoExportacao] = "NCE";
  t[edNotaCreditoIndustrial] = "NCI", t[edNotaCreditoRural] = "NCR", t[edNotaDebito] = "ND";
  t[edNotaPromissoria] = "NP", t[edNotaPromissoriaRural] = "NPR", t[edNotaSeguro] = "NS";
  t[edParcelaConsorcio] = "PC", t[edRecibo] = "RC", t[edTriplicataMercantil] = "TM";
  t[edTriplicataServico] = "TS";
  return t;
}();

// Several species share one code here: both commercial duplicates map to "01", and both service
// duplicates map to "08".
constexpr std::array<const char *, QuantidadeEspeciesDocumento> Especies347 = [] {
  std::array<const char *, QuantidadeEspeciesDocumento> t{};
  t.fill("");
  t[edDuplicataMercantil] = t[edDuplicataMercantialIndicacao] = "01";
  t[edDuplicataServico] = t[edDuplicataServicoIndicacao] = "08";
  t[edNotaSeguro] = "03", t[edRecibo] = "05";
  return t;
}();

const char *Especie(const std::array<const char *, QuantidadeEspeciesDocumento> &tabela, TEspecieDocumento e) {
  // A species value at or past the table size yields "" instead of reading past the array.
  return e < QuantidadeEspeciesDocumento ? tabela[e] : "";
}

// The last three texts as most banks print them: the portfolio as given, "DM" and the bank-use text
// trimmed. A rule that prints one of them otherwise writes it after this.
void TextosComuns(const Fontes &f, std::string carteira, std::string &ACarteira, std::string &AEspecieDocumento,
                  std::string &AUsoBanco) {
  ACarteira = std::move(carteira);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(f.Uso);
}

} // namespace

// 001
BOLETO_DIGITO(Digito001) {
  const Fontes f(ATitulo);
  // The digit covers the same width the slip prints, 17 or 11 digits.
  return Modulo11(Num(f.NN, Convenio7(f) ? 17 : 11), 9, false);
}
BOLETO_CAMPO_LIVRE(CampoLivre001) {
  const Fontes f(ATitulo);
  // Both layouts fill 25 digits: 6 + 17 + 2, or 11 + 4 + 8 + 2.
  if (Convenio7(f))
    return "000000" + Num(f.NN, 17) + Num(f.Cart, 2);
  return Num(f.NN, 11) + Num(f.Ag, 4) + Num(f.CodCed, 8) + Num(f.Cart, 2);
}
BOLETO_FORMATAR(Formatar001) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "-" + std::string(f.DigAg) + "/" + Num(f.CodCed, 8) + "-" + std::string(f.DigCodCed);
  ANossoNumero = Num(f.NN, Convenio7(f) ? 17 : 11);
  // The digit is printed only when the flag is 1. The free field never carries it.
  if (ATitulo.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
    ANossoNumero += "-" + Digito001(Classe, ATitulo);
  TextosComuns(f, Num(f.Cart, 2), ACarteira, AEspecieDocumento, AUsoBanco);
}

// 004
BOLETO_DIGITO(Digito004) { return Modulo11(Num(ATitulo.NossoNumero, 7), 9, false); }
BOLETO_CAMPO_LIVRE(CampoLivre004) {
  const Fontes f(ATitulo);
  // 4 + 7 + 1 + 7 + 1 + 2 + 3 = 25. `Num(..., 1)` keeps the digit at one position.
  return Num(f.Ag, 4) + Num(f.Conta, 7) + Num(f.DigConta, 1) + Num(f.NN, 7) + Num(Digito004(Classe, ATitulo), 1) +
         Num(f.Cart, 2) + "000";
}
BOLETO_FORMATAR(Formatar004) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "-" + std::string(f.DigAg) + "/" + Num(f.CodCed, 7) + "-" + std::string(f.DigCodCed);
  ANossoNumero = Num(f.NN, 7) + "-" + Digito004(Classe, ATitulo);
  TextosComuns(f, Num(f.Cart, 2), ACarteira, AEspecieDocumento, AUsoBanco);
}

// 033
BOLETO_DIGITO(Digito033) {
  const Fontes f(ATitulo);
  return Modulo11(Num(f.NN, NossoNumeroLongo033(f) ? 12 : 7), 9, false);
}
BOLETO_CAMPO_LIVRE(CampoLivre033) {
  const Fontes f(ATitulo);
  // The short number is zero-filled from 7 to 12, so both layouts occupy the same positions in the
  // free field.
  const std::string nn = NossoNumeroLongo033(f) ? Num(f.NN, 12) : "00000" + Num(f.NN, 7);
  return "9" + Num(f.CodCed, 7) + nn + Digito033(Classe, ATitulo) + "0" + Num(f.Cart, 3);
}
BOLETO_FORMATAR(Formatar033) {
  const Fontes f(ATitulo);
  // Codes longer than 7 characters print at width 9, and shorter ones at 7.
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "/" + Num(f.CodCed, Comprimento(f.CodCed) > 7 ? 9 : 7);
  ANossoNumero = Num(f.NN, NossoNumeroLongo033(f) ? 12 : 7) + "-" + Digito033(Classe, ATitulo);
  TextosComuns(f, Num(f.Cart, 3), ACarteira, AEspecieDocumento, AUsoBanco);
}

// 104
BOLETO_DIGITO(Digito104) { return Modulo11(Num(ATitulo.NossoNumero, 17), 9, false); }
BOLETO_CAMPO_LIVRE(CampoLivre104) {
  const Fontes f(ATitulo);
  // With the 7-position flag, the code fills all seven digits; otherwise six digits plus its digit
  // fill them.
  std::string b = ATitulo.Cedente.Cedente7posicoes ? Num(f.CodCed, 7) : Num(f.CodCed, 6) + Num(f.DigCodCed, 1);
  const std::string nn = Num(f.NN, 17);
  // The 17-digit number is reordered as positions 2–4, 0, 5–7, 1, then 8–16. Every digit is used
  // once. For "14000000000000123" this appends "000", "1", "000", "4", "000000123". The 7 + 17 =
  // 24 digits then take one modulo-11 digit to make 25.
  b.append(nn, 2, 3).append(nn, 0, 1).append(nn, 5, 3).append(nn, 1, 1).append(nn, 8, 9);
  return b + Modulo11(b, 9, false);
}
BOLETO_FORMATAR(Formatar104) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "/" + Num(f.CodCed, ATitulo.Cedente.Cedente7posicoes ? 7 : 6) + "-" +
                          std::string(f.DigCodCed);
  ANossoNumero = Num(f.NN, 17) + "-" + Digito104(Classe, ATitulo);
  // The portfolio goes through `Txt` rather than `Num`. The species set by `TextosComuns` is then
  // replaced by bank 104's code.
  TextosComuns(f, Txt(f.Cart, 2), ACarteira, AEspecieDocumento, AUsoBanco);
  AEspecieDocumento = Especie(Especies104, ATitulo.EspecieDocumento);
}

// 212, 224, 246, 604, 643, 707
BOLETO_DIGITO(DigitoAgenciaCarteira) {
  const Fontes f(ATitulo);
  // The digit covers branch, portfolio and number, 17 digits. The agreement is left out even
  // though the free field carries it.
  return Modulo10(Num(f.Ag, 4) + Num(f.Cart, 3) + Num(f.NN, 10));
}
BOLETO_CAMPO_LIVRE(CampoLivreAgenciaCarteira) {
  const Fontes f(ATitulo);
  // 4 + 3 + 7 + 10 + 1 = 25.
  return Num(f.Ag, 4) + Num(f.Cart, 3) + Num(f.Conv, 7) + Num(f.NN, 10) + DigitoAgenciaCarteira(Classe, ATitulo);
}
BOLETO_FORMATAR(Formatar212e246) {
  const Fontes f(ATitulo);
  // Banks 212 and 246 print a 5-digit branch, with no separator before the code's digit.
  AAgenciaCodigoCedente = Num(f.Ag, 5) + "/" + Num(f.CodCed, 8) + std::string(f.DigCodCed);
  ANossoNumero = Num(f.Ag, 4) + Num(f.DigAg, 1) + "/" + Num(f.Cart, 3) + "/" + Num(f.NN, 10) + "-" +
                 DigitoAgenciaCarteira(Classe, ATitulo);
  TextosComuns(f, Num(f.Cart, 3), ACarteira, AEspecieDocumento, AUsoBanco);
}
// Banks 224, 643 and 707 print the bank-use text as the account holds it, blanks included, where the
// other banks trim it: their slips always showed the text as stored, so a stored alignment stays.
BOLETO_FORMATAR(Formatar224) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "/" + Num(f.CodCed, 9) + std::string(f.DigCodCed);
  ANossoNumero = Num(f.Ag, 4) + "/" + Num(f.Cart, 3) + "/" + Num(f.NN, 10) + "-" + DigitoAgenciaCarteira(Classe, ATitulo);
  TextosComuns(f, Num(f.Cart, 3), ACarteira, AEspecieDocumento, AUsoBanco);
  // Overwrites the trimmed text `TextosComuns` set.
  AUsoBanco = std::string(f.Uso);
}
BOLETO_FORMATAR(Formatar604) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + Num(f.DigAg, 1) + "/" + Num(f.CodCed, 8) + Num(f.DigCodCed, 1);
  ANossoNumero = Num(f.Ag, 4) + Num(f.DigAg, 1) + "/" + Num(f.Cart, 3) + "/" + Num(f.NN, 10) + "-" +
                 DigitoAgenciaCarteira(Classe, ATitulo);
  TextosComuns(f, Num(f.Cart, 3), ACarteira, AEspecieDocumento, AUsoBanco);
}
BOLETO_FORMATAR(Formatar643) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "/" + Num(f.CodCed, 7);
  // Bank 643 prints the digit with no hyphen before it.
  ANossoNumero = Num(f.Ag, 4) + "/" + Num(f.Cart, 3) + "/" + Num(f.NN, 10) + DigitoAgenciaCarteira(Classe, ATitulo);
  TextosComuns(f, Num(f.Cart, 3), ACarteira, AEspecieDocumento, AUsoBanco);
  AUsoBanco = std::string(f.Uso);
}
BOLETO_FORMATAR(Formatar707) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "-" + std::string(f.DigAg) + "/" + Num(f.CodCed, 7) + "-" + std::string(f.DigCodCed);
  ANossoNumero = Num(f.Ag, 4) + std::string(f.DigAg) + "/" + Num(f.Cart, 3) + "/" + Num(f.NN, 10) + "-" +
                 DigitoAgenciaCarteira(Classe, ATitulo);
  TextosComuns(f, Num(f.Cart, 3), ACarteira, AEspecieDocumento, AUsoBanco);
  AUsoBanco = std::string(f.Uso);
}

// 275
BOLETO_DIGITO(Digito275) {
  const Fontes f(ATitulo);
  // The digit covers a 15-digit number, but the free field below carries only 13.
  return Modulo10(Num(f.NN, 15) + Num(f.Ag, 4) + Num(f.Conta, 7));
}
BOLETO_CAMPO_LIVRE(CampoLivre275) {
  const Fontes f(ATitulo);
  // 4 + 7 + 1 + 13 = 25, with no nosso-número digit.
  return Num(f.Ag, 4) + Num(f.Conta, 7) + Num(f.DigConta, 1) + Num(f.NN, 13);
}
BOLETO_FORMATAR(Formatar275) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "/" + Num(f.Conta, 7) + "-" + std::string(f.DigConta);
  ANossoNumero = Num(f.NN, 15) + "-" + Digito275(Classe, ATitulo);
  TextosComuns(f, Num(f.Cart, 1), ACarteira, AEspecieDocumento, AUsoBanco);
  // Bank 275 prints no species, so this clears the "DM" written by `TextosComuns`.
  AEspecieDocumento.clear();
}

// 341
BOLETO_DIGITO(Digito341) {
  const Fontes f(ATitulo);
  // 4 + 5 + 3 + 8 = 20 digits go into modulo 10.
  return Modulo10(Num(f.Ag, 4) + Num(f.Conta, 5) + Num(f.Cart, 3) + Num(f.NN, 8));
}
BOLETO_CAMPO_LIVRE(CampoLivre341) {
  const Fontes f(ATitulo);
  const std::string agConta = Num(f.Ag, 4) + Num(f.Conta, 5);
  // 3 + 8 + 1 + 9 + 1 + 3 = 25. The second digit covers branch and account alone.
  return Num(f.Cart, 3) + Num(f.NN, 8) + Digito341(Classe, ATitulo) + agConta + Modulo10(agConta) + "000";
}
BOLETO_FORMATAR(Formatar341) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "/" + Num(f.CodCed, 5) + "-" + std::string(f.DigCodCed);
  ANossoNumero = Num(f.Cart, 3) + "/" + Num(f.NN, 8) + "-" + Digito341(Classe, ATitulo);
  TextosComuns(f, Num(f.Cart, 3), ACarteira, AEspecieDocumento, AUsoBanco);
}

// 347
namespace {
std::string DigitoAgenciaCedente347(const Fontes &f) {
  // This digit, not `Digito347`, is the one the free field and slip carry.
  return Modulo10(Num(f.NN, 13) + Num(f.Ag, 4) + Num(f.CodCed, 7));
}
} // namespace
BOLETO_DIGITO(Digito347) {
  const Fontes f(ATitulo);
  // `Formatar347` prints the number without this digit.
  return Modulo11(Num(f.Cart, 2) + Num(f.NN, 6), 9, false);
}
BOLETO_CAMPO_LIVRE(CampoLivre347) {
  const Fontes f(ATitulo);
  // 4 + 7 + 1 + 13 = 25.
  return Num(f.Ag, 4) + Num(f.CodCed, 7) + DigitoAgenciaCedente347(f) + Num(f.NN, 13);
}
BOLETO_FORMATAR(Formatar347) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "." + Num(f.CodCed, 7) + "." + DigitoAgenciaCedente347(f);
  ANossoNumero = Num(f.NN, 13);
  TextosComuns(f, Txt(f.Cart, 2), ACarteira, AEspecieDocumento, AUsoBanco);
  AEspecieDocumento = Especie(Especies347, ATitulo.EspecieDocumento);
}

// 356
BOLETO_DIGITO(Digito356) { return Digito275(Classe, ATitulo); }
BOLETO_CAMPO_LIVRE(CampoLivre356) {
  const Fontes f(ATitulo);
  const std::string agConta = Num(f.Ag, 4) + Num(f.Conta, 7);
  // 4 + 7 + 1 + 13 = 25. The digit weighs the 13-digit number followed by branch and account.
  return agConta + Modulo10(Num(f.NN, 13) + agConta) + Num(f.NN, 13);
}
BOLETO_FORMATAR(Formatar356) {
  const Fontes f(ATitulo);
  // The slip's digit uses the number at width 7, not 13 as in the free field.
  AAgenciaCodigoCedente =
      Num(f.Ag, 4) + "/" + Num(f.Conta, 7) + "-" + Modulo10(Num(f.NN, 7) + Num(f.Ag, 4) + Num(f.Conta, 7));
  ANossoNumero = Num(f.NN, 7);
  TextosComuns(f, Num(f.Cart, 2), ACarteira, AEspecieDocumento, AUsoBanco);
}

// 409
namespace {
// The second digit covers "1", the 10-digit number and its first digit.
std::string SuperDigito409(const Fontes &f, const std::string &dv) { return Modulo11("1" + Num(f.NN, 10) + dv, 9, false); }
std::string Vencimento409(TDate vencimento) {
  // Day 0 of the host's calendar (30/12/1899) stands for a title without a due date.
  const TDate d = vencimento.IsEmpty() ? TDate::FromSerial(0) : vencimento;
  // Six digits plus the terminator fit in 8 bytes. `%02d` keeps month and day two wide.
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02d%02d%02d", d.Year() % 100, d.Month(), d.Day());
  return buf;
}
} // namespace
BOLETO_DIGITO(Digito409) { return Modulo11(Num(ATitulo.NossoNumero, 10), 9, false); }
BOLETO_CAMPO_LIVRE(CampoLivre409) {
  const Fontes f(ATitulo);
  const std::string dv = Digito409(Classe, ATitulo);
  // 2 + 6 + 4 + 1 + 10 + 1 + 1 = 25.
  return "04" + Vencimento409(ATitulo.DataVencimento) + Num(f.Ag, 4) + Num(f.DigAg, 1) + Num(f.NN, 10) + dv +
         SuperDigito409(f, dv);
}
BOLETO_FORMATAR(Formatar409) {
  const Fontes f(ATitulo);
  const std::string dv = Digito409(Classe, ATitulo);
  // The branch is padded with blanks where the other banks use zeros.
  AAgenciaCodigoCedente = Brancos(f.Ag, 4) + "-" + Num(f.DigAg, 1) + "/" + Num(f.CodCed, 6) + "-" + Num(f.DigCodCed, 1);
  ANossoNumero = "1/" + Num(f.NN, 10) + dv + "/" + SuperDigito409(f, dv);
  TextosComuns(f, Txt(f.Cart, 3), ACarteira, AEspecieDocumento, AUsoBanco);
}

// 422
BOLETO_DIGITO(Digito422) { return Modulo11Safra(Num(ATitulo.NossoNumero, 8), 9, false); }
BOLETO_CAMPO_LIVRE(CampoLivre422) {
  const Fontes f(ATitulo);
  // 1 + 5 + 8 + 1 + 8 + 1 + 1 = 25, with the account where the slip shows the code.
  return "7" + Num(f.Ag, 5) + Num(f.Conta, 8) + Num(f.DigCodCed, 1) + Num(f.NN, 8) + Num(Digito422(Classe, ATitulo), 1) + "2";
}
BOLETO_FORMATAR(Formatar422) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 5) + "/" + Num(f.CodCed, 8) + "-" + Num(f.DigCodCed, 1);
  ANossoNumero = Num(f.NN, 8) + "-" + Digito422(Classe, ATitulo);
  TextosComuns(f, Num(f.Cart, 2), ACarteira, AEspecieDocumento, AUsoBanco);
}

// 479
BOLETO_DIGITO(Digito479) { return Modulo11(Num(ATitulo.NossoNumero, 8), 9, false); }
BOLETO_CAMPO_LIVRE(CampoLivre479) {
  const Fontes f(ATitulo);
  // 9 + 14 + 1 + 1 = 25.
  return Num(f.CodCed, 9) + Num(f.NN, 14) + Digito479(Classe, ATitulo) + "8";
}
BOLETO_FORMATAR(Formatar479) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = std::string(f.Ag) + "/" + std::string(f.CodCed);
  // The number is padded with blanks.
  ANossoNumero = Brancos(f.NN, 14) + "-" + Digito479(Classe, ATitulo);
  TextosComuns(f, Txt(f.Cart, 3), ACarteira, AEspecieDocumento, AUsoBanco);
}

// 653
BOLETO_DIGITO(Digito653) { return Modulo10(Num(ATitulo.NossoNumero, 8)); }
BOLETO_CAMPO_LIVRE(CampoLivre653) {
  // 5 + 8 + 8 + 4 = 25. The company code stands in for branch and account.
  return "30000" + Num(ATitulo.NossoNumero, 8) + Num(ATitulo.Cedente.CodigoEmpresaBanco, 8) + "0000";
}
BOLETO_FORMATAR(Formatar653) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "/" + Num(f.CodCed, 9) + "-" + std::string(f.DigCodCed);
  ANossoNumero = Num(f.NN, 8);
  TextosComuns(f, Num(f.Cart, 3), ACarteira, AEspecieDocumento, AUsoBanco);
}

// 745
BOLETO_DIGITO(Digito745) { return Modulo11Pesos2a9(Num(ATitulo.NossoNumero, 11)); }
BOLETO_CAMPO_LIVRE(CampoLivre745) {
  const Fontes f(ATitulo);
  // 1 + 3 + 9 + 11 + 1 = 25. The agreement is trimmed before it is padded to 9.
  return "3" + Num(f.Cart, 3) + Num(Trim(f.Conv), 9) + Num(f.NN, 11) + Digito745(Classe, ATitulo);
}
BOLETO_FORMATAR(Formatar745) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "/" + Num(Trim(f.Conv), 9);
  ANossoNumero = Num(f.NN, 10) + "-" + Digito745(Classe, ATitulo);
  // Only the two merchant duplicates set a species. Any other leaves `AEspecieDocumento` as it
  // came in.
  if (ATitulo.EspecieDocumento == edDuplicataMercantil)
    AEspecieDocumento = "DM";
  else if (ATitulo.EspecieDocumento == edDuplicataMercantialIndicacao)
    AEspecieDocumento = "DMI";
  AUsoBanco = Trim(f.Uso);
}

} // namespace boleto::regras
