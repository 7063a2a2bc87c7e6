#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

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

// A device's buffer of mouse records, oldest first: a ring in storage made when its size is
// set, so that records come and go without a heap allocation. A full buffer keeps what it
// has, as DirectInput's does: the newest records are lost.
class MouseBuffer {
 public:
  // Holds up to records records from now on, keeping the oldest of those it holds.
  void setCapacity(size_t records) {
    std::vector<MouseRecord> slots(records);
    size_t kept = 0;
    for (; kept < records && !empty(); ++kept) slots[kept] = pop();
    slots_ = std::move(slots);
    head_ = 0;
    size_ = kept;
  }
  size_t capacity() const { return slots_.size(); }
  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  void clear() { head_ = size_ = 0; }
  // Adds record at the back unless the buffer is full.
  void push(const MouseRecord& record) {
    if (size_ == slots_.size()) return;
    slots_[(head_ + size_) % slots_.size()] = record;
    ++size_;
  }
  // Removes and returns the oldest record; the buffer must not be empty.
  MouseRecord pop() {
    const MouseRecord record = slots_[head_];
    head_ = (head_ + 1) % slots_.size();
    --size_;
    return record;
  }

 private:
  std::vector<MouseRecord> slots_;
  size_t head_ = 0;
  size_t size_ = 0;
};

// Moves up to capacity records from the front of buffer into records, oldest first; returns
// how many. Both backends' mouse buffers hand out records this way.
inline int takeRecords(MouseBuffer& buffer, MouseRecord* records, int capacity) {
  int n = 0;
  for (; n < capacity && !buffer.empty(); ++n) records[n] = buffer.pop();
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
