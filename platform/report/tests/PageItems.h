// Test support: page items made by hand, in the faces and sizes the layouts use.
#pragma once

#include "platform/report/Page.h"

#include <memory>

namespace report::testing {

inline const FontFace &face(double size, bool bold = false, bool italic = false, const char *name = "Arial") {
  Font f;
  f.name = name;
  f.size = size;
  f.bold = bold;
  f.italic = italic;
  return FontFace::get(f);
}

// A line of text in a box width mm wide, clipped when it does not fit.
inline TextItem text(double left, double top, double width, const QString &s, const FontFace &f,
                     TextAlign align = TextAlign::Left, QColor color = Qt::black) {
  TextItem t;
  t.box = QRectF(left, top, width, f.height());
  t.text = s;
  t.face = &f;
  t.color = color;
  t.align = align;
  t.width = f.width(s);
  t.clip = t.width > width;
  return t;
}

inline std::shared_ptr<const QImage> picture(QColor c, bool transparentHalf = false) {
  QImage img(60, 20, QImage::Format_ARGB32);
  img.fill(c);
  if (transparentHalf)
    for (int y = 0; y < 20; ++y)
      for (int x = 30; x < 60; ++x) img.setPixelColor(x, y, Qt::transparent);
  return std::make_shared<const QImage>(img);
}

} // namespace report::testing
