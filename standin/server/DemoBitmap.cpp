// Bitmap files for the demo data.
#include "standin/server/DemoBitmap.h"

#include <cmath>

namespace standin::server {

namespace {

// Writes the low byte first and then the next byte, the little-endian order of BMP header fields;
// bits above 16 are dropped.
void put16(std::vector<std::uint8_t> &b, std::uint32_t v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The low half goes first, so the four bytes come out little-endian.
void put32(std::vector<std::uint8_t> &b, std::uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

} // namespace

Blob makeBitmap(int width, int height, const std::function<std::uint32_t(int, int)> &pixel) {
  // Each row is padded to a multiple of four bytes: width 5 gives 15 bytes of pixels, and (15 + 3)
  // & ~3 gives 16.
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
  Blob out;
  auto &b = out.bytes;
  // 54 bytes of headers: the 14-byte file header and the 40-byte info header.
  b.reserve(54 + imageBytes);
  b.push_back('B');
  b.push_back('M');
  // Total file size, two reserved zero words, then the offset of the pixel data, which is right
  // after the headers.
  put32(b, 54 + imageBytes);
  put32(b, 0);
  put32(b, 54);
  put32(b, 40); // BITMAPINFOHEADER
  put32(b, static_cast<std::uint32_t>(width));
  put32(b, static_cast<std::uint32_t>(height)); // positive: rows bottom-up
  // One plane at 24 bits per pixel.
  put16(b, 1);
  put16(b, 24);
  put32(b, 0); // BI_RGB
  put32(b, imageBytes);
  put32(b, 3780); // 96 dpi
  put32(b, 3780);
  // Zero for the palette counts, since a 24-bit image has no palette.
  put32(b, 0);
  put32(b, 0);
  // A positive height stores rows bottom-up, so the caller's top row y = 0 is written last.
  for (int y = height - 1; y >= 0; --y) {
    std::uint32_t written = 0;
    for (int x = 0; x < width; ++x) {
      std::uint32_t c = pixel(x, y);
      b.push_back(static_cast<std::uint8_t>(c));       // blue
      b.push_back(static_cast<std::uint8_t>(c >> 8));  // green
      b.push_back(static_cast<std::uint8_t>(c >> 16)); // red
      written += 3;
    }
    // Zero bytes fill the row up to rowBytes.
    for (; written < rowBytes; ++written)
      b.push_back(0);
  }
  return out;
}

Blob demoLogo(int variant) {
  static constexpr std::uint32_t colours[] = {0x8B1A1A, 0x1F4E79, 0x2E6B30, 0x7A4A12};
  // The unsigned cast keeps the index within the four colours for any variant.
  const std::uint32_t base = colours[static_cast<unsigned>(variant) % 4];
  const int w = 240, h = 80;
  // Blends each channel toward white. f = 1 keeps the colour and f = 0 gives white; channel 0x8B
  // at f = 0.55 gives 139 × 0.55 + 255 × 0.45 = 191.2, which rounds to 191.
  auto mix = [](std::uint32_t c, double f) {
    auto ch = [&](int shift) {
      double v = ((c >> shift) & 0xFF) * f + 255 * (1 - f);
      return static_cast<std::uint32_t>(std::lround(v)) << shift;
    };
    return ch(16) | ch(8) | ch(0);
  };
  return makeBitmap(w, h, [&](int x, int y) -> std::uint32_t {
    // The bottom six rows (y 74 to 79) are a solid band of the base colour; the 160 columns right
    // of x = 80 are white.
    if (y >= h - 6)
      return base; // bottom rule
    if (x >= 80)
      return 0xFFFFFF;
    // The cumulative curve of an ABC ranking, white on the colour band.
    double t = x / 79.0;
    // A cubic ease-out that rises from 0 at x = 0 to 68 at x = 79, so cy runs from row 71 up to
    // row 3.
    double curve = (h - 12) * (1 - std::pow(1 - t, 3)) ;
    int cy = h - 9 - static_cast<int>(std::lround(curve));
    // The curve is drawn three pixels thick.
    if (std::abs(y - cy) <= 1)
      return 0xFFFFFF;
    // The shade fades from the full colour at the top (f = 1) toward white lower down.
    return mix(base, 0.55 + 0.45 * (1 - static_cast<double>(y) / h));
  });
}

} // namespace standin::server
