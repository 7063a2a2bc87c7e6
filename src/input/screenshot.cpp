#include "input/screenshot.h"

#include <string>

#include "core/debug_log.h"
#include "core/game_state.h"
#include "graphics/directgraphics_engine.h"
#include "graphics/directx8_engine.h"
#include "platform/error.h"
#include "platform/platform.h"

namespace Game_Engine {

int32_t SnapshotCounter;

namespace {

// The pattern "####": every digit of n, no leading zeros, and nothing at all for 0.
std::string SnapshotName(int32_t n) {
  return AppPath() + "\\Snapshots\\SNAP" + (n == 0 ? std::string() : std::to_string(n)) + ".bmp";
}

void NextCounter() {
  if (SnapshotCounter == INT32_MAX) throw platform::Error("overflow: the snapshot counter is at its limit");
  SnapshotCounter = SnapshotCounter + 1;
}

}  // namespace

void TakeScreenshot() {
  platform::Platform& system = platform::current();
  const platform::FileSystem& files = system.files();
  const std::string folder = AppPath() + "\\Snapshots\\";
  if (!files.exists(folder)) files.createFolder(folder);
  if (!files.exists(SnapshotName(SnapshotCounter)))
    DirectGraphics_Engine::SaveScreenshot(SnapshotName(SnapshotCounter));
  while (files.exists(SnapshotName(SnapshotCounter))) {
    system.windows().yield();
    NextCounter();
  }
}

}  // namespace Game_Engine

namespace DirectGraphics_Engine {

namespace {

// Only a complete picture takes the name, and only while the name is free: a failed save
// leaves no broken SNAP file, and a name another copy of the game took meanwhile is left to
// it (the search then goes on past it, as if the file had been there before).
void SaveComplete(const std::string& path, gpu::Surface& surface, const gpu::Rect& rect) {
  const gpu::PaletteEntry palette{};
  platform::current().files().createNew(path, [&](const std::string& file) {
    DirectX8_Engine::D3DXObject->SaveSurfaceToFile(file, gpu::D3DXIFF_BMP, surface, &palette, &rect);
  });
}

}  // namespace

void SaveScreenshot(const std::string& path) {
  using DirectX8_Engine::D3DDevice;
  const gpu::DisplayModeRecord mode = D3DDevice->GetDisplayMode();
  const std::shared_ptr<gpu::Surface> surface =
      D3DDevice->CreateImageSurface(mode.Width, mode.Height, gpu::D3DFMT_A8R8G8B8);
  D3DDevice->GetFrontBuffer(*surface);
  const gpu::Rect rect{0, 0, int32_t(mode.Width), int32_t(mode.Height)};
  SaveComplete(path, *surface, rect);
}

}  // namespace DirectGraphics_Engine
