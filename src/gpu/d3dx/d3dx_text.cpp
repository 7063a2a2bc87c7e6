/*
 * Keeps one Font per device, face and height, and draws text byte by byte. Each glyph's coverage
 * is blitted at the pen on a baseline one ascent below rect.top, and CR, LF or CR LF starts a line
 * one cell lower.
 */
#include <string>

#include "gpu/d3dx/d3dx.h"
#include "gpu/d3dx/d3dx_caches.h"

// Fonts and text: format 0 only (top-left, lines broken at CR/LF, clipped to the rectangle).
namespace gpu {

std::shared_ptr<Font> D3DX::CreateFont(Device& device, const LogFont& font) {
  auto& made = caches_->made[{&device, font.face, font.height}];
  if (!made) made = std::make_shared<Font>(device, caches_->fonts.face(font.face, font.height));
  return made;
}

int32_t D3DX::DrawText(Font& font, uint32_t colour, const std::string& text, Rect& rect, uint32_t) {
  FontFace& face = *font.face;
  const int lineHeight = face.cellHeight();
  int x = rect.left, baseline = rect.top + face.ascent(), lines = 1;
  for (size_t i = 0; i < text.size(); ++i) {
    const auto code = uint32_t(uint8_t(text[i]));  // one byte per character (ANSI)
    if (code == '\r' || code == '\n') {
      // CR LF is one break, so a, CR LF, b makes 2 lines and returns twice the cell height.
      if (code == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      x = rect.left;
      baseline += lineHeight;
      ++lines;
      continue;
    }
    const Glyph& g = face.glyph(code);
    font.device.blitCoverage(x + g.left, baseline - g.top, g.width, g.height, g.coverage.data(), g.width, colour, rect,
                             font.face);
    x += g.advance;
  }
  return text.empty() ? 0 : lines * lineHeight;
}

}  // namespace gpu
