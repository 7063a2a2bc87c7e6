#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>

// Faces found through fontconfig and rasterised by FreeType at a GDI-style height, with every
// glyph kept once drawn (the printable ASCII ones when the face is made): making the same font
// again costs a look-up.
namespace gpu {

struct Glyph {
  int left = 0, top = 0;  // bitmap offset from the pen on the baseline (top is upwards)
  int width = 0, height = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;  // width x height, 0..255
};

class FontFace {
 public:
  // height < 0: an em of -height pixels; > 0: a cell (ascent + descent) of height pixels.
  FontFace(std::shared_ptr<void> library, const std::string& file, int index, int32_t height);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const Glyph& glyph(uint32_t code);
  int ascent() const { return ascent_; }
  int cellHeight() const { return ascent_ + descent_; }

 private:
  Glyph render(uint32_t code);
  std::shared_ptr<void> library_;  // FT_Library, kept while a face lives
  void* face_ = nullptr;           // FT_Face
  int ascent_ = 0, descent_ = 0;
  std::array<std::unique_ptr<Glyph>, 256> glyphs_;
  std::map<uint32_t, Glyph> others_;
};

class FontLibrary {
 public:
  FontLibrary();
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  // The face that best matches the family name (regular weight, upright). Throws platform::Error.
  std::shared_ptr<FontFace> face(const std::string& family, int32_t height);

 private:
  std::mutex mutex_;
  std::shared_ptr<void> freetype_;  // FT_Library
  std::map<std::tuple<std::string, int32_t>, std::shared_ptr<FontFace>> faces_;
};

}  // namespace gpu
