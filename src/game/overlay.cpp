/*
 * Draws one quad over the whole window from pre-transformed vertices. BuildOverlay writes two
 * triangles sized to the full-screen or windowed size, whichever FullScreen selects, and copies
 * them into a new managed vertex buffer. DrawOverlay calls it each time, so a size change shows at
 * once, then sets blending, turns lighting and texturing off and draws.
 */
#include "game/overlay.h"

#include "game/game_engine.h"
#include "gpu/d3dx/d3dx_math.h"
#include "graphics/direct3d_engine.h"
#include "graphics/directx8_engine.h"

namespace Game_Engine {

DirectGraphics_Engine::TLVertex OverlayVertices[6];
std::shared_ptr<gpu::VertexBuffer> OverlayVertexBuffer;

void BuildOverlay() {
  using DirectGraphics_Engine::MakeTLVertex;
  const bool full = FullScreen == True;
  // Corners go to size minus one, e.g. 639 and 479 at 640x480; triangles 0-1-2 and 3-4-5 share the
  // diagonal from (0, 0) to the far corner.
  const float w = float(full ? FullScreenWidth : WindowedWidth), h = float(full ? FullScreenHeight : WindowedHeight);
  OverlayVertices[0] = MakeTLVertex(0, 0, 0, 0, 0, 0, 0, 0);
  OverlayVertices[1] = MakeTLVertex(0, h - 1, 0, 0, 0, 0, 1, 0);
  OverlayVertices[2] = MakeTLVertex(w - 1, h - 1, 0, 0, 0, 0, 0, 1);
  OverlayVertices[3] = MakeTLVertex(0, 0, 0, 0, 0x00FFFFFF, 0, 1, 0);
  OverlayVertices[4] = MakeTLVertex(w - 1, 0, 0, 0, 0, 0, 1, 1);
  OverlayVertices[5] = MakeTLVertex(w - 1, h - 1, 0, 0, 0, 0, 0, 1);
  OverlayVertexBuffer = DirectX8_Engine::D3DDevice->CreateVertexBuffer(sizeof OverlayVertices, 0, gpu::FVF_TLVERTEX,
                                                                       gpu::D3DPOOL_MANAGED);
  OverlayVertexBuffer->SetData(0, sizeof OverlayVertices, 0, OverlayVertices);
}

void DrawOverlay() {
  using DirectX8_Engine::D3DDevice;
  BuildOverlay();
  D3DDevice->SetVertexShader(gpu::FVF_TLVERTEX);
  D3DDevice->SetRenderState(gpu::D3DRS_SRCBLEND, gpu::D3DBLEND_ONE);
  // Together these give source plus destination times source alpha.
  D3DDevice->SetRenderState(gpu::D3DRS_DESTBLEND, gpu::D3DBLEND_SRCALPHA);
  D3DDevice->SetRenderState(gpu::D3DRS_ALPHABLENDENABLE, uint32_t(-1));
  D3DDevice->SetRenderState(gpu::D3DRS_ALPHATESTENABLE, 0);
  D3DDevice->SetRenderState(gpu::D3DRS_ALPHAREF, 255);
  D3DDevice->SetRenderState(gpu::D3DRS_ALPHAFUNC, gpu::D3DCMP_GREATEREQUAL);
  D3DDevice->SetRenderState(gpu::D3DRS_FILLMODE, gpu::D3DFILL_SOLID);
  D3DDevice->SetRenderState(gpu::D3DRS_LIGHTING, 0);
  gpu::MatrixIdentity(&Direct3D_Engine::WorldMatrix);
  Direct3D_Engine::ScaleWorld(1, 1, 1);
  Direct3D_Engine::RotateWorld(0, 0, 0);
  Direct3D_Engine::TranslateWorld(0, 0, 0);
  D3DDevice->SetTexture(0, nullptr);
  // A stride of 32 bytes per vertex; two triangles read all six vertices.
  D3DDevice->SetStreamSource(0, OverlayVertexBuffer, 32);
  D3DDevice->DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 2);
}

}  // namespace Game_Engine
