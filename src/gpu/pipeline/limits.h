#pragma once
#include <cstddef>

// The device's fixed sizes, in one place: what it reports as its capabilities and what the
// pipeline's arrays are sized by.
namespace gpu {

inline constexpr size_t kMaxLights = 8;
inline constexpr size_t kTextureStages = 8;
inline constexpr size_t kStageStates = 32;
inline constexpr size_t kRenderStateCount = 256;
// The largest side of a texture, as the capabilities report it and the texture loading holds to.
inline constexpr int kMaxTextureSize = 4096;
// The largest side of a back buffer: every pixel of it lies well inside the range in which
// triangles are set up (triangle_setup.h).
inline constexpr int kMaxTargetSize = 4096;
// Screen tiles are rasterized by one worker each; 64 x 64 keeps a tile's colour and depth in cache.
inline constexpr int kTileSize = 64;

}  // namespace gpu
