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

Comuns400::Comuns400(const registro::Leitor &cabecalho) : Empresa(cabecalho.Aparado(47, 30)) {
  Banco.SetCodigo(cabecalho.Texto(77, 3));
}

void Comuns400::Preencher(TCedente &ACedente) const {
  ACedente.Nome = Empresa;
  ACedente.ContaBancaria.Banco.Assign(Banco);
}

const char *Inscricao400(TTipoInscricao t) {
  return t == tiPessoaFisica ? "01" : t == tiPessoaJuridica ? "02" : "03";
}

TTipoInscricao InscricaoLida400(std::string_view codigo) {
  return codigo == "01" ? tiPessoaFisica : codigo == "02" ? tiPessoaJuridica : tiOutro;
}

const char *Aceite(TAceiteDocumento a) { return a == adSim ? "A" : "N"; }

std::string EnderecoDoSacado(const TEndereco &e) {
  std::string r;
  r.reserve(e.Rua.size() + e.Numero.size() + e.Complemento.size() + 2);
  r.append(e.Rua.view()).append(1, ' ').append(e.Numero.view()).append(1, ' ').append(e.Complemento.view());
  return r;
}

std::string Estado(const TEndereco &e) { return FormatarCampo(e.Estado.str(), 2, false, ' '); }

void ConferirNumeroArquivo(int32_t NumeroArquivo, int digitos) {
  if (NumeroArquivo < 0)
    throw rtl::Exception("O número do arquivo (NumeroArquivo) não pode ser negativo: " + std::to_string(NumeroArquivo));
  if (std::to_string(NumeroArquivo).size() > static_cast<size_t>(digitos))
    throw rtl::Exception("O número do arquivo (NumeroArquivo) tem mais de " + std::to_string(digitos) +
                         " dígitos: " + std::to_string(NumeroArquivo));
}

void ConferirQuantidade(const TTituloList &ATitulos, int maximo) {
  if (ATitulos.Count() > maximo)
    throw rtl::Exception("A remessa tem " + std::to_string(ATitulos.Count()) +
                         " títulos e o layout comporta no máximo " + std::to_string(maximo));
}

bool GerarRemessa400(const TClasseBanco &Classe, TCobranca &ACobranca, std::vector<std::string> &Remessa,
                     Cabecalho400 cabecalho, Detalhe400 detalhe) {
  const TTituloList &titulos = ACobranca.Titulos();
  Remessa.clear();
  if (titulos.Count() == 0)
    return false;
  ConferirQuantidade(titulos, 999997); // the sequence has six digits
  std::vector<std::string> linhas;
  linhas.reserve(static_cast<size_t>(titulos.Count()) + 2);
  linhas.push_back(cabecalho(Classe, ACobranca, titulos[0]));
  for (int i = 0; i < titulos.Count(); ++i) {
    const TTitulo &t = titulos[i];
    if (Num(t.Cedente.ContaBancaria.Banco.Codigo(), 3) != Classe.Codigo)
      throw rtl::Exception(std::string("Titulo não pertence ao banco ") + Classe.Codigo + " - " + Classe.NomeBanco);
    linhas.push_back(detalhe(t, i + 2));
  }
  registro::Escritor trailer(400, titulos[0]);
  trailer.Fixo(1, "9");
  trailer.Brancos(2, 393);
  trailer.Numero(395, 6, std::to_string(titulos.Count() + 2));
  linhas.push_back(trailer.Fim());
  Remessa.swap(linhas);
  return true;
}

void LerDetalhes400(std::vector<std::string> &Retorno, RetornoLido &lido,
                    const std::function<std::unique_ptr<TTitulo>(const registro::Leitor &)> &detalhe) {
  const size_t fim = registro::FimDosRegistros(Retorno);
  if (fim < 2 || Retorno[fim - 1].compare(0, 1, "9") != 0)
    registro::Truncado("falta o registro trailer (tipo 9) no fim do arquivo");
  for (size_t i = 1; i + 1 < fim; ++i)
    if (Retorno[i].compare(0, 1, "1") == 0) {
      const registro::Leitor l(Retorno[i], i + 1);
      l.ConferirTamanho(400);
      lido.Adicionar(detalhe(l));
      Soltar(Retorno[i]);
    }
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

bool LerRetorno104(const TClasseBanco &c, TCobranca &ACobranca, std::vector<std::string> Retorno) {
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
