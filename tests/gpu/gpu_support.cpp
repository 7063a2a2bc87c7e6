/*
 * Builds a windowless kSize x kSize device and draws through it for the tests. makeDevice fixes
 * the projection and clears the target and depth, then resets the render states through
 * plainStates. drawModel and drawScreen both hand their vertices to one helper: it copies them
 * into a new managed vertex buffer and draws them as a triangle list. screenRect supplies
 * ready-made pre-transformed quads, and red, green and blue read pixels back.
 */
#include "gpu_support.h"

namespace gpu_test {

std::unique_ptr<gpu::Device> makeDevice() {
  auto device = std::make_unique<gpu::Device>(kSize, kSize, gpu::PresentParameters{});
  gpu::Matrix projection;
  // Every axis is scaled by 1/1000 and w is kept at 1, so model coordinate 1000 reaches clip
  // coordinate 1, the edge of the screen.
  gpu::MatrixScaling(&projection, 0.001f, 0.001f, 0.001f);
  projection.m[3][3] = 1.0f;
  device->SetTransform(gpu::D3DTS_PROJECTION, projection);
  // Colour 0 clears the target to black, and depth 1.0 puts the depth buffer at its farthest
  // value.
  device->Clear(0, nullptr, gpu::D3DCLEAR_TARGET | gpu::D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
  plainStates(*device);
  return device;
}

gpu::ModelVertex modelAt(float sx, float sy, float z, gpu::Vector3 n) {
  const float half = kSize / 2.0f;
  // This inverts the projection mapping. For example, with half = 32, pixel (10, 10) gives x =
  // (10/32 - 1) * 1000 = -687.5 and y = (1 - 10/32) * 1000 = 687.5; the texture coordinates are 0.
  return {(sx / half - 1) * 1000.0f, (1 - sy / half) * 1000.0f, z, n.x, n.y, n.z, 0, 0};
}

namespace {
template <typename Record>
void draw(gpu::Device& device, const std::vector<Record>& vertices, uint32_t fvf) {
  const uint32_t bytes = uint32_t(vertices.size() * sizeof(Record));
  auto buffer = device.CreateVertexBuffer(bytes, 0, fvf, gpu::D3DPOOL_MANAGED);
  buffer->SetData(0, bytes, 0, vertices.data());
  device.SetVertexShader(fvf);
  // The stride is fixed at 32 bytes for both record types.
  device.SetStreamSource(0, buffer, 32);
  // Only whole triangles are drawn; vertices left over past a multiple of three are dropped.
  device.DrawPrimitive(gpu::D3DPT_TRIANGLELIST, 0, uint32_t(vertices.size() / 3));
}
}  // namespace

void drawModel(gpu::Device& device, const std::vector<gpu::ModelVertex>& vertices) {
  draw(device, vertices, gpu::FVF_VERTEX);
}

void drawScreen(gpu::Device& device, const std::vector<gpu::ScreenRecord>& vertices) {
  draw(device, vertices, gpu::FVF_TLVERTEX);
}

std::vector<gpu::ScreenRecord> screenRect(float x0, float y0, float x1, float y1, uint32_t colour, float z) {
  const gpu::ScreenRecord a{x0, y0, z, 1, colour, 0, 0, 0}, b{x1, y0, z, 1, colour, 0, 1, 0},
      c{x1, y1, z, 1, colour, 0, 1, 1}, d{x0, y1, z, 1, colour, 0, 0, 1};
  // The two triangles share the diagonal a-c, and the texture coordinates run from (0, 0) at the
  // top-left corner to (1, 1) at the bottom-right.
  return {a, b, c, a, c, d};
}

void plainStates(gpu::Device& device) {
  device.SetRenderState(gpu::D3DRS_LIGHTING, 0);
  device.SetRenderState(gpu::D3DRS_ZENABLE, 0);
  device.SetRenderState(gpu::D3DRS_ALPHABLENDENABLE, 0);
  device.SetRenderState(gpu::D3DRS_CULLMODE, gpu::D3DCULL_NONE);
}

// The channels are read from 0xAARRGGBB; alpha is ignored.
uint32_t red(uint32_t argb) { return (argb >> 16) & 0xFF; }
uint32_t green(uint32_t argb) { return (argb >> 8) & 0xFF; }
uint32_t blue(uint32_t argb) { return argb & 0xFF; }

}  // namespace gpu_test
