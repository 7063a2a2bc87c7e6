#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

#include "gpu/pipeline/limits.h"
#include "gpu/values/records.h"

// Direct3D's per-vertex lighting model, evaluated in camera space: material, global ambient,
// directional, point and spot lights, summed and saturated once.
namespace gpu {

struct Vec3f {
  float x, y, z;
};

enum class LightType : uint8_t { Point, Spot, Directional };

// A light as the pipeline takes it, its type code already translated at the device's door.
struct LightState {
  LightType type = LightType::Point;
  ColorValue diffuse{}, ambient{};
  Vector3 position{}, direction{};
  float range = 0, falloff = 0, attenuation0 = 0, attenuation1 = 0, attenuation2 = 0, theta = 0, phi = 0;
};

class Lighting {
 public:
  // Takes the lights enabled now, moved into camera space by the view transform.
  void prepare(const Matrix& view, const std::array<LightState, kMaxLights>& lights,
               const std::array<bool, kMaxLights>& enabled, const Material& material, uint32_t ambient);
  // The colour of a vertex at camera-space position p with the (unnormalised) normal n.
  ColorValue shade(Vec3f p, Vec3f n) const;

 private:
  struct CameraLight {
    LightType type;
    ColorValue diffuse, ambient;
    Vec3f position;
    Vec3f toLight;  // directional: the unit vector towards the light
    Vec3f axis;     // spot: the unit direction the light points in
    float range, falloff, a0, a1, a2, cosHalfTheta, cosHalfPhi;
  };
  // How much of the light reaches camera-space p, and the unit vector towards it; 0 for none.
  float reach(const CameraLight& light, Vec3f p, Vec3f& toLight) const;
  float attenuation(const CameraLight& light, float distance) const;
  float spotFactor(const CameraLight& light, Vec3f fromLight) const;

  std::array<CameraLight, kMaxLights> lights_{};
  size_t count_ = 0;
  ColorValue material_{}, materialAmbient_{}, emissive_{}, globalAmbient_{};
};

}  // namespace gpu
