#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "gpu/d3dx/d3dx_math.h"
#include "gpu/device/device.h"
#include "gpu/pipeline/vertex_stage.h"
#include "platform/scripted/scripted_platform.h"

// Small helpers for drawing straight through a device with no window.
namespace gpu_test {

inline constexpr int kSize = 64;

// A scripted platform installed for the scope: the utility library reads and writes bitmap files
// through it.
class InstalledPlatform {
 public:
  InstalledPlatform() { platform::install(&scripted_); }
  ~InstalledPlatform() { platform::install(nullptr); }
  InstalledPlatform(const InstalledPlatform&) = delete;
  InstalledPlatform& operator=(const InstalledPlatform&) = delete;

  const platform::FileSystem& files() { return scripted_.files(); }

 private:
  platform::scripted::ScriptedPlatform scripted_{std::filesystem::temp_directory_path()};
};

// A kSize x kSize device; its projection maps model units 1:1000 onto clip space with w = 1,
// so that model (x, y) lands on screen ((x / 1000 + 1) * kSize / 2, (1 - y / 1000) * kSize / 2).
std::unique_ptr<gpu::Device> makeDevice();

// The model position that lands on screen pixel (sx, sy) at depth z / 1000.
gpu::ModelVertex modelAt(float sx, float sy, float z, gpu::Vector3 normal = {0, 0, -1});

void drawModel(gpu::Device& device, const std::vector<gpu::ModelVertex>& vertices);
void drawScreen(gpu::Device& device, const std::vector<gpu::ScreenRecord>& vertices);
// Two triangles covering the screen rectangle [x0, x1) x [y0, y1) (pre-transformed, rhw 1).
std::vector<gpu::ScreenRecord> screenRect(float x0, float y0, float x1, float y1, uint32_t colour, float z = 0.5f);

// The states every test draw starts from: no lighting, no depth, no blending, no culling.
void plainStates(gpu::Device& device);

uint32_t red(uint32_t argb);
uint32_t green(uint32_t argb);
uint32_t blue(uint32_t argb);

}  // namespace gpu_test
