// File rules of banks 104, 341 and 653, whose remittance and return files this library writes and reads.
// Until the record layouts are in place they fail with the dispatch's own "not available" messages.
#include "boleto/Bancos.h"
#include "platform/rtl/Exceptions.h"

namespace boleto::regras {

namespace {

[[noreturn]] void RemessaIndisponivel(const TClasseBanco &Classe) {
  throw rtl::Exception(std::string("A geração de arquivo remessa para o banco ") + Classe.Codigo +
                       " não está disponível");
}

[[noreturn]] void RetornoIndisponivel(const TClasseBanco &Classe) {
  throw rtl::Exception(std::string("O processamento de arquivo retorno do banco ") + Classe.Codigo +
                       " não está disponível");
}

} // namespace

bool GerarRemessa104(const TClasseBanco &c, TCobranca &, std::vector<std::string> &) { RemessaIndisponivel(c); }
bool LerRetorno104(const TClasseBanco &c, TCobranca &, const std::vector<std::string> &) { RetornoIndisponivel(c); }
bool GerarRemessa341(const TClasseBanco &c, TCobranca &, std::vector<std::string> &) { RemessaIndisponivel(c); }
bool LerRetorno341(const TClasseBanco &c, TCobranca &, const std::vector<std::string> &) { RetornoIndisponivel(c); }
bool GerarRemessa653(const TClasseBanco &c, TCobranca &, std::vector<std::string> &) { RemessaIndisponivel(c); }
bool LerRetorno653(const TClasseBanco &c, TCobranca &, const std::vector<std::string> &) { RetornoIndisponivel(c); }

} // namespace boleto::regras
