// Generated pages: what the painter draws, in millimetres from the page's top left corner.
#pragma once

#include "platform/report/Font.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>
#include <variant>
#include <vector>

namespace report {

enum class TextAlign { Left, Center, Right, Justify };

// One line of text. Its top edge is box.top(); the baseline lies one ascent lower.
struct TextItem {
  QRectF box;
  QString text;
  const FontFace *face = nullptr;
  QColor color;
  TextAlign align = TextAlign::Left;
  double width = 0;  // the text's advance width
  bool clip = false; // cut at the box (only set when the text overflows it)
};

struct LineItem {
  QPointF from, to;
  double weight = 0; // mm
  QColor color;
};

struct RectItem {
  QRectF box;
  QColor fill;    // invalid: not filled
  QColor outline; // invalid: no outline
  double outlineWeight = 0;
  bool ellipse = false;
};

struct ImageItem {
  QRectF box;  // where the picture is drawn (may exceed the component for centred pictures)
  QRectF clip; // the component's bounds
  std::shared_ptr<const QImage> image;
};

struct CheckBoxItem {
  QRectF box;
  bool checked = false;
  QColor color;
};

using PageItem = std::variant<TextItem, LineItem, RectItem, ImageItem, CheckBoxItem>;

struct Page {
  int number = 0; // 1-based position in the document
  QSizeF size;    // mm
  std::vector<PageItem> items;
};

} // namespace report
