// Printing: the print dialog's options, page ranges, printing to a file, cancelling, no dialog.
#include "platform/report/Error.h"
#include "platform/report/Pipeline.h"
#include "platform/report/Printing.h"
#include "platform/report/Report.h"
#include "platform/report/tests/PdfProbe.h"
#include "platform/vcl/PrintDialog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <poll.h>
#include <sstream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace report;
using namespace report::testing;

namespace {

// count pages (five unless told), each with its number.
struct NumberedPages {
  explicit NumberedPages(int count = 5) : rows("Linhas", {"N"}) {
    for (int i = 1; i <= count; ++i) rows.addRow({rtl::Variant(int32_t(i))});
    r.pipeline = &rows;
    auto &n = r.detailBand().add<DBText>("txtN", "N");
    n.setBounds(0, 0, 20, 5);
    r.detailBand().height = 250; // one row a page
    auto &pg = r.footerBand().add<SystemVariable>("pagina", SystemVariable::Kind::PageNumber);
    pg.setBounds(100, 0, 20, 5);
    pg.displayFormat = "'Página '0";
    r.footerBand().height = 6;
    r.device = Device::Printer;
  }
  MemoryPipeline rows;
  Report r{"ppRelatorio"};
};

std::string outFile(const char *name) {
  QString path = QDir(outputDir("report")).filePath(name);
  QFile::remove(path);
  return path.toStdString();
}

// The number after "Página" on each page of the file.
QStringList pageLabels(const std::string &pdf) {
  QStringList out;
  for (const PdfPage &p : readPdf(pdf)) {
    QString label;
    for (size_t i = 0; i + 1 < p.words.size(); ++i)
      if (p.words[i].text == "Página") label = p.words[i + 1].text;
    out << label;
  }
  return out;
}

TEST(Printing, DialogOffersPageRangeAndFileAndPrintsTheChosenPages) {
  NumberedPages f;
  f.r.allowPrintToFile = true;
  vcl::PrintDialogRecorder dialog;
  const std::string pdf = outFile("printed-range.pdf");
  dialog.printToFile(pdf);
  dialog.pageRange(2, 3);
  ASSERT_TRUE(f.r.print());
  ASSERT_EQ(dialog.count(), 1u);
  EXPECT_TRUE(dialog.shown()[0].options & vcl::poPageNums);
  EXPECT_TRUE(dialog.shown()[0].options & vcl::poPrintToFile);
  EXPECT_EQ(dialog.shown()[0].minPage, 1);
  EXPECT_EQ(dialog.shown()[0].maxPage, 5);
  EXPECT_EQ(pageLabels(pdf), (QStringList{"2", "3"}));

  // A range past the end prints what exists.
  dialog.pageRange(4, 9);
  ASSERT_TRUE(f.r.print());
  EXPECT_EQ(pageLabels(pdf), (QStringList{"4", "5"}));
}

// Puts a printer hook in place for a scope.
class HookInPlace {
public:
  explicit HookInPlace(PrinterHook hook) : old_(setPrinterHook(std::move(hook))) {}
  ~HookInPlace() { setPrinterHook(std::move(old_)); }
  HookInPlace(const HookInPlace &) = delete;
  HookInPlace &operator=(const HookInPlace &) = delete;

private:
  PrinterHook old_;
};

// The range chosen in the dialog, then its page order ("Reverse"), copies and collation as the dialog
// leaves them on the printer.
TEST(Printing, PagesComeOutInTheRangeOrderCopiesAndCollationChosen) {
  constexpr auto first = QPrinter::FirstPageFirst, last = QPrinter::LastPageFirst;
  struct Case {
    int from, to; // 0, 0: every page
    QPrinter::PageOrder order;
    int copies;
    bool collate;
    std::string pages; // the page numbers printed, in order
  };
  const Case cases[] = {
      {0, 0, first, 1, true, "1 2 3 4"},
      {0, 0, first, 1, false, "1 2 3 4"},
      {0, 0, first, 2, true, "1 2 3 4 1 2 3 4"},
      {0, 0, first, 2, false, "1 1 2 2 3 3 4 4"},
      {0, 0, last, 1, true, "4 3 2 1"},
      {0, 0, last, 1, false, "4 3 2 1"},
      {0, 0, last, 2, true, "4 3 2 1 4 3 2 1"},
      {0, 0, last, 2, false, "4 4 3 3 2 2 1 1"},
      {2, 3, first, 1, true, "2 3"},
      {2, 3, first, 1, false, "2 3"},
      {2, 3, first, 2, true, "2 3 2 3"},
      {2, 3, first, 2, false, "2 2 3 3"},
      {2, 3, last, 1, true, "3 2"},
      {2, 3, last, 1, false, "3 2"},
      {2, 3, last, 2, true, "3 2 3 2"},
      {2, 3, last, 2, false, "3 3 2 2"},
      // A range past the end, reversed, starts from the last page there is.
      {3, 9, last, 2, true, "4 3 4 3"},
      {3, 9, last, 2, false, "4 4 3 3"},
  };
  NumberedPages f(4);
  f.r.allowPrintToFile = true;
  vcl::PrintDialogRecorder dialog;
  for (const Case &c : cases) {
    SCOPED_TRACE(QString("pages %1-%2, %3, %4 copies, %5")
                     .arg(c.from).arg(c.to)
                     .arg(c.order == last ? "last page first" : "first page first")
                     .arg(c.copies)
                     .arg(c.collate ? "collated" : "uncollated")
                     .toStdString());
    const std::string pdf = outFile("printed-order.pdf");
    dialog.printToFile(pdf);
    dialog.pageRange(c.from, c.to);
    HookInPlace hook([&](QPrinter &p) {
      p.setPageOrder(c.order);
      p.setCopyCount(c.copies);
      p.setCollateCopies(c.collate);
    });
    ASSERT_TRUE(f.r.print());
    EXPECT_EQ(pageLabels(pdf).join(' ').toStdString(), c.pages);
  }
}

// Last page first, each page still goes out on its own sheet, the first one included.
TEST(Printing, InReverseEachPageKeepsItsSheet) {
  std::vector<Page> pages(3);
  const QSizeF sizes[] = {{210, 297}, {210, 297}, {297, 210}};
  for (int i = 0; i < 3; ++i) pages[i].number = i + 1, pages[i].size = sizes[i];
  const std::string pdf = outFile("reversed-sheets.pdf");
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(pdf));
  printer.setPageOrder(QPrinter::LastPageFirst);
  printPages(pages, printer);
  const std::vector<PdfPage> out = readPdf(pdf);
  ASSERT_EQ(out.size(), 3u);
  const QSizeF expected[] = {{297, 210}, {210, 297}, {210, 297}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_NEAR(out[i].width, expected[i].width(), 1);
    EXPECT_NEAR(out[i].height, expected[i].height(), 1);
  }
}

TEST(Printing, PrintToFileIsOfferedOnlyWhenTheReportAllowsIt) {
  NumberedPages f;
  vcl::PrintDialogRecorder dialog;
  dialog.printToFile(outFile("not-offered.pdf"));
  f.r.print();
  EXPECT_FALSE(dialog.shown().at(0).options & vcl::poPrintToFile);
}

TEST(Printing, CancellingTheDialogPrintsNothing) {
  NumberedPages f;
  vcl::PrintDialogRecorder dialog;
  const std::string pdf = outFile("cancelled.pdf");
  dialog.printToFile(pdf);
  dialog.reject();
  EXPECT_FALSE(f.r.print());
  EXPECT_FALSE(QFile::exists(QString::fromStdString(pdf)));
}

TEST(Printing, WithoutDialogEveryPageGoesToThePrinterAndCopiesRepeatThem) {
  NumberedPages f;
  f.r.showPrintDialog = false;
  f.r.copies = 2;
  vcl::PrintDialogRecorder dialog;
  const std::string pdf = outFile("no-dialog.pdf");
  PrinterHook old = setPrinterHook([&](QPrinter &p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName(QString::fromStdString(pdf));
  });
  ASSERT_TRUE(f.r.print());
  setPrinterHook(old);
  EXPECT_EQ(dialog.count(), 0u);
  EXPECT_EQ(pageLabels(pdf), (QStringList{"1", "2", "3", "4", "5", "1", "2", "3", "4", "5"}));
}

TEST(Printing, APrinterThatCannotStartIsAnError) {
  NumberedPages f;
  f.r.showPrintDialog = false;
  PrinterHook old = setPrinterHook([](QPrinter &p) {
    p.setOutputFormat(QPrinter::PdfFormat);
    p.setOutputFileName("/nao/existe/impressao.pdf");
  });
  EXPECT_THROW(f.r.print(), Error);
  setPrinterHook(old);
}

std::string contents(const std::string &path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

mode_t modeOf(const std::string &path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 07777;
}

// The two ways the engine writes a PDF file: a print job to a file, and the engine's own PDF output.
struct Route {
  const char *name;
  std::function<void(NumberedPages &, const std::string &)> write;
};
const Route kRoutes[] = {
    {"print to file",
     [](NumberedPages &f, const std::string &path) {
       f.r.showPrintDialog = false;
       PrinterHook old = setPrinterHook([&](QPrinter &p) {
         p.setOutputFormat(QPrinter::PdfFormat);
         p.setOutputFileName(QString::fromStdString(path));
       });
       try {
         f.r.print();
       } catch (...) {
         setPrinterHook(old);
         throw;
       }
       setPrinterHook(old);
     }},
    {"PDF file",
     [](NumberedPages &f, const std::string &path) {
       f.r.device = Device::PdfFile;
       f.r.textFileName = path;
       f.r.print();
     }},
};

TEST(PdfFiles, AFileTheUserMayNotWriteIsRefusedAndKept) {
  for (const Route &route : kRoutes) {
    SCOPED_TRACE(route.name);
    QTemporaryDir dir;
    const std::string path = dir.filePath("somente-leitura.pdf").toStdString();
    std::ofstream(path) << "impressão anterior";
    ::chmod(path.c_str(), 0444);
    NumberedPages f;
    try {
      route.write(f, path);
      ADD_FAILURE() << "written over a read-only file";
    } catch (const Error &e) {
      EXPECT_EQ(std::string(e.what()), "Não foi possível gravar o arquivo " + path + ": Permission denied");
    }
    EXPECT_EQ(contents(path), "impressão anterior");
    EXPECT_EQ(modeOf(path), 0444u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  }
}

TEST(PdfFiles, ANewFileFollowsTheUmaskAndAReplacedOneKeepsItsMode) {
  const mode_t oldMask = ::umask(027);
  for (const Route &route : kRoutes) {
    SCOPED_TRACE(route.name);
    QTemporaryDir dir;
    const std::string novo = dir.filePath("novo.pdf").toStdString();
    const std::string velho = dir.filePath("velho.pdf").toStdString();
    std::ofstream(velho) << "impressão anterior";
    ::chmod(velho.c_str(), 0604);
    NumberedPages f;
    route.write(f, novo);
    route.write(f, velho);
    EXPECT_EQ(modeOf(novo), 0640u);
    EXPECT_EQ(modeOf(velho), 0604u);
    EXPECT_EQ(pageLabels(velho), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  }
  ::umask(oldMask);
}

// A print job to a file killed at its n-th write into the folder (or never, when it ends first)
// leaves the previous file or the whole new one, never a part. How far the job got when the kill
// lands is up to the scheduler; either outcome is right.
TEST(PdfFiles, APrintJobKilledMidwayLeavesTheOldFileOrTheWholeNewOne) {
  const std::string child = (QCoreApplication::applicationDirPath() + "/report_print_job_child").toStdString();
  ASSERT_EQ(::access(child.c_str(), X_OK), 0) << child;
  constexpr int kPages = 150;
  const std::string old = "%PDF-1.4 impressão anterior\n";
  for (int killAt : {1, 3, 6, 1000000}) {
    SCOPED_TRACE(killAt);
    QTemporaryDir dir;
    const std::string path = dir.filePath("impressao.pdf").toStdString();
    std::ofstream(path) << old;
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, dir.path().toUtf8().constData(), IN_MODIFY), 0);
    int alive[2]; // its write end closes when the child ends
    ASSERT_EQ(::pipe2(alive, O_CLOEXEC), 0);
    const std::string pages = std::to_string(kPages);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(alive[0]);
      ::fcntl(alive[1], F_SETFD, 0);
      ::execl(child.c_str(), child.c_str(), path.c_str(), pages.c_str(), static_cast<char *>(nullptr));
      ::_exit(127);
    }
    ::close(alive[1]);
    int writes = 0;
    bool killed = false, ended = false;
    while (!killed && !ended) {
      pollfd fds[2] = {{watch, POLLIN, 0}, {alive[0], POLLIN, 0}};
      ASSERT_GT(::poll(fds, 2, -1), 0);
      if (fds[0].revents & POLLIN) {
        alignas(inotify_event) char buf[4096];
        const ssize_t n = ::read(watch, buf, sizeof buf);
        for (ssize_t at = 0; at < n;) {
          const auto *e = reinterpret_cast<const inotify_event *>(buf + at);
          writes += (e->mask & IN_MODIFY) != 0;
          at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
        }
        if (writes >= killAt) {
          ::kill(pid, SIGKILL);
          killed = true;
        }
      } else if (fds[1].revents) {
        ended = true;
      }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(alive[0]);
    ::close(watch);
    const std::string now = contents(path);
    if (now != old) {
      QStringList labels;
      try {
        labels = pageLabels(path);
      } catch (const std::exception &e) {
        ADD_FAILURE() << e.what();
      }
      ASSERT_EQ(labels.size(), kPages) << "a part of the new file: " << now.size() << " bytes";
      EXPECT_EQ(labels.back(), QString::number(kPages));
    }
    if (!killed) {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
      EXPECT_NE(now, old);
    }
  }
}

} // namespace
