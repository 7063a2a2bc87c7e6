#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "gpu/pipeline/limits.h"
#include "gpu/pipeline/pipeline_state.h"
#include "gpu/pipeline/rasterizer.h"
#include "gpu/pipeline/triangle_setup.h"

// The draws of a frame, recorded in submission order and sorted into screen tiles, then drawn
// tile by tile (so blending order holds within every tile). Storage is kept between frames.
namespace gpu {

struct ClearOp {
  int x0, y0, x1, y1;  // inclusive pixel bounds
  bool colour, depth;
  uint32_t argb;
  float z;
  bool operator==(const ClearOp&) const = default;
};

// A coverage bitmap (a glyph) tinted with a colour and composed over the picture, ignoring depth:
// dst' = cov*a*C + (1 - cov*a)*dst.
struct CoverageBlit {
  int x, y, width, height;
  const uint8_t* coverage;
  int pitch;
  uint32_t colour;
  int clipX0, clipY0, clipX1, clipY1;  // inclusive
  bool operator==(const CoverageBlit&) const = default;
};

// A worker's copy of the tile it draws, small enough to stay in cache while the tile's draws
// run: the tile's clears fill it there, and its pixels go to the back buffer once, at the end.
// Work that needs no copy of the tile kept draws its colour straight into the back buffer and
// keeps only its depth here.
struct TileBuffer {
  alignas(64) uint32_t colour[kTileSize * kTileSize];
  alignas(64) float depth[kTileSize * kTileSize];
};

// What the device remembers of a tile from one flush to the next. Workers on different tiles
// write different memory.
struct TileHistory {
  // The tile's depth is what the previous frame's work makes of it (Frame::renderTile).
  bool depthInPrevious = false;
  // Its colour was drawn again; whoever shows the picture clears it once the change is shown.
  bool changed = false;
  // The tile as the first keptItems items of the previous frame's work left it, when the work
  // after them changes from frame to frame but they do not (a still sky under moving water).
  // kept is the tile's room for it, which nothing touches before it is first needed.
  uint32_t keptItems = 0;
  TileBuffer* kept = nullptr;
};

class Frame {
 public:
  Frame(int width, int height);
  bool empty() const { return items_ == 0; }
  // True when the work begins with clears of colour and depth over the whole target: then the
  // picture it makes owes nothing to what was drawn before it.
  bool replacesTarget() const { return clearsColour_ && clearsDepth_; }
  // True when the work begins with a depth clear over the whole target: then no tile reads or
  // writes the target's depth (each keeps it in the worker's buffer).
  bool replacesDepth() const { return clearsDepth_; }
  int tileCount() const { return tilesX_ * tilesY_; }
  int tilesAcross() const { return tilesX_; }

  void addClear(const ClearOp& clear);
  // The state that following triangles use; the texture is kept alive until the frame is drawn.
  void useState(const PixelState& state, std::shared_ptr<const void> texture);
  void addTriangle(const Triangle& triangle);
  // owner keeps the coverage bitmap alive until the frame is drawn.
  void addBlit(const CoverageBlit& blit, std::shared_ptr<const void> owner);

  // Draws everything recorded that touches the tile into the back buffer's colour and depth (of
  // the frame's size, row after row), with the worker's buffer for what the tile needs in cache.
  // previous is the frame drawn before this one, kept as it was; work that starts from clears
  // over the whole tile and repeats previous's keeps the pixels it drew, or starts from
  // history.kept as far as it repeats it. A tile's depth need not reach the back buffer when the work that made it
  // began with a depth clear over the whole tile: then history.depthInPrevious is set, and until it is cleared the
  // tile's depth is what previous makes of the tile, drawn again if this frame needs it.
  void renderTile(int tile, uint32_t* colour, float* depth, TileBuffer& buffer, const Frame& previous,
                  TileHistory& history) const;
  // Forgets the recorded work (keeps the storage).
  void reset();

 private:
  enum Kind : uint32_t { kTriangle = 0, kClear = 1u << 30, kBlit = 2u << 30 };
  static constexpr uint32_t kIndexMask = (1u << 30) - 1;
  // What a tile's draws need of the back buffer: which of colour and depth they start from (all
  // but those that clears over the whole tile give before any draw), whether depth changes and
  // whether a depth clear over the whole tile makes the tile's depth independent of what it was.
  struct TileUse {
    bool loadColour, loadDepth, storeDepth, depthCleared;
  };
  void bin(uint32_t item, int x0, int y0, int x1, int y1);
  // How many items of the tile's work, from the first, are the same as other's.
  size_t sharedItems(int tile, const Frame& other) const;
  bool sameItem(uint32_t item, const Frame& other, uint32_t otherItem) const;
  // Draws work that owes nothing to what the tile held, into the worker's buffer or straight
  // into the back buffer at corner (the tile's first pixel); nothing when previous drew it all.
  enum class Drawn { Nothing, InBuffer, InPlace };
  Drawn drawFromClears(int tile, uint32_t* corner, TileBuffer& buffer, const TileTarget& t, const Frame& previous,
                       TileHistory& history) const;
  TileUse use(const std::vector<uint32_t>& bin, const TileTarget& t) const;
  void draw(std::span<const uint32_t> items, const TileTarget& t) const;
  void drawClear(const ClearOp& c, const TileTarget& t) const;
  void drawBlit(const CoverageBlit& b, const TileTarget& t) const;

  int width_, height_, tilesX_, tilesY_;
  std::vector<std::vector<uint32_t>> bins_;
  std::vector<Triangle> triangles_;
  std::vector<ClearOp> clears_;
  std::vector<CoverageBlit> blits_;
  std::vector<PixelState> states_;
  std::vector<std::shared_ptr<const void>> owners_;  // what recorded items point into
  size_t items_ = 0;
  bool clearsColour_ = false, clearsDepth_ = false;  // by clears over the whole target before any draw
};

}  // namespace gpu
