/*
 * Runs the game from start to end. StartUp sets the display sizes, opens the window, starts
 * graphics, input and sound, starts the music, places the camera and builds the scene. Game_Loop
 * then runs until Running is cleared, and ShutDown frees the scene, then the subsystems, then
 * unloads the form. A std::exception anywhere on this path skips the rest, sets RunFailed and logs
 * the trap line.
 */
#include <cstdio>

#include "audio/directshow_engine.h"
#include "audio/directsound.h"
#include "game/frm_main.h"
#include "game/game_engine.h"
#include "game/overlay.h"
#include "graphics/direct3d_engine.h"
#include "graphics/directx8_engine.h"
#include "input/directinput_engine.h"
#include "math/math_engine.h"
#include "platform/platform.h"
#include "scene/scene.h"

namespace Game_Engine {

namespace {

void StartUp() {
  using namespace DirectX8_Engine;
  ClearLogOrEnd(LogPath());
  Running = True;
  WindowedWidth = 640;
  WindowedHeight = 480;
  FullScreenWidth = 640;
  FullScreenHeight = 480;
  FullScreenDepth = 32;
  Direct3D_Engine::ActiveLight = 2;
  SetupWindow(frmMain::Form(), -1, -1, WindowedWidth, WindowedHeight, "3D Zephra", False, -1);
  int32_t deviceType = int32_t(gpu::D3DDEVTYPE_HAL);
  InitDirectX8(frmMain::hWnd(), FullScreenWidth, FullScreenHeight, FullScreenDepth, deviceType, FullScreen,
               int32_t(gpu::D3DSWAPEFFECT_COPY_VSYNC));
  DirectInput_Engine::InitKeyboard(frmMain::hWnd());
  DirectInput_Engine::InitMouse();
  DirectSound::InitDirectSound();
  // The device is made before any render state, scene buffer, overlay or light below, since all of
  // them are created on D3DDevice.
  D3DDevice = D3DObject->CreateDevice(0, gpu::D3DDEVTYPE_HAL, frmMain::hWnd(), gpu::D3DCREATE_SOFTWARE_VERTEXPROCESSING,
                                      PresentParams);
  DirectShow_Engine::LoadMedia(AppPath() + "\\Music\\Dusklane - Skulk.mp3");
  DirectShow_Engine::SetMediaVolume(100);
  DirectShow_Engine::SetMediaBalance(0);
  DirectShow_Engine::SetMediaRate(100);
  DirectShow_Engine::SetMediaPosition(0, 0, 0, 0.0f);
  DirectShow_Engine::PlayMedia();
  Direct3D_Engine::Camera.X = 0;
  Direct3D_Engine::Camera.Y = 150;
  Direct3D_Engine::Camera.Z = 600;
  Direct3D_Engine::InitRenderStates();
  Math_Engine::InitTrigTables();
  BuildSkybox();
  BuildWater();
  BuildShip();
  BuildShots();
  BuildOverlay();
  Direct3D_Engine::SetupLights();
  // Read last, so the first frame-rate interval does not count the loading time.
  LastFpsTick = int32_t(platform::current().GetTickCount());
}

void ShutDown() {
  // The scene's resources go before ShutdownDirectX8, so they are dropped while the graphics
  // engine still runs.
  WriteLog(LogPath(), LogLines::GameLoopExit);
  ShutdownGame();
  DirectShow_Engine::ShutdownDirectShow();
  DirectSound::ShutdownDirectSound();
  DirectInput_Engine::ShutdownDirectInput();
  DirectX8_Engine::ShutdownDirectX8();
  frmMain::Form().unload();
  WriteLog(LogPath(), LogLines::FormUnloaded);
}

}  // namespace

void Main_Loop() {
  try {
    StartUp();
    Game_Loop();
    ShutDown();
  } catch (const std::exception& failure) {
    // Only the one line reaches the log; the reason helps whoever reads the terminal.
    std::fprintf(stderr, "zephra: %s\n", failure.what());
    RunFailed = True;
    WriteTrapLine(LogPath(), LogLines::MainLoopTrap);
  }
}

}  // namespace Game_Engine
