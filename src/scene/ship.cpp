/*
 * Builds and draws the player's ship. BuildShip fills Player.States from kShipTable with frame
 * textures, a quad sized to each picture, a vertex buffer, and the scaled sizes the shot code
 * reads; it must run before the other functions, which index those states. Each frame, AnimateShip
 * advances the current state's frame and ends the levelling states. DrawShip then lights the ship
 * by the side of the water it is on and draws the current frame. DrawShipFixed draws the straight
 * picture at a set place, whatever Player holds.
 */
#include "audio/directsound.h"
#include "core/debug_log.h"
#include "core/game_state.h"
#include "graphics/directx8_engine.h"
#include "scene/scene.h"
#include "scene/scene_draw.h"

namespace Game_Engine {

Flag UnderWater;

using DirectX8_Engine::D3DDevice;

namespace {

constexpr int kShipStates = 5;
// Six vertices of 32 bytes each: 192 bytes.
constexpr uint32_t kQuadBytes = 6 * sizeof(Direct3D_Engine::Vertex);

struct ShipStateTable {
  int32_t lastFrame;
  const char* files[2];
  // Only the first lastFrame + 1 entries are read; a zero past them is unused.
  float heights[2];  // model units; the quad's half height is half of it
};

// Straight, rising, diving, levelling after a rise, levelling after a dive. The levelling
// states show the first rising and diving pictures, each from its own loaded copy.
constexpr ShipStateTable kShipTable[kShipStates] = {
    {0, {"\\Graphics\\Ship - Straight.bmp", nullptr}, {16, 0}},
    {1, {"\\Graphics\\Ship - Up 1.bmp", "\\Graphics\\Ship - Up 2.bmp"}, {18, 20}},
    {1, {"\\Graphics\\Ship - Down 1.bmp", "\\Graphics\\Ship - Down 2.bmp"}, {16, 18}},
    {0, {"\\Graphics\\Ship - Up 1.bmp", nullptr}, {18, 0}},
    {0, {"\\Graphics\\Ship - Down 1.bmp", nullptr}, {16, 0}},
};

// Twice this, 36, is the ship's width in model units before Player's scale of 2.
constexpr float kShipHalfWidth = 18;  // model units

// Truncates toward zero: 0.9 is still frame 0.
int32_t CurrentFrameIndex(const AnimState& state) { return int32_t(state.CurrentFrame); }

void DrawShipQuad(const AnimState& state, int32_t frame) {
  D3DDevice->SetTexture(0, state.Frames[size_t(frame)].Texture);
  // The stride 32 is one Vertex; the two triangles start at vertex 0 of whichever quad the buffer
  // was last filled with.
  D3DDevice->SetStreamSource(0, state.VertexBuffer, 32);
  D3DDevice->DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 2);
}

void SizeShipState(AnimState& state, int32_t lastFrame) {
  // A lastFrame of 1 gives two frames and fourteen vertex slots.
  const size_t frames = size_t(lastFrame) + 1;
  state.Frames.resize(frames);
  state.Vertices.resize(frames * kSlots);
  state.Widths.resize(frames);
  state.Heights.resize(frames);
  state.HalfWidths.resize(frames);
  state.HalfHeights.resize(frames);
}

}  // namespace

void BuildShip() {
  // Six entries are made, though kShipStates fills only five; the sixth stays empty.
  Player.States.resize(6);
  for (int s = 0; s < kShipStates; ++s) SizeShipState(Player.States[size_t(s)], kShipTable[s].lastFrame);
  for (int s = 0; s < kShipStates; ++s) {
    AnimState& state = Player.States[size_t(s)];
    state.LastFrame = kShipTable[s].lastFrame;
    state.Loop = 0;
    state.FrameStep = 0.1f;
  }
  for (int s = 0; s < kShipStates; ++s)
    for (int32_t f = 0; f <= kShipTable[s].lastFrame; ++f) {
      TextureFrame& frame = Player.States[size_t(s)].Frames[size_t(f)];
      frame.Path = AppPath() + kShipTable[s].files[f];
      frame.Width = 128;
      frame.Height = 128;
      frame.ColorKey = 0;
    }
  for (int s = 0; s < kShipStates; ++s)
    for (TextureFrame& frame : Player.States[size_t(s)].Frames)
      frame.Texture = LoadSceneTexture(frame.Path, uint32_t(frame.Width), uint32_t(frame.Height),
                                       uint32_t(frame.ColorKey) + 0xFF000000u);
  for (int s = 0; s < kShipStates; ++s) {
    AnimState& state = Player.States[size_t(s)];
    for (int32_t f = 0; f <= state.LastFrame; ++f) {
      Direct3D_Engine::Vertex* quad = &state.Vertex(0, f);
      BuildQuadSlots(quad, kShipHalfWidth, kShipTable[s].heights[f] / 2, 0);
      SetTriangleNormals(quad);
      // The buffer made for an earlier frame is released here: the last frame's quad is drawn.
      state.VertexBuffer = CreateFilledVertexBuffer(quad, kQuadBytes);
    }
  }
  Player.ScaleX = Player.ScaleY = Player.ScaleZ = 2.0f;
  for (int s = 0; s < kShipStates; ++s) {
    AnimState& state = Player.States[size_t(s)];
    for (int32_t f = 0; f <= state.LastFrame; ++f) {
      // With scale 2, the width is 36 * 2 = 72 and the half width 36; a height of 16 gives 32,
      // half 16.
      state.Widths[size_t(f)] = CLng(36.0f * Player.ScaleX);
      state.Heights[size_t(f)] = CLng(kShipTable[s].heights[f] * Player.ScaleY);
      state.HalfWidths[size_t(f)] = CLng(state.Widths[size_t(f)] / 2.0);
      state.HalfHeights[size_t(f)] = CLng(state.Heights[size_t(f)] / 2.0);
    }
  }
  Player.SpeedX = 3;
  Player.SpeedY = 3;
  Player.X = 0;
  Player.Y = 150;
}

void AnimateShip() {
  // Re-entering another state later starts it from its first picture.
  if (Player.State >= 0 && Player.State < kShipStates)
    for (int s = 0; s < kShipStates; ++s)
      if (s != Player.State) Player.States[size_t(s)].CurrentFrame = 0;
  AnimState& state = Player.States[size_t(Player.State)];
  state.CurrentFrame = state.CurrentFrame + state.FrameStep;
  const int32_t f = CurrentFrameIndex(state);
  // With FrameStep 0.1, a single-picture state passes frame 0 after about ten calls; it then holds
  // its last picture, and the levelling states 3 and 4 hand over to straight flight.
  if (state.Loop == 0 && f > state.LastFrame) {
    state.CurrentFrame = float(state.LastFrame);
    if (Player.State == 3 || Player.State == 4) Player.State = 0;
  }
  // Looping states wrap back to their first picture instead.
  if (state.Loop == 1 && f > state.LastFrame) state.CurrentFrame = 0;
}

void DrawShip() {
  D3DDevice->SetVertexShader(gpu::FVF_VERTEX);
  SetBlendStates(0, uint32_t(True));
  // UnderWater records the side last seen, so the splash plays once per crossing of Y = 0, in
  // either direction.
  if (Player.Y > 0) {
    if (UnderWater == True) {
      DirectSound::RestartSound(DirectSound::SoundBuffers[DirectSound::kSplashSound].get());
      UnderWater = False;
    }
    D3DDevice->SetRenderState(gpu::D3DRS_AMBIENT, 0x00444444);
  } else {
    if (UnderWater == False) {
      DirectSound::RestartSound(DirectSound::SoundBuffers[DirectSound::kSplashSound].get());
      UnderWater = True;
    }
    // Below the water, the ambient light is blue only.
    D3DDevice->SetRenderState(gpu::D3DRS_AMBIENT, 0x000000A0);
  }
  D3DDevice->SetRenderState(gpu::D3DRS_LIGHTING, 1);
  PlaceWorld(Player.ScaleX, Player.ScaleY, Player.ScaleZ, float(Player.RotX), float(Player.RotY), float(Player.RotZ),
             float(Player.X), float(Player.Y), float(Player.Z));
  const AnimState& state = Player.States[size_t(Player.State)];
  DrawShipQuad(state, CurrentFrameIndex(state));
}

void DrawShipFixed() {
  D3DDevice->SetVertexShader(gpu::FVF_VERTEX);
  SetBlendStates(0, uint32_t(True));
  D3DDevice->SetRenderState(gpu::D3DRS_AMBIENT, 0x00404040);
  D3DDevice->SetRenderState(gpu::D3DRS_LIGHTING, 1);
  // Scale 3 at (0, 500, 1) with no rotation, showing frame 0 of the straight state.
  PlaceWorld(3, 3, 3, 0, 0, 0, 0, 500, 1);
  DrawShipQuad(Player.States[0], 0);
}

void ClampHeights() {
  // Keeps the ship between 15 and 290 and the camera's Y within ±9950.
  if (Player.Y >= 290) Player.Y = 290;
  if (Player.Y <= 15) Player.Y = 15;
  float& cameraY = Direct3D_Engine::Camera.Y;
  if (cameraY >= 9950) cameraY = 9950;
  if (cameraY <= -9950) cameraY = -9950;
}

}  // namespace Game_Engine
