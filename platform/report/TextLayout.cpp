// Line breaking at spaces by the face's advance widths.
#include "platform/report/TextLayout.h"

namespace report {

std::vector<WrappedLine> wrapText(const QString &text, const FontFace &face, double width) {
  std::vector<WrappedLine> out;
  // Text that already fits is returned as it is, with every space kept. The 1e-6 tolerance lets a
  // width measured exactly at the limit still fit despite rounding.
  if (width <= 0 || face.width(text) <= width + 1e-6) {
    out.push_back({text});
    return out;
  }
  const double space = face.width(u" ");
  QString line;
  double lineWidth = 0;
  bool started = false;
  // Splitting at single spaces turns a run of spaces into empty words. Each empty word costs one
  // space width and is kept when the line is joined.
  const QStringList words = text.split(QLatin1Char(' '));
  for (const QString &word : words) {
    const double w = face.width(word);
    if (!started) {
      line = word;
      lineWidth = w;
      started = true;
    } else if (lineWidth + space + w <= width + 1e-6) {
      line += QLatin1Char(' ');
      line += word;
      lineWidth += space + w;
    } else {
      // A word wider than the width is never split: it starts a line of its own here.
      out.push_back({line});
      line = word;
      lineWidth = w;
    }
  }
  out.push_back({line});
  return out;
}

} // namespace report
