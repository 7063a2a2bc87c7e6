// Pictures of the game's full 640 by 480 size, ten by eight tiles, drawn by several workers:
// binning, the seams between tiles and the sharing out of tiles all show in the pixels.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "gpu/d3dx/d3dx_math.h"
#include "gpu_support.h"

namespace {

constexpr int kWidth = 640, kHeight = 480;
constexpr float kPi = 3.14159265f;

std::unique_ptr<gpu::Device> fullSizeDevice(unsigned workers) {
  auto device = std::make_unique<gpu::Device>(kWidth, kHeight, gpu::PresentParameters{}, 0, workers);
  device->Clear(0, nullptr, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  return device;
}

gpu::ScreenRecord corner(float x, float y) { return {x, y, 0.5f, 1, 0xFF010101u, 0, 0, 0}; }

// A grid on the tile corners reaching past the screen, its inner vertices moved in four ways:
// left on the tile corner, moved by a fraction, moved half a pixel, moved by whole pixels. The
// cells are cut along alternating diagonals.
std::vector<gpu::ScreenRecord> jitteredGrid() {
  constexpr int kFirst = -1, kLastX = kWidth / 64 + 1, kLastY = kHeight / 64 + 1;
  auto at = [](int i, int j) {
    const float x = float(64 * i), y = float(64 * j);
    if (x < 0 || y < 0 || x > kWidth || y > kHeight) return corner(x, y);
    const float dx = float((i * 7 + j * 13) % 11) / 10.0f * 24 - 12, dy = float((i * 5 + j * 3) % 7) / 6.0f * 24 - 12;
    switch ((i * 5 + j * 3) % 4) {
      case 0:
        return corner(x, y);
      case 1:
        return corner(x + dx, y + dy);
      case 2:
        return corner(x + 0.5f, y - 0.5f);
      default:
        return corner(x + std::round(dx), y + std::round(dy));
    }
  };
  std::vector<gpu::ScreenRecord> mesh;
  for (int j = kFirst; j < kLastY; ++j)
    for (int i = kFirst; i < kLastX; ++i) {
      const auto a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
      if ((i + j) % 2)
        mesh.insert(mesh.end(), {a, b, c, a, c, d});
      else
        mesh.insert(mesh.end(), {a, b, d, b, c, d});
    }
  return mesh;
}

// Slivers from one point inside the screen out to a rectangle around it: long thin triangles
// that each cross many tiles, meeting at a point no pixel centre holds.
std::vector<gpu::ScreenRecord> fanOfSlivers() {
  std::vector<gpu::ScreenRecord> rim;
  constexpr int kPerSide = 24;
  const float x0 = -40, y0 = -30, x1 = kWidth + 25, y1 = kHeight + 35;
  for (int k = 0; k < kPerSide; ++k) rim.push_back(corner(x0 + (x1 - x0) * k / kPerSide, y0));
  for (int k = 0; k < kPerSide; ++k) rim.push_back(corner(x1, y0 + (y1 - y0) * k / kPerSide));
  for (int k = 0; k < kPerSide; ++k) rim.push_back(corner(x1 - (x1 - x0) * k / kPerSide, y1));
  for (int k = 0; k < kPerSide; ++k) rim.push_back(corner(x0, y1 - (y1 - y0) * k / kPerSide));
  const gpu::ScreenRecord centre = corner(301.3f, 257.7f);
  std::vector<gpu::ScreenRecord> mesh;
  for (size_t k = 0; k < rim.size(); ++k) mesh.insert(mesh.end(), {centre, rim[k], rim[(k + 1) % rim.size()]});
  return mesh;
}

// Twice the signed area: the same sign for every triangle means the mesh does not fold over.
float signedArea(const gpu::ScreenRecord& a, const gpu::ScreenRecord& b, const gpu::ScreenRecord& c) {
  return (b.sx - a.sx) * (c.sy - a.sy) - (c.sx - a.sx) * (b.sy - a.sy);
}

struct Mesh {
  const char* name;
  std::vector<gpu::ScreenRecord> (*make)();
};

void PrintTo(const Mesh& mesh, std::ostream* out) { *out << mesh.name; }

const Mesh kMeshes[] = {{"JitteredGrid", jitteredGrid}, {"FanOfSlivers", fanOfSlivers}};

class CoverageAcrossTiles : public testing::TestWithParam<std::tuple<Mesh, unsigned>> {};

// Under additive blending each covering adds 1 to every channel: a pixel drawn twice shows 2,
// a pixel missed shows 0.
TEST_P(CoverageAcrossTiles, EveryPixelIsCoveredExactlyOnce) {
  const auto& [mesh, workers] = GetParam();
  const std::vector<gpu::ScreenRecord> triangles = mesh.make();
  for (size_t t = 0; t < triangles.size(); t += 3)
    ASSERT_GT(signedArea(triangles[t], triangles[t + 1], triangles[t + 2]), 0) << "triangle " << t / 3 << " folds";
  auto device = fullSizeDevice(workers);
  gpu_test::plainStates(*device);
  device->SetRenderState(gpu::D3DRS_ALPHABLENDENABLE, 1);
  device->SetRenderState(gpu::D3DRS_SRCBLEND, gpu::D3DBLEND_ONE);
  device->SetRenderState(gpu::D3DRS_DESTBLEND, gpu::D3DBLEND_ONE);
  gpu_test::drawScreen(*device, triangles);
  const platform::Image& image = device->backBuffer();
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if ((image.at(x, y) & 0xFFFFFF) != 0x010101u && ++wrong <= 10)
        ADD_FAILURE() << "pixel " << x << "," << y << " (tile " << x / 64 << "," << y / 64 << ") covered "
                      << (image.at(x, y) & 0xFF) << " times";
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, CoverageAcrossTiles,
                         testing::Combine(testing::ValuesIn(kMeshes), testing::Values(1u, 4u)),
                         [](const testing::TestParamInfo<std::tuple<Mesh, unsigned>>& info) {
                           return std::string(std::get<0>(info.param).name) + "By" +
                                  std::to_string(std::get<1>(info.param)) + "Workers";
                         });

// A texture of size x size with a pattern in every channel; texels where keyed holds are
// colour-keyed black (transparent).
std::shared_ptr<gpu::Texture> pattern(int size, uint32_t seed, bool keyed) {
  platform::Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const uint32_t r = uint32_t(x * 255 / size), g = uint32_t(y * 255 / size), b = uint32_t((x ^ y) * seed) & 0xFF;
      const bool hole = keyed && ((x / 4 + y / 4) % 3 == 0);
      image.at(x, y) = hole ? 0u : 0xFF000000u | r << 16 | g << 8 | b;
    }
  return std::make_shared<gpu::Texture>(std::move(image), 1);
}

gpu::Matrix placed(float scale, float yaw, float x, float y, float z) {
  gpu::Matrix s, r, t, sr, out;
  gpu::MatrixScaling(&s, scale, scale, scale);
  gpu::MatrixRotationY(&r, yaw);
  gpu::MatrixTranslation(&t, x, y, z);
  gpu::MatrixMultiply(&sr, &s, &r);
  gpu::MatrixMultiply(&out, &sr, &t);
  return out;
}

std::vector<gpu::ModelVertex> quad(float halfWidth, float halfHeight, float u1 = 1) {
  const float w = halfWidth, h = halfHeight;
  return {{-w, h, 0, 0, 0, -1, 0, 0}, {w, h, 0, 0, 0, -1, u1, 0},  {-w, -h, 0, 0, 0, -1, 0, 1},
          {w, h, 0, 0, 0, -1, u1, 0}, {w, -h, 0, 0, 0, -1, u1, 1}, {-w, -h, 0, 0, 0, -1, 0, 1}};
}

void blockStates(gpu::Device& device, bool blend, bool alphaTest, uint32_t ambient, bool lighting) {
  device.SetRenderState(gpu::D3DRS_SRCBLEND, gpu::D3DBLEND_ONE);
  device.SetRenderState(gpu::D3DRS_DESTBLEND, gpu::D3DBLEND_SRCALPHA);
  device.SetRenderState(gpu::D3DRS_ALPHABLENDENABLE, blend ? 1 : 0);
  device.SetRenderState(gpu::D3DRS_ALPHATESTENABLE, alphaTest ? 1 : 0);
  device.SetRenderState(gpu::D3DRS_ALPHAREF, 255);
  device.SetRenderState(gpu::D3DRS_ALPHAFUNC, gpu::D3DCMP_GREATEREQUAL);
  device.SetRenderState(gpu::D3DRS_AMBIENT, ambient);
  device.SetRenderState(gpu::D3DRS_LIGHTING, lighting ? 1 : 0);
}

// The inside of a cube around the eye, drawn indexed, one texture per face.
void drawSky(gpu::Device& device) {
  constexpr float S = 10000;
  const gpu::ModelVertex v[8] = {{-S, -S, -S, 0, 1, 0, 0, 1}, {S, -S, -S, 0, 1, 0, 1, 1}, {S, S, -S, 0, -1, 0, 1, 0},
                                 {-S, S, -S, 0, -1, 0, 0, 0}, {-S, -S, S, 0, 1, 0, 1, 1}, {S, -S, S, 0, 1, 0, 0, 1},
                                 {S, S, S, 0, -1, 0, 0, 0},   {-S, S, S, 0, -1, 0, 1, 0}};
  const uint16_t faces[6][6] = {{0, 1, 2, 0, 2, 3}, {5, 4, 7, 5, 7, 6}, {4, 0, 3, 4, 3, 7},
                                {1, 5, 6, 1, 6, 2}, {3, 2, 6, 3, 6, 7}, {4, 5, 1, 4, 1, 0}};
  auto vertices = device.CreateVertexBuffer(sizeof v, 0, gpu::FVF_VERTEX, gpu::D3DPOOL_MANAGED);
  vertices->SetData(0, sizeof v, 0, v);
  auto indices = device.CreateIndexBuffer(sizeof faces, 0, gpu::D3DFMT_INDEX16, gpu::D3DPOOL_MANAGED);
  indices->SetData(0, sizeof faces, 0, faces);
  blockStates(device, false, false, 0x00FFFFFF, true);
  gpu::Matrix identity;
  gpu::MatrixIdentity(&identity);
  device.SetTransform(gpu::D3DTS_WORLD, identity);
  device.SetVertexShader(gpu::FVF_VERTEX);
  device.SetStreamSource(0, vertices, 32);
  device.SetIndices(indices, 0);
  for (uint32_t face = 0; face < 6; ++face) {
    device.SetTexture(0, pattern(64, 17 + face * 23, false));
    device.DrawIndexedPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 8, face * 6, 2);
  }
}

// One frame with the kinds of draws the game makes: an indexed sky, lit and unlit sprites with
// colour-keyed textures under the alpha test, a water plane blended ONE / SRCALPHA under fog,
// a screen-space quad, and text composed from a coverage bitmap.
void drawSceneFrame(gpu::Device& device) {
  gpu::Matrix view, projection;
  const gpu::Vector3 eye{60, 170, 600}, at{-20, 110, 0}, up{0, 1, 0};
  gpu::MatrixLookAtLH(&view, &eye, &at, &up);
  gpu::MatrixPerspectiveFovLH(&projection, kPi / 4, 0.75f, 10.0f, 100000.0f);
  device.SetTransform(gpu::D3DTS_VIEW, view);
  device.SetTransform(gpu::D3DTS_PROJECTION, projection);
  device.SetRenderState(gpu::D3DRS_ZENABLE, gpu::D3DZB_TRUE);
  device.SetRenderState(gpu::D3DRS_ZWRITEENABLE, 1);
  device.SetRenderState(gpu::D3DRS_CULLMODE, gpu::D3DCULL_NONE);
  device.SetTextureStageState(0, gpu::D3DTSS_MINFILTER, gpu::D3DTEXF_LINEAR);
  device.SetTextureStageState(0, gpu::D3DTSS_MAGFILTER, gpu::D3DTEXF_LINEAR);
  gpu::Material material{};
  material.Diffuse = material.Ambient = {1, 1, 1, 1};
  device.SetMaterial(material);
  gpu::Light sun{};
  sun.Type = gpu::D3DLIGHT_DIRECTIONAL;
  sun.Diffuse = {0.9f, 0.8f, 0.7f, 1};
  sun.Direction = {0.3f, -0.8f, 0.5f};
  device.SetLight(0, sun);
  device.LightEnable(0, 1);

  drawSky(device);

  // Ships: lit, opaque where the alpha test passes, at several depths and headings.
  const auto ship = pattern(128, 5, true);
  for (int k = 0; k < 7; ++k) {
    blockStates(device, false, true, k % 2 ? 0x00444444 : 0x000000A0, true);
    device.SetTransform(gpu::D3DTS_WORLD, placed(2, float(k) * 0.4f, -150.0f + 55 * k, 60.0f + 21 * k, -90.0f * k));
    device.SetTexture(0, ship);
    gpu_test::drawModel(device, quad(18, 8 + k % 3));
  }
  // Shots: unlit, in a row flying away.
  const auto shot = pattern(32, 3, true);
  blockStates(device, false, true, 0x00FFFFFF, false);
  for (int k = 0; k < 9; ++k) {
    device.SetTransform(gpu::D3DTS_WORLD, placed(2, 0, 40.0f + 46 * k, 143, float(-20 * k)));
    device.SetTexture(0, shot);
    gpu_test::drawModel(device, quad(9, 3));
  }
  // Water: blended onto what lies behind it, fogged with distance.
  device.SetRenderState(gpu::D3DRS_FOGENABLE, 1);
  device.SetRenderState(gpu::D3DRS_FOGVERTEXMODE, gpu::D3DFOG_LINEAR);
  device.SetRenderState(gpu::D3DRS_FOGCOLOR, 0x373737);
  device.SetRenderState(gpu::D3DRS_FOGSTART, std::bit_cast<uint32_t>(200.0f));
  device.SetRenderState(gpu::D3DRS_FOGEND, std::bit_cast<uint32_t>(20000.0f));
  blockStates(device, true, false, 0x00A0A0A0, true);
  gpu::Matrix flat;
  gpu::MatrixRotationX(&flat, kPi / 2);
  device.SetTransform(gpu::D3DTS_WORLD, flat);
  device.SetTexture(0, pattern(256, 9, true));
  gpu_test::drawModel(device, quad(10000, 10000, 1.0011f));
  device.SetRenderState(gpu::D3DRS_FOGENABLE, 0);

  // A screen-space quad over the whole picture, blended ONE / SRCALPHA.
  blockStates(device, true, false, 0, false);
  device.SetTexture(0, nullptr);
  const auto tint = gpu_test::screenRect(0, 0, kWidth - 1, kHeight - 1, 0x80102030u, 0);
  gpu_test::drawScreen(device, tint);

  // Text: a coverage bitmap crossing the first tiles' seams.
  auto glyphs = std::make_shared<std::vector<uint8_t>>(size_t(150) * 22);
  for (size_t i = 0; i < glyphs->size(); ++i) (*glyphs)[i] = uint8_t((i * 37 + i / 150 * 11) % 256);
  device.blitCoverage(5, 50, 150, 22, glyphs->data(), 150, 0xFFFFFFFFu, {0, 0, 140, 70}, glyphs);
}

class FrameByWorkers : public testing::TestWithParam<unsigned> {};

TEST_P(FrameByWorkers, MatchesTheFrameDrawnByOneWorkerBitForBit) {
  auto single = fullSizeDevice(1);
  drawSceneFrame(*single);
  const platform::Image& reference = single->backBuffer();
  auto shared = fullSizeDevice(GetParam());
  drawSceneFrame(*shared);
  const platform::Image& image = shared->backBuffer();
  // The frame is worth comparing: the draws fill it with many colours.
  const std::set<uint32_t> colours(reference.pixels.begin(), reference.pixels.end());
  ASSERT_GT(colours.size(), 10000u);
  int wrong = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (image.at(x, y) != reference.at(x, y) && ++wrong <= 10)
        ADD_FAILURE() << "pixel " << x << "," << y << ": " << std::hex << image.at(x, y) << " where one worker drew "
                      << reference.at(x, y);
  EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, FrameByWorkers, testing::Values(2u, 3u, 8u),
                         [](const testing::TestParamInfo<unsigned>& info) {
                           return std::to_string(info.param) + "Workers";
                         });

}  // namespace
