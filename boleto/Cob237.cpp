// Bank 237 with its correspondent banks 229, 320, 422 and 707, and banks 329, 457 and 094, which share
// its check digit with the letter "P".
#include "boleto/Bancos.h"

namespace boleto::regras {

namespace {

// Remainder 1 gives "P", remainder 0 gives "0", any other remainder r gives 11 - r.
std::string DigitoComLetra(const std::string &digitos) {
  // Weights up to 7, as in CalcularDuploDigitoAsbace. Remainder 1 would give 11 - 1 = 10, which is
  // not one digit, so it becomes "P". Remainder 4, for example, gives "7".
  const int r = RestoModulo11(digitos, 7);
  return r == 1 ? "P" : r == 0 ? "0" : std::to_string(11 - r);
}

// Two digits of the current year: the correspondent 422 numbers its titles by the year they are issued.
std::string AnoCorrente() {
  // Tens and units are written as separate characters, so a year ending in 07 gives "07" with its
  // leading zero. The value comes from the current day at each call, so the same title formatted
  // in another year gets a different nosso número and digit.
  const int aa = Hoje().Year() % 100;
  return {static_cast<char>('0' + aa / 10), static_cast<char>('0' + aa % 10)};
}

std::string Safra(std::string_view nn) { return Modulo11Safra(nn, 9, false); }

// The beneficiary code is printed at least 7 wide and never cut. A 5-character code is padded to
// 7, while a 9-character code stays at 9.
int LarguraCedente(const Fontes &f) {
  const auto n = static_cast<int>(Comprimento(f.CodCed));
  return n > 7 ? n : 7;
}

// Shared by banks 237, 457 and 094. Bank 329 prints the same text without the branch digit.
std::string AgenciaCedenteComDigito(const Fontes &f) {
  return Num(f.Ag, 4) + "-" + std::string(f.DigAg) + "/" + Num(f.CodCed, LarguraCedente(f)) + "-" +
         std::string(f.DigCodCed);
}

std::string CampoLivreConta(const Fontes &f) {
  // 4 + 2 + 11 + 7 + 1 = 25 digits. Used by bank 237's default path and by banks 329 and 457.
  return Num(f.Ag, 4) + Num(f.Cart, 2) + Num(f.NN, 11) + Num(f.Conta, 7) + "0";
}

} // namespace

BOLETO_DIGITO(Digito237) {
  const Fontes f(ATitulo);
  // Correspondent 320 weighs portfolio, correspondent branch and a 9-digit number: 2 + 2 + 9 = 13
  // digits, the same count as the default 2 + 11.
  if (f.BC == "320")
    return DigitoComLetra(Num(f.Cart, 2) + Num(ATitulo.Cedente.ContaBancaria.CodigoAgenciaCorrespondente, 2) +
                          Num(f.NN, 9));
  if (f.BC == "422") {
    const std::string nn = Num(f.NN, 8);
    // The year and the Safra digit sit inside the weighed text, so this digit also changes with
    // the year.
    return DigitoComLetra(Num(f.Cart, 2) + AnoCorrente() + nn + Safra(nn));
  }
  return DigitoComLetra(Num(f.Cart, 2) + Num(f.NN, 11));
}

BOLETO_CAMPO_LIVRE(CampoLivre237) {
  const Fontes f(ATitulo);
  // Correspondents 229 and 707 put the beneficiary code where the others put the account.
  // Correspondent 320 falls through to the default free field.
  if (f.BC == "229" || f.BC == "707")
    return Num(f.Ag, 4) + Num(f.Cart, 2) + Num(f.NN, 11) + Num(f.CodCed, 7) + "0";
  if (f.BC == "422") {
    const std::string nn = Num(f.NN, 8);
    return Num(f.Ag, 4) + Num(f.Cart, 2) + AnoCorrente() + nn + Safra(nn) + Num(f.Conta, 7) + "0";
  }
  return CampoLivreConta(f);
}

BOLETO_FORMATAR(Formatar237) {
  const Fontes f(ATitulo);
  // Computed once and used only in the nosso-número texts below.
  const std::string dv = Digito237(Classe, ATitulo);
  AAgenciaCodigoCedente = AgenciaCedenteComDigito(f);
  AEspecieDocumento = "DM";
  // The three-part form applies only with no correspondent set and the default-rule flag at 1. It
  // prints a 3-digit portfolio, the first four characters of the number, then the number padded to
  // 7.
  if (f.BC.empty() && ATitulo.Cedente.ContaBancaria.NossoNumeroRegraPadrao == 1) {
    ANossoNumero = Num(f.Cart, 3) + "/" + Num(PrimeirosCaracteres(f.NN, 4), 4) + "/" + Num(f.NN, 7) + "-" + dv;
    ACarteira = Num(f.Cart, 3);
    UsoFormatadoSePreenchido(f.Uso, 7, AUsoBanco);
  } else if (f.BC == "422") {
    ANossoNumero = Num(f.Cart, 2) + "/" + AnoCorrente() + Num(f.NN, 8) + Safra(f.NN) + "-" + dv;
    ACarteira = Num(f.Cart, 2);
    AUsoBanco = Trim(f.Uso);
    // Only correspondent 422 gets a fixed bank-use text when none is stored.
    if (AUsoBanco.empty())
      AUsoBanco = "CIP130";
  } else {
    ANossoNumero = Num(f.Cart, 2) + "/" + Num(f.NN, 11) + "-" + dv;
    ACarteira = Num(f.Cart, 2);
    // The default path keeps the bank-use text untrimmed.
    AUsoBanco = std::string(f.Uso);
  }
}

BOLETO_DIGITO(Digito329) {
  const Fontes f(ATitulo);
  return DigitoComLetra(Num(f.Cart, 2) + Num(f.NN, 11));
}
BOLETO_CAMPO_LIVRE(CampoLivre329) { return CampoLivreConta(Fontes(ATitulo)); }
BOLETO_FORMATAR(Formatar329) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente =
      Num(f.Ag, 4) + "/" + Num(f.CodCed, LarguraCedente(f)) + "-" + std::string(f.DigCodCed);
  // Only the first 11 characters of the number are printed.
  ANossoNumero = Num(PrimeirosCaracteres(f.NN, 11), 11) + "-" + Digito329(Classe, ATitulo);
  ACarteira = Num(f.Cart, 3);
  AEspecieDocumento = "DM";
  UsoFormatadoSePreenchido(f.Uso, 7, AUsoBanco);
}

BOLETO_DIGITO(Digito457) { return Digito329(Classe, ATitulo); }
BOLETO_CAMPO_LIVRE(CampoLivre457) { return CampoLivreConta(Fontes(ATitulo)); }
BOLETO_FORMATAR(Formatar457) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = AgenciaCedenteComDigito(f);
  ANossoNumero = Num(f.Cart, 2) + "/" + Num(f.NN, 11) + "-" + Digito457(Classe, ATitulo);
  ACarteira = Num(f.Cart, 2);
  AEspecieDocumento = "DM";
  AUsoBanco = std::string(f.Uso);
}

BOLETO_DIGITO(Digito094) {
  const Fontes f(ATitulo);
  // The number here is 10 digits, where bank 237 uses 11.
  return DigitoComLetra(Num(f.Cart, 2) + Num(f.NN, 10));
}
BOLETO_CAMPO_LIVRE(CampoLivre094) {
  const Fontes f(ATitulo);
  // 12 + 10 + 2 + 1 = 25 digits. The beneficiary code comes first and the branch is left out.
  return Num(f.CodCed, 12) + Num(f.NN, 10) + Num(f.Cart, 2) + "3";
}
BOLETO_FORMATAR(Formatar094) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = AgenciaCedenteComDigito(f);
  ANossoNumero = Num(PrimeirosCaracteres(f.NN, 10), 10) + "-" + Digito094(Classe, ATitulo);
  ACarteira = Num(f.Cart, 2);
  AEspecieDocumento = "DM";
  UsoFormatadoSePreenchido(f.Uso, 7, AUsoBanco);
}

} // namespace boleto::regras
