#include "core/debug_log.h"
#include "core/game_state.h"
#include "graphics/directx8_engine.h"
#include "scene/scene.h"
#include "scene/scene_draw.h"

namespace Game_Engine {

std::shared_ptr<gpu::Texture> WaterTexture;
Direct3D_Engine::Vertex WaterVertices[6];
std::shared_ptr<gpu::VertexBuffer> WaterVertexBuffer;
float WaterScrollU1;
float WaterScrollU2;

using DirectX8_Engine::D3DDevice;

namespace {

constexpr float S = 10000;  // the square's half size

// The water takes a fresh vertex buffer every frame. Buffers that only this pool still holds
// (the device and WaterVertexBuffer have let them go) are handed out again, so that in steady
// state a frame allocates nothing; the device is asked for a buffer only while none is free.
std::shared_ptr<gpu::VertexBuffer> WaterBufferPool[4];

std::shared_ptr<gpu::VertexBuffer> CreateWaterVertexBuffer() {
  for (std::shared_ptr<gpu::VertexBuffer>& pooled : WaterBufferPool)
    if (pooled && pooled.use_count() == 1) return pooled;
  std::shared_ptr<gpu::VertexBuffer> fresh =
      D3DDevice->CreateVertexBuffer(sizeof WaterVertices, 0, gpu::FVF_VERTEX, gpu::D3DPOOL_MANAGED);
  for (std::shared_ptr<gpu::VertexBuffer>& pooled : WaterBufferPool)
    if (!pooled) {
      pooled = fresh;
      break;
    }
  return fresh;
}

// The two triangles (0, 1, 2) and (3, 4, 5) with tu = u1 at x = -S and u2 at x = +S.
void BuildWaterVertices(float u1, float u2) {
  using Direct3D_Engine::MakeVertex;
  WaterVertices[0] = MakeVertex(-S, 0, -S, 0, 0, 0, u1, 0);
  WaterVertices[1] = MakeVertex(S, 0, -S, 0, 0, 0, u2, 0);
  WaterVertices[2] = MakeVertex(-S, 0, S, 0, 0, 0, u1, 1);
  WaterVertices[3] = MakeVertex(S, 0, -S, 0, 0, 0, u2, 0);
  WaterVertices[4] = MakeVertex(S, 0, S, 0, 0, 0, u2, 1);
  WaterVertices[5] = MakeVertex(-S, 0, S, 0, 0, 0, u1, 1);
  SetTriangleNormals(WaterVertices);
}

void FillWaterVertexBuffer() {
  WaterVertexBuffer = CreateWaterVertexBuffer();
  WaterVertexBuffer->SetData(0, sizeof WaterVertices, 0, WaterVertices);
}

}  // namespace

void BuildWater() {
  WaterTexture = LoadSceneTexture(AppPath() + "\\Graphics\\Water Texture.bmp", 256, 256, 0xFF000000u);
  BuildWaterVertices(0, 1);
  FillWaterVertexBuffer();
}

void ClearWaterVertexBuffer() {
  WaterVertexBuffer.reset();
  // The spare buffers go with it: none may outlive the device that made them.
  for (std::shared_ptr<gpu::VertexBuffer>& pooled : WaterBufferPool) pooled.reset();
}

void DrawWater() {
  D3DDevice->SetVertexShader(gpu::FVF_VERTEX);
  SetBlendStates(uint32_t(True), 0);
  D3DDevice->SetRenderState(gpu::D3DRS_AMBIENT, 0x00A0A0A0);
  D3DDevice->SetRenderState(gpu::D3DRS_LIGHTING, 1);
  PlaceWorld(1, 1, 1, 0, 0, 0, 0, 0, 0);
  // Each counter wraps on its own; what passed the limit is dropped.
  WaterScrollU1 = float(double(WaterScrollU1) + 0.0011);
  WaterScrollU2 = float(double(WaterScrollU2) + 0.0011);
  if (WaterScrollU1 > 1) WaterScrollU1 = 0;
  if (WaterScrollU2 > 2) WaterScrollU2 = 1;
  BuildWaterVertices(WaterScrollU1, WaterScrollU2);
  FillWaterVertexBuffer();
  D3DDevice->SetTexture(0, WaterTexture);
  D3DDevice->SetStreamSource(0, WaterVertexBuffer, 32);
  D3DDevice->DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 2);
}

}  // namespace Game_Engine
