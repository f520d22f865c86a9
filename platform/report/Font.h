// Fonts of report texts: the layout's font names mapped to installed metric twins, and their metrics.
#pragma once

#include <QColor>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>

#include <string>

namespace report {

// Drawing units of the page painter: every page is drawn at 1/100 mm, scaled onto the device.
constexpr double kUnitsPerMm = 100.0;

struct Font {
  std::string name = "Arial";
  double size = 10; // points
  bool bold = false;
  bool italic = false;
  bool underline = false;
  QColor color = Qt::black;

  bool operator==(const Font &o) const {
    return name == o.name && size == o.size && bold == o.bold && italic == o.italic && underline == o.underline &&
           color == o.color;
  }
};

// A font resolved to an installed face at its exact size. Faces are shared and live until the
// process ends, so page items keep plain pointers to them.
class FontFace {
public:
  static const FontFace &get(const Font &font);

  const Font &font() const { return font_; }
  // Metrics in millimetres.
  double ascent() const { return ascent_; }
  double descent() const { return descent_; }
  double height() const { return ascent_ + descent_; }
  double lineSpacing() const { return lineSpacing_; }
  double width(QStringView text) const;
  // The face file actually used ("Liberation Sans" for "Arial").
  QString familyName() const { return raw_.familyName(); }

  // Glyphs of text laid out from x = 0 in drawing units; characters the face lacks show its
  // missing-glyph box rather than shifting the line.
  QGlyphRun glyphRun(QStringView text) const;

  FontFace(const FontFace &) = delete;
  FontFace &operator=(const FontFace &) = delete;

private:
  explicit FontFace(const Font &font);
  struct Glyph {
    quint32 index = 0;
    double advance = 0; // drawing units
  };
  Glyph glyph(char16_t c) const;

  Font font_;
  QRawFont raw_;
  double ascent_ = 0, descent_ = 0, lineSpacing_ = 0;
  Glyph latin_[256];
};

// The family that draws a layout's font name: "Arial" is drawn with "Liberation Sans", which has
// the same advance widths, so texts keep the positions and widths the layout was made for.
QString resolveFamily(const std::string &name);

} // namespace report
