// A second implementation as oracle: Mesa's OpenGL (llvmpipe through OSMesa, off-screen) draws
// the same textured, perspective, blended triangles. OpenGL samples pixels at i + 0.5 where the
// device samples at i, so every vertex is moved by half a pixel on the GL side.
#include <GL/gl.h>
#include <GL/osmesa.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

#include "gpu_support.h"

namespace {

constexpr int kSize = gpu_test::kSize;

// The GL entry points, looked up at run time so that the tests need no GL at link time.
struct Mesa {
  void* library = nullptr;
  OSMesaContext context = nullptr;
  decltype(&OSMesaDestroyContext) destroy = nullptr;
#define GL_ENTRY(name) decltype(&::name) name = nullptr
  GL_ENTRY(glViewport);
  GL_ENTRY(glMatrixMode);
  GL_ENTRY(glLoadIdentity);
  GL_ENTRY(glOrtho);
  GL_ENTRY(glEnable);
  GL_ENTRY(glDisable);
  GL_ENTRY(glBlendFunc);
  GL_ENTRY(glGenTextures);
  GL_ENTRY(glBindTexture);
  GL_ENTRY(glTexImage2D);
  GL_ENTRY(glTexParameteri);
  GL_ENTRY(glTexEnvi);
  GL_ENTRY(glClearColor);
  GL_ENTRY(glClear);
  GL_ENTRY(glBegin);
  GL_ENTRY(glEnd);
  GL_ENTRY(glColor4ub);
  GL_ENTRY(glTexCoord4f);
  GL_ENTRY(glVertex4f);
  GL_ENTRY(glFinish);
  GL_ENTRY(glHint);
  GL_ENTRY(glDepthFunc);
  GL_ENTRY(glAlphaFunc);
#undef GL_ENTRY
  std::vector<uint32_t> pixels = std::vector<uint32_t>(size_t(kSize) * kSize);  // RGBA bytes, bottom row first

  bool start() {
    // Kept mapped after dlclose, so that what Mesa keeps for the process stays attributable.
    library = dlopen("libOSMesa.so.8", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) library = dlopen("libOSMesa.so.6", RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    if (!library) return false;
    auto create = reinterpret_cast<decltype(&OSMesaCreateContextExt)>(dlsym(library, "OSMesaCreateContextExt"));
    auto makeCurrent = reinterpret_cast<decltype(&OSMesaMakeCurrent)>(dlsym(library, "OSMesaMakeCurrent"));
    auto lookup = reinterpret_cast<decltype(&OSMesaGetProcAddress)>(dlsym(library, "OSMesaGetProcAddress"));
    destroy = reinterpret_cast<decltype(&OSMesaDestroyContext)>(dlsym(library, "OSMesaDestroyContext"));
    if (!create || !makeCurrent || !lookup || !destroy) return false;
    context = create(OSMESA_RGBA, 24, 0, 0, nullptr);
    if (!context || !makeCurrent(context, pixels.data(), GL_UNSIGNED_BYTE, kSize, kSize)) return false;
#define GL_LOOKUP(name)                                   \
  name = reinterpret_cast<decltype(name)>(lookup(#name)); \
  if (!name) return false
    GL_LOOKUP(glViewport);
    GL_LOOKUP(glMatrixMode);
    GL_LOOKUP(glLoadIdentity);
    GL_LOOKUP(glOrtho);
    GL_LOOKUP(glEnable);
    GL_LOOKUP(glDisable);
    GL_LOOKUP(glBlendFunc);
    GL_LOOKUP(glGenTextures);
    GL_LOOKUP(glBindTexture);
    GL_LOOKUP(glTexImage2D);
    GL_LOOKUP(glTexParameteri);
    GL_LOOKUP(glTexEnvi);
    GL_LOOKUP(glClearColor);
    GL_LOOKUP(glClear);
    GL_LOOKUP(glBegin);
    GL_LOOKUP(glEnd);
    GL_LOOKUP(glColor4ub);
    GL_LOOKUP(glTexCoord4f);
    GL_LOOKUP(glVertex4f);
    GL_LOOKUP(glFinish);
    GL_LOOKUP(glHint);
    GL_LOOKUP(glDepthFunc);
    GL_LOOKUP(glAlphaFunc);
#undef GL_LOOKUP
    return true;
  }
  ~Mesa() {
    if (context) destroy(context);
    if (library) dlclose(library);
  }
  // The pixel at device coordinates (x, y) as 0x00RRGGBB.
  uint32_t at(int x, int y) const {
    const uint32_t p = pixels[size_t(kSize - 1 - y) * kSize + size_t(x)];
    return (p & 0xFF) << 16 | (p & 0xFF00) | ((p >> 16) & 0xFF);
  }
};

// A pre-transformed vertex: screen position, 1/w, colour, texture coordinates, depth.
struct Corner {
  float x, y, rhw;
  uint32_t colour;
  float u, v;
  float z = 0.5f;
};

// 16 x 16 texels, 0xAARRGGBB.
using Texels = std::vector<uint32_t>;

Texels texels() {
  Texels t(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const uint32_t alpha = (x + y) % 5 == 0 ? 0x40 : 0xFF;  // some translucent texels for the blend
      t[size_t(y * 16 + x)] = alpha << 24 | uint32_t(x * 16) << 16 | uint32_t(y * 16) << 8 | uint32_t((x ^ y) * 16);
    }
  return t;
}

// A sprite as the game loads one: a coloured disc, and around it black made transparent.
Texels spriteTexels() {
  Texels t(16 * 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
      t[size_t(y * 16 + x)] =
          dx * dx + dy * dy > 42 ? 0 : 0xFF000000u | uint32_t(255 - x * 12) << 16 | uint32_t(y * 15) << 8 | 0x60;
    }
  return t;
}

// One draw call: its texture, its corners, and the scene's states for it. Alpha testing keeps
// texels of alpha 255 (ALPHAREF 255, GREATEREQUAL); blending is ONE, SRCALPHA.
struct Draw {
  Texels texture;
  bool alphaTest, blend;
  std::vector<Corner> corners;
};

constexpr uint32_t kBackground = 0x305070;

platform::Image drawWithDevice(const std::vector<Draw>& draws, bool depth) {
  auto device = gpu_test::makeDevice();
  device->Clear(0, nullptr, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, kBackground, 1, 0);
  device->SetTextureStageState(0, gpu::D3DTSS_MAGFILTER, gpu::D3DTEXF_LINEAR);
  device->SetTextureStageState(0, gpu::D3DTSS_MINFILTER, gpu::D3DTEXF_LINEAR);
  device->SetRenderState(gpu::D3DRS_ZENABLE, depth);
  device->SetRenderState(gpu::D3DRS_ZWRITEENABLE, depth);
  device->SetRenderState(gpu::D3DRS_ZFUNC, gpu::D3DCMP_LESSEQUAL);
  device->SetRenderState(gpu::D3DRS_SRCBLEND, gpu::D3DBLEND_ONE);
  device->SetRenderState(gpu::D3DRS_DESTBLEND, gpu::D3DBLEND_SRCALPHA);
  device->SetRenderState(gpu::D3DRS_ALPHAREF, 255);
  device->SetRenderState(gpu::D3DRS_ALPHAFUNC, gpu::D3DCMP_GREATEREQUAL);
  for (const Draw& draw : draws) {
    platform::Image image(16, 16);
    image.pixels = draw.texture;
    device->SetTexture(0, std::make_shared<gpu::Texture>(std::move(image), 1));
    device->SetRenderState(gpu::D3DRS_ALPHATESTENABLE, draw.alphaTest);
    device->SetRenderState(gpu::D3DRS_ALPHABLENDENABLE, draw.blend);
    std::vector<gpu::ScreenRecord> records;
    for (const Corner& c : draw.corners) records.push_back({c.x, c.y, c.z, c.rhw, c.colour, 0, c.u, c.v});
    gpu_test::drawScreen(*device, records);
  }
  return device->backBuffer();
}

void drawWithMesa(Mesa& gl, const std::vector<Draw>& draws, bool depth) {
  gl.glViewport(0, 0, kSize, kSize);
  gl.glMatrixMode(GL_PROJECTION);
  gl.glLoadIdentity();
  gl.glOrtho(0, kSize, 0, kSize, -1, 1);  // eye z in -1..1 lands on depth (1 - z) / 2
  gl.glMatrixMode(GL_MODELVIEW);
  gl.glLoadIdentity();
  gl.glClearColor(0x30 / 255.0f, 0x50 / 255.0f, 0x70 / 255.0f, 1);
  gl.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  gl.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  gl.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  gl.glEnable(GL_TEXTURE_2D);
  if (depth) gl.glEnable(GL_DEPTH_TEST);
  gl.glDepthFunc(GL_LEQUAL);
  gl.glBlendFunc(GL_ONE, GL_SRC_ALPHA);
  gl.glAlphaFunc(GL_GEQUAL, 1.0f);
  for (const Draw& draw : draws) {
    GLuint name = 0;
    gl.glGenTextures(1, &name);
    gl.glBindTexture(GL_TEXTURE_2D, name);
    std::vector<uint32_t> rgba;
    for (uint32_t t : draw.texture) rgba.push_back((t & 0xFF00FF00) | (t & 0xFF) << 16 | ((t >> 16) & 0xFF));
    gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 16, 16, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    (draw.alphaTest ? gl.glEnable : gl.glDisable)(GL_ALPHA_TEST);
    (draw.blend ? gl.glEnable : gl.glDisable)(GL_BLEND);
    gl.glBegin(GL_TRIANGLES);
    for (const Corner& c : draw.corners) {
      const float w = 1.0f / c.rhw;
      gl.glColor4ub(GLubyte(c.colour >> 16), GLubyte(c.colour >> 8), GLubyte(c.colour), GLubyte(c.colour >> 24));
      gl.glTexCoord4f(c.u, c.v, 0, 1);  // the clip w below makes them perspective-correct
      // Half a pixel right and down, then GL's upward y; depth z from eye z 1 - 2z.
      gl.glVertex4f((c.x + 0.5f) * w, (kSize - (c.y + 0.5f)) * w, (1 - 2 * c.z) * w, w);
    }
    gl.glEnd();
  }
  gl.glFinish();
}

// Both filter with 8-bit weights and 8-bit results, but round at different steps and divide
// by w in different precision: 4 steps per channel cover that. Pixels whose centre lies within
// a rounding error of an edge, or whose filtered alpha lies within a step of the alpha test's
// limit, may go either way; they are a small share.
void expectSamePicture(const std::vector<Draw>& draws, bool depth) {
  setenv("GALLIUM_DRIVER", "llvmpipe", 0);
  Mesa gl;
  if (!gl.start()) GTEST_SKIP() << "OSMesa (Mesa's off-screen OpenGL) could not be started";
  drawWithMesa(gl, draws, depth);
  const platform::Image ours = drawWithDevice(draws, depth);
  int differing = 0, touched = 0;
  double sum = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const uint32_t a = ours.at(x, y) & 0xFFFFFF, b = gl.at(x, y);
      touched += a != kBackground || b != kBackground;
      int worst = 0;
      for (int shift : {0, 8, 16}) {
        const int d = std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF));
        worst = std::max(worst, d);
        sum += d;
      }
      differing += worst > 4;
    }
  EXPECT_GT(touched, kSize * kSize / 2);
  EXPECT_LE(differing, touched / 50) << "pixels differing by more than 4 steps";
  EXPECT_LT(sum / (3.0 * kSize * kSize), 1.0) << "mean difference per channel";
}

TEST(MesaComparison, TexturedPerspectiveBlendedTrianglesMatchLlvmpipe) {
  const std::vector<Corner> triangles{
      // A receding floor: w grows towards the top, so the texture is strongly foreshortened.
      {2.3125f, 60.6875f, 1.0f, 0xFFFFFFFF, 0, 3},
      {61.5625f, 60.6875f, 1.0f, 0xFFFFFFFF, 3, 3},
      {40.1875f, 8.4375f, 0.125f, 0xFFFFFFFF, 3, 0},
      {2.3125f, 60.6875f, 1.0f, 0xFFFFFFFF, 0, 3},
      {40.1875f, 8.4375f, 0.125f, 0xFFFFFFFF, 3, 0},
      {20.8125f, 8.4375f, 0.125f, 0xFFFFFFFF, 0, 0},
      // A tinted triangle on top, texture coordinates running past 1 (wrap).
      {5.1875f, 5.3125f, 0.5f, 0xFF40C0FF, -0.7f, 0.2f},
      {58.4375f, 20.0625f, 0.9f, 0xFFFFA040, 2.4f, 0.6f},
      {30.5625f, 50.8125f, 0.3f, 0xFFC0FFC0, 1.1f, 2.9f}};
  expectSamePicture({{texels(), false, true, triangles}}, false);
}

// The game's own kinds of draw, depth-tested LESSEQUAL with writes as the game always draws:
// these take the vector span loops. A floor, a sprite standing through it (alpha-tested, as
// the ship and the shots), a translucent sheet crossing both (blended, as the water), then
// the floor once more over itself, where LESSEQUAL lets the equal depths through.
TEST(MesaComparison, DepthTestedSceneDrawsMatchLlvmpipe) {
  const std::vector<Corner> floor{
      {2.3125f, 60.6875f, 1.0f, 0xFFFFFFFF, 0, 3, 0.2f},   {61.5625f, 60.6875f, 1.0f, 0xFFFFFFFF, 3, 3, 0.2f},
      {52.1875f, 8.4375f, 0.125f, 0xFFFFFFFF, 3, 0, 0.9f}, {2.3125f, 60.6875f, 1.0f, 0xFFFFFFFF, 0, 3, 0.2f},
      {52.1875f, 8.4375f, 0.125f, 0xFFFFFFFF, 3, 0, 0.9f}, {8.8125f, 8.4375f, 0.125f, 0xFFFFFFFF, 0, 0, 0.9f}};
  const std::vector<Corner> sprite{
      {6.1875f, 4.3125f, 1.0f, 0xFFFFFFFF, 0, 0, 0.1f},     {57.4375f, 12.0625f, 0.25f, 0xFFFFC080, 1, 0, 0.95f},
      {57.4375f, 52.8125f, 0.25f, 0xFF80C0FF, 1, 1, 0.95f}, {6.1875f, 4.3125f, 1.0f, 0xFFFFFFFF, 0, 0, 0.1f},
      {57.4375f, 52.8125f, 0.25f, 0xFF80C0FF, 1, 1, 0.95f}, {6.1875f, 59.5625f, 1.0f, 0xFFC0FFC0, 0, 1, 0.1f}};
  const std::vector<Corner> sheet{{0.5625f, 20.3125f, 0.8f, 0xFF606060, -0.3f, 0.1f, 0.3f},
                                  {63.3125f, 24.8125f, 0.4f, 0xFF505070, 2.2f, 0.4f, 0.35f},
                                  {28.6875f, 63.4375f, 0.6f, 0xFF706050, 0.9f, 2.1f, 0.7f}};
  std::vector<Corner> floorAgain = floor;
  for (size_t i = 0; i < floorAgain.size(); ++i) floorAgain[i].colour = i % 3 == 1 ? 0xFF8080FF : 0xFFFFC0C0;
  expectSamePicture({{texels(), false, false, floor},
                     {spriteTexels(), true, false, sprite},
                     {texels(), false, true, sheet},
                     {texels(), true, false, floorAgain}},
                    true);
}

}  // namespace
