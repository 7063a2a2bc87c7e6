#include "gpu/pipeline/frame.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "gpu/pipeline/sampler.h"

namespace gpu {

Frame::Frame(int width, int height)
    : width_(width),
      height_(height),
      tilesX_((width + kTileSize - 1) / kTileSize),
      tilesY_((height + kTileSize - 1) / kTileSize),
      bins_(size_t(tilesX_) * size_t(tilesY_)) {
  // Room for the busiest frame the game draws (its scene and all fifty shots' quads, a draw
  // each) in the frame and in every tile, so that recording allocates nothing once the device
  // is made.
  constexpr size_t kTriangles = 256, kDraws = 128;
  for (auto& bin : bins_) bin.reserve(kTriangles / 2);
  triangles_.reserve(kTriangles);
  states_.reserve(kDraws);
  owners_.reserve(kDraws);
}

void Frame::bin(uint32_t item, int x0, int y0, int x1, int y1) {
  x0 = std::max(x0, 0);
  y0 = std::max(y0, 0);
  x1 = std::min(x1, width_ - 1);
  y1 = std::min(y1, height_ - 1);
  if (x0 > x1 || y0 > y1) return;
  for (int ty = y0 / kTileSize; ty <= y1 / kTileSize; ++ty)
    for (int tx = x0 / kTileSize; tx <= x1 / kTileSize; ++tx) bins_[size_t(ty * tilesX_ + tx)].push_back(item);
  ++items_;
}

void Frame::addClear(const ClearOp& clear) {
  const bool whole = clear.x0 <= 0 && clear.y0 <= 0 && clear.x1 >= width_ - 1 && clear.y1 >= height_ - 1;
  if (whole && triangles_.empty() && blits_.empty()) {
    clearsColour_ |= clear.colour;
    clearsDepth_ |= clear.depth;
  }
  clears_.push_back(clear);
  bin(kClear | uint32_t(clears_.size() - 1), clear.x0, clear.y0, clear.x1, clear.y1);
}

void Frame::useState(const PixelState& state, std::shared_ptr<const void> texture) {
  states_.push_back(state);
  if (texture) owners_.push_back(std::move(texture));
}

void Frame::addTriangle(const Triangle& triangle) {
  triangles_.push_back(triangle);
  triangles_.back().state = uint32_t(states_.size() - 1);
  bin(kTriangle | uint32_t(triangles_.size() - 1), triangle.minX, triangle.minY, triangle.maxX, triangle.maxY);
}

void Frame::addBlit(const CoverageBlit& blit, std::shared_ptr<const void> owner) {
  blits_.push_back(blit);
  if (owner) owners_.push_back(std::move(owner));
  bin(kBlit | uint32_t(blits_.size() - 1), std::max(blit.x, blit.clipX0), std::max(blit.y, blit.clipY0),
      std::min(blit.x + blit.width - 1, blit.clipX1), std::min(blit.y + blit.height - 1, blit.clipY1));
}

void Frame::reset() {
  for (auto& b : bins_) b.clear();
  triangles_.clear();
  clears_.clear();
  blits_.clear();
  states_.clear();
  owners_.clear();
  items_ = 0;
  clearsColour_ = clearsDepth_ = false;
}

namespace {
// Sets count 32-bit values from p on, four to a store: the compiler keeps std::fill of 32-bit
// values to one store a value.
void fill32(void* p, int count, uint32_t value) {
  auto* out = static_cast<uint32_t*>(p);
  const __m128i four = _mm_set1_epi32(int32_t(value));
  int i = 0;
  for (; i + 4 <= count; i += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), four);
  for (; i < count; ++i) out[i] = value;
}

// Bit for bit, so that a plane of -0 is not taken for one of +0; the pixel states are compared
// apart, by what they hold.
bool sameSetup(const Triangle& a, const Triangle& b) {
  constexpr size_t kEdgesAndPlanes = offsetof(Triangle, flat);
  static_assert(
      kEdgesAndPlanes == 10 * sizeof(int32_t) + 3 * sizeof(int64_t) + 2 * sizeof(float) + 8 * sizeof(AttributePlane),
      "no padding between the fields compared as bytes");
  return std::memcmp(&a, &b, kEdgesAndPlanes) == 0 && a.flat == b.flat && a.flatDiffuse == b.flatDiffuse;
}

// Copies a rectangle of width x height values between pictures of the given pitches.
template <class T>
void copyRows(const T* from, int fromPitch, T* to, int toPitch, int width, int height) {
  for (int y = 0; y < height; ++y)
    std::memcpy(to + size_t(y) * size_t(toPitch), from + size_t(y) * size_t(fromPitch), sizeof(T) * size_t(width));
}
}  // namespace

void Frame::drawClear(const ClearOp& c, const TileTarget& t) const {
  const int x0 = std::max(c.x0, t.x0), x1 = std::min(c.x1, t.x1);
  for (int y = std::max(c.y0, t.y0); y <= std::min(c.y1, t.y1); ++y) {
    if (c.colour) fill32(t.colour + t.colourAt(x0, y), x1 - x0 + 1, c.argb);
    if (c.depth) fill32(t.depth + t.depthAt(x0, y), x1 - x0 + 1, std::bit_cast<uint32_t>(c.z));
  }
}

void Frame::drawBlit(const CoverageBlit& b, const TileTarget& t) const {
  const int x0 = std::max({b.x, b.clipX0, t.x0}), x1 = std::min({b.x + b.width - 1, b.clipX1, t.x1});
  const int y0 = std::max({b.y, b.clipY0, t.y0}), y1 = std::min({b.y + b.height - 1, b.clipY1, t.y1});
  const uint32_t alpha = b.colour >> 24;
  for (int y = y0; y <= y1; ++y) {
    uint32_t* row = t.colour + t.colourAt(x0, y);  // from pixel x0
    const uint8_t* cov = b.coverage + size_t(y - b.y) * size_t(b.pitch) + size_t(x0 - b.x);
    for (int x = 0; x <= x1 - x0; ++x) {
      const uint32_t k = mul255(cov[x], alpha);
      if (k == 0) continue;
      uint32_t out = 0xFF000000u;
      for (int shift = 0; shift < 24; shift += 8)
        out |= (mul255((b.colour >> shift) & 0xFF, k) + mul255((row[x] >> shift) & 0xFF, 255 - k)) << shift;
      row[x] = out;
    }
  }
}

// Colour is needed unless a clear replaces all of it (what is drawn before it does not show);
// depth is needed when a depth test reads it, or it is kept, before a clear replaces all of it.
Frame::TileUse Frame::use(const std::vector<uint32_t>& bin, const TileTarget& t) const {
  TileUse use{true, false, false, false};
  for (uint32_t item : bin) {
    const uint32_t index = item & kIndexMask;
    switch (item & ~kIndexMask) {
      case kTriangle: {
        const PixelState& s = states_[triangles_[index].state];
        use.loadDepth |= s.depthTest && !use.depthCleared;
        use.storeDepth |= s.depthWrite;
        break;
      }
      case kClear: {
        const ClearOp& c = clears_[index];
        const bool whole = c.x0 <= t.x0 && c.y0 <= t.y0 && c.x1 >= t.x1 && c.y1 >= t.y1;
        if (c.colour && whole) use.loadColour = false;
        if (c.depth && whole) use.depthCleared = true;
        use.storeDepth |= c.depth;
        break;
      }
      default:
        break;
    }
  }
  use.loadDepth |= use.storeDepth && !use.depthCleared;
  return use;
}

// Texture and glyph pointers compare as contents: both are never changed once made, and other
// holds what its items point into, so nothing new can have taken the same address meanwhile.
bool Frame::sameItem(uint32_t item, const Frame& other, uint32_t otherItem) const {
  if ((item & ~kIndexMask) != (otherItem & ~kIndexMask)) return false;
  const uint32_t a = item & kIndexMask, b = otherItem & kIndexMask;
  switch (item & ~kIndexMask) {
    case kTriangle:
      return sameSetup(triangles_[a], other.triangles_[b]) &&
             states_[triangles_[a].state] == other.states_[other.triangles_[b].state];
    case kClear: {
      const ClearOp &x = clears_[a], &y = other.clears_[b];
      return x == y && std::bit_cast<uint32_t>(x.z) == std::bit_cast<uint32_t>(y.z);
    }
    default:
      return blits_[a] == other.blits_[b];
  }
}

size_t Frame::sharedItems(int tile, const Frame& other) const {
  const std::vector<uint32_t>&mine = bins_[size_t(tile)], &theirs = other.bins_[size_t(tile)];
  size_t i = 0;
  while (i < mine.size() && i < theirs.size() && sameItem(mine[i], other, theirs[i])) ++i;
  return i;
}

// Items that previous drew the same make the same pixels: the tile starts from history.kept as
// far as that goes, and keeps itself anew where more of its work than that repeats. Keeping is
// only worth a copy when triangles are among the items. When the kept items are all that repeat
// (a still sky under moving water, frame after frame), the kept colour goes straight to its place
// in the back buffer, its depth to the worker's buffer, and the rest is drawn over it there; work
// with nothing kept to start from or to keep is drawn there too, which saves the colour's store.
Frame::Drawn Frame::drawFromClears(int tile, uint32_t* corner, TileBuffer& buffer, const TileTarget& t,
                                   const Frame& previous, TileHistory& history) const {
  const std::vector<uint32_t>& bin = bins_[size_t(tile)];
  const size_t shared = sharedItems(tile, previous);
  if (shared == bin.size() && shared == previous.bins_[size_t(tile)].size()) return Drawn::Nothing;
  const std::span<const uint32_t> items(bin);
  const TileTarget inPlace{corner, buffer.depth, width_, kTileSize, t.x0, t.y0, t.x1, t.y1};
  const bool fromKept = history.keptItems > 0 && history.keptItems <= shared;
  if (fromKept && history.keptItems == shared) {
    const int w = t.x1 - t.x0 + 1, h = t.y1 - t.y0 + 1;
    copyRows(history.kept->colour, kTileSize, corner, width_, w, h);
    copyRows(history.kept->depth, kTileSize, buffer.depth, kTileSize, w, h);
    draw(items.subspan(shared), inPlace);
    return Drawn::InPlace;
  }
  size_t from = 0;
  if (fromKept) {
    buffer = *history.kept;
    from = history.keptItems;
  } else {
    history.keptItems = 0;
  }
  auto holdsTriangles = [](std::span<const uint32_t> some) {
    return std::any_of(some.begin(), some.end(), [](uint32_t item) { return (item & ~kIndexMask) == kTriangle; });
  };
  const bool keep = shared > from && holdsTriangles(items.subspan(from, shared - from));
  if (from == 0 && !keep) {
    draw(items, inPlace);
    return Drawn::InPlace;
  }
  if (keep) {
    draw(items.subspan(from, shared - from), t);
    *history.kept = buffer;
    history.keptItems = uint32_t(shared);
    from = shared;
  }
  draw(items.subspan(from), t);
  return Drawn::InBuffer;
}

void Frame::renderTile(int tile, uint32_t* colour, float* depth, TileBuffer& buffer, const Frame& previous,
                       TileHistory& history) const {
  const std::vector<uint32_t>& bin = bins_[size_t(tile)];
  if (bin.empty() && !history.depthInPrevious) return void(history.keptItems = 0);
  const int tx = tile % tilesX_, ty = tile / tilesX_;
  const int x0 = tx * kTileSize, y0 = ty * kTileSize;
  const int x1 = std::min(width_, x0 + kTileSize) - 1, y1 = std::min(height_, y0 + kTileSize) - 1;
  const TileTarget target{buffer.colour, buffer.depth, kTileSize, kTileSize, x0, y0, x1, y1};
  const int w = x1 - x0 + 1, h = y1 - y0 + 1;
  const size_t corner = size_t(y0) * size_t(width_) + size_t(x0);
  const TileUse use = this->use(bin, target);
  // The depth the previous frame's work makes does not hang on the colour it finds, which is
  // loaded over what drawing it again leaves.
  const bool redraw = history.depthInPrevious && (use.loadDepth || !use.depthCleared);
  if (!use.loadColour && !use.loadDepth && !redraw) {
    // Work that starts from nothing the tile held makes the same pixels every time it is drawn,
    // and leaves no depth that the back buffer must hold.
    const Drawn drawn = drawFromClears(tile, colour + corner, buffer, target, previous, history);
    if (drawn == Drawn::Nothing) return;
    if (drawn == Drawn::InBuffer) copyRows(buffer.colour, kTileSize, colour + corner, width_, w, h);
    history.changed = true;
    history.depthInPrevious = use.depthCleared;
    return;
  }
  history.keptItems = 0;
  if (redraw)
    previous.draw(previous.bins_[size_t(tile)], target);
  else if (use.loadDepth)
    copyRows(depth + corner, width_, buffer.depth, kTileSize, w, h);
  if (use.loadColour && !bin.empty()) copyRows(colour + corner, width_, buffer.colour, kTileSize, w, h);
  draw(bin, target);
  if (!bin.empty()) {
    copyRows(buffer.colour, kTileSize, colour + corner, width_, w, h);
    history.changed = true;
  }
  history.depthInPrevious = use.depthCleared;
  if (!use.depthCleared && (use.storeDepth || redraw)) copyRows(buffer.depth, kTileSize, depth + corner, width_, w, h);
}

void Frame::draw(std::span<const uint32_t> items, const TileTarget& target) const {
  for (uint32_t item : items) {
    const uint32_t index = item & kIndexMask;
    switch (item & ~kIndexMask) {
      case kTriangle: {
        const Triangle& tri = triangles_[index];
        rasterizeTriangle(tri, states_[tri.state], target);
        break;
      }
      case kClear:
        drawClear(clears_[index], target);
        break;
      default:
        drawBlit(blits_[index], target);
        break;
    }
  }
}

}  // namespace gpu
