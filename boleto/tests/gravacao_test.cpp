// Every writer of a file through a temporary file, when the file system refuses its writes: the old
// file stays whole, nothing is left beside it, and the error names the file and the system's cause.
#include "boleto/ImpressaoBoleto.h"
#include "boleto/PreencherBoleto.h"
#include "boleto/TCobranca.h"
#include "boleto/tests/ApoioArquivos.h"
#include "boleto/tests/TitulosBoleto.h"
#include "platform/report/Components.h"
#include "platform/report/DirectPdf.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/tests/PdfProbe.h"
#include "platform/rtl/ScopedEnv.h"
#include "platform/rtl/TestClock.h"
#include "platform/rtl/TestFileSizeLimit.h"
#include "platform/rtl/TestFullFileSystem.h"
#include "platform/vcl/tests/TestApp.h"
#include "platform/xls/Workbook.h"
#include "platform/xls/tests/XlsxProbe.h"

#include <QDir>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace boleto {
namespace {

// Numbered pages of the report engine, one a row.
struct Paginas {
  explicit Paginas(int n) : linhas("Linhas", {"N"}) {
    for (int i = 1; i <= n; ++i) linhas.addRow({rtl::Variant(int32_t(i))});
    r.pipeline = &linhas;
    r.detailBand().add<report::DBText>("txtN", "N").setBounds(0, 0, 20, 5);
    r.detailBand().height = 250; // one row a page
    r.showPrintDialog = false;
  }
  report::MemoryPipeline linhas;
  report::Report r{"ppRelatorio"};
};

// The texts of a PDF's pages, read back by an outside reader.
std::vector<QString> TextosDasPaginas(const std::string &caminho) {
  std::vector<QString> textos;
  for (const auto &p : report::testing::readPdf(caminho)) textos.push_back(p.joined());
  return textos;
}

// Pages numbered 1 to n, as Paginas(n) prints them.
void ConferirPaginas(const std::string &caminho, int n) {
  const std::vector<QString> textos = TextosDasPaginas(caminho);
  ASSERT_EQ(textos.size(), size_t(n));
  for (int i = 0; i < n; ++i) EXPECT_EQ(textos[size_t(i)], QString::number(i + 1));
}

struct Gravador {
  const char *nome;
  const char *arquivo;
  std::function<void(const std::string &)> gravar;
  const char *inicio; // how a whole new file begins
  std::function<void(const std::string &)> conferir; // that the file holds all that gravar wrote
};

const Gravador kGravadores[] = {
    {"report printed to a file", "impressao.pdf",
     [](const std::string &caminho) {
       Paginas f(5);
       f.r.device = report::Device::Printer;
       report::PrinterHook antes = report::setPrinterHook([&](QPrinter &p) {
         p.setOutputFormat(QPrinter::PdfFormat);
         p.setOutputFileName(QString::fromStdString(caminho));
       });
       struct Volta {
         report::PrinterHook &antes;
         ~Volta() { report::setPrinterHook(std::move(antes)); }
       } volta{antes};
       f.r.print();
     },
     "%PDF", [](const std::string &caminho) { ConferirPaginas(caminho, 5); }},
    {"report PDF file", "relatorio.pdf",
     [](const std::string &caminho) {
       Paginas f(5);
       f.r.device = report::Device::PdfFile;
       f.r.textFileName = caminho;
       f.r.print();
     },
     "%PDF", [](const std::string &caminho) { ConferirPaginas(caminho, 5); }},
    {"PDF in the standard faces", "padrao.pdf",
     [](const std::string &caminho) {
       Paginas f(50); // the standard faces are not embedded: a page takes few bytes
       report::writeDirectPdf(f.r.generate(), caminho);
     },
     "%PDF", [](const std::string &caminho) { ConferirPaginas(caminho, 50); }},
    {"spreadsheet", "planilha.xlsx",
     [](const std::string &caminho) {
       xls::Workbook livro(caminho);
       xls::Worksheet &folha = livro.addWorksheet("Vendas");
       for (int i = 0; i < 20; ++i) {
         folha.writeNumber(i, 0, i * 1.5);
         folha.writeString(i, 1, "linha " + std::to_string(i));
       }
       livro.save();
     },
     "PK",
     [](const std::string &caminho) {
       const auto celulas = xlstest::XlsxProbe(caminho).cells(0);
       ASSERT_EQ(celulas.size(), 40u);
       for (int i = 0; i < 20; ++i) {
         const std::string linha = std::to_string(i + 1);
         EXPECT_EQ(std::stod(celulas.at("A" + linha).value), i * 1.5) << linha;
         EXPECT_EQ(celulas.at("B" + linha).value, "linha " + std::to_string(i));
       }
     }},
    {"slip PDF", "boleto.pdf",
     [](const std::string &caminho) {
       auto t = teste::TituloTeste(teste::BancoTeste{"237", "237", "", 1});
       TBoleto b;
       PreencherBoleto(*t, b);
       GerarArquivoPDF(b, caminho, "A");
     },
     "%PDF",
     [](const std::string &caminho) {
       const std::vector<QString> textos = TextosDasPaginas(caminho);
       ASSERT_EQ(textos.size(), 1u);
       EXPECT_TRUE(textos[0].contains("237-2")) << textos[0].toStdString();
     }},
    {"remittance file", "remessa.rem",
     [](const std::string &caminho) {
       TCobranca c;
       c.NomeArquivo = caminho;
       teste::PreencherCobranca(c, "341", 20);
       c.TipoMovimento = tmRemessa;
       if (!c.GerarRemessa()) throw std::runtime_error("no remittance generated");
     },
     "0",
     [](const std::string &caminho) {
       const std::string bytes = teste::LerBytes(caminho);
       // The trailer record, the last of the file, is there.
       ASSERT_GT(bytes.size(), 402u);
       EXPECT_EQ(bytes.substr(bytes.size() - 402, 1), "9");
       EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
     }},
};

// The message of what f raises, or a note that it raised nothing.
std::string Falha(const std::function<void()> &f) {
  try {
    f();
  } catch (const std::exception &e) {
    return e.what();
  }
  return "(nenhuma exceção)";
}

class Gravacao : public teste::TesteBoleto {
protected:
  void SetUp() override {
    vcltest::app();
    teste::TesteBoleto::SetUp();
    ASSERT_TRUE(pasta.isValid());
  }
  static QStringList Arquivos(const std::string &pasta) {
    return QDir(QString::fromStdString(pasta)).entryList(QDir::Files | QDir::Hidden | QDir::System);
  }
  // Each writer over an old file in pasta while recusar() holds: the old file stays whole and alone,
  // and the error names the file and the cause.
  template <class Recusa> static void Recusados(const std::string &pasta, Recusa recusar, const std::string &causa) {
    for (const Gravador &g : kGravadores) {
      SCOPED_TRACE(g.nome);
      const std::string caminho = pasta + "/" + g.arquivo;
      teste::GravarBytes(caminho, kAntigo);
      std::string falha;
      {
        // Nothing else is written meanwhile: a failing check would write its report under the limit.
        [[maybe_unused]] auto recusa = recusar();
        falha = Falha([&] { g.gravar(caminho); });
      }
      EXPECT_EQ(falha, "Não foi possível gravar o arquivo " + caminho + ": " + causa);
      EXPECT_EQ(teste::LerBytes(caminho), kAntigo);
      EXPECT_EQ(Arquivos(pasta), QStringList{QString::fromUtf8(g.arquivo)});
      std::remove(caminho.c_str());
    }
  }

  static constexpr const char *kAntigo = "arquivo anterior, inteiro\r\n";
  rtl::TestClock relogio{rtl::EncodeDate(2026, 4, 15) + rtl::EncodeTime(10, 30, 0)};
  QTemporaryDir pasta;
};

TEST_F(Gravacao, AWriteTheFileSystemRefusesKeepsTheOldFileAndNamesTheCause) {
  const std::string onde = pasta.path().toStdString();
  // Past 4 KiB every file of this process stops growing, as on a disk with 4 KiB free.
  Recusados(onde, [] { return std::make_unique<rtl::TestFileSizeLimit>(4096); }, "File too large");

  // With room, each writer replaces the file whole: what it writes is more than the limit.
  for (const Gravador &g : kGravadores) {
    SCOPED_TRACE(g.nome);
    const std::string caminho = onde + "/" + g.arquivo;
    teste::GravarBytes(caminho, kAntigo);
    g.gravar(caminho);
    const std::string novo = teste::LerBytes(caminho);
    EXPECT_GT(novo.size(), 4096u);
    EXPECT_TRUE(novo.starts_with(g.inicio)) << novo.substr(0, 16);
    EXPECT_NO_THROW(g.conferir(caminho));
    EXPECT_EQ(Arquivos(onde), QStringList{QString::fromUtf8(g.arquivo)});
    std::remove(caminho.c_str());
  }
}

// Fills the file system of pasta with one file until it refuses to grow.
void Encher(const std::string &pasta) {
  const int fd = ::open((pasta + "/enchimento").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  ASSERT_GE(fd, 0) << std::strerror(errno);
  const std::string bloco(4096, 'x');
  ssize_t n;
  while ((n = ::write(fd, bloco.data(), bloco.size())) > 0) {}
  const int erro = errno;
  ::close(fd);
  ASSERT_EQ(erro, ENOSPC) << std::strerror(erro);
}

TEST_F(Gravacao, AFullFileSystemKeepsTheOldFileAndSaysItIsFull) {
  const std::string ponto = pasta.filePath("cheio").toStdString();
  ASSERT_EQ(::mkdir(ponto.c_str(), 0700), 0);
  rtl::TestFullFileSystem cheio(ponto, 8192); // room for the old file and 4 KiB more
  if (cheio.path().empty())
    GTEST_SKIP() << "no file system of its own can be mounted here: " << cheio.reason();
  // The target on it: the file system itself refuses.
  Recusados(cheio.path(), [] { return 0; }, "No space left on device");

  // The temporary folder on it, filled up, while the target's disk has room: each writer either
  // refuses as above or writes its whole file.
  Encher(cheio.path());
  const std::string onde = pasta.path().toStdString();
  for (const Gravador &g : kGravadores) {
    SCOPED_TRACE(g.nome);
    const std::string caminho = onde + "/" + g.arquivo;
    teste::GravarBytes(caminho, kAntigo);
    std::string falha;
    {
      rtl::ScopedEnv tmp("TMPDIR", cheio.path()); // only while writing: the readers below want a temporary folder
      falha = Falha([&] { g.gravar(caminho); });
    }
    if (falha == "(nenhuma exceção)") {
      EXPECT_NO_THROW(g.conferir(caminho));
    } else {
      EXPECT_EQ(falha, "Não foi possível gravar o arquivo " + caminho + ": No space left on device");
      EXPECT_EQ(teste::LerBytes(caminho), kAntigo);
    }
    EXPECT_EQ(Arquivos(onde), QStringList{QString::fromUtf8(g.arquivo)});
    std::remove(caminho.c_str());
  }
}

} // namespace
} // namespace boleto
