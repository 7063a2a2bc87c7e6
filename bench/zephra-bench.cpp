// The whole game, frame for frame, on the scripted backend: the ship climbs, dives, turns and
// fires while the mouse turns the camera. Prints the whole-frame rate, the time of each frame
// step replayed on the live device, heap allocations per frame and the peak memory.
//   zephra-bench [frames]       (default 2000; data files from the folder of this program)
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "allocation_counter.h"
#include "driver/game_run.h"
#include "game/frm_main.h"
#include "game/game_engine.h"
#include "game/handle_keys.h"
#include "graphics/direct3d_engine.h"
#include "graphics/directgraphics_engine.h"
#include "graphics/directx8_engine.h"
#include "input/camera.h"
#include "platform/files.h"
#include "platform/input_codes.h"
#include "scene/scene.h"
#include "timing.h"

namespace {

using bench::Clock;
using bench::cpuMs;
using bench::ms;

using namespace platform;
constexpr int kReplayFrames = 200;
constexpr int kWarmUpFrames = 50;

// A 120-frame cycle: climb 40 frames, level 20, dive 40, level 20; the ship turns and Space is
// held throughout (a shot every tenth frame); the mouse turns the camera 2 degrees a frame.
void pressKeys(driver::GameRun& game, int frame, bool mouse) {
  uint8_t* keys = game.platform().inputSystem.keys;
  const int phase = frame % 120;
  keys[DIK_UP] = phase < 40 ? 0x80 : 0;
  keys[DIK_DOWN] = phase >= 60 && phase < 100 ? 0x80 : 0;
  keys[DIK_A] = 0x80;
  keys[DIK_SPACE] = 0x80;
  if (mouse) game.platform().inputSystem.queueMouse(DIMOFS_X, 2);
}

struct Step {
  const char* name;
  std::function<void()> run;
  double totalMs = 0;
  long allocations = 0;
};

// One frame's steps in the order of Game_Loop, each followed by a flush of the device's
// recorded draws, so that the rasterization a step causes is counted with that step. The
// mouse records and the window's events of the yield are left out.
std::vector<Step> frameSteps() {
  using DirectX8_Engine::D3DDevice;
  auto flush = [] { D3DDevice->backBuffer(); };
  return {
      {"Clear + lights",
       [=] {
         D3DDevice->Clear(0, nullptr, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
         for (uint32_t light = 0; light < 3; ++light) D3DDevice->LightEnable(light, 0);
         D3DDevice->LightEnable(uint32_t(Direct3D_Engine::ActiveLight), 1);
         flush();
       }},
      {"DrawSkybox",
       [=] {
         Game_Engine::DrawSkybox();
         flush();
       }},
      {"UpdateView", [] { Game_Engine::UpdateView(); }},
      {"UpdateShots",
       [=] {
         Game_Engine::UpdateShots();
         flush();
       }},
      {"DrawShip",
       [=] {
         Game_Engine::DrawShip();
         flush();
       }},
      {"DrawWater",
       [=] {
         Game_Engine::DrawWater();
         flush();
       }},
      {"HandleKeys", [] { Game_Engine::HandleKeys(); }},
      {"FPS text",
       [=] {
         DirectGraphics_Engine::CreateTextFont("Arial", 14);
         DirectGraphics_Engine::DrawText("FPS: " + std::to_string(Game_Engine::Fps), 40, 40, 500, 100, 0xFFFFFFFFu);
         flush();
       }},
      {"AnimateShip", [] { Game_Engine::AnimateShip(); }},
      {"Present", [] { D3DDevice->Present(nullptr, nullptr, frmMain::hWnd(), nullptr); }},
  };
}

void replaySteps(driver::GameRun& game, std::vector<Step>& steps, int startFrame) {
  for (int k = 0; k < kReplayFrames; ++k) {
    // No yield delivers mouse records here: the camera turns as they would turn it.
    pressKeys(game, startFrame + k, false);
    Direct3D_Engine::Camera.Yaw += 2;
    for (Step& step : steps) {
      const long before = bench::allocations.load();
      const Clock::time_point start = Clock::now();
      step.run();
      step.totalMs += ms(Clock::now() - start);
      step.allocations += bench::allocations.load() - before;
    }
  }
}

double percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return values[std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5))];
}

}  // namespace

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::max(2, std::atoi(argv[1])) : 2000;
  driver::GameRun game(platform::executableFolder());
  std::vector<Clock::time_point> frameStarts;
  std::vector<double> frameCpu;
  std::vector<long> frameAllocations;
  // Made whole before the run: the benchmark's own records count no allocation to a frame.
  frameStarts.reserve(size_t(frames) + 2);
  frameCpu.reserve(size_t(frames) + 2);
  frameAllocations.reserve(size_t(frames) + 2);
  std::vector<Step> steps;
  game.onFrame = [&](int frame) {
    frameStarts.push_back(Clock::now());
    frameCpu.push_back(cpuMs());
    frameAllocations.push_back(bench::allocations.load());
    if (frame <= frames) {
      pressKeys(game, frame, true);
      return;
    }
    if (frame == frames + 1) {
      steps = frameSteps();
      replaySteps(game, steps, frame);
      ++game.platform().windowSystem.closeRequests;
    }
  };
  game.run();
  const std::vector<std::string> log = game.log();
  if (frameStarts.size() < size_t(frames) + 1 || log.empty() || log.front() != "Game Loop exit success") {
    std::fprintf(stderr, "zephra-bench: the game did not run its %d frames (log: %s)\n", frames,
                 log.empty() ? "empty" : log.front().c_str());
    return 1;
  }

  std::vector<double> frameMs;
  for (int n = 0; n < frames; ++n) frameMs.push_back(ms(frameStarts[size_t(n) + 1] - frameStarts[size_t(n)]));
  double totalMs = 0;
  for (double t : frameMs) totalMs += t;
  const double fps = 1000.0 * frames / totalMs;
  const double cpuPerFrame = (frameCpu[size_t(frames)] - frameCpu[0]) / frames;
  const int warm = std::min(kWarmUpFrames, frames - 1);
  const double steadyAllocations =
      double(frameAllocations[size_t(frames)] - frameAllocations[size_t(warm)]) / double(frames - warm);

  const platform::Image& picture = game.window().lastFrame;
  std::printf(
      "zephra-bench: %d frames of the whole game on the scripted backend: windowed, back buffer %dx%d,\n"
      "  presented to memory without vertical sync; the ship climbs, dives, turns and fires, the mouse\n"
      "  turns the camera; data files from %s\n",
      frames, picture.width, picture.height, platform::executableFolder().c_str());
  std::printf(
      "whole frames (start of one frame's yield to the next's): mean %.3f ms, median %.3f ms, "
      "95th percentile %.3f ms, slowest %.3f ms\n",
      totalMs / frames, percentile(frameMs, 0.5), percentile(frameMs, 0.95),
      *std::max_element(frameMs.begin(), frameMs.end()));
  std::printf("CPU time per frame (all threads): %.3f ms, %.0f %% of the frame's time\n", cpuPerFrame,
              100.0 * cpuPerFrame * frames / totalMs);
  std::printf("heap allocations per frame after the first %d frames: %.2f\n", warm, steadyAllocations);
  std::printf(
      "per step: %d more frames replayed on the live device after the run, step by step in the frame's\n"
      "  order, the device's recorded draws flushed after each drawing step so that the rasterization it\n"
      "  causes counts with it (the extra flushes add a little; the real frame rasterizes once, at Present)\n",
      kReplayFrames);
  double stepsMs = 0;
  for (const Step& step : steps) stepsMs += step.totalMs;
  for (const Step& step : steps)
    std::printf("  %-15s %8.3f ms  %5.1f %%  %6.2f allocations/frame\n", step.name, step.totalMs / kReplayFrames,
                100.0 * step.totalMs / stepsMs, double(step.allocations) / kReplayFrames);
  std::printf("  %-15s %8.3f ms\n", "all steps", stepsMs / kReplayFrames);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("peak memory (maximum resident set size): %.1f MiB\n", double(usage.ru_maxrss) / 1024.0);
  std::printf("fps=%.1f cpu_ms_per_frame=%.3f\n", fps, cpuPerFrame);
  return 0;
}
