// Bank 021 with its two-digit nosso-número digit and the ASBACE key as free field, and bank 453 with
// the digit weighed by the fixed weight text and the beneficiary identified by contract.
#include "boleto/Bancos.h"

namespace boleto::regras {

// Modulo 10, then modulo 11 (weights 2 to 7) over the key and that digit. Remainder 1 raises the first
// digit by one, which moves the sum by 2 (or -18 from 9 to 0), so it never recurs.
std::string CalcularDuploDigitoAsbace(const std::string &chave) {
  int d1 = DigitoModulo10(chave);
  int r = RestoModulo11(chave + static_cast<char>('0' + d1), 7);
  if (r == 1) {
    d1 = (d1 + 1) % 10;
    r = RestoModulo11(chave + static_cast<char>('0' + d1), 7);
  }
  const int d2 = r == 0 ? 0 : 11 - r;
  return {static_cast<char>('0' + d1), static_cast<char>('0' + d2 % 10)};
}

namespace {

struct Contrato453 {
  explicit Contrato453(const TTitulo &t)
      : Tipo(Num(t.Cedente.ContaBancaria.TipoContrato, 2)), Numero(Num(t.Cedente.ContaBancaria.NumeroContrato, 7)),
        Digito(Num(t.Cedente.ContaBancaria.DigitoContrato, 1)) {}
  std::string Tipo, Numero, Digito;
};

} // namespace

BOLETO_DIGITO(Digito021) {
  const std::string nn = Num(ATitulo.NossoNumero, 8);
  const std::string d1 = Modulo11(nn, 9, false);
  return d1 + Modulo11(nn + d1, 10, false);
}

BOLETO_CAMPO_LIVRE(CampoLivre021) {
  const Fontes f(ATitulo);
  const std::string conta = std::string(f.Conta) + std::string(f.DigConta);
  const std::string chave = Num(f.NN, 8) + Num(PrimeirosCaracteres(conta, 11), 11) + "4" + "021";
  return chave + CalcularDuploDigitoAsbace(chave);
}

BOLETO_FORMATAR(Formatar021) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + "/" + Num(f.CodCed, 11) + "-" + std::string(f.DigCodCed);
  ANossoNumero = Num(f.NN, 8) + "-" + Digito021(Classe, ATitulo);
  ACarteira = Num(f.Cart, 2);
  AEspecieDocumento = "DM";
  AUsoBanco = Trim(f.Uso);
}

BOLETO_DIGITO(Digito453) {
  const Contrato453 c(ATitulo);
  const std::string s =
      Num(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 4) + c.Tipo + c.Numero + c.Digito + Num(ATitulo.NossoNumero, 7);
  const int r = Modulo10Pesos1973(s)[0] - '0';
  return std::to_string(r == 0 ? 0 : 10 - r);
}

BOLETO_CAMPO_LIVRE(CampoLivre453) {
  const Contrato453 c(ATitulo);
  return "0" + Num(ATitulo.Cedente.ContaBancaria.CodigoAgencia, 3) + c.Tipo + c.Numero + c.Digito +
         Num(ATitulo.NossoNumero, 7) + Num(Digito453(Classe, ATitulo), 1) + "000";
}

BOLETO_FORMATAR(Formatar453) {
  const Fontes f(ATitulo);
  AAgenciaCodigoCedente = Num(f.Ag, 4) + " " + Num(ATitulo.Cedente.ContaBancaria.TipoConta, 2) + "." +
                          Num(f.Conta, 7) + "-" + std::string(f.DigConta);
  ANossoNumero = Num(f.NN, 7) + "-" + Digito453(Classe, ATitulo);
  ACarteira = "CV";
  AEspecieDocumento = "DM";
  AUsoBanco = Num(f.Uso, 10);
}

} // namespace boleto::regras
