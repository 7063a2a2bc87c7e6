/*
 * Sets a white diffuse and ambient material and defines three lights in slots 0 to 2 of Lights,
 * sending each to the device as it is set. The lights are a directional light, a point light and a
 * spotlight, with the point light and the spotlight both high above the origin. Any std::exception
 * shows a message box and returns False; lights set before the failure stay set.
 */
#include "core/debug_log.h"
#include "core/game_state.h"
#include "graphics/direct3d_engine.h"
#include "graphics/directx8_engine.h"
#include "platform/platform.h"

namespace Direct3D_Engine {

namespace {

gpu::Vector3 vector(float x, float y, float z) {
  const Vec3 v = MakeVector(x, y, z);
  return {v.X, v.Y, v.Z};
}

}  // namespace

Flag SetupLights() {
  using DirectX8_Engine::D3DDevice;
  try {
    gpu::Material material{};
    material.Diffuse = {1, 1, 1, 1};
    material.Ambient = {1, 1, 1, 1};
    D3DDevice->SetMaterial(material);

    // Each light starts from a zeroed record, so fields not set below, such as specular, ambient
    // and the other attenuation terms, are zero.
    Lights[0] = gpu::Light{};
    Lights[0].Type = gpu::D3DLIGHT_DIRECTIONAL;
    Lights[0].Diffuse = {1, 1, 1, 0};
    Lights[0].Direction = vector(0, -10, -10);
    D3DDevice->SetLight(0, Lights[0]);

    Lights[1] = gpu::Light{};
    Lights[1].Type = gpu::D3DLIGHT_POINT;
    Lights[1].Position = vector(0, 500, 1);
    Lights[1].Diffuse = {1, 1, 1, 0};
    Lights[1].Range = 1000;
    // With only the linear term set, Direct3D's attenuation is 1/(0.0001·d), so at the range limit
    // d=1000 the factor is 1/0.1 = 10.
    Lights[1].Attenuation1 = 0.0001f;
    D3DDevice->SetLight(1, Lights[1]);

    Lights[2] = gpu::Light{};
    Lights[2].Type = gpu::D3DLIGHT_SPOT;
    Lights[2].Position = vector(0, 500, 1);
    Lights[2].Range = 1000;
    Lights[2].Direction = vector(0, -1, 0);
    // Theta is the inner cone and Phi the outer cone, both full angles in radians.
    Lights[2].Theta = Radians(10);
    Lights[2].Phi = Radians(30);
    Lights[2].Diffuse = {1, 1, 1, 0};
    Lights[2].Attenuation1 = 0.000001f;
    D3DDevice->SetLight(2, Lights[2]);
    return True;
  } catch (const std::exception&) {
    platform::current().windows().messageBox("Error occured in the SetupLights() code", Game_Engine::AppTitle,
                                             platform::MessageIcon::None);
    return False;
  }
}

}  // namespace Direct3D_Engine
