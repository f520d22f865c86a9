// The one routine that draws a generated page, onto the preview, a printer or a PDF file.
#pragma once

#include "platform/report/Page.h"

class QPainter;

namespace report {

// Draws page so that its full sheet fills target (in the painter's current coordinates).
void paintPage(QPainter &painter, const Page &page, const QRectF &target);

// target for a page on a device of dpiX × dpiY dots per inch, with the sheet's corner at origin.
QRectF pageRectOnDevice(const Page &page, double dpiX, double dpiY, QPointF origin = {});

} // namespace report
