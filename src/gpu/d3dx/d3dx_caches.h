#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "gpu/d3dx/d3dx.h"
#include "gpu/d3dx/font_face.h"
#include "gpu/d3dx/texture_loader.h"

// What the utility library keeps between calls.
namespace gpu {

// A font made for a device: the face it draws with.
class Font {
 public:
  Font(Device& device, std::shared_ptr<FontFace> face) : device(device), face(std::move(face)) {}
  Device& device;
  std::shared_ptr<FontFace> face;
};

struct D3DXCaches {
  TextureLoader textures;
  FontLibrary fonts;
  std::map<std::tuple<Device*, std::string, int32_t>, std::shared_ptr<Font>> made;
};

}  // namespace gpu
