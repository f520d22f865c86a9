// Lengths and colours of report layouts: millimetres inside, screen pixels and points converted.
#pragma once

#include <QColor>

#include <cstdint>

namespace report {

// Every position and size in the engine is in millimetres from the band's (or page's) top left.
constexpr double kMmPerInch = 25.4;

// A layout measured in screen pixels (1/96 inch), as form-based layouts are stored.
constexpr double px(double pixels) { return pixels * kMmPerInch / 96.0; }
// Points (1/72 inch), as line weights are given.
constexpr double pt(double points) { return points * kMmPerInch / 72.0; }
constexpr double mmToPt(double mm) { return mm * 72.0 / kMmPerInch; }

// A colour stored the platform's way: 0x00BBGGRR (15658734 is a light grey).
inline QColor colorFromBgr(uint32_t bgr) {
  return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

} // namespace report
