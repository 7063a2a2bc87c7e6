/*
 * Frees the scene's graphics resources inside ShutdownStep under the game-shutdown log lines: the
 * shot buffer and textures, the player's state buffers and frame textures, the water, then the sky
 * textures and buffers. Size checks skip shot and player entries that were never filled, so a
 * partly built scene can be freed.
 */
#include "core/debug_log.h"
#include "game/game_engine.h"
#include "scene/scene.h"

namespace Game_Engine {

void ShutdownGame() {
  ShutdownStep(LogLines::GameShutdown, LogLines::GameShutdownFailed, [] {
    for (int i = 0; i <= 50; ++i) {
      ShotVertexBuffer.reset();
      if (!Shots[i].States.empty() && !Shots[i].States[0].Frames.empty()) Shots[i].States[0].Frames[0].Texture.reset();
    }
    for (int s = 4; s >= 0; --s)
      if (size_t(s) < Player.States.size()) Player.States[size_t(s)].VertexBuffer.reset();
    const int frames[][2] = {{4, 0}, {3, 0}, {2, 1}, {2, 0}, {1, 1}, {1, 0}, {0, 0}};
    for (const auto& [s, f] : frames)
      if (size_t(s) < Player.States.size() && size_t(f) < Player.States[size_t(s)].Frames.size())
        Player.States[size_t(s)].Frames[size_t(f)].Texture.reset();
    ClearWaterVertexBuffer();
    WaterTexture.reset();
    for (int t = 5; t >= 0; --t) SkyTextures[t].reset();
    SkyIndexBuffer.reset();
    SkyVertexBuffer.reset();
  });
}

}  // namespace Game_Engine
