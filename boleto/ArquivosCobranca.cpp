// File rules of banks 104, 341 and 653: the entry points of the bank table, bank 104's choice between
// its two layouts, and the pieces the layouts share.
#include "boleto/ArquivosCnab.h"
#include "boleto/Bancos.h"
#include "boleto/Formatacao.h"
#include "platform/rtl/Exceptions.h"

namespace boleto::regras {

void RetornoLido::Aplicar(TCobranca &ACobranca) {
  ACobranca.SetTitulos(std::move(Titulos));
  ACobranca.DataArquivo = DataArquivo.ToDateTime();
  ACobranca.NumeroArquivo = NumeroArquivo;
}

const char *Inscricao400(TTipoInscricao t) {
  return t == tiPessoaFisica ? "01" : t == tiPessoaJuridica ? "02" : "03";
}

TTipoInscricao InscricaoLida400(std::string_view codigo) {
  return codigo == "01" ? tiPessoaFisica : codigo == "02" ? tiPessoaJuridica : tiOutro;
}

const char *Aceite(TAceiteDocumento a) { return a == adSim ? "A" : "N"; }

std::string EnderecoDoSacado(const TEndereco &e) { return e.Rua + " " + e.Numero + " " + e.Complemento; }

std::string Estado(const TEndereco &e) { return FormatarCampo(e.Estado.str(), 2, false, ' '); }

void ConferirQuantidade(const TTituloList &ATitulos, int maximo) {
  if (ATitulos.Count() > maximo)
    throw rtl::Exception("A remessa tem " + std::to_string(ATitulos.Count()) +
                         " títulos e o layout comporta no máximo " + std::to_string(maximo));
}

void RetornoVazio() { throw rtl::Exception("O retorno está vazio. Não há dados para processar"); }

void RetornoDeOutroBanco(const TClasseBanco &Classe) {
  throw rtl::Exception(std::string("Este não é um retorno de cobrança do banco ") + Classe.Codigo + " - " +
                       Classe.NomeBanco);
}

bool GerarRemessa104(const TClasseBanco &c, TCobranca &ACobranca, std::vector<std::string> &Remessa) {
  switch (ACobranca.LayoutArquivo) {
  case laCNAB240:
    return GerarRemessaCNAB240(c, ACobranca, Remessa);
  case laCNAB400:
    return GerarRemessaCNAB400(c, ACobranca, Remessa);
  default:
    return false;
  }
}

bool LerRetorno104(const TClasseBanco &c, TCobranca &ACobranca, const std::vector<std::string> &Retorno) {
  if (Retorno.empty())
    RetornoVazio();
  const size_t tamanho = Comprimento(Retorno[0]);
  if (tamanho == 240) {
    ACobranca.LayoutArquivo = laCNAB240;
    LerRetornoCNAB240(c, ACobranca, Retorno);
  } else if (tamanho == 400) {
    ACobranca.LayoutArquivo = laCNAB400;
    LerRetornoCNAB400(c, ACobranca, Retorno);
  } else {
    ACobranca.LayoutArquivo = laOutro;
    throw rtl::Exception("Tamanho de registro inválido: " + std::to_string(tamanho));
  }
  return true;
}

} // namespace boleto::regras
