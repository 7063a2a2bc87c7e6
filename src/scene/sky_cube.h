#pragma once
#include <array>

// The sky cube: its faces in the order of their textures, each with its picture's file (in the
// Graphics folder) and its corners on the unit cube at (tu, tv) = (0,0), (1,0), (1,1), (0,1).
// Seen from inside, each picture is upright and unmirrored. The game builds the cube from it,
// the asset generator paints the pictures for it and the asset tests check the seams with it.
namespace Game_Engine {

using SkyCubeCorner = std::array<int, 3>;

struct SkyCubeFace {
  const char* file;
  std::array<SkyCubeCorner, 4> corners;
};

inline constexpr std::array<SkyCubeFace, 6> kSkyCube{{
    {"back.bmp", {{{1, 1, -1}, {-1, 1, -1}, {-1, -1, -1}, {1, -1, -1}}}},
    {"front.bmp", {{{-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1}}}},
    {"bottom.bmp", {{{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}}}},
    {"top.bmp", {{{-1, 1, -1}, {1, 1, -1}, {1, 1, 1}, {-1, 1, 1}}}},
    {"left.bmp", {{{1, 1, 1}, {1, 1, -1}, {1, -1, -1}, {1, -1, 1}}}},
    {"right.bmp", {{{-1, 1, -1}, {-1, 1, 1}, {-1, -1, 1}, {-1, -1, -1}}}},
}};

// The texture coordinates of a face's corners, in the order above.
inline constexpr std::array<std::array<float, 2>, 4> kSkyCornerUv{{{0, 0}, {1, 0}, {1, 1}, {0, 1}}};

}  // namespace Game_Engine
