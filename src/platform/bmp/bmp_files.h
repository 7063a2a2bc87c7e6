#pragma once
#include <string>

#include "platform/image.h"

// Windows bitmap files through SDL: every variant SDL reads (1 to 32 bits, RLE, top-down).
namespace platform::bmp {

class BmpFiles final : public ImageFiles {
 public:
  Image loadBmp(const std::string& path, int maxSide) override;
  void saveBmp(const std::string& path, const Image& image, int x, int y, int width, int height) override;
};

}  // namespace platform::bmp
