// Slip output: the layout a title prints on, the preview, the printer and the PDF file, and where the
// platform's printers and preview window come in (tests put their own in place).
#pragma once

#include "boleto/Boleto5.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace boleto {

class TTitulo;

// The platform's side of slip output.
class SaidaBoleto {
public:
  virtual ~SaidaBoleto() = default;
  // Shows the filled layout and returns when its window has closed.
  virtual void Visualizar(TBoleto &ABoleto) = 0;
  // Prints the layout on its printer (its printerName; empty: the system's default), without a dialog.
  virtual void Imprimir(TBoleto &ABoleto) = 0;
  // The installed printers, in the platform's order.
  virtual std::vector<std::string> Impressoras() const = 0;
};

// The platform's: a modal preview window, printing through Qt, the printers Qt lists (CUPS).
SaidaBoleto &SaidaPlataforma();
// Puts another output in place (null: the platform's again) and returns the one it replaces. The
// object must outlive its use.
SaidaBoleto *DefinirSaidaBoleto(SaidaBoleto *ASaida);
SaidaBoleto &SaidaAtual();

// The layout a title prints on and its filled form: TBoletoSemRegistro for bank 399 without
// registration, TBoleto104, TBoleto021, else TBoleto.
std::unique_ptr<TBoleto> CriarBoletoPreenchido(TTitulo &ATitulo);

// Points the layout at the first installed printer whose name holds "PDF" in any case; without one
// the layout's printer stays as it was.
void SelecionarImpressoraPDF(TBoleto &ABoleto);

// "Tit" + nosso número + document number (without characters a file name cannot hold) + the digits
// of the current date and time + ".pdf", cut to the file system's name limit.
std::string MontarNomeArquivoPDF(const TTitulo &ATitulo);

// Writes the layout's pages as an A4 PDF at Caminho with report::writeDirectPdf: through a new file in
// the same folder renamed over the target, so a link planted at Caminho is replaced rather than
// followed and a failure leaves no half-written file. Unless OrigemGeracao is exactly "A" the layout
// is first pointed at a PDF printer.
void GerarArquivoPDF(TBoleto &ABoleto, const std::string &Caminho, std::string_view OrigemGeracao);

// Where the compensation copy starts on its page (page index, top in pixels of 1/96 inch), as the
// engine breaks pages for the copies that are on.
struct PosicaoCompensacao {
  int pagina = 0;
  double topo = 0;
};
PosicaoCompensacao LocalizarCompensacao(const TBoleto &ABoleto);

} // namespace boleto
