/*
 * CreateDevice gives out keyboard devices, which copy the test's keys array, and mouse devices,
 * which share a MouseState with ScriptedInput. That sharing lets the test's queueMouse and
 * loseFocus reach the device the game holds. deliver, run at each yield, moves queued records into
 * that buffer and calls the form's DXCallback. There is one event at a time, and its id is 1.
 */
#include "platform/scripted/scripted_input.h"

#include <algorithm>
#include <cstring>

#include "platform/error.h"
#include "platform/scripted/scripted_platform.h"

namespace platform::scripted {

namespace {

class ScriptedDevice : public InputDevice {
 public:
  ScriptedDevice(ScriptedInput& input, std::shared_ptr<ScriptedInput::MouseState> mouse)
      : input_(input), mouse_(std::move(mouse)) {}
  void SetCommonDataFormat(int) override {}
  void SetCooperativeLevel(uint32_t, int) override {}
  void SetBufferSize(int records) override {
    // A negative record count becomes a capacity of 0; keyboard devices ignore this and the other
    // mouse-only calls.
    if (mouse_) mouse_->buffer.setCapacity(size_t(std::max(records, 0)));
  }
  void SetEventNotification(int32_t event) override {
    if (mouse_) mouse_->event = event;
  }
  void Acquire() override {
    if (mouse_) mouse_->acquired = true;
  }
  void Unacquire() override {
    if (mouse_) mouse_->acquired = false;
  }
  void GetDeviceStateKeyboard(uint8_t (&state)[256]) override {
    // Counted so a test can check how often the keyboard was polled.
    ++input_.keyboardReads;
    std::memcpy(state, input_.keys, sizeof state);
  }
  int GetDeviceData(MouseRecord* records, int capacity) override {
    // A keyboard device, an unacquired mouse and a lost mouse all throw the input-lost error until
    // the game acquires a new device.
    if (!mouse_ || !mouse_->acquired || mouse_->lost) throw Error("scripted: the mouse is lost", DIERR_INPUTLOST);
    return takeRecords(mouse_->buffer, records, capacity);
  }

 private:
  ScriptedInput& input_;
  std::shared_ptr<ScriptedInput::MouseState> mouse_;
};

class ScriptedDirectInput : public DirectInput {
 public:
  explicit ScriptedDirectInput(ScriptedInput& input) : input_(input) {}
  std::shared_ptr<InputDevice> CreateDevice(const std::string& guid) override {
    if (guid == "GUID_SysKeyboard") {
      if (input_.failKeyboard) throw Error("scripted: no keyboard");
      return std::make_shared<ScriptedDevice>(input_, nullptr);
    }
    if (guid == "GUID_SYSMOUSE") {
      if (input_.failMouse) throw Error("scripted: no mouse");
      // Each new mouse replaces the shared state, so only the newest mouse device receives queued
      // records.
      input_.mouse = std::make_shared<ScriptedInput::MouseState>();
      return std::make_shared<ScriptedDevice>(input_, input_.mouse);
    }
    throw Error("scripted: no input device " + guid);
  }

 private:
  ScriptedInput& input_;
};

}  // namespace

std::shared_ptr<DirectInput> ScriptedInput::DirectInputCreate() { return std::make_shared<ScriptedDirectInput>(*this); }

int32_t ScriptedInput::CreateEvent(FormEvents& form) {
  form_ = &form;
  // Always id 1, and it replaces any form registered before.
  return event_ = 1;
}

void ScriptedInput::DestroyEvent(int32_t event) {
  // Only the current id detaches the form; any other id changes nothing.
  if (event == event_) form_ = nullptr;
}

void ScriptedInput::queueMouse(uint32_t offset, int32_t data) { queued.push_back({offset, data, 0, 0, 0}); }

void ScriptedInput::deliver() {
  if (!mouse) {
    // With no mouse made yet, queued records are thrown away rather than held back.
    queued.clear();
    return;
  }
  // A lost device keeps its acquisition until the game unacquires it, but takes no records.
  if (focusLost) {
    mouse->lost = true;
    // Records still waiting in the buffer are lost along with the device.
    mouse->buffer.clear();
  }
  // Records queued while the mouse is lost or unacquired are dropped, not kept.
  if (mouse->lost || !mouse->acquired) queued.clear();
  const bool arrived = !queued.empty();
  for (const MouseRecord& r : queued) mouse->buffer.push(r);
  queued.clear();
  // Like DirectInput, the event is signalled when records arrive and when the device is lost.
  const bool signalled = arrived || (focusLost && mouse->event != 0);
  // The loss is taken once; after this it lives on only in mouse->lost.
  focusLost = false;
  // The callback runs only if the game gave the device the current event id: CreateEvent returns
  // 1, and SetEventNotification must then receive 1.
  if (signalled && form_ && mouse->event == event_ && event_ != 0) form_->DXCallback(event_);
}

}  // namespace platform::scripted
