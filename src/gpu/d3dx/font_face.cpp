#include "gpu/d3dx/font_face.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_BITMAP_H
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <cmath>
#include <cstring>

#include "platform/error.h"

namespace gpu {

namespace {
FT_Face ft(void* face) { return static_cast<FT_Face>(face); }

// A bitmap FT_Bitmap_Convert fills, freed with its library.
struct GreyBitmap {
  explicit GreyBitmap(FT_Library owner) : library(owner) { FT_Bitmap_Init(&bitmap); }
  ~GreyBitmap() { FT_Bitmap_Done(library, &bitmap); }
  GreyBitmap(const GreyBitmap&) = delete;
  GreyBitmap& operator=(const GreyBitmap&) = delete;
  FT_Library library;
  FT_Bitmap bitmap;
};

// The font file fontconfig picks for the family.
std::pair<std::string, int> matchFile(const std::string& family) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  FcChar8* file = nullptr;
  int index = 0;
  if (!match || FcPatternGetString(match, FC_FILE, 0, &file) != FcResultMatch) {
    if (match) FcPatternDestroy(match);
    throw platform::Error("no font file matches the face " + family);
  }
  FcPatternGetInteger(match, FC_INDEX, 0, &index);
  std::pair<std::string, int> found{reinterpret_cast<const char*>(file), index};
  FcPatternDestroy(match);
  return found;
}
}  // namespace

FontFace::FontFace(std::shared_ptr<void> library, const std::string& file, int index, int32_t height)
    : library_(std::move(library)) {
  FT_Face face = nullptr;
  if (FT_New_Face(static_cast<FT_Library>(library_.get()), file.c_str(), index, &face))
    throw platform::Error("cannot open the font file " + file);
  face_ = face;
  const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  // GDI measures a cell with the Windows ascent and descent of the face.
  const double up = face->units_per_EM ? face->units_per_EM : 2048;
  const double unitsAscent = os2 ? os2->usWinAscent : face->ascender;
  const double unitsDescent = os2 ? os2->usWinDescent : -face->descender;
  const double cell = unitsAscent + unitsDescent;
  const double em = height < 0 ? -height : height > 0 ? (cell > 0 ? height * up / cell : height) : 16;
  const FT_UInt pixels = FT_UInt(std::lround(em));
  if (pixels == 0 || FT_Set_Pixel_Sizes(face, 0, pixels)) {
    FT_Done_Face(face);
    throw platform::Error("cannot size the font " + file + " at " + std::to_string(height) + " pixels");
  }
  if (FT_IS_SCALABLE(face)) {
    ascent_ = int(std::lround(unitsAscent * pixels / up));
    descent_ = int(std::lround(unitsDescent * pixels / up));
  } else {
    // A face of bitmaps alone has no design units: its strike gives the cell.
    ascent_ = int(face->size->metrics.ascender / 64);
    descent_ = int(-face->size->metrics.descender / 64);
  }
  // The printable ASCII glyphs are drawn now, so that text changing every frame (a frame
  // rate's digits) finds them made and draws without a heap allocation.
  for (uint32_t code = 0x20; code < 0x7F; ++code) glyphs_[code] = std::make_unique<Glyph>(render(code));
}

FontFace::~FontFace() { FT_Done_Face(ft(face_)); }

Glyph FontFace::render(uint32_t code) {
  Glyph g;
  if (FT_Load_Char(ft(face_), code, FT_LOAD_RENDER)) return g;
  const FT_GlyphSlot slot = ft(face_)->glyph;
  g.left = slot->bitmap_left;
  g.top = slot->bitmap_top;
  g.advance = int((slot->advance.x + 32) >> 6);
  // Bitmap faces and the bitmap strikes of outline faces come as one bit per pixel (or as
  // colour); coverage is one byte per pixel, so every other kind is converted first.
  GreyBitmap grey(static_cast<FT_Library>(library_.get()));
  const FT_Bitmap* bitmap = &slot->bitmap;
  if (bitmap->pixel_mode != FT_PIXEL_MODE_GRAY) {
    if (FT_Bitmap_Convert(grey.library, bitmap, &grey.bitmap, 1)) return g;
    bitmap = &grey.bitmap;
  }
  g.width = int(bitmap->width);
  g.height = int(bitmap->rows);
  g.coverage.resize(size_t(g.width) * size_t(g.height));
  // Levels run 0..num_grays - 1; coverage runs 0..255.
  const int top = bitmap->num_grays > 1 ? bitmap->num_grays - 1 : 255;
  for (int y = 0; y < g.height; ++y) {
    const unsigned char* row = bitmap->buffer + ptrdiff_t(y) * bitmap->pitch;
    for (int x = 0; x < g.width; ++x) g.coverage[size_t(y) * size_t(g.width) + size_t(x)] = uint8_t(row[x] * 255 / top);
  }
  return g;
}

const Glyph& FontFace::glyph(uint32_t code) {
  if (code < glyphs_.size()) {
    if (!glyphs_[code]) glyphs_[code] = std::make_unique<Glyph>(render(code));
    return *glyphs_[code];
  }
  auto found = others_.find(code);
  if (found == others_.end()) found = others_.emplace(code, render(code)).first;
  return found->second;
}

FontLibrary::FontLibrary() {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library)) throw platform::Error("cannot start FreeType");
  freetype_ = std::shared_ptr<void>(library, [](void* l) { FT_Done_FreeType(static_cast<FT_Library>(l)); });
}

FontLibrary::~FontLibrary() = default;

std::shared_ptr<FontFace> FontLibrary::face(const std::string& family, int32_t height) {
  std::lock_guard lock(mutex_);
  auto& slot = faces_[{family, height}];
  if (!slot) {
    const auto [file, index] = matchFile(family);
    slot = std::make_shared<FontFace>(freetype_, file, index, height);
  }
  return slot;
}

}  // namespace gpu
