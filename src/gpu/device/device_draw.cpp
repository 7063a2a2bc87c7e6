/*
 * Implements the two draw calls. They check their ranges against the bound vertex and index
 * buffers, then share drawTriangles. drawTriangles hands the frame its pixel state, then turns
 * each triangle of the list into set-up triangles. Pre-transformed vertices go straight to
 * setupTriangle. Model vertices pass through the vertex stage, are clipped against the guard band
 * and are fanned out from the clipped polygon's first vertex. Triangles are only recorded here; a
 * flush rasterizes them.
 */
#include <cstring>
#include <string>

#include "gpu/device/device.h"
#include "gpu/device/device_state.h"
#include "gpu/pipeline/clipper.h"

// The draw calls: validation against the bound buffers, the vertex stage, clipping, and
// recording of the set-up triangles into the frame.
namespace gpu {

namespace {
// Both vertex formats take 32 bytes; checkDrawable rejects any other stride, and buffers are
// indexed by this size.
constexpr uint32_t kVertexSize = 32;

// Perspective divide and viewport: x/w of -1 maps to 0 and +1 to width, and y is flipped so +1 is
// the top row; e.g. x/w = 0 on an 800-wide target lands at 400. q is kept as the vertex's rhw.
ScreenVertex toScreen(const ClipVertex& c, int width, int height) {
  const float q = 1.0f / c.w;
  return {(c.x * q + 1.0f) * float(width) * 0.5f,
          (1.0f - c.y * q) * float(height) * 0.5f,
          c.z * q,
          q,
          c.u,
          c.v,
          c.r,
          c.g,
          c.b,
          c.a};
}

ScreenVertex fromRecord(const ScreenRecord& r) {
  // diffuse is read as A8R8G8B8: bits 16-23 red, 8-15 green, 0-7 blue, 24-31 alpha, each scaled to
  // 0..1, so 0x80 gives about 0.502.
  auto channel = [&](int shift) { return float((r.diffuse >> shift) & 0xFF) / 255.0f; };
  return {r.sx, r.sy, r.sz, r.rhw, r.u, r.v, channel(16), channel(8), channel(0), channel(24)};
}

template <typename Record>
Record fetch(const VertexBuffer& buffer, uint32_t vertex) {
  Record r;
  // memcpy reads the record from raw bytes without alignment or aliasing concerns; callers have
  // already checked the vertex against the capacity.
  std::memcpy(&r, buffer.bytes().data() + size_t(vertex) * kVertexSize, sizeof r);
  return r;
}

// Counts whole vertices only: a 100-byte buffer holds 3.
uint32_t vertexCapacity(const VertexBuffer& buffer) { return uint32_t(buffer.bytes().size() / kVertexSize); }

void checkDrawable(uint32_t type, uint32_t fvf, const std::shared_ptr<VertexBuffer>& stream, uint32_t stride) {
  if (type != D3DPT_TRIANGLELIST) invalidCall("primitive type " + std::to_string(type));
  if (fvf != FVF_VERTEX && fvf != FVF_TLVERTEX) invalidCall("vertex format " + std::to_string(fvf));
  if (!stream) invalidCall("a draw with no vertex buffer");
  if (stride != kVertexSize) invalidCall("vertex stride " + std::to_string(stride));
}
}  // namespace

void Device::DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount) {
  State& s = *state_;
  checkDrawable(type, s.fvf, s.stream, s.stride);
  // Summed in 64 bits so a huge primitiveCount cannot wrap past the check; e.g. 2 triangles from
  // vertex 4 need 10 vertices.
  if (uint64_t(startVertex) + 3ull * primitiveCount > vertexCapacity(*s.stream))
    invalidCall(std::to_string(primitiveCount) + " triangles from vertex " + std::to_string(startVertex) +
                " overrun a buffer of " + std::to_string(vertexCapacity(*s.stream)) + " vertices");
  drawTriangles(primitiveCount, nullptr, startVertex);
}

void Device::DrawIndexedPrimitive(uint32_t type, uint32_t, uint32_t, uint32_t startIndex, uint32_t primitiveCount) {
  State& s = *state_;
  checkDrawable(type, s.fvf, s.stream, s.stride);
  if (!s.indices) invalidCall("an indexed draw with no index buffer");
  const std::vector<uint16_t>& indices = s.indices->indices();
  if (uint64_t(startIndex) + 3ull * primitiveCount > indices.size())
    invalidCall(std::to_string(primitiveCount) + " triangles from index " + std::to_string(startIndex) +
                " overrun a buffer of " + std::to_string(indices.size()) + " indices");
  const uint32_t capacity = vertexCapacity(*s.stream);
  // Every index is checked with baseVertex added, so drawTriangles fetches without further bounds
  // checks.
  for (uint32_t k = 0; k < 3 * primitiveCount; ++k)
    if (uint64_t(indices[startIndex + k]) + s.baseVertex >= capacity)
      invalidCall("index " + std::to_string(indices[startIndex + k]) + " outside a buffer of " +
                  std::to_string(capacity) + " vertices");
  // minIndex and vertexCount are not used; the per-index check above bounds the fetches instead.
  drawTriangles(primitiveCount, indices.data() + startIndex, 0);
}

void Device::drawTriangles(uint32_t count, const uint16_t* indices, uint32_t firstVertex) {
  State& s = *state_;
  PixelState pixel = pixelStateFrom(s.renderStates, s.stageStates[0][D3DTSS_MAGFILTER]);
  // A texture whose level 0 has zero width or height is drawn as untextured.
  const bool textured = s.texture && s.texture->level0().width() > 0 && s.texture->level0().height() > 0;
  pixel.texture = textured ? &s.texture->level0() : nullptr;
  s.frame.useState(pixel, textured ? s.texture : nullptr);
  const Cull cull = cullFrom(s.renderStates);
  const bool transformed = s.fvf == FVF_TLVERTEX;
  if (!transformed) {
    const bool lit = s.renderStates[D3DRS_LIGHTING] != 0;
    // Lighting is set up from the view matrix before the vertex stage, which receives it only when
    // D3DRS_LIGHTING is nonzero.
    if (lit) s.lighting.prepare(s.view, s.lights, s.lightsOn, s.material, s.renderStates[D3DRS_AMBIENT]);
    s.vertexStage.prepare(s.world, s.view, s.projection, lit ? &s.lighting : nullptr);
  }
  const int width = s.back.width, height = s.back.height;
  Triangle triangle;
  ClippedPolygon polygon;
  for (uint32_t t = 0; t < count; ++t) {
    uint32_t vertex[3];
    // Indexed draws add baseVertex to each index; other draws read consecutive triples starting at
    // firstVertex.
    for (uint32_t k = 0; k < 3; ++k) vertex[k] = indices ? indices[3 * t + k] + s.baseVertex : firstVertex + 3 * t + k;
    if (transformed) {
      const ScreenVertex a = fromRecord(fetch<ScreenRecord>(*s.stream, vertex[0]));
      const ScreenVertex b = fromRecord(fetch<ScreenRecord>(*s.stream, vertex[1]));
      const ScreenVertex c = fromRecord(fetch<ScreenRecord>(*s.stream, vertex[2]));
      // Only triangles that setupTriangle accepts are recorded.
      if (setupTriangle(a, b, c, width, height, cull, triangle)) s.frame.addTriangle(triangle);
      continue;
    }
    clipTriangle(s.vertexStage.process(fetch<ModelVertex>(*s.stream, vertex[0])),
                 s.vertexStage.process(fetch<ModelVertex>(*s.stream, vertex[1])),
                 s.vertexStage.process(fetch<ModelVertex>(*s.stream, vertex[2])), s.guardX, s.guardY, polygon);
    // Clipping can remove the triangle or leave fewer than three vertices.
    if (polygon.count < 3) continue;
    const ScreenVertex first = toScreen(polygon.vertices[0], width, height);
    // A clipped polygon of n vertices becomes n - 2 triangles sharing vertex 0: a pentagon gives
    // (0,1,2), (0,2,3), (0,3,4).
    for (size_t k = 1; k + 1 < polygon.count; ++k)
      if (setupTriangle(first, toScreen(polygon.vertices[k], width, height),
                        toScreen(polygon.vertices[k + 1], width, height), width, height, cull, triangle))
        s.frame.addTriangle(triangle);
  }
}

void Device::blitCoverage(int x, int y, int width, int height, const uint8_t* coverage, int pitch, uint32_t colour,
                          const Rect& clip, std::shared_ptr<const void> owner) {
  if (width <= 0 || height <= 0 || !coverage) return;
  // Subtracting 1 makes the clip's right and bottom edges inclusive, as the clears' are; owner
  // keeps the coverage bytes alive until the frame is drawn.
  state_->frame.addBlit(
      {x, y, width, height, coverage, pitch, colour, clip.left, clip.top, clip.right - 1, clip.bottom - 1},
      std::move(owner));
}

}  // namespace gpu
