// One collection file exchanged with a bank: a remittance written from its titles or a return read
// into them, through the file rules of the bank that the first title or the file's header names.
#pragma once

#include "boleto/Cobranca.h"
#include "platform/rtl/DateTime.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace boleto {

class TCobranca {
public:
  TCobranca();
  BOLETO_SEM_COPIA(TCobranca);
  virtual ~TCobranca() = default;

  std::string Name;
  int64_t Tag = 0;

  std::string NomeArquivo;               // full path of the file to write or read
  int32_t NumeroArquivo = 0;             // sequence number of the file
  rtl::TDateTime DataArquivo = 0;        // date (and for CNAB 240 the time) of the file
  TLayoutArquivo LayoutArquivo = laCNAB400;
  TTipoMovimento TipoMovimento = tmRetorno;

  TTituloList &Titulos() { return *titulos_; }
  const TTituloList &Titulos() const { return *titulos_; }
  // Takes the list over and hands back the one it held.
  std::unique_ptr<TTituloList> SetTitulos(std::unique_ptr<TTituloList> ATitulos);

  // Writes NomeArquivo from Titulos through the file rule of the first title's bank; the rule's
  // result. The file is replaced only when the whole remittance was built.
  bool GerarRemessa();
  // Reads NomeArquivo into Titulos, DataArquivo, NumeroArquivo, LayoutArquivo and TipoMovimento.
  // A refusal leaves all of them as they were, except LayoutArquivo, which tells the layout found.
  // False, with no titles, when the file has fewer than three lines or the bank reads no returns.
  bool LerRetorno();

  // A readable text of the collection, one entry per line (the instructions entry may span lines).
  std::vector<std::string> GerarRelatorio() const;
  std::vector<std::string> Relatorio() const { return GerarRelatorio(); }

private:
  std::unique_ptr<TTituloList> titulos_;
};

} // namespace boleto
