// The one routine that draws a generated page, onto the preview, a printer or a PDF file.
#pragma once

#include "platform/report/Page.h"

class QPainter;

namespace report {

// Draws page so that its full sheet fills target (in the painter's current coordinates).
void paintPage(QPainter &painter, const Page &page, const QRectF &target);

// Where a text line starts in its box by its alignment, and the room a justified line adds after
// each space; in mm, as every output draws them.
double textStart(const TextItem &t);
double justifiedSpaceExtra(const TextItem &t);

// target for a page on a device of dpiX × dpiY dots per inch, with the sheet's corner at origin.
QRectF pageRectOnDevice(const Page &page, double dpiX, double dpiY, QPointF origin = {});

} // namespace report
