#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "driver/game_run.h"
#include "graphics/direct3d_engine.h"

// A data folder of plain one-colour pictures, so that every part of the scene can be told
// apart by its colour in the textures and the rendered frames.
namespace scene_test {

// 0x00RRGGBB colours of the fixture pictures.
inline constexpr uint32_t kStraight = 0xFF0000, kUp1 = 0x00FF00, kUp2 = 0x0000FF, kDown1 = 0xFFFF00, kDown2 = 0xFF00FF,
                          kShot = 0x00FFFF, kWater = 0x282828;
// Sky faces in the order of the textures (back, front, bottom, top, left, right): greys.
inline constexpr uint32_t kSky[6] = {0xC8C8C8, 0xB4B4B4, 0xA0A0A0, 0xDCDCDC, 0xBEBEBE, 0xAAAAAA};

class SceneData {
 public:
  SceneData();
  ~SceneData();
  SceneData(const SceneData&) = delete;
  SceneData& operator=(const SceneData&) = delete;

  const std::filesystem::path& folder() const { return folder_; }
  // relative: a path below the folder such as "Graphics/Shot.bmp".
  void remove(const std::string& relative);
  void overwrite(const std::string& relative, const std::string& bytes);

 private:
  std::filesystem::path folder_;
};

// One recorded observation per frame, taken at the start of the frame (before it draws).
struct ShipShown {
  int32_t state;
  int32_t frame;
  bool operator==(const ShipShown&) const = default;
};
// The ship's state and frame that the coming DrawShip will show.
ShipShown shipAboutToBeDrawn();

// Whether count vertices read from bytes equal want, field by field as floats (so that the
// zero of a normal may carry either sign); the first difference is reported.
testing::AssertionResult sameVertices(const void* bytes, const std::vector<Direct3D_Engine::Vertex>& want);

// "<file> play" calls recorded by the scripted sound so far.
int soundPlays(driver::GameRun& game, const std::string& file);

}  // namespace scene_test
