#pragma once
#include <array>
#include <cstdint>

#include "gpu/pipeline/texture_texels.h"

// Typed render state: the numeric codes of the interface are translated once, at the device's
// door, into what the pixel stage works on.
namespace gpu {

enum class Compare : uint8_t { Never, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

enum class BlendFactor : uint8_t {
  Zero,
  One,
  SrcColor,
  InvSrcColor,
  SrcAlpha,
  InvSrcAlpha,
  DestAlpha,
  InvDestAlpha,
  DestColor,
  InvDestColor
};

enum class Cull : uint8_t { None, Clockwise, CounterClockwise };

// Everything that decides what happens to a covered pixel.
struct PixelState {
  const TextureTexels* texture = nullptr;  // level 0 of the bound texture; none = diffuse only
  bool bilinear = false;
  bool depthTest = true;
  bool depthWrite = true;
  Compare depthFunc = Compare::LessEqual;
  bool alphaTest = false;
  Compare alphaFunc = Compare::Always;
  uint8_t alphaRef = 0;
  bool blend = false;
  BlendFactor srcBlend = BlendFactor::One;
  BlendFactor dstBlend = BlendFactor::Zero;
  bool operator==(const PixelState&) const = default;
};

// A pass/fail comparison of the kind used by the depth and alpha tests.
template <typename T>
inline bool passes(Compare func, T value, T reference) {
  switch (func) {
    case Compare::Never:
      return false;
    case Compare::Less:
      return value < reference;
    case Compare::Equal:
      return value == reference;
    case Compare::LessEqual:
      return value <= reference;
    case Compare::Greater:
      return value > reference;
    case Compare::NotEqual:
      return value != reference;
    case Compare::GreaterEqual:
      return value >= reference;
    case Compare::Always:
      return true;
  }
  return true;
}

}  // namespace gpu
