#pragma once
#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "gpu/device/device.h"
#include "gpu/device/state_translation.h"
#include "gpu/pipeline/draw_pacing.h"
#include "gpu/pipeline/frame.h"
#include "gpu/pipeline/lighting.h"
#include "gpu/pipeline/limits.h"
#include "gpu/pipeline/tile_workers.h"
#include "gpu/pipeline/triangle_setup.h"
#include "gpu/pipeline/vertex_stage.h"
#include "platform/window.h"

// What a Device holds, shared by the files that implement its operations.
namespace gpu {

struct Device::State {
  State(int width, int height, const PresentParameters& p, uint32_t focus, unsigned tileWorkers);

  platform::Image back;
  std::vector<float> depth;  // empty until a frame reads or keeps depth across frames
  PresentParameters params;
  uint32_t window;  // where Present and the gamma ramp go by default
  RenderStates renderStates = defaultRenderStates();
  std::array<std::array<uint32_t, kStageStates>, kTextureStages> stageStates{};
  std::array<LightState, kMaxLights> lights{};
  std::array<bool, kMaxLights> lightsOn{};
  Material material{};
  Matrix world{}, view{}, projection{};
  std::shared_ptr<Texture> texture;
  std::shared_ptr<VertexBuffer> stream;
  uint32_t stride = 0;
  std::shared_ptr<IndexBuffer> indices;
  uint32_t baseVertex = 0;
  uint32_t fvf = 0;

  // The recorded frame and its painters, each with its tile's buffer. The frame drawn before is
  // kept until the next is drawn: a tile's depth may live only in it, and a tile whose work it
  // repeats keeps its pixels (Frame::renderTile).
  Frame frame;
  Frame previous;
  // Room for every tile's kept picture, made without being written, so that only the pages of
  // the tiles that keep one become resident, and drawing allocates nothing.
  std::unique_ptr<TileBuffer[]> keptTiles;
  std::vector<TileHistory> tiles;
  // What Present hands the window: the runs of tiles drawn since the last Present, in rows.
  std::vector<platform::Area> changedAreas;
  uint64_t presentSerial = 0;
  TileWorkers workers;
  std::vector<TileBuffer> tileBuffers;
  // The last frame presented while nobody could see the window, not drawn: it is drawn only if
  // something needs its picture, and dropped when the next frame replaces the whole of it.
  Frame unseen;
  uint64_t framesDrawn = 0;
  // How the tiles are shared out (draw_pacing.h), judged from the frame presented last.
  bool drawAlone = false;
  std::chrono::steady_clock::time_point lastPresent{};
  std::chrono::nanoseconds drawing{};  // since lastPresent
  // Per-draw scratch.
  Lighting lighting;
  VertexStage vertexStage;
  float guardX = 1, guardY = 1;

  // Draws what was recorded (an unseen frame first, when the recorded work builds on it).
  void flush();
  // The areas drawn since the last Present, for the next; forgets them.
  platform::FrameChanges takeChanges();
  // Present's part when the window cannot be seen: the recorded frame waits in unseen.
  void setAside();
  // Present's part once the picture is shown: handed is when it was handed to the window.
  void presented(bool paced, std::chrono::steady_clock::time_point handed);

 private:
  void drawUnseen();
  void draw();
};

[[noreturn]] void invalidCall(const std::string& what);

}  // namespace gpu
