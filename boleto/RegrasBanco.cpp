// The class registry of the bank rules and the dispatch sites of the title and the bank.
#include "boleto/RegrasBanco.h"

#include "boleto/Cobranca.h"
#include "boleto/Formatacao.h"
#include "platform/rtl/Exceptions.h"

#include <unordered_map>

namespace boleto {

namespace {

struct Registro {
  std::vector<const TClasseBanco *> ordem;
  std::unordered_map<std::string, const TClasseBanco *> porNome;
};

Registro &Classes() {
  static Registro registro;
  return registro;
}

std::string Mensagem(std::string_view modelo, std::string_view codigo) {
  std::string r(modelo);
  r.replace(r.find("%s"), 2, codigo);
  return r;
}

} // namespace

void RegistrarClasseBanco(const TClasseBanco &Classe) {
  Registro &r = Classes();
  const auto [it, novo] = r.porNome.emplace(Classe.NomeClasse, &Classe);
  if (novo)
    r.ordem.push_back(&Classe);
  else if (it->second != &Classe)
    throw rtl::Exception(std::string("Já existe uma classe registrada com o nome ") + Classe.NomeClasse);
}

const TClasseBanco *ProcurarClasseBanco(std::string_view NomeClasse) {
  const Registro &r = Classes();
  const auto it = r.porNome.find(std::string(NomeClasse));
  return it == r.porNome.end() ? nullptr : it->second;
}

std::vector<std::string> ClassesBancoRegistradas() {
  std::vector<std::string> nomes;
  for (const TClasseBanco *c : Classes().ordem)
    nomes.emplace_back(c->NomeClasse);
  return nomes;
}

std::vector<std::string> RegrasPublicadas(const TClasseBanco &Classe) {
  std::vector<std::string> r;
  if (Classe.GetNomeBanco)
    r.emplace_back("GetNomeBanco");
  if (Classe.DataJuliano)
    r.emplace_back("DataJuliano");
  if (Classe.GetCampoLivreCodigoBarra)
    r.emplace_back("GetCampoLivreCodigoBarra");
  if (Classe.CalcularDigitoNossoNumero)
    r.emplace_back("CalcularDigitoNossoNumero");
  if (Classe.FormatarBoleto)
    r.emplace_back("FormatarBoleto");
  if (Classe.LerRetorno)
    r.emplace_back("LerRetorno");
  if (Classe.GerarRemessa)
    r.emplace_back("GerarRemessa");
  return r;
}

bool PublicaRegra(const TClasseBanco &Classe, std::string_view NomeRegra) {
  for (const std::string &n : RegrasPublicadas(Classe))
    if (n == NomeRegra)
      return true;
  return false;
}

const TClasseBanco *ClasseDoBanco(std::string_view Codigo3) {
  std::string nome = "TBanco";
  nome += Codigo3;
  const Registro &r = Classes();
  const auto it = r.porNome.find(nome);
  return it == r.porNome.end() ? nullptr : it->second;
}

std::string CodigoBancoEfetivo(const TTitulo &ATitulo) {
  std::string codigo = Num(ATitulo.Cedente.ContaBancaria.Banco.Codigo(), 3);
  if (codigo == "229")
    codigo = "237";
  return codigo;
}

std::string TBanco::Nome() const {
  const std::string codigo = Num(codigo_, 3);
  const TClasseBanco *classe = ClasseDoBanco(codigo);
  if (!classe)
    throw rtl::Exception(Mensagem("O banco %s não está disponível", codigo));
  if (!classe->GetNomeBanco)
    throw rtl::Exception(Mensagem("O nome do banco %s não está disponível", codigo));
  return classe->GetNomeBanco(*classe);
}

std::string TTitulo::CalcularDigitoNossoNumero() const {
  const std::string codigo = CodigoBancoEfetivo(*this);
  const TClasseBanco *classe = ClasseDoBanco(codigo);
  if (!classe)
    throw rtl::Exception(Mensagem("Os boletos para o banco %s não estão disponíveis", codigo));
  if (!classe->CalcularDigitoNossoNumero)
    throw rtl::Exception(
        Mensagem("O cálculo do dígito do nosso número para o banco %s não está disponível", codigo));
  return classe->CalcularDigitoNossoNumero(*classe, *this);
}

bool FormatarTextosBoleto(const TTitulo &ATitulo, std::string &AAgenciaCodigoCedente, std::string &ANossoNumero,
                          std::string &ACarteira, std::string &AEspecieDocumento, std::string &AUsoBanco) {
  const TClasseBanco *classe = ClasseDoBanco(CodigoBancoEfetivo(ATitulo));
  if (!classe || !classe->FormatarBoleto)
    return false;
  classe->FormatarBoleto(*classe, ATitulo, AAgenciaCodigoCedente, ANossoNumero, ACarteira, AEspecieDocumento,
                         AUsoBanco);
  return true;
}

} // namespace boleto
