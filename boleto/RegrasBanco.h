// Bank-rule dispatch: one rule class per bank, registered under "TBanco" + its three-digit code and
// found by that name. A class carries up to seven named rules; an absent rule is a null entry, so
// "no such class" and "no such rule" stay separate outcomes with their own messages.
#pragma once

#include "boleto/Tipos.h"

#include <string>
#include <string_view>
#include <vector>

namespace boleto {

class TTitulo;
class TCobranca;

// A rule class. Rules hold no state: each receives its class so that shared implementations can name
// their bank. The descriptor must outlive the registry (static storage).
struct TClasseBanco {
  const char *NomeClasse; // "TBanco237"
  const char *Codigo;     // "237"
  const char *NomeBanco;  // the text GetNomeBanco gives, for rules that read it from here

  std::string (*GetNomeBanco)(const TClasseBanco &Classe);
  int (*DataJuliano)(const TClasseBanco &Classe, TDate DT);
  std::string (*GetCampoLivreCodigoBarra)(const TClasseBanco &Classe, const TTitulo &ATitulo);
  std::string (*CalcularDigitoNossoNumero)(const TClasseBanco &Classe, const TTitulo &ATitulo);
  void (*FormatarBoleto)(const TClasseBanco &Classe, const TTitulo &ATitulo, std::string &AAgenciaCodigoCedente,
                         std::string &ANossoNumero, std::string &ACarteira, std::string &AEspecieDocumento,
                         std::string &AUsoBanco);
  // The lines are the rule's own, so that it can free each record once it has read it.
  bool (*LerRetorno)(const TClasseBanco &Classe, TCobranca &ACobranca, std::vector<std::string> Retorno);
  bool (*GerarRemessa)(const TClasseBanco &Classe, TCobranca &ACobranca, std::vector<std::string> &Remessa);
};

// Registers the 28 bank classes in their fixed order. Nothing registers them by itself: the plug-ins
// call this from their unit initialisation when they load, before the service bindings register;
// calling it again changes nothing.
void RegistrarBancos();

// Adds one class. The same descriptor again is ignored; another class under a taken name raises.
void RegistrarClasseBanco(const TClasseBanco &Classe);
// The class registered under that name, or null.
const TClasseBanco *ProcurarClasseBanco(std::string_view NomeClasse);
// The registered class names, in registration order.
std::vector<std::string> ClassesBancoRegistradas();

// Lookup of a rule by its name among the class's rules.
bool PublicaRegra(const TClasseBanco &Classe, std::string_view NomeRegra);
// The names of the rules the class has, in declaration order.
std::vector<std::string> RegrasPublicadas(const TClasseBanco &Classe);

// The code a title's rules are looked up under: its bank's code formatted to 3, with "229" as "237".
std::string CodigoBancoEfetivo(const TTitulo &ATitulo);
// The class for a code formatted to three characters ("TBanco" + code), or null.
const TClasseBanco *ClasseDoBanco(std::string_view Codigo3);

// The slip fillers' site: lets the bank rewrite the five display texts. A bank without a class or
// without the rule leaves them as they are and says nothing; returns whether the rule ran.
bool FormatarTextosBoleto(const TTitulo &ATitulo, std::string &AAgenciaCodigoCedente, std::string &ANossoNumero,
                          std::string &ACarteira, std::string &AEspecieDocumento, std::string &AUsoBanco);

} // namespace boleto
