// Font faces of the report engine: name substitution, exact-size raw fonts and advance caches.
#include "platform/report/Font.h"

#include "platform/report/Error.h"

#include <QFont>

#include <memory>
#include <mutex>
#include <vector>

namespace report {
namespace {

struct Twin {
  const char *name;
  const char *family;
};

// Metric twins: same advance widths as the fonts the layouts name.
constexpr Twin kTwins[] = {
    {"Arial", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
};

} // namespace

QString resolveFamily(const std::string &name) {
  for (const Twin &t : kTwins)
    if (QString::fromStdString(name).compare(QLatin1String(t.name), Qt::CaseInsensitive) == 0)
      return QString::fromLatin1(t.family);
  return QString::fromStdString(name);
}

const FontFace &FontFace::get(const Font &font) {
  static std::mutex mutex;
  static std::vector<std::unique_ptr<FontFace>> faces;
  std::lock_guard lock(mutex);
  for (const auto &f : faces)
    if (f->font_ == font) return *f;
  faces.push_back(std::unique_ptr<FontFace>(new FontFace(font)));
  return *faces.back();
}

FontFace::FontFace(const Font &font) : font_(font) {
  if (!(font.size > 0)) throw Error("Tamanho de fonte inválido: " + std::to_string(font.size));
  QFont qf(resolveFamily(font.name));
  qf.setBold(font.bold);
  qf.setItalic(font.italic);
  qf.setPixelSize(100);
  qf.setStyleStrategy(QFont::StyleStrategy(QFont::PreferOutline | QFont::PreferNoShaping));
  raw_ = QRawFont::fromFont(qf);
  if (!raw_.isValid()) throw Error("Fonte não disponível: " + font.name);
  // Points to drawing units, kept fractional: a rounded pixel size would stretch every text.
  raw_.setPixelSize(font.size * 25.4 / 72.0 * kUnitsPerMm);
  ascent_ = raw_.ascent() / kUnitsPerMm;
  descent_ = raw_.descent() / kUnitsPerMm;
  lineSpacing_ = (raw_.ascent() + raw_.descent() + raw_.leading()) / kUnitsPerMm;

  QChar chars[256];
  for (int i = 0; i < 256; ++i) chars[i] = QChar(char16_t(i));
  quint32 indexes[256];
  int count = 256;
  raw_.glyphIndexesForChars(chars, 256, indexes, &count);
  QPointF advances[256];
  raw_.advancesForGlyphIndexes(indexes, advances, 256, QRawFont::SeparateAdvances);
  for (int i = 0; i < 256; ++i) latin_[i] = Glyph{indexes[i], advances[i].x()};
}

FontFace::Glyph FontFace::glyph(char16_t c) const {
  if (c < 256) return latin_[c];
  QChar ch(c);
  quint32 index = 0;
  int count = 1;
  raw_.glyphIndexesForChars(&ch, 1, &index, &count);
  QPointF advance;
  raw_.advancesForGlyphIndexes(&index, &advance, 1, QRawFont::SeparateAdvances);
  return Glyph{index, advance.x()};
}

double FontFace::width(QStringView text) const {
  double w = 0;
  for (QChar c : text) w += glyph(c.unicode()).advance;
  return w / kUnitsPerMm;
}

QGlyphRun FontFace::glyphRun(QStringView text) const {
  QList<quint32> indexes;
  QList<QPointF> positions;
  indexes.reserve(text.size());
  positions.reserve(text.size());
  double x = 0;
  for (QChar c : text) {
    Glyph g = glyph(c.unicode());
    indexes.push_back(g.index);
    positions.push_back(QPointF(x, 0));
    x += g.advance;
  }
  QGlyphRun run;
  run.setRawFont(raw_);
  run.setGlyphIndexes(indexes);
  run.setPositions(positions);
  run.setUnderline(font_.underline);
  return run;
}

} // namespace report
