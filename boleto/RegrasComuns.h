// Pieces shared by the bank rule classes: the sources of a title under their short names, the name
// rule, and the two kinds of file rules of banks that exchange no files.
#pragma once

#include "boleto/Cobranca.h"
#include "boleto/Formatacao.h"
#include "boleto/RegrasBanco.h"

#include <string>
#include <string_view>

namespace boleto::regras {

// The title's fields that the rules compose, under the names the rules are written with.
struct Fontes {
  explicit Fontes(const TTitulo &t)
      : NN(t.NossoNumero), Cart(t.Carteira), CodCed(t.Cedente.CodigoCedente),
        DigCodCed(t.Cedente.DigitoCodigoCedente), Conv(t.Cedente.CodigoConvenio),
        Ag(t.Cedente.ContaBancaria.CodigoAgencia), DigAg(t.Cedente.ContaBancaria.DigitoAgencia),
        Conta(t.Cedente.ContaBancaria.NumeroConta), DigConta(t.Cedente.ContaBancaria.DigitoConta),
        Uso(t.Cedente.ContaBancaria.UsoBanco), BC(t.Cedente.ContaBancaria.BancoCorrespondente) {}
  std::string_view NN, Cart, CodCed, DigCodCed, Conv, Ag, DigAg, Conta, DigConta, Uso, BC;
};

// X formatted to n, right-aligned and filled with blanks.
inline std::string Brancos(std::string_view x, int n) { return FormatarCampo(x, n, false, ' '); }
// Uso/n when the bank-use text is not blank, otherwise the filler's text stays.
inline void UsoFormatadoSePreenchido(std::string_view uso, int n, std::string &AUsoBanco) {
  if (!Trim(uso).empty())
    AUsoBanco = Num(uso, n);
}

std::string NomeDaTabela(const TClasseBanco &Classe);
bool RecusarRetorno(const TClasseBanco &Classe, TCobranca &, std::vector<std::string>);
bool RecusarRemessa(const TClasseBanco &Classe, TCobranca &, std::vector<std::string> &);
bool SemRetorno(const TClasseBanco &, TCobranca &, std::vector<std::string>);
bool SemRemessa(const TClasseBanco &, TCobranca &, std::vector<std::string> &);

} // namespace boleto::regras
