// Frames of the scene's load drawn through the software device at 640x480: the sky cube, the
// ship, ten shots, the water and the frame-rate text. Prints frames per second (best of the
// runs), the time of each stage and heap allocations per frame in steady state.
//   gpu-bench [frames] [--runs n] [--warmup n] [--draw sky|shots|ship|water|text] [--save picture.bmp]
// --draw keeps only one part of the scene (for profiling it alone); --save writes the last frame.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "allocation_counter.h"
#include "gpu/d3dx/d3dx.h"
#include "gpu/d3dx/d3dx_math.h"
#include "gpu/device/device.h"
#include "gpu/pipeline/vertex_stage.h"
#include "platform/files.h"
#include "platform/scripted/scripted_platform.h"
#include "timing.h"

namespace {

using bench::Clock;
using bench::cpuMs;
using bench::ms;

// Defaults are 500 measured frames per run, 3 runs and 20 warm-up frames; an empty draw keeps
// every part of the scene, and an empty save writes no picture.
struct Options {
  int frames = 500, runs = 3, warmup = 20;
  std::string draw, save;
};

// Each flag takes the next argument as its value and skips it; any other argument becomes the
// frame count. Numbers are clamped, so "--runs 0" still gives one run and a non-numeric frame
// count gives one frame.
Options parse(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // When a flag is the last argument its value is empty, and the ++i that skips the value also
    // ends the loop.
    const char* value = i + 1 < argc ? argv[i + 1] : "";
    if (arg == "--runs")
      o.runs = std::max(1, std::atoi(value)), ++i;
    else if (arg == "--warmup")
      o.warmup = std::max(0, std::atoi(value)), ++i;
    else if (arg == "--draw")
      o.draw = value, ++i;
    else if (arg == "--save")
      o.save = value, ++i;
    else
      o.frames = std::max(1, std::atoi(argv[i]));
  }
  return o;
}

// A procedural picture; key punches colour-keyed (0x00000000) holes like the sprites' black.
std::shared_ptr<gpu::Texture> texture(int size, uint32_t tint, bool key) {
  platform::Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // A byte pattern from 0 to 255; for x=2, y=3 it is (14+39)^6 = 53^6 = 51.
      const uint32_t v = uint32_t((x * 7 + y * 13) ^ (x * y)) & 0xFF;
      // The opaque part is a centred rectangle: at size 128 the texel stays only where |x-64| <=
      // 48 and |y-64| <= 32, a block 97 wide and 65 high.
      const bool hole = key && (std::abs(x - size / 2) > size * 3 / 8 || std::abs(y - size / 2) > size / 4);
      // The pattern is scaled by the tint's low byte and copied into red, green and blue with full
      // alpha; v=51 and tint 0xC0 give 51*192/255 = 38, that is 0xFF262626.
      image.at(x, y) = hole ? 0u : (0xFF000000u | (v * (tint & 0xFF) / 255) * 0x010101u);
    }
  return std::make_shared<gpu::Texture>(std::move(image), 1);
}

std::shared_ptr<gpu::VertexBuffer> buffer(gpu::Device& device, const std::vector<gpu::ModelVertex>& v) {
  // 32 bytes per vertex, the eight floats of a ModelVertex as quad fills them: position, normal
  // and texture coordinates. A six-vertex quad is 192 bytes, the size the water buffer is created
  // with.
  const auto bytes = uint32_t(v.size() * 32);
  auto b = device.CreateVertexBuffer(bytes, 0, gpu::FVF_VERTEX, gpu::D3DPOOL_MANAGED);
  b->SetData(0, bytes, 0, v.data());
  return b;
}

// Two triangles (a,b,c) and (b,d,c), centred on the origin and facing -z, with texture coordinates
// from (0,0) at the top left to (1,1) at the bottom right.
std::vector<gpu::ModelVertex> quad(float halfW, float halfH) {
  const gpu::ModelVertex a{-halfW, halfH, 0, 0, 0, -1, 0, 0}, b{halfW, halfH, 0, 0, 0, -1, 1, 0},
      c{-halfW, -halfH, 0, 0, 0, -1, 0, 1}, d{halfW, -halfH, 0, 0, 0, -1, 1, 1};
  return {a, b, c, b, d, c};
}

struct Scene {
  // The sky is a cube of half-size 10000. Each face is four vertices plus six indices (0,1,3 and
  // 1,2,3, offset by 4 per face), giving 24 vertices and 36 indices. Each face also gets its own
  // 512-pixel texture, with tints 255, 235 and so on down to 155.
  Scene(gpu::Device& device, std::string only) : device(device), only(std::move(only)) {
    const float s = 10000;
    const float faces[6][4][3] = {
        {{s, s, -s}, {-s, s, -s}, {-s, -s, -s}, {s, -s, -s}}, {{-s, s, s}, {s, s, s}, {s, -s, s}, {-s, -s, s}},
        {{-s, -s, s}, {s, -s, s}, {s, -s, -s}, {-s, -s, -s}}, {{-s, s, -s}, {s, s, -s}, {s, s, s}, {-s, s, s}},
        {{s, s, s}, {s, s, -s}, {s, -s, -s}, {s, -s, s}},     {{-s, s, -s}, {-s, s, s}, {-s, -s, s}, {-s, -s, -s}}};
    const float normals[6][3] = {{0, 0, 1}, {0, 0, -1}, {0, 1, 0}, {0, -1, 0}, {-1, 0, 0}, {1, 0, 0}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<gpu::ModelVertex> sky;
    std::vector<uint16_t> indices;
    for (int f = 0; f < 6; ++f) {
      for (int k = 0; k < 4; ++k)
        sky.push_back({faces[f][k][0], faces[f][k][1], faces[f][k][2], normals[f][0], normals[f][1], normals[f][2],
                       uv[k][0], uv[k][1]});
      for (int i : {0, 1, 3, 1, 2, 3}) indices.push_back(uint16_t(4 * f + i));
      skyTextures.push_back(texture(512, 0xFF - uint32_t(f) * 20, false));
    }
    skyBuffer = buffer(device, sky);
    // 36 sixteen-bit indices take 72 bytes.
    skyIndices = device.CreateIndexBuffer(72, 0, gpu::D3DFMT_INDEX16, gpu::D3DPOOL_DEFAULT);
    skyIndices->SetData(0, 72, 0, indices.data());
    ship = buffer(device, quad(18, 8));
    shot = buffer(device, quad(8, 4));
    // Left empty here: draw refills it every frame, because the water's texture coordinates move.
    water = device.CreateVertexBuffer(192, 0, gpu::FVF_VERTEX, gpu::D3DPOOL_MANAGED);
    shipTexture = texture(128, 0xFF, true);
    shotTexture = texture(256, 0xC0, true);
    waterTexture = texture(256, 0x80, false);
    gpu::Light light{};
    light.Type = gpu::D3DLIGHT_DIRECTIONAL;
    light.Diffuse = {1, 1, 1, 0};
    light.Direction = {0, -10, -10};
    device.SetLight(0, light);
    device.LightEnable(0, 1);
    device.SetMaterial({{1, 1, 1, 1}, {1, 1, 1, 1}, {0, 0, 0, 0}, {0, 0, 0, 0}, 0});
    device.SetRenderState(gpu::D3DRS_ZENABLE, 1);
    device.SetRenderState(gpu::D3DRS_CULLMODE, gpu::D3DCULL_NONE);
    device.SetTextureStageState(0, gpu::D3DTSS_MINFILTER, gpu::D3DTEXF_LINEAR);
    device.SetTextureStageState(0, gpu::D3DTSS_MAGFILTER, gpu::D3DTEXF_LINEAR);
    gpu::Matrix projection;
    // The far plane of 100000 lies beyond the cube's corners, about 17321 from its centre, so no
    // face is clipped away.
    gpu::MatrixPerspectiveFovLH(&projection, 0.7853982f, 0.75f, 10, 100000);
    device.SetTransform(gpu::D3DTS_PROJECTION, projection);
  }

  // The scale is applied about the model's own origin, and the result is then moved to (x, y, z).
  void world(float scale, float x, float y, float z) {
    gpu::Matrix s, t, w;
    gpu::MatrixScaling(&s, scale, scale, scale);
    gpu::MatrixTranslation(&t, x, y, z);
    gpu::MatrixMultiply(&w, &s, &t);
    device.SetTransform(gpu::D3DTS_WORLD, w);
  }

  // Every pass sets the full blend and alpha state, so no pass inherits the previous one's. The
  // alpha test at 255 with GREATEREQUAL keeps only fully opaque texels, which drops the keyed
  // holes whose alpha is 0.
  void states(bool blend, bool alphaTest, bool lighting, uint32_t ambient) {
    device.SetRenderState(gpu::D3DRS_SRCBLEND, gpu::D3DBLEND_ONE);
    device.SetRenderState(gpu::D3DRS_DESTBLEND, gpu::D3DBLEND_SRCALPHA);
    device.SetRenderState(gpu::D3DRS_ALPHABLENDENABLE, blend ? 0xFFFFFFFF : 0);
    device.SetRenderState(gpu::D3DRS_ALPHATESTENABLE, alphaTest ? 1 : 0);
    device.SetRenderState(gpu::D3DRS_ALPHAREF, 255);
    device.SetRenderState(gpu::D3DRS_ALPHAFUNC, gpu::D3DCMP_GREATEREQUAL);
    device.SetRenderState(gpu::D3DRS_AMBIENT, ambient);
    device.SetRenderState(gpu::D3DRS_LIGHTING, lighting ? 1 : 0);
    device.SetVertexShader(gpu::FVF_VERTEX);
  }

  // With no --draw, every part passes. Otherwise only an exact name matches, while states and
  // transforms are still set for the skipped parts, so the kept part is drawn under the same state
  // as in the full scene.
  bool wants(const char* part) const { return only.empty() || only == part; }

  void draw(float drift) {
    device.Clear(0, nullptr, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, 0, 1, 0);
    gpu::Matrix view;
    gpu::MatrixTranslation(&view, 0, -150, 0);
    device.SetTransform(gpu::D3DTS_VIEW, view);
    states(false, false, true, 0x404040);
    world(1, 0, 0, 0);
    // Because wants is part of the loop condition, the loop stops at once when the sky is not
    // wanted. Face k draws 2 triangles starting at index 6k.
    for (uint32_t k = 0; k < 6 && wants("sky"); ++k) {
      device.SetTexture(0, skyTextures[k]);
      device.SetStreamSource(0, skyBuffer, 32);
      device.SetIndices(skyIndices, 0);
      device.DrawIndexedPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 24, 6 * k, 2);
    }
    // The sky above was drawn with a plain translation as its view; the remaining parts use a
    // camera at (0,150,600) that looks at the origin.
    const gpu::Vector3 eye{0, 150, 600}, at{0, 0, 0}, up{0, 1, 0};
    gpu::MatrixLookAtLH(&view, &eye, &at, &up);
    device.SetTransform(gpu::D3DTS_VIEW, view);
    states(false, true, false, 0x444444);
    device.SetTexture(0, shotTexture);
    device.SetStreamSource(0, shot, 32);
    for (int i = 0; i < 10 && wants("shots"); ++i) {
      // The shots are placed 30 units apart from x=40 at twice their size, so the tenth shot sits
      // at x=310.
      world(2, 40.0f + 30.0f * float(i), 150, 0);
      device.DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 2);
    }
    states(false, true, true, 0x444444);
    world(2, 0, 150, 0);
    device.SetTexture(0, shipTexture);
    device.SetStreamSource(0, ship, 32);
    if (wants("ship")) device.DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 2);
    const float s = 10000;
    // A 20000-unit square at y=0. Its u coordinates are shifted by drift, which grows by 0.001 per
    // frame, so each frame uploads new vertex data.
    const gpu::ModelVertex w[6] = {{-s, 0, -s, 0, -1, 0, drift, 0},   {s, 0, -s, 0, -1, 0, drift + 1, 0},
                                   {-s, 0, s, 0, -1, 0, drift, 1},    {s, 0, -s, 0, -1, 0, drift + 1, 0},
                                   {s, 0, s, 0, -1, 0, drift + 1, 1}, {-s, 0, s, 0, -1, 0, drift, 1}};
    // The upload happens inside draw, so its cost is counted in the record stage.
    water->SetData(0, 192, 0, w);
    states(true, false, true, 0xA0A0A0);
    world(1, 0, 0, 0);
    device.SetTexture(0, waterTexture);
    device.SetStreamSource(0, water, 32);
    if (wants("water")) device.DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 0, 2);
    // The font is created again each frame, so the cost of creating it is part of every frame's
    // draw time.
    auto font = d3dx.CreateFont(device, {"Arial", -19});
    gpu::Rect rect{40, 40, 540, 140};
    if (wants("text")) d3dx.DrawText(*font, 0xFFFFFFFF, "FPS: 123", rect, 0);
  }

  gpu::Device& device;
  std::string only;
  // Members are built in declaration order, so files exists before d3dx, which is constructed from
  // it.
  const platform::FileSystem files{std::filesystem::temp_directory_path()};
  gpu::D3DX d3dx{files};
  std::vector<std::shared_ptr<gpu::Texture>> skyTextures;
  std::shared_ptr<gpu::Texture> shipTexture, shotTexture, waterTexture;
  std::shared_ptr<gpu::VertexBuffer> skyBuffer, ship, shot, water;
  std::shared_ptr<gpu::IndexBuffer> skyIndices;
};

// The benchmark's window ignores every form event.
struct NoEvents : platform::FormEvents {
  void Form_Activate() override {}
  void Form_Unload() override {}
  void DXCallback(int32_t) override {}
};

// The time of each stage over a run of frames, in milliseconds.
struct Run {
  double total = 0, record = 0, render = 0, tilesCpu = 0, present = 0;
  long allocations = 0;
};

// Each frame is timed in three stages. draw only records the draws, backBuffer forces the
// rasterisation, and Present copies the frame out. tilesCpu is process CPU time, so with several
// tile workers it can exceed the render wall time. The allocation count covers the whole run.
Run run(Scene& scene, gpu::Device& device, int frames) {
  Run r;
  const long before = bench::allocations.load();
  const auto start = Clock::now();
  for (int i = 0; i < frames; ++i) {
    const auto t0 = Clock::now();
    scene.draw(0.001f * float(i));
    const auto t1 = Clock::now();
    const double cpu = cpuMs();
    device.backBuffer();  // flush: rasterise every tile
    r.tilesCpu += cpuMs() - cpu;
    const auto t2 = Clock::now();
    device.Present(nullptr, nullptr, 0, nullptr);
    const auto t3 = Clock::now();
    r.record += ms(t1 - t0);
    r.render += ms(t2 - t1);
    r.present += ms(t3 - t2);
  }
  r.total = ms(Clock::now() - start);
  r.allocations = bench::allocations.load() - before;
  return r;
}

// Every figure is per frame; for example, 500 frames in 2500 ms report 200.0 frames per second and
// 5.000 ms per frame.
void report(const Run& best, int frames, int runs) {
  const double n = frames;
  std::printf("frames: %d at 640x480, best of %d runs\n", frames, runs);
  std::printf("frames per second: %.1f\n", n * 1000.0 / best.total);
  std::printf("per frame: %.3f ms total\n", best.total / n);
  std::printf("  draw calls (vertex, clip, setup, binning): %.3f ms\n", best.record / n);
  std::printf("  tiles (raster + pixel), wall:              %.3f ms\n", best.render / n);
  std::printf("  tiles, CPU time of all workers:            %.3f ms\n", best.tilesCpu / n);
  std::printf("  present to memory:                         %.3f ms\n", best.present / n);
  std::printf("heap allocations per frame: %.2f\n", double(best.allocations) / n);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  // The scripted platform is installed before the window and device are created, and is
  // uninstalled only after the picture is saved.
  platform::scripted::ScriptedPlatform scripted(std::filesystem::temp_directory_path());
  platform::install(&scripted);
  NoEvents events;
  platform::Window& window = scripted.windowSystem.createMainWindow(false, events);
  window.setOuterSize(648, 507);
  gpu::PresentParameters params{};
  params.Windowed = 1;
  auto device = gpu::Direct3D().CreateDevice(0, gpu::D3DDEVTYPE_HAL, window.handle(), 32, params);
  Scene scene(*device, options.draw);
  // The warm-up frames are neither timed nor counted, so the run's allocation figure reflects
  // steady state only.
  for (int i = 0; i < options.warmup; ++i) {  // pools and caches reach their steady size
    scene.draw(0.001f * float(i));
    device->Present(nullptr, nullptr, 0, nullptr);
  }
  Run best;
  // Each run restarts drift from 0 and draws the same frames. The first run seeds best, and after
  // that only a lower total replaces it.
  for (int k = 0; k < options.runs; ++k) {
    const Run r = run(scene, *device, options.frames);
    if (k == 0 || r.total < best.total) best = r;
  }
  report(best, options.frames, options.runs);
  if (!options.save.empty()) {
    // After the last run, the back buffer holds the final frame that was drawn.
    const platform::Image& picture = device->backBuffer();
    scripted.images().saveBmp(options.save, picture, 0, 0, picture.width, picture.height);
  }
  platform::install(nullptr);
  return 0;
}
