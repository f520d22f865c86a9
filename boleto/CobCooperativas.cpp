// Banks 748 and 756, the credit cooperatives: the beneficiary is identified by cooperative, post and
// beneficiary code, and bank 756 weighs its nosso-número digit 3, 1, 9, 7 and carries the instalment.
#include "boleto/Bancos.h"
#include "platform/rtl/Exceptions.h"

namespace boleto::regras {

namespace {

std::string Beneficiario748(const Fontes &f) {
  std::string b = Num(f.CodCed, 5);
  // A code that pads to all zeros falls back to the account, so a beneficiary with no code is
  // still identified by five digits.
  return b == "00000" ? Num(f.Conta, 5) : b;
}

std::string Posto(const TTitulo &t) { return t.Cedente.ContaBancaria.PostoAgencia; }

// Digits of branch, client and nosso número weighed 3, 1, 9, 7 from the left; 11 - r for r > 1, else 0.
std::string CalcularDigitoSicoob(std::string_view agencia, std::string_view cliente, std::string_view nossoNumero) {
  // Weights repeat every four positions over the 4 + 10 + 7 = 21 digits.
  static constexpr int Pesos[4] = {3, 1, 9, 7};
  const std::string digitos = Num(agencia, 4) + Num(cliente, 10) + Num(nossoNumero, 7);
  int soma = 0;
  for (size_t i = 0; i < digitos.size(); ++i) {
    const char c = digitos[i];
    // Any non-digit, such as a blank, throws before a digit is produced.
    if (c < '0' || c > '9')
      throw rtl::EConvertError("'" + digitos + "' não é um número inteiro válido");
    soma += (c - '0') * Pesos[i % 4];
  }
  const int r = soma % 11;
  // Remainders 0 and 1 both give 0. Remainder 3 gives 8.
  return std::to_string(r > 1 ? 11 - r : 0);
}

} // namespace

BOLETO_DIGITO(Digito748) {
  const Fontes f(ATitulo);
  return Modulo11(Num(f.Ag, 4) + Num(Posto(ATitulo), 2) + Beneficiario748(f) + Num(f.NN, 8), 9, false);
}

BOLETO_CAMPO_LIVRE(CampoLivre748) {
  const Fontes f(ATitulo);
  // "1" marks registered collection and "3" the rest. The number is joined with its digit and
  // padded as one 9-digit block.
  const std::string t = (ATitulo.CobrancaRegistrada == 1 ? "1" : "3") + Num(f.Cart, 1) +
                        Num(std::string(f.NN) + Digito748(Classe, ATitulo), 9) + Num(f.Ag, 4) +
                        Num(Posto(ATitulo), 2) + Beneficiario748(f) + "10";
  // The last position is a modulo-11 digit over everything before it.
  return t + Modulo11(t, 9, false);
}

BOLETO_FORMATAR(Formatar748) {
  const Fontes f(ATitulo);
  // The post is printed as stored, without padding.
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "." + Posto(ATitulo) + "." + Num(f.CodCed, 5);
  ANossoNumero = Num(PrimeirosCaracteres(f.NN, 2), 2) + "/" + Num(Caracteres(f.NN, 3, 6), 6) + "-" +
                 Digito748(Classe, ATitulo);
  ACarteira = Num(f.Cart, 3);
  AEspecieDocumento = "DM";
  UsoFormatadoSePreenchido(f.Uso, 7, AUsoBanco);
}

BOLETO_DIGITO(Digito756) {
  const Fontes f(ATitulo);
  // 9 digits of code plus its digit make the 10-digit client part the calculation expects.
  return CalcularDigitoSicoob(f.Ag, Num(f.CodCed, 9) + Num(f.DigCodCed, 1), f.NN);
}

BOLETO_CAMPO_LIVRE(CampoLivre756) {
  const Fontes f(ATitulo);
  // The instalment is a number: "1" is instalment 001.
  return Num(f.Cart, 1) + Num(f.Ag, 4) + Num(f.Cart, 2) + Num(RemoverZerosEsquerda(f.CodCed), 6) +
         Num(f.DigCodCed, 1) + Num(f.NN, 7) + Num(Digito756(Classe, ATitulo), 1) + Num(ATitulo.Parcela, 3);
}

BOLETO_FORMATAR(Formatar756) {
  const Fontes f(ATitulo);
  // Leading zeros are removed and the code is padded back to 6, so any width of stored code prints
  // at six.
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "/" + Num(RemoverZerosEsquerda(f.CodCed), 6) + std::string(f.DigCodCed);
  ANossoNumero = Num(f.NN, 7);
  if (ATitulo.Cedente.ContaBancaria.ImprimirDigitoBoleto == 1)
    ANossoNumero += "-" + Digito756(Classe, ATitulo);
  ACarteira = Num(f.Cart, 1);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(f.Uso);
}

} // namespace boleto::regras
