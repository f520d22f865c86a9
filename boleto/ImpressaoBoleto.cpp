// Slip output: layout choice, preview, printing, PDF files in the temporary folder and the slip's
// pictures. Each operation builds its own layout and releases it on return, also on failure.
#include "boleto/ImpressaoBoleto.h"

#include "boleto/Boleto021.h"
#include "boleto/Boleto104.h"
#include "boleto/Boleto5SemRegistro.h"
#include "boleto/Cobranca.h"
#include "boleto/Formatacao.h"
#include "boleto/PreencherBoleto.h"
#include "platform/report/DirectPdf.h"
#include "platform/report/Error.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Printing.h"
#include "platform/report/Units.h"
#include "platform/report/Viewer.h"
#include "platform/rtl/Convert.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrinterInfo>
#include <QVBoxLayout>

#include <climits>
#include <cstring>

namespace boleto {

namespace {

// Default output, used whenever no other output is in place. SaidaPlataforma keeps a single static
// instance of it for the whole process.
class Plataforma final : public SaidaBoleto {
public:
  // Builds a modal dialog around a viewer and renders the layout once for the screen. It then
  // blocks in exec until the window closes. The viewer is detached from the layout before the
  // dialog, which owns it, is destroyed.
  void Visualizar(TBoleto &ABoleto) override {
    QDialog janela;
    janela.setWindowTitle(QString::fromStdString(ABoleto.title));
    janela.setObjectName("BoletoPreview");
    // The layout and the viewer are parented to the dialog, so Qt deletes them with it and nothing
    // here deletes them.
    auto *disposicao = new QVBoxLayout(&janela);
    disposicao->setContentsMargins(0, 0, 0, 0);
    auto *visor = new report::Viewer(&janela);
    disposicao->addWidget(visor);
    visor->setZoomSetting(ABoleto.VisualizarPaginaInteira ? report::ZoomSetting::WholePage
                                                          : report::ZoomSetting::PageWidth);
    visor->setReport(&ABoleto);
    janela.resize(900, 1000);
    // The device is switched to the screen only for this render and then put back. A later print
    // or PDF pass on the same layout therefore sees the device it had before.
    const report::Device antes = ABoleto.device;
    ABoleto.device = report::Device::Screen;
    ABoleto.print();
    ABoleto.device = antes;
    janela.exec();
    visor->setReport(nullptr);
  }

  void Imprimir(TBoleto &ABoleto) override {
    // No dialog is shown: the job goes to whatever printerName the layout already holds.
    ABoleto.showPrintDialog = false;
    report::printToPrinter(ABoleto);
  }

  std::vector<std::string> Impressoras() const override {
    std::vector<std::string> nomes;
    for (const QString &n : QPrinterInfo::availablePrinterNames())
      nomes.push_back(n.toStdString());
    return nomes;
  }
};

// Null means the platform output. DefinirSaidaBoleto sets it and SaidaAtual reads it.
SaidaBoleto *g_saida = nullptr;

// Checks for installed printers before handing over, so a machine without printers gets a clear
// rtl::Exception instead of a print attempt.
void ImprimirNaImpressora(TBoleto &ABoleto) {
  SaidaBoleto &saida = SaidaAtual();
  if (saida.Impressoras().empty())
    throw rtl::Exception("Nenhuma impressora instalada: o boleto não pode ser impresso.");
  saida.Imprimir(ABoleto);
}

// Characters a file name in the temporary folder cannot hold, or that would leave the folder.
bool ForaDoNome(unsigned char c) {
  // Control bytes, DEL, the path separators and the reserved characters are refused. Bytes of 0x80
  // and above pass, so multi-byte UTF-8 letters are kept whole.
  return c < 0x20 || c == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr;
}

// Drops each refused byte rather than replacing it; "12/34" gives "1234".
std::string Limpo(std::string_view texto) {
  std::string r;
  for (char c : texto)
    if (!ForaDoNome(static_cast<unsigned char>(c)))
      r += c;
  return r;
}

// Page 1 of the layout drawn at screen resolution, turned into one bit a pixel.
TBitmapMono Monocromatico(const QImage &imagem) {
  // Only dark pixels are set in the result; the bitmap has the image's own size.
  TBitmapMono r(imagem.width(), imagem.height());
  const QImage cinza = imagem.convertToFormat(QImage::Format_Grayscale8);
  for (int y = 0; y < cinza.height(); ++y) {
    const uchar *linha = cinza.constScanLine(y);
    for (int x = 0; x < cinza.width(); ++x)
      if (linha[x] < 128)
        r.SetPixel(x, y, true);
  }
  return r;
}

QImage DesenharPagina(const report::Page &pagina) {
  // The target rectangle is computed at 96 dpi. The image's metadata is set to the same 96 dpi
  // (about 3780 dots per metre). The white fill is needed because painting draws only the content.
  const QRectF alvo = report::pageRectOnDevice(pagina, 96, 96);
  QImage imagem(alvo.size().toSize(), QImage::Format_RGB32);
  imagem.fill(Qt::white);
  imagem.setDotsPerMeterX(qRound(96 / 0.0254));
  imagem.setDotsPerMeterY(qRound(96 / 0.0254));
  QPainter pintor(&imagem);
  report::paintPage(pintor, pagina, alvo);
  pintor.end();
  return imagem;
}

} // namespace

SaidaBoleto &SaidaPlataforma() {
  // Built on first use and lives until the process ends.
  static Plataforma plataforma;
  return plataforma;
}

// Returns the previous output so the caller can restore it afterwards.
SaidaBoleto *DefinirSaidaBoleto(SaidaBoleto *ASaida) {
  SaidaBoleto *anterior = g_saida;
  g_saida = ASaida;
  return anterior;
}

SaidaBoleto &SaidaAtual() { return g_saida ? *g_saida : SaidaPlataforma(); }

// The 399-without-registration test comes first, so a registered 399 title falls through to the
// general layout. If a filler throws, the unique_ptr releases the layout.
std::unique_ptr<TBoleto> CriarBoletoPreenchido(TTitulo &ATitulo) {
  const std::string &codigo = ATitulo.Cedente.ContaBancaria.Banco.Codigo();
  std::unique_ptr<TBoleto> boleto;
  if (codigo == "399" && ATitulo.CobrancaRegistrada == 0) {
    boleto = std::make_unique<TBoletoSemRegistro>();
    PreencherBoletoSemRegistro(ATitulo, *boleto);
  } else if (codigo == "104") {
    boleto = std::make_unique<TBoleto104>();
    PreencherBoleto104(ATitulo, *boleto);
  } else if (codigo == "021") {
    boleto = std::make_unique<TBoleto021>();
    PreencherBoleto021(ATitulo, *boleto);
  } else {
    boleto = std::make_unique<TBoleto>();
    PreencherBoleto(ATitulo, *boleto);
  }
  return boleto;
}

void SelecionarImpressoraPDF(TBoleto &ABoleto) {
  // The first match in the platform's order wins. Names are upper-cased first, so "pdf" matches
  // too.
  for (const std::string &nome : SaidaAtual().Impressoras()) {
    if (Maiusculas(nome).find("PDF") != std::string::npos) {
      // The printer is assigned only when it differs from the one already set.
      if (ABoleto.printerName != nome)
        ABoleto.printerName = nome;
      return;
    }
  }
}

namespace {

// The process's temporary folder: TMPDIR when set, else the system's. A TMPDIR that names no folder
// is an error, never a fall back to some other folder.
QString PastaTemporaria() {
  // An unset TMPDIR and an empty one both read as empty here, and both use the system folder.
  const QString tmpdir = qEnvironmentVariable("TMPDIR");
  if (tmpdir.isEmpty())
    return QDir::tempPath();
  const QFileInfo info(tmpdir);
  if (!info.exists())
    throw rtl::Exception("A pasta temporária \"" + tmpdir.toStdString() + "\" (TMPDIR) não existe");
  if (!info.isDir())
    throw rtl::Exception("A pasta temporária \"" + tmpdir.toStdString() + "\" (TMPDIR) não é uma pasta");
  // The canonical path resolves links and relative parts, so the file is built in the folder they
  // really point to.
  return info.canonicalFilePath();
}

} // namespace

std::string MontarNomeArquivoPDF(const TTitulo &ATitulo) {
  // Only the digits of the date and time texts are kept, so the separators of the current format
  // settings never reach the name.
  const rtl::TDateTime agora = rtl::Now();
  std::string digitos;
  for (char c : rtl::DateToStr(agora) + " " + rtl::TimeToStr(agora))
    if (c >= '0' && c <= '9')
      digitos += c;
  std::string meio = Limpo(ATitulo.NossoNumero) + Limpo(ATitulo.NumeroDocumento);
  const std::string fim = digitos + ".pdf";
  // "Tit" takes 3 bytes and the tail the rest. With NAME_MAX 255 and a tail of 14 digits plus
  // ".pdf" (18), the middle may hold 234 bytes.
  const size_t limite = NAME_MAX - 3 - fim.size();
  if (meio.size() > limite) {
    size_t corte = limite;
    // Backs up over UTF-8 continuation bytes (10xxxxxx) until meio[corte], the first byte dropped,
    // starts a character.
    while (corte > 0 && (static_cast<unsigned char>(meio[corte]) & 0xC0) == 0x80)
      --corte; // never inside a character
    meio.resize(corte);
  }
  return "Tit" + meio + fim;
}

void GerarArquivoPDF(TBoleto &ABoleto, const std::string &Caminho, std::string_view OrigemGeracao) {
  // Only the exact origin "A" keeps the layout's current printer.
  if (OrigemGeracao != "A")
    SelecionarImpressoraPDF(ABoleto);
  // Pages are generated here; writeDirectPdf gets the finished page list and the layout's title.
  report::writeDirectPdf(ABoleto.generate(), Caminho, ABoleto.title);
}

// Bands are walked in print order. The flag lets the first visible band start on page 0 even when
// it is taller than the usable height. Invisible bands take no room.
PosicaoCompensacao LocalizarCompensacao(const TBoleto &ABoleto) {
  // The engine's page breaking for bands of fixed height: a band that does not fit goes to a new page.
  const double topo = ABoleto.page.marginTop;
  const double fundo = ABoleto.page.pageHeight() - ABoleto.page.marginBottom;
  PosicaoCompensacao p;
  double y = topo;
  bool algo = false;
  for (const report::Band *banda : {ABoleto.QRBandComprovanteEntrega, ABoleto.QRSubDetail1,
                                    ABoleto.QRFichaRegistro, ABoleto.bandDetalhe}) {
    if (!banda->visible)
      continue;
    // The 1e-6 tolerance keeps a band that ends exactly on the bottom margin on the current page.
    if (algo && y + banda->height > fundo + 1e-6) {
      ++p.pagina;
      y = topo;
    }
    if (banda == ABoleto.bandDetalhe)
      p.topo = y * 96 / report::kMmPerInch;
    y += banda->height;
    algo = true;
  }
  return p;
}

void TTitulo::Visualizar() {
  // The layout is released when this returns, including when the preview throws.
  std::unique_ptr<TBoleto> boleto = CriarBoletoPreenchido(*this);
  SaidaAtual().Visualizar(*boleto);
}

void TTitulo::Imprimir() {
  std::unique_ptr<TBoleto> boleto = CriarBoletoPreenchido(*this);
  ImprimirNaImpressora(*boleto);
}

std::string TTitulo::GerarPDF(std::string_view Operacao, std::string_view OrigemGeracao,
                              std::vector<std::string> &MensagemInstrucao) {
  // The folder is resolved before any layout is filled, so a bad TMPDIR fails early.
  QString pasta = PastaTemporaria();
  if (!pasta.endsWith('/'))
    pasta += '/';
  const std::string caminho = pasta.toStdString() + MontarNomeArquivoPDF(*this);
  std::unique_ptr<TBoleto> boleto = CriarBoletoPreenchido(*this);
  // The instruction lines are copied out as the filler left them in the first instruction memo.
  MensagemInstrucao = boleto->Memo("txtInstrucoes").lines;
  GerarArquivoPDF(*boleto, caminho, OrigemGeracao);
  // An operation starting with 'I' prints and one starting with 'V' previews. Any other operation,
  // empty included, only writes the file, and the path is returned in every case.
  if (!Operacao.empty() && Operacao[0] == 'I')
    ImprimirNaImpressora(*boleto);
  else if (!Operacao.empty() && Operacao[0] == 'V')
    SaidaAtual().Visualizar(*boleto);
  return caminho;
}

TBitmapMono TTitulo::ImagemBoleto() {
  // Always uses the general layout, whatever the title's bank.
  TBoleto boleto;
  PreencherBoleto(*this, boleto);
  const std::vector<report::Page> &paginas = boleto.generate();
  return Monocromatico(DesenharPagina(paginas.front()));
}

TBitmapMono TTitulo::ImagemFichaCompensacao() {
  // The copy is cut where the compensation band really lies, whichever copies come before it.
  TBoleto boleto;
  PreencherBoleto(*this, boleto);
  const std::vector<report::Page> &paginas = boleto.generate();
  const PosicaoCompensacao pos = LocalizarCompensacao(boleto);
  const TBitmapMono pagina = Monocromatico(DesenharPagina(paginas.at(static_cast<size_t>(pos.pagina))));
  const int largura = pagina.Width();
  // The top is rounded to the nearest pixel row. The height runs to the page's bottom and is 0
  // when the top lies beyond it.
  const int inicio = static_cast<int>(pos.topo + 0.5);
  const int altura = std::max(0, pagina.Height() - inicio);
  // Each output column x reads page column 35 + x*727/width. For a 794-pixel page, x=0 reads 35
  // and x=793 reads 761, so the band is stretched to the full width.
  constexpr int kEsquerda = 35, kColunas = 727; // the band's columns, 38 to 756, with a little room
  TBitmapMono r(largura, altura);
  for (int y = 0; y < altura; ++y)
    for (int x = 0; x < largura; ++x)
      if (pagina.Pixel(kEsquerda + x * kColunas / largura, inicio + y))
        r.SetPixel(x, y, true);
  return r;
}

} // namespace boleto
