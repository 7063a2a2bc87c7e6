#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gpu/device/resources.h"
#include "graphics/direct3d_engine.h"

namespace Game_Engine {

struct TextureFrame {
  std::shared_ptr<gpu::Texture> Texture;
  std::string Path;
  int32_t Width;
  int32_t Height;
  int32_t ColorKey;  // 0x00BBGGRR
};

// Vertex slots per frame: 0..5 are the quad's two triangles, 6 is spare.
inline constexpr int kSlots = 7;

struct AnimState {
  std::vector<TextureFrame> Frames;
  uint32_t Spare1, Spare2, Spare3, Spare4, Spare5;
  int32_t LastFrame;
  float CurrentFrame;
  float FrameStep;
  uint8_t Loop;
  uint32_t Spare6, Spare7;
  // Slot index varies fastest: slots 0..5 of frame f are one contiguous 192-byte block
  // starting at Vertices[f * kSlots].
  std::vector<Direct3D_Engine::Vertex> Vertices;
  std::vector<int32_t> SpareList;
  std::shared_ptr<gpu::VertexBuffer> VertexBuffer;
  uint32_t Spare8;
  std::vector<int32_t> Widths;
  std::vector<int32_t> Heights;
  std::vector<int32_t> HalfWidths;
  std::vector<int32_t> HalfHeights;

  Direct3D_Engine::Vertex& Vertex(int slot, int frame) { return Vertices[size_t(frame) * kSlots + size_t(slot)]; }
};

struct Weapon {
  float X[51];
  float Y[51];
  float Z[51];
  int16_t Active[51];
  float FireStep;
  float FireDelay;
  float FireCounter;
  int32_t ShotIndex;
  int32_t LastShotIndex;
  float ShotSpeedX;
  float ShotSpeedY;
  uint32_t Spare;
};

struct Entity {
  int32_t State;
  int32_t X, Y, Z;
  int32_t RotX, RotY, RotZ;
  float ScaleX, ScaleY, ScaleZ;
  int32_t SpeedX, SpeedY;
  uint32_t Spare;
  std::vector<AnimState> States;
  Weapon Weapons[11];
  int32_t CurrentWeapon;
};

extern Entity Player;
extern Entity Shots[51];

}  // namespace Game_Engine
