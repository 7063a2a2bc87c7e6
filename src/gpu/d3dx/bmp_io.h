#pragma once
#include <string>

#include "platform/image.h"

// Windows bitmap files through SDL: every variant SDL reads (1 to 32 bits, RLE, top-down).
namespace gpu {

// The picture as 0xAARRGGBB, alpha 255 (the file's fourth byte is ignored). Throws
// platform::Error naming the path for a missing, truncated or malformed file.
platform::Image loadBmp(const std::string& path);

// Writes the rectangle [x, x + width) x [y, y + height) of the picture as an uncompressed 24-bit
// bitmap (40-byte info header, bottom-up rows). Throws platform::Error when it cannot.
void saveBmp(const std::string& path, const platform::Image& image, int x, int y, int width, int height);

}  // namespace gpu
