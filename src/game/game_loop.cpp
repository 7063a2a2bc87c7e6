/*
 * Runs the frame loop until Running stops being True. Each pass yields to the window system,
 * clears colour and depth, and leaves only the chosen light on. It then draws and updates the
 * scene, reads the keys, draws the frame rate and presents to the window. CountFrame counts passes
 * and publishes the count to Fps about once a second.
 */
#include <string>

#include "game/frm_main.h"
#include "game/game_engine.h"
#include "game/handle_keys.h"
#include "graphics/direct3d_engine.h"
#include "graphics/directgraphics_engine.h"
#include "graphics/directx8_engine.h"
#include "input/camera.h"
#include "platform/platform.h"
#include "scene/scene.h"

namespace Game_Engine {

namespace {

// Fps shows the frames of the last finished interval; e.g. 60 passes between ticks 5000 and 6010
// show 60.
void CountFrame() {
  FrameCount = FrameCount + 1;
  platform::Platform& system = platform::current();
  const int32_t now = int32_t(system.GetTickCount());
  // Unsigned difference: the 32-bit tick count wraps after 49.7 days and the interval must
  // still close then.
  if (uint32_t(now) - uint32_t(LastFpsTick) >= 1000u) {
    Fps = FrameCount;
    FrameCount = 0;
    LastFpsTick = int32_t(system.GetTickCount());
  }
}

}  // namespace

void Game_Loop() {
  using DirectX8_Engine::D3DDevice;
  platform::WindowSystem& windows = platform::current().windows();
  WaterScrollU1 = 0.0f;
  WaterScrollU2 = 1.0f;
  while (Running == True) {
    windows.yield();
    D3DDevice->Clear(0, nullptr, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, 0x00000000, 1.0f, 0);
    for (uint32_t light = 0; light < Direct3D_Engine::kLightCount; ++light) D3DDevice->LightEnable(light, 0);
    D3DDevice->LightEnable(uint32_t(Direct3D_Engine::ActiveLight), 1);
    DrawSkybox();
    UpdateView();
    UpdateShots();
    DrawShip();
    DrawWater();
    HandleKeys();
    DirectGraphics_Engine::CreateTextFont("Arial", 14);
    DirectGraphics_Engine::DrawText("FPS: " + std::to_string(Fps), 40, 40, 500, 100, 0xFF000000u + 0x00FFFFFFu);
    AnimateShip();
    D3DDevice->Present(nullptr, nullptr, frmMain::hWnd(), nullptr);
    CountFrame();
  }
}

}  // namespace Game_Engine
