/*
 * Builds a sky cube once and draws it every frame. BuildSkybox fills the globals with four corners
 * per face scaled by S, two triangles per face, one flat normal per face, the GPU buffers and one
 * texture per face. DrawSkybox only reads those globals, so BuildSkybox must run first. Drawing
 * replaces ViewMatrix with one built from the camera's height, yaw and pitch alone.
 */
#include "core/debug_log.h"
#include "core/game_state.h"
#include "gpu/d3dx/d3dx_math.h"
#include "graphics/directx8_engine.h"
#include "scene/scene.h"
#include "scene/scene_draw.h"
#include "scene/sky_cube.h"

namespace Game_Engine {

Direct3D_Engine::Vertex SkyVertices[24];
uint16_t SkyIndices[36];
std::shared_ptr<gpu::VertexBuffer> SkyVertexBuffer;
std::shared_ptr<gpu::IndexBuffer> SkyIndexBuffer;
std::shared_ptr<gpu::Texture> SkyTextures[6];

using Direct3D_Engine::Camera;
using DirectX8_Engine::D3DDevice;

namespace {

constexpr float S = 10000;  // the cube's half size

}  // namespace

void BuildSkybox() {
  for (int v = 0; v < 24; ++v) {
    // v / 4 picks the face and v % 4 the corner, so v = 9 is face 2, corner 1; the UV follows the
    // corner index alone, so every face maps its texture the same way.
    const SkyCubeCorner& c = kSkyCube[size_t(v / 4)].corners[size_t(v % 4)];
    const auto& uv = kSkyCornerUv[size_t(v % 4)];
    SkyVertices[v] =
        Direct3D_Engine::MakeVertex(S * float(c[0]), S * float(c[1]), S * float(c[2]), 0, 0, 0, uv[0], uv[1]);
  }
  for (int f = 0; f < 6; ++f) {
    const uint16_t q = uint16_t(4 * f);
    // Quad q..q+3 splits along its q+1 to q+3 diagonal: for f = 2 the triangles are 8, 9, 11 and
    // 9, 10, 11.
    const uint16_t face[6] = {q, uint16_t(q + 1), uint16_t(q + 3), uint16_t(q + 1), uint16_t(q + 2), uint16_t(q + 3)};
    for (int k = 0; k < 6; ++k) SkyIndices[6 * f + k] = face[k];
  }
  for (int f = 0; f < 6; ++f) {
    Direct3D_Engine::Vertex* face = &SkyVertices[4 * f];
    // Taken from the face's first three corners and copied to all four, replacing the zero normals
    // MakeVertex was given.
    const Direct3D_Engine::Vec3 n = Direct3D_Engine::FaceNormal(face[0], face[1], face[2]);
    for (int k = 0; k < 4; ++k) {
      face[k].NX = n.X;
      face[k].NY = n.Y;
      face[k].NZ = n.Z;
    }
  }
  SkyVertexBuffer = CreateFilledVertexBuffer(SkyVertices, sizeof SkyVertices);
  SkyIndexBuffer = D3DDevice->CreateIndexBuffer(sizeof SkyIndices, 0, gpu::D3DFMT_INDEX16, gpu::D3DPOOL_DEFAULT);
  SkyIndexBuffer->SetData(0, sizeof SkyIndices, 0, SkyIndices);
  for (int t = 0; t < 6; ++t)
    SkyTextures[t] = LoadSceneTexture(AppPath() + "\\Graphics\\" + kSkyCube[size_t(t)].file, 512, 512, 0xFF000000u);
}

void DrawSkybox() {
  D3DDevice->SetVertexShader(gpu::FVF_VERTEX);
  // The sky follows the camera's height and angles but never its X and Z, so it never comes
  // nearer however far the camera travels.
  gpu::Matrix& view = Direct3D_Engine::ViewMatrix;
  gpu::Matrix step;
  gpu::MatrixIdentity(&view);
  gpu::MatrixMultiply(&view, &view, gpu::MatrixTranslation(&step, 0, -Camera.Y, 0));
  gpu::MatrixMultiply(&view, &view, gpu::MatrixRotationY(&step, Direct3D_Engine::Radians(Camera.Yaw)));
  gpu::MatrixMultiply(&view, &view, gpu::MatrixRotationX(&step, Direct3D_Engine::Radians(Camera.Pitch)));
  D3DDevice->SetTransform(gpu::D3DTS_VIEW, view);
  SetBlendStates(0, 0);
  D3DDevice->SetRenderState(gpu::D3DRS_AMBIENT, Camera.Y > 0 ? 0x00404040u : 0x000000A0u);
  D3DDevice->SetRenderState(gpu::D3DRS_LIGHTING, 1);
  PlaceWorld(1, 1, 1, 0, 0, 0, 0, 0, 0);
  for (uint32_t k = 0; k < 6; ++k) {
    D3DDevice->SetTexture(0, SkyTextures[k]);
    D3DDevice->SetStreamSource(0, SkyVertexBuffer, 32);
    D3DDevice->SetIndices(SkyIndexBuffer, 0);
    // Face k draws 2 triangles from index 6k with texture k: for k = 3 it reads indices 18 to 23.
    D3DDevice->DrawIndexedPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 24, 6 * k, 2);
  }
}

}  // namespace Game_Engine
