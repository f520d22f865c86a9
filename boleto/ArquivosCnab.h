// Pieces shared by the record layouts of the collection files, and the layout writers and readers of
// bank 104 that its two file rules choose between.
#pragma once

#include "boleto/Cobranca.h"
#include "boleto/RegrasBanco.h"
#include "boleto/Registros.h"
#include "boleto/TCobranca.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace boleto::regras {

// What a return reader collected; handed to the collection only when the whole file was read.
struct RetornoLido {
  std::unique_ptr<TTituloList> Titulos = std::make_unique<TTituloList>();
  TDate DataArquivo;
  int32_t NumeroArquivo = 0;

  void Adicionar(std::unique_ptr<TTitulo> ATitulo) { Titulos->Insert(Titulos->Count(), std::move(ATitulo)); }
  void Aplicar(TCobranca &ACobranca);
};

// What every title of a 400-character return takes from its header (the company's name and the bank),
// and the detail fields that repeat from title to title.
struct Comuns400 {
  TextoPartilhado Empresa;
  TBanco Banco;
  registro::Repetidos Repetidos;

  explicit Comuns400(const registro::Leitor &cabecalho);
  // Puts the header's company name and bank into a title's beneficiary.
  void Preencher(TCedente &ACedente) const;
};

// Inscription kind in the 400-character layouts: "01", "02", "03"; and read back from "01"/"02".
const char *Inscricao400(TTipoInscricao t);
TTipoInscricao InscricaoLida400(std::string_view codigo);
const char *Aceite(TAceiteDocumento a);
// The payer's street, number and complement joined by blanks, as one text field takes them.
std::string EnderecoDoSacado(const TEndereco &e);
// The two letters of the state, right-aligned and blank-filled.
std::string Estado(const TEndereco &e);
// Refuses a file number that is negative or longer than its header field's digits, which would be cut
// to its rightmost digits and repeat an earlier number at the bank.
void ConferirNumeroArquivo(int32_t NumeroArquivo, int digitos);
// Refuses a file whose record sequence would not fit its field.
void ConferirQuantidade(const TTituloList &ATitulos, int maximo);

// The 400-character remittance of banks 341, 653 and 104: the header from the first title, one
// detail per title of the class's bank (sequence from 2), and the trailer with the record count.
using Cabecalho400 = std::string (*)(const TClasseBanco &Classe, const TCobranca &ACobranca, const TTitulo &Primeiro);
using Detalhe400 = std::string (*)(const TTitulo &ATitulo, int Sequencia);
bool GerarRemessa400(const TClasseBanco &Classe, TCobranca &ACobranca, std::vector<std::string> &Remessa,
                     Cabecalho400 cabecalho, Detalhe400 detalhe);
// The details of a 400-character return: the lines between the header and the trailer that begin
// with "1", each of exactly 400 characters; a file whose last record is not a trailer is refused as
// truncated. Each detail's line is freed once it is read.
void LerDetalhes400(std::vector<std::string> &Retorno, RetornoLido &lido,
                    const std::function<std::unique_ptr<TTitulo>(const registro::Leitor &)> &detalhe);

// Frees the characters of a line that has been read.
inline void Soltar(std::string &linha) { std::string().swap(linha); }

[[noreturn]] void RetornoVazio();
[[noreturn]] void RetornoDeOutroBanco(const TClasseBanco &Classe);

bool GerarRemessaCNAB240(const TClasseBanco &Classe, TCobranca &ACobranca, std::vector<std::string> &Remessa);
// The two readers free each record they have read.
bool LerRetornoCNAB240(const TClasseBanco &Classe, TCobranca &ACobranca, std::vector<std::string> &Retorno);
bool GerarRemessaCNAB400(const TClasseBanco &Classe, TCobranca &ACobranca, std::vector<std::string> &Remessa);
bool LerRetornoCNAB400(const TClasseBanco &Classe, TCobranca &ACobranca, std::vector<std::string> &Retorno);

} // namespace boleto::regras
