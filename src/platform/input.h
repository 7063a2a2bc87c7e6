#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "platform/window.h"

namespace platform {

// One buffered mouse record: offset 0 = X axis, 4 = Y axis, 8 = wheel, 12..15 = buttons.
struct MouseRecord {
  uint32_t offset = 0;
  int32_t data = 0;
  uint32_t timeStamp = 0;
  uint32_t sequence = 0;
  uint32_t appData = 0;
};

// Moves up to capacity records from the front of buffer into records, oldest first; returns
// how many. Both backends' mouse buffers hand out records this way.
inline int takeRecords(std::deque<MouseRecord>& buffer, MouseRecord* records, int capacity) {
  int n = 0;
  for (; n < capacity && !buffer.empty(); ++n) {
    records[n] = buffer.front();
    buffer.pop_front();
  }
  return n;
}

// A DirectInput-style device: the keyboard (a snapshot of 256 DIK key codes, 0x80 while down)
// or the mouse (up to a set number of buffered movement records).
class InputDevice {
 public:
  virtual ~InputDevice() = default;
  virtual void SetCommonDataFormat(int format) = 0;  // 1 keyboard, 2 mouse
  virtual void SetCooperativeLevel(uint32_t window, int flags) = 0;
  virtual void SetBufferSize(int records) = 0;  // the property DIPROP_BUFFERSIZE
  virtual void SetEventNotification(int32_t event) = 0;
  virtual void Acquire() = 0;
  virtual void Unacquire() = 0;
  // Fills all 256 key states as they are now, without waiting.
  virtual void GetDeviceStateKeyboard(uint8_t (&state)[256]) = 0;
  // Takes up to capacity records from the buffer, oldest first; throws Error(DIERR_INPUTLOST)
  // once the device has lost its acquisition.
  virtual int GetDeviceData(MouseRecord* records, int capacity) = 0;
};

class DirectInput {
 public:
  virtual ~DirectInput() = default;
  // "GUID_SysKeyboard" or "GUID_SYSMOUSE".
  virtual std::shared_ptr<InputDevice> CreateDevice(const std::string& guid) = 0;
};

class InputSystem {
 public:
  virtual ~InputSystem() = default;
  virtual std::shared_ptr<DirectInput> DirectInputCreate() = 0;
  // The notification event: when signalled, DXCallback(event) runs in the next yield.
  virtual int32_t CreateEvent(FormEvents& form) = 0;
  virtual void DestroyEvent(int32_t event) = 0;
  // The pointer's position on the desktop.
  virtual Point GetCursorPos() = 0;
};

}  // namespace platform
