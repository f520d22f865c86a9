// Windows bitmap images for the demo data (company logos), drawn from code.
#pragma once

#include "standin/server/Value.h"

#include <cstdint>
#include <functional>

namespace standin::server {

// A 24-bit uncompressed BMP file; pixel(x, y) gives 0xRRGGBB with y = 0 at the top.
Blob makeBitmap(int width, int height, const std::function<std::uint32_t(int x, int y)> &pixel);

// The logo of demo company `variant`: a colour band with an ABC curve, in the company's colour.
Blob demoLogo(int variant);

} // namespace standin::server
