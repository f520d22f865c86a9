// Page painter: maps millimetres to the device and draws each item with its exact font size.
#include "platform/report/PagePainter.h"

#include "platform/report/Units.h"

#include <QPainter>
#include <QPainterPath>

namespace report {
namespace {

constexpr double U = kUnitsPerMm;

QRectF units(const QRectF &r) { return QRectF(r.x() * U, r.y() * U, r.width() * U, r.height() * U); }

// ItemPainter is the visitor that std::visit applies to each PageItem. It remembers the colour
// last set for text, so that runs of text in one colour set the pen once; every item that sets a
// pen of its own clears that memory.
class ItemPainter {
public:
  explicit ItemPainter(QPainter &p) : p_(p) {}

  void operator()(const TextItem &t) {
    if (t.text.isEmpty() || !t.face) return;
    const double x = textStart(t);
    const double extraPerSpace = justifiedSpaceExtra(t) * U;
    QGlyphRun run = t.face->glyphRun(t.text);
    // Each glyph moves right by the extra of every space before it. For example, a 100 mm box with
    // 90 mm of text and 2 spaces gives 5 mm per space, so glyphs after the first space move 5 mm
    // and glyphs after the second move 10 mm.
    if (extraPerSpace > 0) {
      QList<QPointF> pos = run.positions();
      double shift = 0;
      for (qsizetype i = 0; i < t.text.size(); ++i) {
        pos[i].rx() += shift;
        if (t.text[i] == QLatin1Char(' ')) shift += extraPerSpace;
      }
      run.setPositions(pos);
    }
    if (t.clip) {
      p_.save();
      p_.setClipRect(units(t.box), Qt::IntersectClip);
    }
    setPen(t.color);
    p_.drawGlyphRun(QPointF(x * U, (t.box.top() + t.face->ascent()) * U), run);
    if (t.clip) restore();
  }

  void operator()(const LineItem &l) {
    QPen pen(l.color);
    // A weight under 0.01 mm is raised to 0.01 mm, so a line of weight zero still shows.
    pen.setWidthF(std::max(l.weight, 0.01) * U);
    pen.setCapStyle(Qt::FlatCap);
    p_.setPen(pen);
    penColor_ = QColor(); // the next text sets its pen again
    p_.drawLine(QPointF(l.from.x() * U, l.from.y() * U), QPointF(l.to.x() * U, l.to.y() * U));
  }

  void operator()(const RectItem &r) {
    p_.setBrush(r.fill.isValid() ? QBrush(r.fill) : QBrush(Qt::NoBrush));
    if (r.outline.isValid()) {
      QPen pen(r.outline);
      pen.setWidthF(std::max(r.outlineWeight, 0.01) * U);
      pen.setJoinStyle(Qt::MiterJoin);
      p_.setPen(pen);
    } else {
      p_.setPen(Qt::NoPen);
    }
    penColor_ = QColor();
    QRectF box = units(r.box);
    if (r.outline.isValid()) {
      // The outline lies inside the shape's bounds, as the layouts measure them.
      double half = std::max(r.outlineWeight, 0.01) * U / 2;
      box.adjust(half, half, -half, -half);
    }
    if (r.ellipse)
      p_.drawEllipse(box);
    else
      p_.drawRect(box);
    // No fill is left set for the items that follow.
    p_.setBrush(Qt::NoBrush);
  }

  void operator()(const ImageItem &i) {
    if (!i.image || i.image->isNull()) return;
    p_.save();
    p_.setClipRect(units(i.clip), Qt::IntersectClip);
    p_.setRenderHint(QPainter::SmoothPixmapTransform);
    p_.drawImage(units(i.box), *i.image);
    restore();
  }

  void operator()(const CheckBoxItem &c) {
    double side = std::min(c.box.width(), c.box.height());
    // The square takes the smaller side and is centred vertically at the box's left. A 6 × 4 mm
    // box gets a 4 mm square at its top left.
    QRectF sq(c.box.left(), c.box.top() + (c.box.height() - side) / 2, side, side);
    QPen pen(c.color);
    // The border is 8% of the side and the tick is 14%. The box is inset by half the border, so
    // the stroke stays inside the square.
    pen.setWidthF(side * 0.08 * U);
    pen.setJoinStyle(Qt::MiterJoin);
    p_.setPen(pen);
    p_.setBrush(Qt::NoBrush);
    penColor_ = QColor();
    QRectF box = units(sq).adjusted(pen.widthF() / 2, pen.widthF() / 2, -pen.widthF() / 2, -pen.widthF() / 2);
    p_.drawRect(box);
    if (c.checked) {
      QPainterPath tick;
      tick.moveTo(box.left() + box.width() * 0.2, box.top() + box.height() * 0.5);
      tick.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.75);
      tick.lineTo(box.left() + box.width() * 0.8, box.top() + box.height() * 0.25);
      QPen tp(c.color);
      tp.setWidthF(side * 0.14 * U);
      p_.setPen(tp);
      p_.drawPath(tick);
    }
  }

private:
  // A restore brings back the pen from before its save, whatever was set since: the next text sets
  // its pen again.
  void restore() {
    p_.restore();
    penColor_ = QColor();
  }

  void setPen(const QColor &c) {
    if (c == penColor_) return;
    p_.setPen(c);
    penColor_ = c;
  }

  QPainter &p_;
  QColor penColor_;
};

} // namespace

// Right puts the text's end on the box's right edge. Center splits the spare room: a box at 10 mm,
// 50 mm wide, with 30 mm of text starts it at 20 mm. Justify starts at the left edge, like Left.
double textStart(const TextItem &t) {
  switch (t.align) {
  case TextAlign::Right:
    return t.box.right() - t.width;
  case TextAlign::Center:
    return t.box.left() + (t.box.width() - t.width) / 2;
  case TextAlign::Left:
  case TextAlign::Justify:
    break;
  }
  return t.box.left();
}

double justifiedSpaceExtra(const TextItem &t) {
  if (t.align != TextAlign::Justify) return 0;
  const qsizetype spaces = t.text.count(QLatin1Char(' '));
  // There is no extra when the line has no spaces or already fills or overflows its box, so lines
  // are never squeezed.
  return spaces > 0 && t.width < t.box.width() ? (t.box.width() - t.width) / double(spaces) : 0;
}

QRectF pageRectOnDevice(const Page &page, double dpiX, double dpiY, QPointF origin) {
  // Each side in dots is its length in millimetres divided by kMmPerInch and multiplied by the
  // device's dots per inch.
  return QRectF(origin, QSizeF(page.size.width() * dpiX / kMmPerInch, page.size.height() * dpiY / kMmPerInch));
}

void paintPage(QPainter &painter, const Page &page, const QRectF &target) {
  // An empty page size would make the scale below divide by zero, so nothing is drawn.
  if (page.size.isEmpty()) return;
  painter.save();
  painter.translate(target.topLeft());
  // The scale maps the sheet's full extent in units onto target, so items are drawn in units and
  // not in device pixels.
  painter.scale(target.width() / (page.size.width() * U), target.height() / (page.size.height() * U));
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
  ItemPainter ip(painter);
  for (const PageItem &item : page.items) std::visit(ip, item);
  painter.restore();
}

} // namespace report
