// Lit colours at a chosen vertex, against the fixed-function lighting formulas computed here.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gpu_support.h"

namespace {

using gpu::Light;
using gpu::Vector3;
constexpr double kPi = 3.14159265358979323846;
double rad(double degrees) { return degrees * kPi / 180.0; }

// The direction is not normalised here. For example, (0, -10, -10) against normal (0, 1, 0) gives
// a diffuse term of 10 / sqrt(200) = sqrt(0.5).
Light directional(Vector3 direction) {
  Light l{};
  l.Type = gpu::D3DLIGHT_DIRECTIONAL;
  l.Diffuse = {1, 1, 1, 0};
  l.Direction = direction;
  return l;
}

// With the standard attenuation 1 / (a0 + a1 d), a0 = 4 gives a quarter, and a1 = 0.0001 at d =
// 500 gives 20.
Light point(Vector3 position, float range, float a0, float a1) {
  Light l{};
  l.Type = gpu::D3DLIGHT_POINT;
  l.Diffuse = {1, 1, 1, 0};
  l.Position = position;
  l.Range = range;
  l.Attenuation0 = a0;
  l.Attenuation1 = a1;
  return l;
}

// The lit vertex sits at the screen pixel (10, 10), depth 500 model units.
const gpu::ModelVertex kVertex = gpu_test::modelAt(10, 10, 500);

// A spot 100 units from the vertex, pointing along +z, seeing the vertex at `off` degrees from
// its axis; cone 10 / 30 degrees (full angles), no distance attenuation.
Light spot(double off, float falloff) {
  Light l{};
  l.Type = gpu::D3DLIGHT_SPOT;
  l.Diffuse = {1, 1, 1, 0};
  l.Position = {kVertex.x - float(100 * std::sin(rad(off))), kVertex.y, kVertex.z - float(100 * std::cos(rad(off)))};
  l.Direction = {0, 0, 1};
  l.Range = 1000;
  // Attenuation0 of 1 keeps distance from dimming the light, so only the cone shapes the result.
  l.Attenuation0 = 1;
  l.Falloff = falloff;
  // Theta and Phi are full angles, so the inner half-angle is 5 degrees and the outer one is 15;
  // 14 degrees lies in the penumbra and 16 lies outside the cone.
  l.Theta = float(rad(10));
  l.Phi = float(rad(30));
  return l;
}

struct LitCase {
  std::string name;
  uint32_t ambient;
  std::vector<Light> lights;
  Vector3 normal;           // in model space
  float scale, yawDegrees;  // world = Scaling(scale) * RotationY(yaw)
  double expected;          // the channel value in [0, 1] before saturation
};

std::vector<LitCase> cases() {
  const double s2 = std::sqrt(0.5);
  // The cosines of the half-angles bound the penumbra. At 10 degrees with falloff 1, the factor is
  // (cos10 - cos15) / (cos5 - cos15), and it is then multiplied by the incidence term cos10.
  const double cos5 = std::cos(rad(5)), cos15 = std::cos(rad(15)), cos10 = std::cos(rad(10));
  // In TwoLightsSaturateOnce each light adds 1, and the sum of 2 clamps once to 255. In
  // ScaledNormalIsHalved the normal is not renormalised after scaling, so its halved length halves
  // the diffuse term.
  return {
      {"AmbientOnly404040", 0x404040, {}, {0, 0, -1}, 1, 0, 64 / 255.0},
      {"AmbientA0A0A0", 0xA0A0A0, {}, {0, 0, -1}, 1, 0, 160 / 255.0},
      {"DirectionalNormalUp", 0x404040, {directional({0, -10, -10})}, {0, 1, 0}, 1, 0, 64 / 255.0 + s2},
      {"DirectionalNormalPlusZ", 0x404040, {directional({0, -10, -10})}, {0, 0, 1}, 1, 0, 64 / 255.0 + s2},
      {"DirectionalFacingAway", 0x404040, {directional({0, -10, -10})}, {0, 0, -1}, 1, 0, 64 / 255.0},
      // The ship: world scale 2 halves its normal, turned 180 degrees it faces +z.
      {"ScaledNormalIsHalved", 0x444444, {directional({0, -10, -10})}, {0, 0, -1}, 2, 180, 0x44 / 255.0 + 0.5 * s2},
      {"TwoLightsSaturateOnce", 0, {directional({0, 0, 1}), directional({0, 0, 1})}, {0, 0, -1}, 1, 0, 2.0},
      {"PointAttenuationAboveOne",
       0x202020,
       {point({kVertex.x, kVertex.y, kVertex.z - 500}, 1000, 0, 0.0001f)},
       {0, 0, -1},
       1,
       0,
       20.0},
      {"PointQuarter", 0, {point({kVertex.x, kVertex.y, kVertex.z - 500}, 1000, 4, 0)}, {0, 0, -1}, 1, 0, 0.25},
      {"PointBeyondRange",
       0x202020,
       {point({kVertex.x, kVertex.y, kVertex.z - 1001}, 1000, 0, 0.0001f)},
       {0, 0, -1},
       1,
       0,
       32 / 255.0},
      {"SpotInsideHardCone", 0, {spot(14, 0)}, {0, 0, -1}, 1, 0, std::cos(rad(14))},
      {"SpotOutsideHardCone", 0, {spot(16, 0)}, {0, 0, -1}, 1, 0, 0.0},
      {"SpotPenumbraFalloffZero", 0, {spot(10, 0)}, {0, 0, -1}, 1, 0, cos10},
      {"SpotPenumbraFalloffOne", 0, {spot(10, 1)}, {0, 0, -1}, 1, 0, (cos10 - cos15) / (cos5 - cos15) * cos10},
  };
}

class LitVertex : public testing::TestWithParam<LitCase> {};

TEST_P(LitVertex, MatchesTheLightingFormula) {
  const LitCase& c = GetParam();
  auto device = gpu_test::makeDevice();
  gpu::Matrix scale, turn, world, unturn, unscale, inverse;
  gpu::MatrixScaling(&scale, c.scale, c.scale, c.scale);
  gpu::MatrixRotationY(&turn, float(rad(c.yawDegrees)));
  gpu::MatrixMultiply(&world, &scale, &turn);
  gpu::MatrixRotationY(&unturn, float(rad(-c.yawDegrees)));
  gpu::MatrixScaling(&unscale, 1 / c.scale, 1 / c.scale, 1 / c.scale);
  // World is scale then turn in row-vector order, so its inverse is unturn then unscale. Corners
  // placed through the inverse come back to pixels (10, 10), (30, 10) and (10, 30) after the world
  // transform.
  gpu::MatrixMultiply(&inverse, &unturn, &unscale);
  device->SetTransform(gpu::D3DTS_WORLD, world);
  device->SetRenderState(gpu::D3DRS_LIGHTING, 1);
  device->SetRenderState(gpu::D3DRS_AMBIENT, c.ambient);
  // Diffuse and ambient are white, and specular and emissive are zero, so each channel is the
  // ambient plus the sum of the diffuse terms.
  device->SetMaterial({{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0});
  for (size_t i = 0; i < c.lights.size(); ++i) {
    device->SetLight(uint32_t(i), c.lights[i]);
    device->LightEnable(uint32_t(i), -1);
  }
  std::vector<gpu::ModelVertex> triangle{gpu_test::modelAt(10, 10, 500), gpu_test::modelAt(30, 10, 500),
                                         gpu_test::modelAt(10, 30, 500)};
  for (gpu::ModelVertex& v : triangle) {  // place the world-space corners, carry the model normal
    const auto& m = inverse.m;
    const float x = v.x, y = v.y, z = v.z;
    // Only the 3x3 part is applied because neither matrix holds a translation.
    v.x = x * m[0][0] + y * m[1][0] + z * m[2][0];
    v.y = x * m[0][1] + y * m[1][1] + z * m[2][1];
    v.z = x * m[0][2] + y * m[1][2] + z * m[2][2];
    v.nx = c.normal.x;
    v.ny = c.normal.y;
    v.nz = c.normal.z;
  }
  // Point and spot results differ from corner to corner, so pixel (10, 10) is read because it is
  // the lit vertex itself.
  gpu_test::drawModel(*device, triangle);
  // For example, 64/255 + sqrt(0.5) = 0.958 gives 244, and anything above 1 gives 255.
  const uint32_t expected = uint32_t(std::lround(255 * std::min(1.0, c.expected)));
  const uint32_t pixel = device->backBuffer().at(10, 10);
  EXPECT_EQ(gpu_test::red(pixel), expected);
  EXPECT_EQ(gpu_test::green(pixel), expected);
  EXPECT_EQ(gpu_test::blue(pixel), expected);
}

INSTANTIATE_TEST_SUITE_P(Table, LitVertex, testing::ValuesIn(cases()),
                         [](const testing::TestParamInfo<LitCase>& info) { return info.param.name; });

TEST(Lighting, OffGivesWhiteWhateverTheAmbient) {
  auto device = gpu_test::makeDevice();
  device->SetRenderState(gpu::D3DRS_AMBIENT, 0x101010);
  gpu_test::drawModel(*device,
                      {gpu_test::modelAt(10, 10, 500), gpu_test::modelAt(30, 10, 500), gpu_test::modelAt(10, 30, 500)});
  // The model vertices carry no colour, so with lighting off they come out white; (12, 12) lies
  // inside the triangle.
  EXPECT_EQ(device->backBuffer().at(12, 12) & 0xFFFFFF, 0xFFFFFFu);
}

}  // namespace
