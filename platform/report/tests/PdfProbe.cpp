// Test support: runs pdftotext and pdftoppm and parses their output.
#include "platform/report/tests/PdfProbe.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <stdexcept>

namespace report::testing {
namespace {

constexpr double kPtToMm = 25.4 / 72.0;

QString run(const QString &program, const QStringList &args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
    throw std::runtime_error((program + " failed: " + QString::fromUtf8(p.readAllStandardError())).toStdString());
  return QString::fromUtf8(p.readAllStandardOutput());
}

QString unescape(QString s) {
  s.replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&apos;", "'").replace("&amp;", "&");
  return s;
}

} // namespace

std::optional<PdfWord> PdfPage::find(const QString &text, int skip) const {
  for (const PdfWord &w : words)
    if (w.text == text && skip-- == 0) return w;
  return std::nullopt;
}

QString PdfPage::joined() const {
  QStringList parts;
  for (const PdfWord &w : words) parts << w.text;
  return parts.join(' ');
}

std::vector<PdfPage> readPdf(const std::string &path) {
  const QString out = run("pdftotext", {"-bbox", QString::fromStdString(path), "-"});
  std::vector<PdfPage> pages;
  static const QRegularExpression pageRe(R"re(<page width="([\d.]+)" height="([\d.]+)">)re");
  static const QRegularExpression wordRe(
      R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">(.*)</word>)re");
  for (const QString &line : out.split('\n')) {
    if (auto m = pageRe.match(line); m.hasMatch()) {
      pages.push_back(PdfPage{m.captured(1).toDouble() * kPtToMm, m.captured(2).toDouble() * kPtToMm, {}});
    } else if (auto w = wordRe.match(line); w.hasMatch() && !pages.empty()) {
      pages.back().words.push_back(PdfWord{unescape(w.captured(5)), w.captured(1).toDouble() * kPtToMm,
                                           w.captured(2).toDouble() * kPtToMm, w.captured(3).toDouble() * kPtToMm,
                                           w.captured(4).toDouble() * kPtToMm});
    }
  }
  return pages;
}

QStringList rasterise(const std::string &pdf, const QString &dir, const QString &prefix, int dpi) {
  QDir d(dir);
  for (const QString &old : d.entryList({prefix + "-*.png"})) d.remove(old);
  run("pdftoppm", {"-png", "-r", QString::number(dpi), QString::fromStdString(pdf), d.filePath(prefix)});
  QStringList files;
  for (const QString &f : d.entryList({prefix + "-*.png"}, QDir::Files, QDir::Name)) files << d.filePath(f);
  return files;
}

QString outputDir(const QString &sub) {
  QString base = qEnvironmentVariable("CURVA_TEST_OUTPUT");
  if (base.isEmpty()) base = QDir::temp().filePath("curva-test-output");
  QString dir = QDir(base).filePath(sub);
  QDir().mkpath(dir);
  return dir;
}

double inkRatio(const QImage &image) {
  if (image.isNull()) return 0;
  QImage img = image.convertToFormat(QImage::Format_RGB32);
  qint64 ink = 0;
  for (int y = 0; y < img.height(); ++y) {
    const QRgb *row = reinterpret_cast<const QRgb *>(img.constScanLine(y));
    for (int x = 0; x < img.width(); ++x)
      if (qGray(row[x]) < 200) ++ink;
  }
  return double(ink) / double(img.width() * img.height());
}

} // namespace report::testing

namespace report::testing {

QStringList pdfFonts(const std::string &path) {
  QProcess p;
  p.start("pdffonts", {QString::fromStdString(path)});
  p.waitForFinished(60000);
  QStringList names;
  const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n');
  for (int i = 2; i < lines.size(); ++i) {
    QString name = lines[i].section(' ', 0, 0);
    if (!name.isEmpty()) names << name;
  }
  return names;
}

} // namespace report::testing
