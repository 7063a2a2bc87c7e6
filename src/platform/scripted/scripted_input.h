#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/input.h"

namespace platform::scripted {

class ScriptedPlatform;

// Keys and mouse records set by the test. keys[dik] is 0x80 while the key is down.
class ScriptedInput : public InputSystem {
 public:
  explicit ScriptedInput(ScriptedPlatform& platform) : platform_(platform) {}
  std::shared_ptr<DirectInput> DirectInputCreate() override;
  int32_t CreateEvent(FormEvents& form) override;
  void DestroyEvent(int32_t event) override;
  Point GetCursorPos() override { return cursor; }

  // Queues one movement record for the device's buffer; it arrives at the next yield.
  void queueMouse(uint32_t offset, int32_t data);
  // The window loses the foreground before the next yield: the mouse is lost.
  void loseFocus() { focusLost = true; }
  // Called by the window system at every yield: delivers queued records, raises DXCallback.
  void deliver();

  uint8_t keys[256] = {};
  Point cursor{};
  std::vector<MouseRecord> queued;
  bool focusLost = false;
  int keyboardReads = 0;
  bool failKeyboard = false;  // CreateDevice("GUID_SysKeyboard") throws
  bool failMouse = false;     // CreateDevice("GUID_SYSMOUSE") throws

  struct MouseState {
    MouseBuffer buffer;
    bool acquired = false;
    bool lost = false;
    int32_t event = 0;
  };
  std::shared_ptr<MouseState> mouse;  // the last mouse device made

 private:
  ScriptedPlatform& platform_;
  FormEvents* form_ = nullptr;
  int32_t event_ = 0;
};

}  // namespace platform::scripted
