// The collection object: remittance writing and return reading dispatched to the bank's file rules.
#include "boleto/TCobranca.h"

#include "boleto/ArquivoTexto.h"
#include "boleto/Formatacao.h"
#include "boleto/RegrasBanco.h"
#include "platform/rtl/Exceptions.h"

namespace boleto {

namespace {

std::string Mensagem(std::string_view modelo, std::string_view codigo) {
  std::string r(modelo);
  r.replace(r.find("%s"), 2, codigo);
  return r;
}

[[noreturn]] void SemArquivos(std::string_view codigo) {
  throw rtl::Exception(
      Mensagem("Processamento de arquivos remessa / retorno para o banco %s não está disponível", codigo));
}

} // namespace

TCobranca::TCobranca() : titulos_(std::make_unique<TTituloList>()) {}

std::unique_ptr<TTituloList> TCobranca::SetTitulos(std::unique_ptr<TTituloList> ATitulos) {
  if (!ATitulos)
    throw rtl::Exception("A cobrança não aceita uma lista de títulos vazia");
  titulos_.swap(ATitulos);
  return ATitulos;
}

bool TCobranca::GerarRemessa() {
  if (titulos_->Count() == 0)
    throw rtl::Exception("Não há títulos para gerar arquivo remessa. A coleção de títulos está vazia");
  std::vector<std::string> remessa;
  if (TipoMovimento != tmRemessa && TipoMovimento != tmRemessaTeste)
    TipoMovimento = tmRemessa;
  const std::string codigo = Num(titulos_->GetItem(0).Cedente.ContaBancaria.Banco.Codigo(), 3);
  const TClasseBanco *classe = ClasseDoBanco(codigo);
  if (!classe)
    SemArquivos(codigo);
  if (!classe->GerarRemessa)
    throw rtl::Exception(Mensagem("A geração de arquivo remessa para o banco %s não está disponível", codigo));
  const bool gerou = classe->GerarRemessa(*classe, *this, remessa);
  if (gerou)
    arquivo::GravarLinhas(NomeArquivo, remessa);
  return gerou;
}

bool TCobranca::LerRetorno() {
  if (!arquivo::ArquivoExiste(NomeArquivo))
    throw rtl::Exception("O arquivo " + NomeArquivo + " não foi localizado");
  std::vector<std::string> retorno = arquivo::LerLinhas(NomeArquivo);
  if (retorno.size() < 3) {
    titulos_->Clear();
    return false;
  }

  const std::string &primeira = retorno[0];
  const size_t tamanho = Comprimento(primeira);
  std::string codigo;
  if (tamanho == 240) {
    LayoutArquivo = laCNAB240;
    if (Caracteres(primeira, 143, 1) != "2")
      throw rtl::Exception(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240");
    codigo = Caracteres(primeira, 1, 3);
  } else if (tamanho == 400) {
    LayoutArquivo = laCNAB400;
    if (Caracteres(primeira, 1, 19) != "02RETORNO01COBRANCA")
      throw rtl::Exception(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB400");
    codigo = Caracteres(primeira, 77, 3);
  } else {
    LayoutArquivo = laOutro;
    throw rtl::Exception(NomeArquivo + " não é um arquivo de retorno de cobrança com layout CNAB240 ou CNAB400");
  }

  const TClasseBanco *classe = ClasseDoBanco(codigo);
  if (!classe)
    SemArquivos(codigo);
  if (!classe->LerRetorno)
    throw rtl::Exception(Mensagem("O processamento de arquivo retorno do banco %s não está disponível", codigo));
  // The rules change the titles and the file's number and date only when the whole file was read.
  // The lines go to the rule, which frees each record once read.
  if (!classe->LerRetorno(*classe, *this, std::move(retorno))) {
    titulos_->Clear();
    return false;
  }
  TipoMovimento = tmRetorno;
  return true;
}

} // namespace boleto
