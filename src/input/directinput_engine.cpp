/*
 * Opens the keyboard and mouse through DirectInput from DXRoot and keeps their state in globals.
 * The keyboard is polled: KeyDown rereads all 256 key bytes into KeyState on every call. The mouse
 * is buffered with event notification, and DXCallback drains up to ten records per event into
 * MouseX and MouseY and the camera's yaw and pitch. InitKeyboard and InitMouse each replace
 * DirectInputObject, and ShutdownDirectInput releases the mouse event and both devices.
 */
#include "input/directinput_engine.h"

#include <string>

#include "core/debug_log.h"
#include "core/form.h"
#include "core/game_state.h"
#include "graphics/direct3d_engine.h"
#include "graphics/directx8_engine.h"
#include "platform/error.h"
#include "platform/input_codes.h"
#include "platform/platform.h"

namespace DirectInput_Engine {

std::shared_ptr<platform::DirectInput> DirectInputObject;
std::shared_ptr<platform::InputDevice> KeyboardDevice;
uint8_t KeyState[256];
std::shared_ptr<platform::InputDevice> MouseDevice;
int32_t MouseEvent;
int32_t MouseX;
int32_t MouseY;

namespace {

constexpr int DIFORMAT_KEYBOARD = 1, DIFORMAT_MOUSE = 2;
constexpr int DISCL_EXCLUSIVE = 1, DISCL_NONEXCLUSIVE = 2, DISCL_FOREGROUND = 4, DISCL_BACKGROUND = 8;
using platform::DIMOFS_X;
using platform::DIMOFS_Y;
constexpr int kMouseBufferSize = 10;

// Long arithmetic: a sum that leaves 32 bits is an overflow, as the platform's integers raise.
int32_t AddLong(int32_t a, int32_t b) {
  // The 64-bit sum cannot wrap, so leaving the 32-bit range is detected instead of silently
  // wrapping.
  const int64_t sum = int64_t(a) + int64_t(b);
  if (sum < INT32_MIN || sum > INT32_MAX) throw platform::Error("overflow adding mouse movement");
  return int32_t(sum);
}

}  // namespace

void InitKeyboard(uint32_t hWnd) {
  DirectInputObject = DirectX8_Engine::DXRoot->DirectInputCreate();
  KeyboardDevice = DirectInputObject->CreateDevice("GUID_SysKeyboard");
  KeyboardDevice->SetCommonDataFormat(DIFORMAT_KEYBOARD);
  // Non-exclusive background access lets the keyboard be read while the window is not in front.
  KeyboardDevice->SetCooperativeLevel(hWnd, DISCL_NONEXCLUSIVE + DISCL_BACKGROUND);
  KeyboardDevice->Acquire();
  KeyboardDevice->GetDeviceStateKeyboard(KeyState);
}

int32_t KeyDown(int32_t keyCode) {
  if (!KeyboardDevice) throw platform::Error("the keyboard is not open");
  KeyboardDevice->GetDeviceStateKeyboard(KeyState);
  // The range is checked only after the device read, so an out-of-range code still refreshes
  // KeyState before the throw.
  if (keyCode < 0 || keyCode > 255) throw platform::Error("key code " + std::to_string(keyCode) + " is out of range");
  return int32_t(KeyState[keyCode]);
}

void ShutdownDirectInput() {
  using namespace Game_Engine::LogLines;
  Game_Engine::ShutdownStep(DirectInputShutdown, DirectInputShutdownFailed, [] {
    // The event is destroyed only when the mouse was opened, since only InitMouse creates it.
    if (MouseDevice) DirectX8_Engine::DXRoot->DestroyEvent(MouseEvent);
    MouseDevice.reset();
    KeyboardDevice.reset();
    DirectInputObject.reset();
  });
}

void InitMouse() {
  platform::Window& form = frmMain::Form();
  DirectInputObject = DirectX8_Engine::DXRoot->DirectInputCreate();
  MouseDevice = DirectInputObject->CreateDevice("GUID_SYSMOUSE");
  MouseDevice->SetCommonDataFormat(DIFORMAT_MOUSE);
  MouseDevice->SetCooperativeLevel(form.handle(), DISCL_EXCLUSIVE + DISCL_FOREGROUND);
  MouseDevice->SetBufferSize(kMouseBufferSize);
  MouseEvent = DirectX8_Engine::DXRoot->CreateEvent(frmMain::Events());
  MouseDevice->SetEventNotification(MouseEvent);
  MouseDevice->Acquire();
  // GetCursorPos, then ScreenToClient: the desktop position less the client area's origin.
  const platform::Point cursor = platform::current().input().GetCursorPos();
  const platform::Point origin = form.clientOrigin();
  // The cursor is converted to client coordinates: a cursor at (500,300) with the client origin at
  // (100,50) gives (400,250).
  MouseX = AddLong(cursor.x, -origin.x);
  MouseY = AddLong(cursor.y, -origin.y);
}

void DXCallback(int32_t) {
  using Direct3D_Engine::Camera;
  uint32_t failure = 0;
  try {
    if (!MouseDevice) throw platform::Error("the mouse is not open");
    platform::MouseRecord records[kMouseBufferSize];
    // n is the number of records the device returned, so the loop reads no more than that.
    const int n = MouseDevice->GetDeviceData(records, kMouseBufferSize);
    for (int i = 0; i < n; ++i) {
      if (records[i].offset == DIMOFS_X) {
        MouseX = AddLong(MouseX, records[i].data);
        // Each horizontal unit turns yaw by one degree and each vertical unit turns pitch by one
        // degree, as UpdateView reads the angles in degrees.
        Camera.Yaw = float(double(Camera.Yaw) + records[i].data);
      } else if (records[i].offset == DIMOFS_Y) {
        MouseY = AddLong(MouseY, records[i].data);
        Camera.Pitch = float(double(Camera.Pitch) + records[i].data);
      }
    }
    // The position is kept within 0..width and 0..height inclusive of the current mode's size.
    if (MouseX <= 0) MouseX = 0;
    if (MouseY <= 0) MouseY = 0;
    const bool fullScreen = Game_Engine::FullScreen != 0;
    const int32_t width = fullScreen ? Game_Engine::FullScreenWidth : Game_Engine::WindowedWidth;
    const int32_t height = fullScreen ? Game_Engine::FullScreenHeight : Game_Engine::WindowedHeight;
    if (MouseX >= width) MouseX = width;
    if (MouseY >= height) MouseY = height;
  } catch (const platform::Error& error) {
    failure = error.code();
  } catch (...) {
    failure = platform::E_FAIL;
  }
  // Only a lost device leads to unacquiring; every other failure is dropped here.
  if (failure != platform::DIERR_INPUTLOST) return;
  // The notification runs inside the window system's yield: nothing may escape from here.
  try {
    MouseDevice->Unacquire();
  } catch (...) {
  }
}

}  // namespace DirectInput_Engine
