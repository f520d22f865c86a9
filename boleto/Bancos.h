// The rules of the 28 bank classes, as the bank table in Bancos.cpp wires them.
#pragma once

#include "boleto/RegrasComuns.h"

namespace boleto::regras {

#define BOLETO_DIGITO(nome) std::string nome([[maybe_unused]] const TClasseBanco &Classe, const TTitulo &ATitulo)
#define BOLETO_CAMPO_LIVRE(nome) std::string nome([[maybe_unused]] const TClasseBanco &Classe, const TTitulo &ATitulo)
#define BOLETO_FORMATAR(nome)                                                                                        \
  void nome([[maybe_unused]] const TClasseBanco &Classe, const TTitulo &ATitulo,                                     \
            [[maybe_unused]] std::string &AAgenciaCodigoCedente, [[maybe_unused]] std::string &ANossoNumero,        \
            [[maybe_unused]] std::string &ACarteira, [[maybe_unused]] std::string &AEspecieDocumento,               \
            [[maybe_unused]] std::string &AUsoBanco)
#define BOLETO_BANCO(n)                                                                                              \
  BOLETO_DIGITO(Digito##n);                                                                                          \
  BOLETO_CAMPO_LIVRE(CampoLivre##n);                                                                                 \
  BOLETO_FORMATAR(Formatar##n)

BOLETO_BANCO(001);
BOLETO_BANCO(004);
BOLETO_BANCO(021);
BOLETO_BANCO(033);
BOLETO_BANCO(094);
BOLETO_BANCO(104);
BOLETO_BANCO(237);
BOLETO_BANCO(275);
BOLETO_BANCO(329);
BOLETO_BANCO(341);
BOLETO_BANCO(347);
BOLETO_BANCO(356);
BOLETO_BANCO(399);
BOLETO_BANCO(409);
BOLETO_BANCO(422);
BOLETO_BANCO(453);
BOLETO_BANCO(457);
BOLETO_BANCO(479);
BOLETO_BANCO(653);
BOLETO_BANCO(745);
BOLETO_BANCO(748);
BOLETO_BANCO(756);

// Banks 212, 224, 246, 604, 643 and 707 share their check digit and free field; each prints its own texts.
BOLETO_DIGITO(DigitoAgenciaCarteira);
BOLETO_CAMPO_LIVRE(CampoLivreAgenciaCarteira);
BOLETO_FORMATAR(Formatar212e246);
BOLETO_FORMATAR(Formatar224);
BOLETO_FORMATAR(Formatar604);
BOLETO_FORMATAR(Formatar643);
BOLETO_FORMATAR(Formatar707);

int DataJuliano399(const TClasseBanco &, TDate DT);
// The two ASBACE digits of bank 021's 23-digit key.
std::string CalcularDuploDigitoAsbace(const std::string &chave);

// The file rules of the three banks whose collection files are written and read by this library.
bool GerarRemessa104(const TClasseBanco &, TCobranca &, std::vector<std::string> &);
bool LerRetorno104(const TClasseBanco &, TCobranca &, std::vector<std::string>);
bool GerarRemessa341(const TClasseBanco &, TCobranca &, std::vector<std::string> &);
bool LerRetorno341(const TClasseBanco &, TCobranca &, std::vector<std::string>);
bool GerarRemessa653(const TClasseBanco &, TCobranca &, std::vector<std::string> &);
bool LerRetorno653(const TClasseBanco &, TCobranca &, std::vector<std::string>);

} // namespace boleto::regras
