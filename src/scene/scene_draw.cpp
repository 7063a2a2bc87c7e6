/*
 * Holds the device calls the ship and shot code share: texture loading, vertex buffer creation,
 * the render states that open each draw, world placement, and building a lit quad as two
 * triangles.
 */
#include "scene/scene_draw.h"

#include "gpu/d3dx/d3dx_math.h"
#include "graphics/directx8_engine.h"

namespace Game_Engine {

using Direct3D_Engine::MakeVertex;
using Direct3D_Engine::Vertex;
using DirectX8_Engine::D3DDevice;

std::shared_ptr<gpu::Texture> LoadSceneTexture(const std::string& path, uint32_t width, uint32_t height,
                                               uint32_t colourKey) {
  // Mip levels 0 asks for the full chain; the colour key is compared as a whole ARGB value, so
  // callers add 0xFF000000 to match opaque texels.
  return DirectX8_Engine::D3DXObject->CreateTextureFromFileEx(
      *D3DDevice, path, width, height, 0, 0, gpu::D3DFMT_A8R8G8B8, gpu::D3DPOOL_MANAGED, gpu::D3DX_FILTER_POINT,
      gpu::D3DX_FILTER_POINT, colourKey);
}

std::shared_ptr<gpu::VertexBuffer> CreateFilledVertexBuffer(const Vertex* first, uint32_t length) {
  // length is in bytes: a quad's six 32-byte vertices take 192.
  std::shared_ptr<gpu::VertexBuffer> buffer =
      D3DDevice->CreateVertexBuffer(length, 0, gpu::FVF_VERTEX, gpu::D3DPOOL_MANAGED);
  buffer->SetData(0, length, 0, first);
  return buffer;
}

void SetBlendStates(uint32_t alphaBlendEnable, uint32_t alphaTestEnable) {
  D3DDevice->SetRenderState(gpu::D3DRS_SRCBLEND, gpu::D3DBLEND_ONE);
  D3DDevice->SetRenderState(gpu::D3DRS_DESTBLEND, gpu::D3DBLEND_SRCALPHA);
  D3DDevice->SetRenderState(gpu::D3DRS_ALPHABLENDENABLE, alphaBlendEnable);
  D3DDevice->SetRenderState(gpu::D3DRS_ALPHATESTENABLE, alphaTestEnable);
  // With ALPHAREF 255 and GREATEREQUAL, an enabled alpha test keeps only fully opaque texels,
  // dropping the colour-keyed ones.
  D3DDevice->SetRenderState(gpu::D3DRS_ALPHAREF, 255);
  D3DDevice->SetRenderState(gpu::D3DRS_ALPHAFUNC, gpu::D3DCMP_GREATEREQUAL);
  D3DDevice->SetRenderState(gpu::D3DRS_FILLMODE, gpu::D3DFILL_SOLID);
}

void PlaceWorld(float sx, float sy, float sz, float rx, float ry, float rz, float tx, float ty, float tz) {
  // Starting from identity keeps the previous draw's placement from carrying over.
  gpu::MatrixIdentity(&Direct3D_Engine::WorldMatrix);
  Direct3D_Engine::ScaleWorld(sx, sy, sz);
  Direct3D_Engine::RotateWorld(rx, ry, rz);
  Direct3D_Engine::TranslateWorld(tx, ty, tz);
}

void BuildQuadSlots(Vertex* six, float halfWidth, float halfHeight, float z) {
  // Both triangles share one winding, and v is 0 on the top edge; with halfWidth 18 and halfHeight
  // 8 the corners sit at x = ±18, y = ±8.
  six[0] = MakeVertex(-halfWidth, halfHeight, z, 0, 0, 0, 0, 0);
  six[1] = MakeVertex(halfWidth, halfHeight, z, 0, 0, 0, 1, 0);
  six[2] = MakeVertex(-halfWidth, -halfHeight, z, 0, 0, 0, 0, 1);
  six[3] = MakeVertex(halfWidth, halfHeight, z, 0, 0, 0, 1, 0);
  six[4] = MakeVertex(halfWidth, -halfHeight, z, 0, 0, 0, 1, 1);
  six[5] = MakeVertex(-halfWidth, -halfHeight, z, 0, 0, 0, 0, 1);
}

void SetTriangleNormals(Vertex* six) {
  // Each triangle's normal comes from its own three corners; a flat quad gives both triangles the
  // same one.
  for (int first = 0; first < 6; first += 3) {
    const Direct3D_Engine::Vec3 n = Direct3D_Engine::FaceNormal(six[first], six[first + 1], six[first + 2]);
    for (int k = first; k < first + 3; ++k) {
      six[k].NX = n.X;
      six[k].NY = n.Y;
      six[k].NZ = n.Z;
    }
  }
}

}  // namespace Game_Engine
