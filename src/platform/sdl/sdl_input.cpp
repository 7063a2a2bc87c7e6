#include "platform/error.h"
#include "platform/sdl/sdl_platform.h"

namespace platform::sdl {

namespace {

class SdlInput : public InputSystem {
 public:
  std::shared_ptr<DirectInput> DirectInputCreate() override { throw Error("input devices are not available yet"); }
  int32_t CreateEvent(FormEvents&) override { throw Error("input events are not available yet"); }
  void DestroyEvent(int32_t) override {}
  Point GetCursorPos() override {
    Point p;
    SDL_GetGlobalMouseState(&p.x, &p.y);
    return p;
  }
};

}  // namespace

std::unique_ptr<InputSystem> makeInput(EventHub&) { return std::make_unique<SdlInput>(); }

}  // namespace platform::sdl
