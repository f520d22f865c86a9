// Bank 399 in registered collection and in collection without registration (beneficiary code and a
// Julian due date in the free field), with the account field of the correspondent 637.
#include "boleto/Bancos.h"

namespace boleto::regras {

namespace {

bool DigitoContaSimples(const Fontes &f) { return Comprimento(f.DigConta) == 1; }

} // namespace

BOLETO_DIGITO(Digito399) {
  if (ATitulo.CobrancaRegistrada != 0)
    return Modulo11(Num(ATitulo.NossoNumero, 10), 7, false);
  return Modulo11(ATitulo.NossoNumero, 9, false);
}

BOLETO_CAMPO_LIVRE(CampoLivre399) {
  const Fontes f(ATitulo);
  if (ATitulo.CobrancaRegistrada != 0) {
    std::string conta;
    if (f.BC != "637")
      conta = Num(f.Conta, 5) + Num(f.DigConta, 2);
    else if (DigitoContaSimples(f))
      conta = Num(f.Conta, 6) + std::string(f.DigConta);
    else
      conta = Num(f.Conta, 5) + std::string(f.DigConta);
    const std::string nn = Num(f.NN, 10);
    return nn + Modulo11(nn, 7, false) + Num(f.Ag, 4) + conta + "001";
  }
  const size_t n = Comprimento(f.NN);
  const std::string_view semFinal = PrimeirosCaracteres(f.NN, n > 3 ? n - 3 : 0);
  return Num(f.CodCed, 7) + Num(semFinal, 13) + Num(ATitulo.DataJuliana, 4) + "2";
}

BOLETO_FORMATAR(Formatar399) {
  AEspecieDocumento.clear();
  if (ATitulo.CobrancaRegistrada != 1)
    return;
  const Fontes f(ATitulo);
  if (f.BC == "637" && DigitoContaSimples(f))
    AAgenciaCodigoCedente = Num(f.Ag, 4) + "/" + Num(f.Conta, 6) + "-" + std::string(f.DigConta);
  else
    AAgenciaCodigoCedente = Num(f.Ag, 4) + "/" + Num(f.Conta, 5) + "-" + Num(f.DigConta, 2);
  ANossoNumero = Num(f.NN, 10) + "-" + Digito399(Classe, ATitulo);
  AUsoBanco = Trim(f.Uso);
}

// The due date in the bank's four-character Julian form: day of the year (three digits) followed by
// the last digit of the year, as a number; 0 for no date. Callers fill DataJuliana themselves.
int DataJuliano399(const TClasseBanco &, TDate DT) {
  if (DT.IsEmpty())
    return 0;
  const int diaDoAno = DT.Serial() - TDate::FromYMD(DT.Year(), 1, 1).Serial() + 1;
  return diaDoAno * 10 + DT.Year() % 10;
}

} // namespace boleto::regras
