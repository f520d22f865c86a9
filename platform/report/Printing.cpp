// Printer output through the platform print dialog, and PDF files, all drawn by the one page painter.
#include "platform/report/Printing.h"

#include "platform/report/Error.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"
#include "platform/rtl/AtomicFile.h"
#include "platform/rtl/Utf8.h"
#include "platform/vcl/PrintDialog.h"

#include <QIODevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace report {
namespace {

PrinterHook g_printerHook;

// Custom sizes stay exact in files; printers get the nearest standard sheet (210.079 × 296.863 is A4).
QPageLayout layoutFor(const Page &page, bool exact) {
  QSizeF s = page.size;
  bool landscape = s.width() > s.height();
  QPageSize size(landscape ? s.transposed() : s, QPageSize::Millimeter, QString(),
                 exact ? QPageSize::ExactMatch : QPageSize::FuzzyMatch);
  return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

QRectF sheetRect(const Page &page, int resolution) {
  return pageRectOnDevice(page, resolution, resolution);
}

// A file that cannot be written is the engine's error, as every other failed output.
template <class F> void reportingFileErrors(F &&write) {
  try {
    write();
  } catch (const rtl::EFileWriteError &e) {
    throw Error(e.message());
  }
}

// Writes into an AtomicFile for writers that cannot take an exception (a paint engine, the copying
// thread below): the first failure is kept, what follows it is dropped, and check() raises it.
class FileSink {
public:
  explicit FileSink(rtl::AtomicFile &file) : file_(file) {}
  bool write(std::string_view bytes) {
    if (error_ == 0) {
      try {
        file_.write(bytes);
      } catch (const rtl::EFileWriteError &e) {
        error_ = e.error();
      }
    }
    return error_ == 0;
  }
  bool failed() const { return error_ != 0; }
  void fail(int error) {
    if (error_ == 0) error_ = error;
  }
  void check() const {
    if (error_ != 0) throw rtl::EFileWriteError(file_.path(), error_);
  }

private:
  rtl::AtomicFile &file_;
  int error_ = 0;
};

// The device QPdfWriter writes to. QFile would report a write cut short by a full disk as "Unknown
// error", and the writer itself reports no failed write at all; this one keeps the system's cause.
class SinkDevice : public QIODevice {
public:
  explicit SinkDevice(rtl::AtomicFile &file) : sink_(file) { open(QIODevice::WriteOnly); }
  // Writes what is buffered and raises the first failure.
  void finish() {
    sink_.write(buffer_);
    buffer_.clear();
    sink_.check();
  }

protected:
  qint64 readData(char *, qint64) override { return -1; }
  qint64 writeData(const char *data, qint64 size) override {
    if (sink_.failed()) return -1;
    buffer_.append(data, static_cast<size_t>(size));
    if (buffer_.size() >= kChunk) {
      const bool written = sink_.write(buffer_);
      buffer_.clear();
      if (!written) return -1;
    }
    return size;
  }

private:
  static constexpr size_t kChunk = 1 << 16;
  FileSink sink_;
  std::string buffer_;
};

// The file a printer prints to is written under a temporary name and put in place once complete,
// so that a job that dies midway leaves the previous file. A printer writes only to a file it opens
// by name and drops every write error, so it is given a pipe by name (/proc/self/fd/N), and a thread
// copies what comes through into the temporary file, where every write is checked. The printer
// keeps its own file name.
class PrinterFile {
public:
  explicit PrinterFile(QPrinter &printer) : printer_(printer), target_(printer.outputFileName()) {
    if (target_.isEmpty())
      return;
    reportingFileErrors([&] {
      file_.emplace(target_.toStdString());
      int ends[2];
      if (::pipe2(ends, O_CLOEXEC) != 0) throw rtl::EFileWriteError(file_->path(), errno);
      from_ = ends[0];
      into_ = ends[1];
    });
    sink_.emplace(*file_);
    try {
      copier_ = std::thread([this] { copy(); });
    } catch (...) { // no destructor runs for an object whose constructor throws
      ::close(from_);
      ::close(into_);
      throw;
    }
    printer_.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(into_));
  }
  ~PrinterFile() {
    finish();
    if (file_)
      printer_.setOutputFileName(target_);
  }
  PrinterFile(const PrinterFile &) = delete;
  PrinterFile &operator=(const PrinterFile &) = delete;

  bool active() const { return file_.has_value(); }
  const QString &target() const { return target_; }
  // After the painter has ended: the file goes in place only when every byte reached it.
  void commit() {
    if (!file_)
      return;
    finish();
    reportingFileErrors([&] {
      sink_->check();
      file_->commit();
    });
  }

private:
  void copy() {
    char buffer[1 << 16];
    for (;;) {
      const ssize_t n = ::read(from_, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR)
        continue;
      if (n < 0) // not for a pipe of its own; were it so, the file would not go in place
        sink_->fail(errno);
      if (n <= 0)
        return;
      sink_->write(std::string_view(buffer, static_cast<size_t>(n)));
    }
  }
  // The printer closes its end of the pipe when its painter ends; closing ours ends the copy.
  void finish() {
    if (into_ >= 0)
      ::close(into_);
    into_ = -1;
    if (copier_.joinable())
      copier_.join();
    if (from_ >= 0)
      ::close(from_);
    from_ = -1;
  }

  QPrinter &printer_;
  QString target_;
  std::optional<rtl::AtomicFile> file_;
  std::optional<FileSink> sink_;
  int from_ = -1, into_ = -1;
  std::thread copier_;
};

} // namespace

PrinterHook setPrinterHook(PrinterHook hook) {
  PrinterHook old = std::move(g_printerHook);
  g_printerHook = std::move(hook);
  return old;
}

void printPages(const std::vector<Page> &pages, QPrinter &printer, int fromPage, int toPage) {
  const int n = static_cast<int>(pages.size());
  int from = std::max(1, fromPage);
  int to = toPage <= 0 ? n : std::min(toPage, n);
  if (from > to) return;
  // The range in the printer's page order ("Reverse" in the dialog: the last page first), then copies.
  std::vector<int> range;
  for (int i = from; i <= to; ++i) range.push_back(i);
  if (printer.pageOrder() == QPrinter::LastPageFirst) std::reverse(range.begin(), range.end());
  const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
  std::vector<int> order;
  if (printer.collateCopies()) {
    for (int c = 0; c < copies; ++c) order.insert(order.end(), range.begin(), range.end());
  } else {
    for (int i : range) order.insert(order.end(), static_cast<size_t>(copies), i);
  }
  printer.setFullPage(true);
  printer.setPageLayout(layoutFor(pages[order.front() - 1], false));
  // The file is declared before the painter so that, left by an exception, the painter ends first and
  // the printer closes its end of the pipe: only then does the copying thread see the end of its input,
  // and the file's destructor, which joins it, return.
  PrinterFile file(printer);
  QPainter painter;
  if (!painter.begin(&printer))
    throw Error("Não foi possível iniciar a impressão em \"" + printer.printerName().toStdString() + "\"");
  bool first = true;
  QSizeF lastSize = pages[order.front() - 1].size;
  for (int i : order) {
    const Page &page = pages[i - 1];
    if (!first) {
      if (page.size != lastSize) printer.setPageLayout(layoutFor(page, false));
      printer.newPage();
    }
    first = false;
    lastSize = page.size;
    paintPage(painter, page, QRectF(QPointF(0, 0), printer.paperRect(QPrinter::DevicePixel).size()));
  }
  if (!painter.end() && file.active())
    throw Error(rtl::fileWriteFailure(file.target().toStdString(), "a impressão não terminou"));
  file.commit();
}

bool printToPrinter(Report &report) {
  const std::vector<Page> &pages = report.generate();
  QPrinter printer(QPrinter::HighResolution);
  if (!report.printerName.empty()) printer.setPrinterName(QString::fromStdString(report.printerName));
  const std::string &name = report.title.empty() ? report.name() : report.title;
  const QString docName = QString::fromStdString(rtl::utf8::valid(name));
  printer.setDocName(docName);
  printer.setCopyCount(std::max(1, report.copies));
  if (!pages.empty()) printer.setPageLayout(layoutFor(pages.front(), false));
  int from = 1, to = 0;
  if (report.showPrintDialog) {
    vcl::TPrintDialog dialog(nullptr, "PrintDialog");
    dialog.Options = vcl::poPageNums | (report.allowPrintToFile ? vcl::poPrintToFile : 0u);
    dialog.MinPage = 1;
    dialog.MaxPage = std::max(1, static_cast<int>(pages.size()));
    if (!dialog.Execute(&printer)) return false;
    if (dialog.PrintRange == vcl::prPageNums) {
      from = dialog.FromPage;
      to = dialog.ToPage;
    }
  }
  if (g_printerHook) g_printerHook(printer);
  printPages(pages, printer, from, to);
  return true;
}

void writePdf(const std::vector<Page> &pages, const std::string &path, const std::string &title) {
  if (pages.empty()) throw Error("Relatório sem páginas para gravar em \"" + path + "\"");
  reportingFileErrors([&] {
    rtl::AtomicFile file(path);
    {
      SinkDevice device(file);
      QPdfWriter writer(&device);
      writer.setTitle(QString::fromStdString(rtl::utf8::valid(title)));
      writer.setPageLayout(layoutFor(pages.front(), true));
      QPainter painter;
      if (!painter.begin(&writer)) throw Error(rtl::fileWriteFailure(path, "o PDF não pôde ser iniciado"));
      const int res = writer.resolution();
      for (size_t i = 0; i < pages.size(); ++i) {
        if (i) {
          if (pages[i].size != pages[i - 1].size) writer.setPageLayout(layoutFor(pages[i], true));
          writer.newPage();
        }
        paintPage(painter, pages[i], sheetRect(pages[i], res));
      }
      painter.end();
      device.finish();
    }
    file.commit();
  });
}

} // namespace report
