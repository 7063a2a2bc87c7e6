#include "game/game_engine.h"

namespace Game_Engine {

// Our windows measure in pixels already, so the drawing scale has nothing to set and the size
// needs no conversion. The whole client area is drawn every frame, so neither the
// persistent-redraw flag nor a background colour would ever show.
void SetupWindow(platform::Window& form, int32_t left, int32_t top, int32_t width, int32_t height,
                 const std::string& caption, Flag, int32_t) {
  if (caption != " ") form.setCaption(caption);
  if (left != -1 || top != -1) {
    const platform::Point at = form.clientOrigin();
    form.setPosition(left != -1 ? left : at.x, top != -1 ? top : at.y);
  }
  if (width != -1 || height != -1) form.setOuterSize(width, height);
  form.show();
  form.repaint();
  form.focus();
}

}  // namespace Game_Engine
