// The table of the 28 bank rule classes (name, display name and rules of each) and their registration.
#include "boleto/Bancos.h"

#include "platform/rtl/Exceptions.h"

namespace boleto {

namespace regras {

std::string NomeDaTabela(const TClasseBanco &Classe) { return Classe.NomeBanco; }

bool RecusarRetorno(const TClasseBanco &Classe, TCobranca &, std::vector<std::string>) {
  throw rtl::Exception(std::string("Processamento de arquivo retorno não está disponível para o banco ") +
                       Classe.Codigo + " - " + Classe.NomeBanco);
}

bool RecusarRemessa(const TClasseBanco &Classe, TCobranca &, std::vector<std::string> &) {
  throw rtl::Exception(std::string("Geração de arquivo remessa não está disponível para o banco ") + Classe.Codigo +
                       " - " + Classe.NomeBanco);
}

bool SemRetorno(const TClasseBanco &, TCobranca &, std::vector<std::string>) { return false; }
bool SemRemessa(const TClasseBanco &, TCobranca &, std::vector<std::string> &) { return false; }

} // namespace regras

namespace {

using namespace regras;

// One class: code, display name, check digit, free field, display texts, then its file rules.
#define BANCO_(cod, nome, digito, campo, formatar, retorno, remessa)                                                 \
  TClasseBanco{"TBanco" #cod, #cod, nome, NomeDaTabela, nullptr, campo, digito, formatar, retorno, remessa}
#define BANCO(...) BANCO_(__VA_ARGS__)
#define RECUSA RecusarRetorno, RecusarRemessa
#define FALSO SemRetorno, SemRemessa
#define REGRAS(cod) Digito##cod, CampoLivre##cod, Formatar##cod

// In the order in which the classes register.
const TClasseBanco Bancos[] = {
    BANCO(707, "DAYCOVAL", DigitoAgenciaCarteira, CampoLivreAgenciaCarteira, Formatar707, FALSO),
    BANCO(237, "BRADESCO S.A.", REGRAS(237), FALSO),
    BANCO(001, "Banco do Brasil SA", REGRAS(001), RECUSA),
    BANCO(004, "BANCO DO NORDESTE", REGRAS(004), RECUSA),
    BANCO(275, "Banco Real S.A.", REGRAS(275), RECUSA),
    BANCO(356, "Banco Real ABN AMRO", REGRAS(356), RECUSA),
    BANCO(033, "Santander", REGRAS(033), RECUSA),
    BANCO(341, "Banco Itaú S.A.", REGRAS(341), LerRetorno341, GerarRemessa341),
    BANCO(453, "BANCO RURAL", REGRAS(453), RECUSA),
    BANCO(422, "Banco Safra", REGRAS(422), RECUSA),
    TClasseBanco{"TBanco399", "399", "HSBC", NomeDaTabela, DataJuliano399, CampoLivre399, Digito399, Formatar399,
                 RECUSA},
    BANCO(479, "Bank Boston", REGRAS(479), RECUSA),
    BANCO(409, "UNIBANCO", REGRAS(409), RECUSA),
    BANCO(347, "SUDAMERIS", REGRAS(347), RECUSA),
    BANCO(653, "Banco Indusval S. A. - Voiter", REGRAS(653), LerRetorno653, GerarRemessa653),
    BANCO(745, "CITIBANK", REGRAS(745), RECUSA),
    BANCO(748, "SICREDI", REGRAS(748), FALSO),
    BANCO(756, "SICOOB", REGRAS(756), FALSO),
    BANCO(104, "Caixa Econ. Federal", REGRAS(104), LerRetorno104, GerarRemessa104),
    BANCO(246, "ABC do Brasil", DigitoAgenciaCarteira, CampoLivreAgenciaCarteira, Formatar212e246, RECUSA),
    BANCO(212, " Banco Original S/A", DigitoAgenciaCarteira, CampoLivreAgenciaCarteira, Formatar212e246, RECUSA),
    BANCO(643, "Banco Pine S/A", DigitoAgenciaCarteira, CampoLivreAgenciaCarteira, Formatar643, RECUSA),
    BANCO(224, "BANCO FIBRA", DigitoAgenciaCarteira, CampoLivreAgenciaCarteira, Formatar224, FALSO),
    BANCO(021, "BANESTES", REGRAS(021), RECUSA),
    BANCO(604, "BANCO INDUSTRIAL DO BRASIL", DigitoAgenciaCarteira, CampoLivreAgenciaCarteira, Formatar604, RECUSA),
    BANCO(329, "QI SCD", REGRAS(329), FALSO),
    BANCO(457, "UY3", REGRAS(457), FALSO),
    BANCO(094, "Banco FINAXIS", REGRAS(094), FALSO),
};

#undef BANCO
#undef BANCO_
#undef RECUSA
#undef FALSO
#undef REGRAS

} // namespace

void RegistrarBancos() {
  for (const TClasseBanco &c : Bancos)
    RegistrarClasseBanco(c);
}

} // namespace boleto
