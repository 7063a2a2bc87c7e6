/*
 * Builds camera-space copies of the enabled lights once in prepare, then evaluates Direct3D-style
 * vertex lighting per call to shade. prepare must run before shade: it fills lights_[0, count_)
 * and the material and ambient colours that shade reads. shade asks reach, per light, for the
 * attenuated and cone-limited strength and the direction to the light. It adds each light's
 * ambient and Lambert diffuse terms, then applies the material and saturates once at the end.
 */
#include "gpu/pipeline/lighting.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace gpu {

namespace {
Vec3f operator-(Vec3f a, Vec3f b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Vec3f operator*(Vec3f a, float s) { return {a.x * s, a.y * s, a.z * s}; }
float dot(Vec3f a, Vec3f b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
float length(Vec3f a) { return std::sqrt(dot(a, a)); }
Vec3f normalised(Vec3f a) {
  const float l = length(a);
  // A zero-length vector comes back unchanged rather than as NaNs from dividing by zero.
  return l > 0 ? a * (1.0f / l) : a;
}

// Row-vector convention, v times m: row 3 supplies the translation.
Vec3f transformPoint(const Vector3& v, const Matrix& m) {
  return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0],
          v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1],
          v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2]};
}

// Same product without row 3, so directions ignore translation.
Vec3f transformDirection(const Vector3& v, const Matrix& m) {
  return {v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0], v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1],
          v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2]};
}

// Each byte maps to [0, 1]; for example 0xFF808080 gives 128/255 ≈ 0.502 for r, g and b, and alpha
// 1.
ColorValue colourOf(uint32_t argb) {
  return {float((argb >> 16) & 0xFF) / 255.0f, float((argb >> 8) & 0xFF) / 255.0f, float(argb & 0xFF) / 255.0f,
          float(argb >> 24) / 255.0f};
}
}  // namespace

void Lighting::prepare(const Matrix& view, const std::array<LightState, kMaxLights>& lights,
                       const std::array<bool, kMaxLights>& enabled, const Material& material, uint32_t ambient) {
  // Disabled lights are skipped, so lights_ holds the enabled ones packed in slot order.
  count_ = 0;
  for (size_t i = 0; i < kMaxLights; ++i) {
    if (!enabled[i]) continue;
    const LightState& l = lights[i];
    CameraLight& c = lights_[count_++];
    c.type = l.type;
    c.diffuse = l.diffuse;
    c.ambient = l.ambient;
    c.position = transformPoint(l.position, view);
    // The runtime normalises the light's direction; only vertex normals keep their length.
    c.axis = normalised(transformDirection(l.direction, view));
    // Directional lights shine along axis, so the way towards the light is its reverse.
    c.toLight = c.axis * -1.0f;
    c.range = l.range;
    c.falloff = l.falloff;
    c.a0 = l.attenuation0;
    c.a1 = l.attenuation1;
    c.a2 = l.attenuation2;
    // Theta and Phi are full cone angles.
    c.cosHalfTheta = std::cos(l.theta * 0.5f);
    c.cosHalfPhi = std::cos(l.phi * 0.5f);
  }
  material_ = material.Diffuse;
  materialAmbient_ = material.Ambient;
  emissive_ = material.Emissive;
  globalAmbient_ = colourOf(ambient);
}

float Lighting::attenuation(const CameraLight& light, float d) const {
  // Not capped at 1: a strong light simply saturates the final colour.
  const float denominator = light.a0 + light.a1 * d + light.a2 * d * d;
  // When the attenuation terms sum to zero or less, the light counts at full FLT_MAX strength.
  return denominator > 0 ? 1.0f / denominator : FLT_MAX;
}

float Lighting::spotFactor(const CameraLight& light, Vec3f fromLight) const {
  const float rho = dot(fromLight, light.axis);
  // Strictly inside the inner cone counts fully and outside the outer cone not at all. Between
  // them the division cannot be by zero, since cosHalfPhi < rho <= cosHalfTheta. Example:
  // cosHalfTheta 0.9, cosHalfPhi 0.7, rho 0.8 give t = 0.5, and falloff 2 gives 0.25.
  if (rho > light.cosHalfTheta) return 1.0f;
  if (rho <= light.cosHalfPhi) return 0.0f;
  const float t = (rho - light.cosHalfPhi) / (light.cosHalfTheta - light.cosHalfPhi);
  return light.falloff == 0.0f ? 1.0f : std::pow(t, light.falloff);
}

float Lighting::reach(const CameraLight& light, Vec3f p, Vec3f& toLight) const {
  switch (light.type) {
    case LightType::Directional:
      toLight = light.toLight;
      return 1.0f;
    case LightType::Point:
    case LightType::Spot: {
      const Vec3f offset = light.position - p;
      const float d = length(offset);
      // Beyond range toLight is left unset; shade skips zero factors before reading it.
      if (d > light.range) return 0.0f;
      toLight = normalised(offset);
      const float factor = attenuation(light, d);
      // spotFactor wants the direction from the light to p, hence the negation.
      return light.type == LightType::Spot ? factor * spotFactor(light, toLight * -1.0f) : factor;
    }
  }
  // Reached only for a type outside the listed cases.
  return 0.0f;
}

ColorValue Lighting::shade(Vec3f p, Vec3f n) const {
  float ar = globalAmbient_.r, ag = globalAmbient_.g, ab = globalAmbient_.b;
  float dr = 0, dg = 0, db = 0;
  for (size_t i = 0; i < count_; ++i) {
    const CameraLight& l = lights_[i];
    Vec3f toLight;
    const float factor = reach(l, p, toLight);
    // A light that does not reach p adds neither its ambient nor its diffuse term.
    if (factor == 0.0f) continue;
    ar += l.ambient.r * factor;
    ag += l.ambient.g * factor;
    ab += l.ambient.b * factor;
    // n is not normalised, so its length scales the diffuse term; surfaces facing away get none.
    const float lambert = std::max(0.0f, dot(n, toLight)) * factor;
    dr += l.diffuse.r * lambert;
    dg += l.diffuse.g * lambert;
    db += l.diffuse.b * lambert;
  }
  auto sat = [](float x) { return std::clamp(x, 0.0f, 1.0f); };
  // Alpha comes from the material's diffuse alpha alone.
  return {sat(materialAmbient_.r * ar + emissive_.r + material_.r * dr),
          sat(materialAmbient_.g * ag + emissive_.g + material_.g * dg),
          sat(materialAmbient_.b * ab + emissive_.b + material_.b * db), sat(material_.a)};
}

}  // namespace gpu
