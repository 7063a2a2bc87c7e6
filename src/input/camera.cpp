/*
 * Rebuilds the view matrix from Camera's position, yaw and pitch and sends it to the device.
 */
#include "input/camera.h"

#include "core/game_state.h"
#include "gpu/d3dx/d3dx_math.h"
#include "graphics/direct3d_engine.h"
#include "graphics/directx8_engine.h"

namespace Game_Engine {

void UpdateView() {
  using Direct3D_Engine::Camera;
  using Direct3D_Engine::ViewMatrix;
  // Angles are rounded half to even and wrapped keeping their sign: -370.4 becomes -370 and then
  // -10. Pitch is then clamped to -90..90 (100 becomes 90); yaw is only wrapped.
  Camera.Pitch = float(Mod(CLng(Camera.Pitch), 360));
  Camera.Yaw = float(Mod(CLng(Camera.Yaw), 360));
  if (Camera.Pitch >= 90) Camera.Pitch = 90;
  if (Camera.Pitch <= -90) Camera.Pitch = -90;

  gpu::Matrix step;
  gpu::MatrixIdentity(&ViewMatrix);
  // The world is first moved by the negative camera position, then turned by yaw about Y, then by
  // pitch about X, so rotations act around the camera.
  gpu::MatrixTranslation(&step, -Camera.X, -Camera.Y, -Camera.Z);
  gpu::MatrixMultiply(&ViewMatrix, &ViewMatrix, &step);
  gpu::MatrixRotationY(&step, Direct3D_Engine::Radians(Camera.Yaw));
  gpu::MatrixMultiply(&ViewMatrix, &ViewMatrix, &step);
  gpu::MatrixRotationX(&step, Direct3D_Engine::Radians(Camera.Pitch));
  gpu::MatrixMultiply(&ViewMatrix, &ViewMatrix, &step);
  DirectX8_Engine::D3DDevice->SetTransform(gpu::D3DTS_VIEW, ViewMatrix);
}

}  // namespace Game_Engine
