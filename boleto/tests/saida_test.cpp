// Slip output: layout choice, the PDF file (name, atomic writing, texts read back, bars decoded by an
// independent reader), printer choice, preview, printing and the slip's pictures.
#include "boleto/Formatacao.h"
#include "boleto/ImpressaoBoleto.h"
#include "boleto/PreencherBoleto.h"
#include "boleto/tests/Apoio.h"
#include "platform/rtl/TestClock.h"
#include "boleto/tests/TitulosBoleto.h"
#include "platform/report/DirectPdf.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Printing.h"
#include "platform/report/Units.h"
#include "platform/report/Viewer.h"
#include "platform/report/tests/PdfProbe.h"
#include "platform/vcl/tests/TestApp.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <cstdlib>
#include <functional>

namespace boleto {
namespace {

using report::testing::readPdf;
using teste::BancoTeste;
using teste::MensagemDe;
using teste::TituloTeste;

// Printers of a test machine, and a record of what was previewed and printed.
class SaidaFalsa final : public SaidaBoleto {
public:
  std::vector<std::string> impressoras;
  std::vector<std::string> visualizados, impressos; // layout name and printer
  bool imprimirDeVerdade = false;

  void Visualizar(TBoleto &b) override { visualizados.push_back(b.name() + "|" + b.title); }
  void Imprimir(TBoleto &b) override {
    impressos.push_back(b.name() + "|" + b.printerName);
    if (imprimirDeVerdade)
      SaidaPlataforma().Imprimir(b);
  }
  std::vector<std::string> Impressoras() const override { return impressoras; }
};

class Saida : public ::testing::Test {
protected:
  void SetUp() override {
    vcltest::app();
    RegistrarBancos();
    ::unsetenv("CURVA_SLIP_LOGO_FOLDER");
    ASSERT_TRUE(pasta.isValid());
    const char *antes = std::getenv("TMPDIR");
    tmpAntes = antes ? antes : "";
    ::setenv("TMPDIR", pasta.path().toUtf8().constData(), 1);
    anterior = DefinirSaidaBoleto(&saida);
  }
  void TearDown() override {
    DefinirSaidaBoleto(anterior);
    if (tmpAntes.empty())
      ::unsetenv("TMPDIR");
    else
      ::setenv("TMPDIR", tmpAntes.c_str(), 1);
  }

  static std::unique_ptr<TTitulo> Titulo(const char *banco, int registrada = 1) {
    return TituloTeste(BancoTeste{banco, banco, "", registrada});
  }
  QStringList Arquivos() const { return QDir(pasta.path()).entryList(QDir::Files | QDir::Hidden | QDir::System); }

  rtl::TestClock relogio{rtl::EncodeDate(2026, 4, 15) + rtl::EncodeTime(10, 30, 0)};
  QTemporaryDir pasta;
  std::string tmpAntes;
  SaidaFalsa saida;
  SaidaBoleto *anterior = nullptr;
};

TEST_F(Saida, TheLayoutFollowsTheBankAndRegistration) {
  struct Caso {
    const char *banco;
    int registrada;
    const char *layout;
  };
  const Caso casos[] = {{"399", 0, "TBoletoSemRegistro"}, {"399", 1, "TBoleto"}, {"399", 2, "TBoleto"},
                        {"104", 0, "TBoleto104"},         {"021", 0, "TBoleto021"}, {"021", 1, "TBoleto021"},
                        {"237", 0, "TBoleto"},            {"748", 0, "TBoleto"}};
  for (const Caso &c : casos) {
    auto t = Titulo(c.banco, c.registrada);
    if (std::string_view(c.banco) == "399" && c.registrada == 0) {
      t->Cedente.CodigoCedente = "1234567";
      t->NossoNumero = "1234567890123456";
    }
    t->Visualizar();
    ASSERT_FALSE(saida.visualizados.empty());
    EXPECT_EQ(saida.visualizados.back().substr(0, saida.visualizados.back().find('|')), c.layout) << c.banco;
  }
  EXPECT_EQ(saida.visualizados.back(), "TBoleto| Cobrança - NF4521-1  SICREDI - Sacado: Açougue São João");
}

TEST_F(Saida, GerarPdfWritesThenPrintsOrPreviewsAsAsked) {
  struct Caso {
    const char *operacao, *origem;
    size_t visualizados, impressos;
    const char *impressora;
  };
  const Caso casos[] = {
      {"V", "A", 1, 0, ""},          {"Visualizar", "", 1, 0, ""}, {"I", "A", 0, 1, ""},
      {"I", "a", 0, 1, "fila Pdf 2"}, {"Imprimir", "", 0, 1, "fila Pdf 2"}, {"", "", 0, 0, ""},
      {"x", "A", 0, 0, ""},          {"i", "", 0, 0, ""},
  };
  saida.impressoras = {"Laser do escritório", "fila Pdf 2", "PDF"};
  for (const Caso &c : casos) {
    SCOPED_TRACE(std::string(c.operacao) + "/" + c.origem);
    saida.visualizados.clear();
    saida.impressos.clear();
    auto t = Titulo("237");
    std::vector<std::string> linhas = {"linha velha", "outra"};
    const std::string caminho = t->GerarPDF(c.operacao, c.origem, linhas);
    EXPECT_EQ(caminho, pasta.filePath("Tit12345678NF4521-115042026103000.pdf").toStdString());
    EXPECT_TRUE(QFileInfo(QString::fromStdString(caminho)).isFile());
    EXPECT_EQ(linhas, t->Instrucoes);
    EXPECT_EQ(saida.visualizados.size(), c.visualizados);
    ASSERT_EQ(saida.impressos.size(), c.impressos);
    if (c.impressos) {
      EXPECT_EQ(saida.impressos[0], std::string("TBoleto|") + c.impressora);
    }
  }
  EXPECT_EQ(Arquivos(), QStringList{"Tit12345678NF4521-115042026103000.pdf"}); // replaced each time
}

TEST_F(Saida, APdfPrinterIsChosenByNameInAnyCase) {
  struct Caso {
    std::vector<std::string> impressoras;
    const char *escolhida;
  };
  const Caso casos[] = {{{"pdfcreator", "Laser"}, "pdfcreator"},
                        {{"Laser", "Minha fila PdF"}, "Minha fila PdF"},
                        {{"Laser", "Jato"}, ""},
                        {{}, ""}};
  for (const Caso &c : casos) {
    saida.impressoras = c.impressoras;
    TBoleto b;
    SelecionarImpressoraPDF(b);
    EXPECT_EQ(b.printerName, c.escolhida);
    b.printerName = "Já escolhida";
    SelecionarImpressoraPDF(b);
    EXPECT_EQ(b.printerName, *c.escolhida ? c.escolhida : "Já escolhida");
  }
  saida.impressoras.clear();
  auto t = Titulo("237");
  std::vector<std::string> linhas;
  EXPECT_TRUE(QFileInfo(QString::fromStdString(t->GerarPDF("", "", linhas))).isFile()); // no PDF printer
}

TEST_F(Saida, PrintingWithoutAnyPrinterIsAClearError) {
  auto t = Titulo("237");
  const std::string erro = "Nenhuma impressora instalada: o boleto não pode ser impresso.";
  EXPECT_EQ(MensagemDe([&] { t->Imprimir(); }), erro);
  std::vector<std::string> linhas;
  EXPECT_EQ(MensagemDe([&] { t->GerarPDF("I", "A", linhas); }), erro);
  EXPECT_EQ(Arquivos().size(), 1u); // the file written before the print stays
  saida.impressoras = {"Laser"};
  t->Imprimir();
  EXPECT_EQ(saida.impressos, std::vector<std::string>{"TBoleto|"});
}

TEST_F(Saida, PrintingGoesToTheLayoutsPrinterWithoutADialog) {
  saida.impressoras = {"Laser", "PDF"};
  saida.imprimirDeVerdade = true;
  const std::string arquivo = pasta.filePath("impresso.pdf").toStdString();
  report::PrinterHook antes = report::setPrinterHook([&](QPrinter &p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(arquivo));
  });
  auto t = Titulo("341");
  std::vector<std::string> linhas;
  t->GerarPDF("I", "", linhas);
  report::setPrinterHook(antes);
  EXPECT_EQ(saida.impressos, std::vector<std::string>{"TBoleto|PDF"});
  const auto paginas = readPdf(arquivo);
  ASSERT_EQ(paginas.size(), 1u);
  EXPECT_TRUE(paginas[0].find("Autenticação").has_value());
}

TEST_F(Saida, TheFileNameKeepsInsideTheFolderAndWithinTheNameLimit) {
  auto t = Titulo("237");
  t->NumeroDocumento = "../x/y:z*?\"<>|\\w\tok";
  EXPECT_EQ(MontarNomeArquivoPDF(*t), "Tit12345678..xyzwok15042026103000.pdf");
  t->NumeroDocumento = std::string(300, 'a') + "é";
  std::string nome = MontarNomeArquivoPDF(*t);
  EXPECT_EQ(nome.size(), static_cast<size_t>(NAME_MAX));
  EXPECT_TRUE(nome.ends_with("15042026103000.pdf"));
  t->NumeroDocumento = std::string(225, 'a') + "é"; // the cut falls inside the two-byte letter
  nome = MontarNomeArquivoPDF(*t);
  EXPECT_EQ(nome.size(), static_cast<size_t>(NAME_MAX) - 1);
  std::vector<std::string> linhas;
  EXPECT_TRUE(QFileInfo(QString::fromStdString(t->GerarPDF("", "A", linhas))).isFile());
}

TEST_F(Saida, APlantedLinkIsReplacedNotFollowed) {
  QTemporaryDir outra;
  const QString vitima = outra.filePath("vitima.txt");
  {
    QFile f(vitima);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("intocado");
  }
  const QString alvo = pasta.filePath("Tit12345678NF4521-115042026103000.pdf");
  ASSERT_TRUE(QFile::link(vitima, alvo));
  auto t = Titulo("237");
  std::vector<std::string> linhas;
  EXPECT_EQ(t->GerarPDF("", "A", linhas), alvo.toStdString());
  EXPECT_FALSE(QFileInfo(alvo).isSymLink());
  EXPECT_GT(QFileInfo(alvo).size(), 1000);
  QFile f(vitima);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "intocado");
}

TEST_F(Saida, AFailureLeavesNoFile) {
  auto t = Titulo("237");
  t->NossoNumero = "";
  std::vector<std::string> linhas = {"fica"};
  EXPECT_EQ(MensagemDe([&] { t->GerarPDF("", "A", linhas); }), "Nosso Número em branco ou Inválido ()!");
  EXPECT_EQ(linhas, std::vector<std::string>{"fica"});
  EXPECT_TRUE(Arquivos().isEmpty());
  // A folder that cannot be written: the error names the file, and no temporary file is left.
  auto u = Titulo("237");
  TBoleto b;
  PreencherBoleto(*u, b);
  const std::string caminho = pasta.filePath("sem/pasta/x.pdf").toStdString();
  EXPECT_THROW(GerarArquivoPDF(b, caminho, "A"), rtl::Exception);
  EXPECT_TRUE(Arquivos().isEmpty());
}

// Bytes that are not UTF-8 in the document number or the payer's name, which the file's title and
// the slip's texts carry: each invalid byte reads as one replacement character, as collection files
// are read, and the file is written. Only the document number's first line prints, so its slip is
// still written with the standard faces; the payer's name prints whole, so its slip goes through Qt's
// writer.
TEST_F(Saida, BytesThatAreNotUtf8ReadAsOneCharacterEach) {
  struct Caso {
    const char *nome;
    std::string bytes;
    QString lido;
  };
  const QString r(QChar(0xFFFD));
  const Caso casos[] = {
      {"lone continuation", "\x80", r},
      {"two continuations", "\xBF\x80", r + r},
      {"over-long slash", "\xC0\xAF", r + r},
      {"over-long in three", "\xE0\x80\xAF", r + r + r},
      {"over-long in four", "\xF0\x80\x80\xAF", r + r + r + r},
      {"high surrogate", "\xED\xA0\x80", r + r + r},
      {"low surrogate", "\xED\xBF\xBF", r + r + r},
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"FE FF and a lead byte of six", "\xFE\xFF\xFF\xFD", r + r + r + r},
      {"lead byte without its last", "\xE2\x82", r + r},
      {"valid, outside the plane", "\xF0\x9F\x90\x82", QString::fromUcs4(U"\U0001F402", 1)},
  };
  for (const Caso &c : casos) {
    for (const bool noNome : {false, true}) {
      SCOPED_TRACE(std::string(c.nome) + (noNome ? " in the payer's name" : " in the document number"));
      auto t = Titulo("237");
      t->NumeroDocumento = "Não receber após " + (noNome ? std::string() : c.bytes) + "30 dias";
      t->Sacado.Nome = "Açougue " + (noNome ? c.bytes + " " : std::string()) + "São João";
      const QString documento = "Não receber após " + (noNome ? QString() : c.lido) + "30 dias";
      const QString nome = "Açougue " + (noNome ? c.lido + " " : QString()) + "São João";
      std::vector<std::string> linhas;
      const std::string caminho = t->GerarPDF("", "A", linhas);
      // The file's name keeps the bytes as they were given; the readers take names as text.
      const std::string legivel = pasta.filePath("legivel.pdf").toStdString();
      ASSERT_EQ(std::rename(caminho.c_str(), legivel.c_str()), 0) << caminho;
      EXPECT_EQ(report::testing::embeddedPdfFonts(legivel).isEmpty(), !noNome);
      const QString titulo = report::testing::pdfTitle(legivel);
      EXPECT_TRUE(titulo.contains(documento)) << titulo.toStdString();
      EXPECT_TRUE(titulo.endsWith("Sacado: " + nome)) << titulo.toStdString();
      const auto paginas = readPdf(legivel);
      ASSERT_EQ(paginas.size(), 1u);
      EXPECT_TRUE(paginas[0].joined().contains("Autenticação mecânica - Ficha de Compensação"));
      // What the page carries: the faces have no glyph for the replacement character, so it does
      // not read back from the file.
      QStringList pagador;
      const std::unique_ptr<TBoleto> boleto = CriarBoletoPreenchido(*t);
      for (const report::PageItem &item : boleto->generate().front().items)
        if (const auto *texto = std::get_if<report::TextItem>(&item); texto && texto->text.startsWith("AÇOUGUE"))
          pagador << texto->text;
      EXPECT_EQ(pagador, QStringList(2, nome.toUpper()));
    }
  }
}

// A bank's name in the bank line (the logo's box when the logo is missing, or the name label) prints
// on one line in its stored font, inside its box: never wrapped below it, never shrunk.
TEST_F(Saida, ABankNameTooWideForItsBoxPrintsOnOneLineClipped) {
  struct Caso {
    const char *banco, *nome;
    bool noLogo; // drawn in the logo's box, else by the bank-name labels
  };
  const Caso casos[] = {{"604", "BANCO INDUSTRIAL DO BRASIL", true}, {"356", "Banco Real ABN AMRO", false}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.banco);
    auto t = Titulo(c.banco);
    t->ImprimeComprovanteEntrega = aSim;
    t->ImprimeFichaRegistro = tSim;
    TBoleto b;
    PreencherBoleto(*t, b);
    // The stored sizes, copy by copy in the order the bands print.
    std::vector<double> tamanhos;
    for (const char *rotulo : {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"})
      tamanhos.push_back(c.noLogo ? 10.0 : b.Rotulo(rotulo).font.size);
    const QString nome = QString::fromUtf8(c.nome);
    std::vector<double> impressos;
    int cortados = 0;
    for (const report::Page &pagina : b.generate())
      for (const report::PageItem &item : pagina.items) {
        const auto *texto = std::get_if<report::TextItem>(&item);
        // The name, or a line it was wrapped into.
        if (!texto || texto->text.size() < 4 || !(nome.startsWith(texto->text) || nome.endsWith(texto->text)))
          continue;
        ASSERT_EQ(texto->text, nome) << "a part of the name on a line of its own";
        impressos.push_back(texto->face->font().size);
        EXPECT_TRUE(texto->face->font().bold);
        EXPECT_LE(texto->box.height(), texto->face->height() + 1e-9);
        if (texto->width > texto->box.width()) { // cut at the box's edges, its start showing
          ++cortados;
          EXPECT_TRUE(texto->clip);
          EXPECT_EQ(texto->align, report::TextAlign::Left);
        } else {
          EXPECT_EQ(texto->align, report::TextAlign::Center);
        }
      }
    EXPECT_EQ(impressos, tamanhos); // one line in each copy, in its stored size
    EXPECT_GE(cortados, 3);
  }
}

TEST_F(Saida, ATemporaryFolderThatIsNoFolderIsNamedAndNothingIsWritten) {
  const QString arquivo = pasta.filePath("arquivo");
  {
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  struct Caso {
    QString tmpdir;
    const char *falta;
  };
  const Caso casos[] = {{pasta.filePath("nao/existe"), "não existe"}, {arquivo, "não é uma pasta"}};
  const QStringList raizAntes = QDir("/").entryList({"Tit*.pdf"}, QDir::Files);
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.falta);
    ::setenv("TMPDIR", c.tmpdir.toUtf8().constData(), 1);
    auto t = Titulo("237");
    std::vector<std::string> linhas = {"fica"};
    EXPECT_EQ(MensagemDe([&] { t->GerarPDF("", "A", linhas); }),
              "A pasta temporária \"" + c.tmpdir.toStdString() + "\" (TMPDIR) " + c.falta);
    EXPECT_EQ(linhas, std::vector<std::string>{"fica"});
  }
  EXPECT_EQ(QDir("/").entryList({"Tit*.pdf"}, QDir::Files), raizAntes);
  EXPECT_EQ(Arquivos(), QStringList{"arquivo"});
}

TEST_F(Saida, ThePdfFileTakesTheUmaskAndARefusedFileIsKept) {
  const mode_t mascara = ::umask(022);
  auto t = Titulo("237");
  std::vector<std::string> linhas;
  const std::string caminho = t->GerarPDF("", "A", linhas);
  struct stat st {};
  ASSERT_EQ(::stat(caminho.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u) << "another account, such as a print spooler, reads it";
  ::umask(mascara);

  TBoleto b;
  PreencherBoleto(*t, b);
  const std::string somenteLeitura = pasta.filePath("somente-leitura.pdf").toStdString();
  {
    QFile f(QString::fromStdString(somenteLeitura));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("boleto anterior");
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
  }
  EXPECT_EQ(MensagemDe([&] { GerarArquivoPDF(b, somenteLeitura, "A"); }),
            "Não foi possível gravar o arquivo " + somenteLeitura + ": Permission denied");
  QFile f(QString::fromStdString(somenteLeitura));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "boleto anterior");
  EXPECT_EQ(Arquivos().size(), 2);
}

// Each layout written as a PDF, read back with its texts at their positions, and rasterised for a
// person to look at.
TEST_F(Saida, ThePdfOfEachLayoutReadsBackWithTextsInPlace) {
  struct Caso {
    const char *banco;
    int registrada;
    const char *png;
  };
  const Caso casos[] = {{"237", 1, "boleto_237"}, {"021", 1, "boleto_021"}, {"104", 1, "boleto_104"},
                        {"399", 0, "boleto_399_sem_registro"}, {"748", 1, "boleto_748_todas_as_vias"}};
  const QString saidaPng = report::testing::outputDir("boleto");
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.png);
    auto t = TituloTeste(BancoTeste{c.banco, c.banco, "", c.registrada});
    const bool todas = std::string_view(c.png).ends_with("todas_as_vias");
    t->ImprimeComprovanteEntrega = todas ? aSim : aNao;
    t->ImprimeFichaRegistro = todas ? tSim : tNao;
    std::vector<std::string> linhas;
    const std::string pdf = t->GerarPDF("", "A", linhas);
    const auto paginas = readPdf(pdf);
    ASSERT_EQ(paginas.size(), todas ? 2u : 1u);
    for (const auto &p : paginas) {
      EXPECT_NEAR(p.width, 210, 0.1);
      EXPECT_NEAR(p.height, 297, 0.1);
    }
    const auto &p = paginas.back();
    // The due date in the compensation copy's right column: band 38 px from the sheet's edge.
    const double topoCompensacao = todas ? 5 : 5 + (std::string_view(c.banco) == "104" ? 390 : c.registrada ? 367 : 388) * 25.4 / 96;
    const auto venc = p.find("10/05/2026", todas ? 0 : 1);
    ASSERT_TRUE(venc.has_value()) << p.joined().toStdString();
    if (c.registrada) // right-aligned in its box; the instalment box narrows it without registration
      EXPECT_NEAR(venc->xMax, 10 + 704 * 25.4 / 96, 1.0);
    else
      EXPECT_GT(venc->xMin, 10 + 608 * 25.4 / 96);
    EXPECT_NEAR(venc->yMin, topoCompensacao + 47 * 25.4 / 96, 1.2);
    // The digitable line prints whole.
    const std::string linha = t->CodigoBarra().LinhaDigitavel();
    const QString primeiro = QString::fromStdString(linha.substr(0, 11));
    ASSERT_TRUE(p.find(primeiro, 0).has_value() || paginas.front().find(primeiro).has_value());
    EXPECT_TRUE(p.joined().contains(QString::fromStdString(linha)));
    EXPECT_TRUE(p.joined().contains("AÇOUGUE SÃO JOÃO"));
    const auto files = report::testing::rasterise(pdf, saidaPng, c.png, 96);
    EXPECT_EQ(files.size(), paginas.size());
  }
}

// Texts of each layout at their boxes, in millimetres from the sheet's corner: the bands start 10 mm
// from the left and (with only the two main copies) 5 mm from the top; the compensation copy starts
// right under the payer's receipt. The bars are vector rectangles: the file holds no picture.
TEST_F(Saida, ThePdfPlacesEachTextInItsBox) {
  struct Caso {
    const char *banco;
    int registrada;
    const char *palavra;
    int ocorrencia;
    char borda;          // the word's left, right or centre lies at x
    double x, y;         // pixels in the band
    double topoBanda;    // the band's top, pixels below the top margin
    const char *ultima = nullptr; // for a line of several words: its last word ('c': the line's centre)
  };
  const Caso casos[] = {
      {"237", 1, "Vencimento", 0, 'l', 517, 37, 0},         // heading of the due-date box, payer's receipt
      {"237", 1, "Pagador", 0, 'r', 705, 12, 0},            // "Recibo do Pagador" at the top right
      {"237", 1, "NF4521-1", 0, 'c', 179.5, 95, 0},         // document number, centred in its box
      {"237", 1, "1.234,56", 0, 'r', 704, 119, 0},          // face value, right-aligned
      {"237", 1, "Autenticação", 1, 'l', 517, 312, 367},    // the compensation copy's authentication heading
      {"237", 1, "09/00012345678-8", 2, 'r', 704, 95, 367}, // nosso número of the compensation copy
      {"748", 1, "SICREDI", 0, 'c', 68, 9, 0},             // no logo in the folder: the name in the logo's box
      {"021", 1, "CHAVE", 0, 'l', 5, 240, 0},               // the ASBACE key under the instructions
      {"021", 1, "CHAVE", 1, 'l', 5, 239, 367},
      {"104", 1, "SAC", 0, 'c', 43 + 633 / 2.0, 343, 0, "elogios)"},              // the service memo, centred
      {"104", 1, "10491.23456", 0, 'c', 224 + 481 / 2.0, 16, 0, "14420000123456"}, // digitable line mid-receipt
      {"104", 1, "Autenticação", 1, 'l', 517, 312, 390},
      {"399", 0, "CNR", 0, 'r', 706, 0, 0, "REGISTRADA"},  // "CNR - COBRANÇA NÃO REGISTRADA", right-aligned
      {"399", 0, "Parcela", 0, 'l', 517, 37, 0},
      {"399", 0, "Cedente", 0, 'l', 3, 62, 0},
      {"399", 0, "Vencimento", 1, 'l', 609, 37, 388},
  };
  constexpr double mm = 25.4 / 96;
  std::string pdfAnterior;
  std::vector<report::testing::PdfPage> paginas;
  for (const Caso &c : casos) {
    SCOPED_TRACE(std::string(c.banco) + " " + c.palavra);
    const std::string chave = std::string(c.banco) + std::to_string(c.registrada);
    if (chave != pdfAnterior) {
      auto t = TituloTeste(BancoTeste{c.banco, c.banco, "", c.registrada});
      std::vector<std::string> linhas;
      const std::string pdf = t->GerarPDF("", "A", linhas);
      paginas = readPdf(pdf);
      ASSERT_EQ(paginas.size(), 1u);
      QProcess imagens;
      imagens.start("pdfimages", {"-list", QString::fromStdString(pdf)});
      ASSERT_TRUE(imagens.waitForFinished(60000));
      EXPECT_EQ(QString::fromUtf8(imagens.readAllStandardOutput()).trimmed().split('\n').size(), 2); // header only
      pdfAnterior = chave;
    }
    const auto w = paginas[0].find(QString::fromUtf8(c.palavra), c.ocorrencia);
    ASSERT_TRUE(w.has_value()) << paginas[0].joined().toStdString();
    double inicio = w->xMin, fim = w->xMax;
    if (c.ultima) {
      const auto u = paginas[0].find(QString::fromUtf8(c.ultima));
      ASSERT_TRUE(u.has_value());
      fim = u->xMax;
    }
    const double x = c.borda == 'l' ? inicio : c.borda == 'r' ? fim : (inicio + fim) / 2;
    EXPECT_NEAR(x, 10 + c.x * mm, 1.0);
    EXPECT_NEAR(w->yMin, 5 + (c.topoBanda + c.y) * mm, 1.2);
  }
}

// zbarimg reads the printed bars back from a 300 dpi raster of the PDF, for every bank of the table.
TEST_F(Saida, AnIndependentReaderDecodesTheBarCodeOfEveryBank) {
  if (QProcess::execute("sh", {"-c", "command -v zbarimg >/dev/null"}) != 0)
    GTEST_FAIL() << "zbarimg (zbar-tools) is not installed";
  const QString raster = pasta.filePath("raster");
  QDir().mkpath(raster);
  for (const BancoTeste &b : teste::BancosTeste()) {
    SCOPED_TRACE(b.nome);
    auto t = TituloTeste(b);
    const std::string esperado = t->CodigoBarra().Codigo;
    std::vector<std::string> linhas;
    const std::string pdf = t->GerarPDF("", "A", linhas);
    // The strip of the page that holds the bars in every layout, at 300 dpi.
    const QString png = QDir(raster).filePath(b.nome);
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-png", "-r", "300", "-singlefile", "-x", "0", "-y", "2050", "-W",
                                             "1700", "-H", "450", QString::fromStdString(pdf), png}),
              0);
    QProcess zbar;
    zbar.start("zbarimg", {"--raw", "-q", "-Sdisable", "-Si25.enable", png + ".png"});
    ASSERT_TRUE(zbar.waitForFinished(60000));
    EXPECT_EQ(zbar.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed().toStdString(), esperado);
    QFile::remove(QString::fromStdString(pdf));
    QFile::remove(png + ".png");
  }
}

TEST_F(Saida, ThePictureOfTheSlipAndOfItsCompensationCopy) {
  auto t = Titulo("237");
  const TBitmapMono inteiro = t->ImagemBoleto();
  EXPECT_EQ(inteiro.Width(), 794);
  EXPECT_EQ(inteiro.Height(), 1123);
  const TBitmapMono ficha = t->ImagemFichaCompensacao();
  EXPECT_EQ(ficha.Width(), 794);
  const int topo = 386; // 5 mm + 367 pixels
  EXPECT_EQ(ficha.Height(), 1123 - topo);
  // Its bar-code row holds the bars: count the dark runs along it.
  const auto corridas = [](const TBitmapMono &img, int y) {
    int n = 0;
    for (int x = 1; x < img.Width(); ++x)
      n += img.Pixel(x, y) && !img.Pixel(x - 1, y);
    return n;
  };
  EXPECT_GE(corridas(ficha, 316 + 25), 100);
  EXPECT_GE(corridas(inteiro, topo + 316 + 25), 100);
  // With the registration copy on, the cut follows the compensation copy down the page.
  t->ImprimeFichaRegistro = tSim;
  const TBitmapMono abaixo = t->ImagemFichaCompensacao();
  EXPECT_EQ(abaixo.Height(), 1123 - 725);
  EXPECT_GE(corridas(abaixo, 316 + 25), 100);
}

// A slip whose instructions start with a PIX copy-and-paste code, one word wider than the memo and so
// cut at its edge, and go on with two more lines: every line prints in each output the painter draws.
// The payer's name holds a letter the standard faces lack, so the PDF file is Qt's writer's.
TEST_F(Saida, EveryInstructionLineAfterAPixCodePrintsInEachOutput) {
  const QStringList linhas = {
      "00020126580014br.gov.bcb.pix0136123e4567e12b12d1a45642665544000052040000530398654071234.565802BR5925"
      "FRIGORIFICO-BOA-CARNE-LTDA6012CAMPO-GRANDE62070503***6304ABCD",
      "Multa de 2% após o vencimento.", "Juros de R$ 0,41 por dia de atraso."};
  auto t = Titulo("341");
  t->Instrucoes.clear();
  for (const QString &l : linhas)
    t->Instrucoes.push_back(l.toStdString());
  t->Sacado.Nome = "Mercado Ōsaka";
  std::unique_ptr<TBoleto> b = CriarBoletoPreenchido(*t);
  const std::vector<report::Page> paginas = b->generate();
  ASSERT_EQ(paginas.size(), 1u);
  ASSERT_FALSE(report::standardFacesCover(paginas));
  // The lines as laid out, in every copy that prints them.
  std::vector<report::TextItem> impressas;
  for (const report::PageItem &item : paginas[0].items)
    if (const auto *texto = std::get_if<report::TextItem>(&item); texto && linhas.contains(texto->text))
      impressas.push_back(*texto);
  for (const QString &l : linhas)
    ASSERT_TRUE(std::any_of(impressas.begin(), impressas.end(), [&](const auto &i) { return i.text == l; }))
        << l.toStdString();
  ASSERT_TRUE(impressas.front().clip);

  // The lines with no dark pixel over their glyphs: from the line's start to its end or its box's
  // edge, between a third of its ascent and its baseline.
  const auto semTinta = [&](const std::function<bool(int, int)> &escuro, QPointF origem, double pxPorMm) {
    QStringList sem;
    for (const report::TextItem &l : impressas) {
      const double x0 = report::textStart(l), x1 = std::min(x0 + l.width, l.box.right());
      const double y0 = l.box.top() + l.face->ascent() / 3, y1 = l.box.top() + l.face->ascent();
      bool tinta = false;
      for (int y = int(origem.y() + y0 * pxPorMm); y <= int(origem.y() + y1 * pxPorMm) && !tinta; ++y)
        for (int x = int(origem.x() + x0 * pxPorMm); x <= int(origem.x() + x1 * pxPorMm) && !tinta; ++x)
          tinta = escuro(x, y);
      if (!tinta)
        sem << l.text;
    }
    return sem;
  };
  // The lines that a PDF file does not hold as often as the page prints them; of a line cut at its
  // box, the readers give the characters inside it.
  const auto semTexto = [&](const std::string &pdf) {
    const QString lido = readPdf(pdf).at(0).joined();
    QStringList sem;
    for (const QString &l : linhas) {
      const auto mesma = [&](const report::TextItem &i) { return i.text == l; };
      const report::TextItem &i = *std::find_if(impressas.begin(), impressas.end(), mesma);
      QString visivel = l;
      while (i.face->width(visivel) > i.box.width())
        visivel.chop(1);
      if (lido.count(visivel) != std::count_if(impressas.begin(), impressas.end(), mesma))
        sem << l;
    }
    return sem;
  };

  struct Caso {
    const char *nome;
    std::function<QStringList()> faltam;
  };
  const Caso casos[] = {
      {"printout to a file",
       [&] {
         const std::string arquivo = pasta.filePath("impresso.pdf").toStdString();
         struct Gancho {
           report::PrinterHook antes;
           ~Gancho() { report::setPrinterHook(std::move(antes)); }
         } gancho{report::setPrinterHook([&](QPrinter &p) {
           p.setOutputFormat(QPrinter::PdfFormat);
           p.setOutputFileName(QString::fromStdString(arquivo));
         })};
         SaidaPlataforma().Imprimir(*b);
         return semTexto(arquivo);
       }},
      {"preview",
       [&] {
         QImage folha;
         double pxPorMm = 0;
         std::function<void()> fechar = [&] {
           QWidget *w = QApplication::activeModalWidget();
           if (!w || w->objectName() != "BoletoPreview") {
             QTimer::singleShot(0, fechar);
             return;
           }
           if (auto *v = w->findChild<report::Viewer *>()) {
             folha = v->widget()->grab().toImage();
             pxPorMm = v->pixelsPerMm();
           }
           w->close();
         };
         QTimer::singleShot(0, fechar);
         SaidaPlataforma().Visualizar(*b);
         if (folha.isNull())
           return QStringList{"(no preview)"};
         const QPointF canto(report::Viewer::kMargin, report::Viewer::kMargin);
         return semTinta([&](int x, int y) { return folha.valid(x, y) && qGray(folha.pixel(x, y)) < 128; }, canto,
                         pxPorMm);
       }},
      {"slip's picture",
       [&] {
         const TBitmapMono figura = t->ImagemBoleto();
         return semTinta([&](int x, int y) { return figura.Pixel(x, y); }, QPointF(), 96 / report::kMmPerInch);
       }},
      {"PDF file in embedded fonts",
       [&] {
         const std::string arquivo = pasta.filePath("boleto.pdf").toStdString();
         GerarArquivoPDF(*b, arquivo, "A");
         EXPECT_FALSE(report::testing::embeddedPdfFonts(arquivo).isEmpty());
         return semTexto(arquivo);
       }},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(c.faltam().join(" | ").toStdString(), "");
  }
}

TEST_F(Saida, ThePlatformsPreviewShowsTheSlipUntilItsWindowCloses) {
  DefinirSaidaBoleto(nullptr);
  int paginas = -1;
  QString titulo;
  // Closes the preview once it is up; checks again on the next turn of the loop until then.
  std::function<void()> fechar = [&] {
    QWidget *w = QApplication::activeModalWidget();
    if (!w || w->objectName() != "BoletoPreview") {
      QTimer::singleShot(0, fechar);
      return;
    }
    if (auto *v = w->findChild<report::Viewer *>())
      paginas = v->pageCount();
    titulo = w->windowTitle();
    w->close();
  };
  QTimer::singleShot(0, fechar);
  auto t = Titulo("237");
  t->Visualizar();
  EXPECT_EQ(paginas, 1);
  EXPECT_EQ(titulo, " Cobrança - NF4521-1  BRADESCO S.A. - Sacado: Açougue São João");
}

} // namespace
} // namespace boleto
