#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "platform/error.h"
#include "platform/input_codes.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/x11/x11_keyboard.h"

// The keyboard and mouse of the real backend. On X11 the keyboard is the server's, followed
// through its raw key events whatever window has the focus (x11_keyboard.h). Elsewhere (no X
// server: SDL's dummy, offscreen or Wayland drivers) it is a table kept from SDL's key events,
// which only come while the window has the focus. The mouse is SDL's relative motion turned
// into buffered records; the window system raises DXCallback after the pump that brought them.
namespace platform::sdl {

namespace {

constexpr uint32_t DIERR_NOTACQUIRED = 0x8007000C;
constexpr int32_t WHEEL_DELTA = 120;

struct MouseState {
  MouseBuffer buffer;
  bool acquired = false;
  bool lost = false;       // the window left the foreground: for good
  bool signalled = false;  // records arrived or the device was lost since the last notification
  int32_t event = 0;
  uint32_t sequence = 0;

  void add(uint32_t offset, int32_t data, uint32_t time) {
    signalled = true;
    // A full buffer keeps what it has, as DirectInput's does; the newest records are lost.
    if (buffer.size() < buffer.capacity()) buffer.push({offset, data, time, ++sequence, 0});
  }
};

// What the event pump feeds and the devices read. The hub's listeners hold it, so it lives
// as long as the pump can run.
struct InputState {
  explicit InputState(EventHub& h) : hub(h) {}
  EventHub& hub;
  uint8_t keys[256] = {};
  std::shared_ptr<MouseState> mouse;  // the last mouse device made
  FormEvents* form = nullptr;
  int32_t event = 0;
  int32_t lastEvent = 0;

  bool isMainWindow(uint32_t windowId) const { return hub.mainWindow && windowId == SDL_GetWindowID(hub.mainWindow); }

  void onEvent(const SDL_Event& e) {
    switch (e.type) {
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (const uint8_t dik = dikFromSdlScancode(e.key.keysym.scancode))
          keys[dik] = e.type == SDL_KEYDOWN ? kKeyDown : 0;
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && isMainWindow(e.window.windowID)) focusLost();
        break;
      case SDL_MOUSEMOTION:
        if (live()) {
          if (e.motion.xrel != 0) mouse->add(DIMOFS_X, e.motion.xrel, e.motion.timestamp);
          if (e.motion.yrel != 0) mouse->add(DIMOFS_Y, e.motion.yrel, e.motion.timestamp);
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (live() && e.button.button >= 1 && e.button.button <= 4)
          mouse->add(DIMOFS_BUTTON0 + e.button.button - 1, e.type == SDL_MOUSEBUTTONDOWN ? kKeyDown : 0,
                     e.button.timestamp);
        break;
      case SDL_MOUSEWHEEL:
        if (live() && e.wheel.y != 0) mouse->add(DIMOFS_Z, e.wheel.y * WHEEL_DELTA, e.wheel.timestamp);
        break;
    }
  }

  bool live() const { return mouse && mouse->acquired && !mouse->lost; }

  // SDL reports no key releases to a window without the focus, and keeps sending relative
  // motion after it: the key table starts over and the mouse is lost for the rest of the run.
  void focusLost() {
    std::memset(keys, 0, sizeof keys);
    if (!mouse || !mouse->acquired) return;
    mouse->lost = true;
    mouse->acquired = false;
    mouse->buffer.clear();
    mouse->signalled = true;
    SDL_SetRelativeMouseMode(SDL_FALSE);
  }

  // After each pump: a signalled mouse event reaches the form as DXCallback.
  void notify() {
    if (!mouse || !mouse->signalled) return;
    mouse->signalled = false;
    if (form && event != 0 && mouse->event == event) form->DXCallback(event);
  }
};

class SdlKeyboard : public InputDevice {
 public:
  explicit SdlKeyboard(std::shared_ptr<InputState> state) : state_(std::move(state)) {}
  void SetCommonDataFormat(int) override {}
  void SetCooperativeLevel(uint32_t, int) override {}
  void SetBufferSize(int) override {}
  void SetEventNotification(int32_t) override {}
  void Acquire() override { acquired_ = true; }
  void Unacquire() override { acquired_ = false; }
  void GetDeviceStateKeyboard(uint8_t (&state)[256]) override {
    if (!acquired_) throw Error("the keyboard is not acquired", DIERR_NOTACQUIRED);
    read(state);
  }
  int GetDeviceData(MouseRecord*, int) override { throw Error("the keyboard keeps no buffer"); }

 protected:
  virtual void read(uint8_t (&state)[256]) { std::memcpy(state, state_->keys, sizeof state); }

 private:
  std::shared_ptr<InputState> state_;
  bool acquired_ = false;
};

class X11KeyboardDevice : public SdlKeyboard {
 public:
  explicit X11KeyboardDevice(std::shared_ptr<InputState> state) : SdlKeyboard(std::move(state)) {}

 protected:
  void read(uint8_t (&state)[256]) override { keyboard_.read(state); }

 private:
  x11::X11Keyboard keyboard_;
};

class SdlMouse : public InputDevice {
 public:
  explicit SdlMouse(std::shared_ptr<MouseState> mouse) : mouse_(std::move(mouse)) {}
  void SetCommonDataFormat(int) override {}
  void SetCooperativeLevel(uint32_t, int) override {}
  void SetBufferSize(int records) override { mouse_->buffer.setCapacity(size_t(std::max(records, 0))); }
  void SetEventNotification(int32_t event) override { mouse_->event = event; }
  void Acquire() override {
    mouse_->acquired = true;
    mouse_->lost = false;
    // The dummy and offscreen drivers have no relative mode; their motion events still carry
    // relative movement, so a refusal here costs nothing.
    SDL_SetRelativeMouseMode(SDL_TRUE);
  }
  void Unacquire() override {
    mouse_->acquired = false;
    mouse_->buffer.clear();
    SDL_SetRelativeMouseMode(SDL_FALSE);
  }
  void GetDeviceStateKeyboard(uint8_t (&)[256]) override { throw Error("the mouse has no key state"); }
  int GetDeviceData(MouseRecord* records, int capacity) override {
    if (mouse_->lost) throw Error("the mouse was lost when the window left the foreground", DIERR_INPUTLOST);
    if (!mouse_->acquired) throw Error("the mouse is not acquired", DIERR_NOTACQUIRED);
    return takeRecords(mouse_->buffer, records, capacity);
  }

 private:
  std::shared_ptr<MouseState> mouse_;
};

bool onX11() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver && std::string(driver) == "x11";
}

class SdlDirectInput : public DirectInput {
 public:
  explicit SdlDirectInput(std::shared_ptr<InputState> state) : state_(std::move(state)) {}
  std::shared_ptr<InputDevice> CreateDevice(const std::string& guid) override {
    if (guid == "GUID_SysKeyboard") {
      if (onX11()) return std::make_shared<X11KeyboardDevice>(state_);
      return std::make_shared<SdlKeyboard>(state_);
    }
    if (guid == "GUID_SYSMOUSE") {
      state_->mouse = std::make_shared<MouseState>();
      return std::make_shared<SdlMouse>(state_->mouse);
    }
    throw Error("no input device " + guid);
  }

 private:
  std::shared_ptr<InputState> state_;
};

class SdlInput : public InputSystem {
 public:
  explicit SdlInput(EventHub& hub) : state_(std::make_shared<InputState>(hub)) {
    hub.listeners.push_back([state = state_](const SDL_Event& e) { state->onEvent(e); });
    hub.notifiers.push_back([state = state_] { state->notify(); });
  }
  std::shared_ptr<DirectInput> DirectInputCreate() override { return std::make_shared<SdlDirectInput>(state_); }
  int32_t CreateEvent(FormEvents& form) override {
    state_->form = &form;
    return state_->event = ++state_->lastEvent;
  }
  void DestroyEvent(int32_t event) override {
    if (event != state_->event) return;
    state_->form = nullptr;
    state_->event = 0;
  }
  Point GetCursorPos() override {
    Point p;
    SDL_GetGlobalMouseState(&p.x, &p.y);
    return p;
  }

 private:
  std::shared_ptr<InputState> state_;
};

}  // namespace

std::unique_ptr<InputSystem> makeInput(EventHub& hub) { return std::make_unique<SdlInput>(hub); }

}  // namespace platform::sdl
