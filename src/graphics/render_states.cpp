/*
 * Puts the device into the game's fixed-function pipeline state: vertex format, depth buffering,
 * lighting, linear filtering, linear fog and the world, view and projection transforms. It needs
 * D3DDevice and D3DObject from the graphics start-up. Any std::exception returns False and leaves
 * the states set so far in place.
 */
#include <bit>

#include "gpu/d3dx/d3dx_math.h"
#include "graphics/direct3d_engine.h"
#include "graphics/directx8_engine.h"

namespace Direct3D_Engine {

using DirectX8_Engine::D3DDevice;

// Fog start and end render states take a float's bits in a DWORD. For example, 200.0f becomes
// 0x43480000.
int32_t FloatToDWord(float value) { return std::bit_cast<int32_t>(value); }

Flag InitRenderStates() {
  try {
    D3DDevice->SetVertexShader(gpu::FVF_VERTEX);
    D3DDevice->SetRenderState(gpu::D3DRS_ZENABLE, gpu::D3DZB_TRUE);
    D3DDevice->SetRenderState(gpu::D3DRS_ZWRITEENABLE, 1);
    D3DDevice->SetRenderState(gpu::D3DRS_LIGHTING, 1);
    D3DDevice->SetRenderState(gpu::D3DRS_AMBIENT, 0x202020);
    D3DDevice->SetRenderState(gpu::D3DRS_CLIPPING, 1);
    D3DDevice->SetRenderState(gpu::D3DRS_CULLMODE, gpu::D3DCULL_NONE);
    D3DDevice->SetTextureStageState(0, gpu::D3DTSS_MINFILTER, gpu::D3DTEXF_LINEAR);
    D3DDevice->SetTextureStageState(0, gpu::D3DTSS_MAGFILTER, gpu::D3DTEXF_LINEAR);
    D3DDevice->SetRenderState(gpu::D3DRS_FOGENABLE, 0);
    D3DDevice->SetRenderState(gpu::D3DRS_FOGTABLEMODE, gpu::D3DFOG_NONE);
    D3DDevice->SetRenderState(gpu::D3DRS_FOGVERTEXMODE, gpu::D3DFOG_LINEAR);
    // The caps are re-read for the HAL device whatever type was probed, and they overwrite
    // DeviceCaps.
    DirectX8_Engine::DeviceCaps = DirectX8_Engine::D3DObject->GetDeviceCaps(0, gpu::D3DDEVTYPE_HAL);
    // Range-based fog is turned on only when the hardware reports it; otherwise fog stays
    // depth-based.
    if (DirectX8_Engine::DeviceCaps.RasterCaps & gpu::D3DPRASTERCAPS_FOGRANGE)
      D3DDevice->SetRenderState(gpu::D3DRS_RANGEFOGENABLE, 1);
    D3DDevice->SetRenderState(gpu::D3DRS_FOGSTART, uint32_t(FloatToDWord(200.0f)));
    D3DDevice->SetRenderState(gpu::D3DRS_FOGEND, uint32_t(FloatToDWord(20000.0f)));
    D3DDevice->SetRenderState(gpu::D3DRS_FOGCOLOR, 0x373737);
    gpu::MatrixIdentity(&WorldMatrix);
    D3DDevice->SetTransform(gpu::D3DTS_WORLD, WorldMatrix);
    // The first view looks from the camera's position at the origin with Y up.
    const gpu::Vector3 eye{Camera.X, Camera.Y, Camera.Z}, at{0, 0, 0}, up{0, 1, 0};
    gpu::MatrixLookAtLH(&ViewMatrix, &eye, &at, &up);
    D3DDevice->SetTransform(gpu::D3DTS_VIEW, ViewMatrix);
    // The projection uses a 45° field of view, an aspect of 0.75, and near and far planes at 10
    // and 100000.
    gpu::MatrixPerspectiveFovLH(&ProjectionMatrix, float(3.14159265358979 / 4), 0.75f, 10.0f, 100000.0f);
    D3DDevice->SetTransform(gpu::D3DTS_PROJECTION, ProjectionMatrix);
    return True;
  } catch (const std::exception&) {
    return False;
  }
}

}  // namespace Direct3D_Engine
