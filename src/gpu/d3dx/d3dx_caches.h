#pragma once
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>

#include "gpu/d3dx/d3dx.h"
#include "gpu/d3dx/font_face.h"
#include "gpu/d3dx/texture_loader.h"
#include "gpu/pipeline/filter_texels.h"

// What the utility library keeps between calls.
namespace gpu {

// A font made for a device: the face it draws with.
class Font {
 public:
  Font(Device& device, std::shared_ptr<FontFace> face) : device(device), face(std::move(face)) {}
  Device& device;
  std::shared_ptr<FontFace> face;
};

// The filter's layout of each loaded picture, made once however many textures share the picture.
class FilterLayouts {
 public:
  std::shared_ptr<const FilterTexels> of(const std::shared_ptr<const platform::Image>& level0);

 private:
  std::mutex mutex_;
  std::map<std::weak_ptr<const platform::Image>, std::weak_ptr<const FilterTexels>, std::owner_less<>> made_;
};

struct D3DXCaches {
  TextureLoader textures;
  FilterLayouts filters;
  FontLibrary fonts;
  std::map<std::tuple<Device*, std::string, int32_t>, std::shared_ptr<Font>> made;
};

}  // namespace gpu
