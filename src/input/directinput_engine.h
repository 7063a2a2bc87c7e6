#pragma once
#include <cstdint>
#include <memory>

#include "math/vb_numeric.h"
#include "platform/input.h"

namespace DirectInput_Engine {

using namespace vb;

extern std::shared_ptr<platform::DirectInput> DirectInputObject;
extern std::shared_ptr<platform::InputDevice> KeyboardDevice;
extern uint8_t KeyState[256];
extern std::shared_ptr<platform::InputDevice> MouseDevice;
extern int32_t MouseEvent;
extern int32_t MouseX;
extern int32_t MouseY;

void InitKeyboard(uint32_t hWnd);
// 128 while the key is down, 0 while it is up; the keyboard is read afresh on every call.
int32_t KeyDown(int32_t keyCode);
void ShutdownDirectInput();
void InitMouse();
void DXCallback(int32_t eventId);

}  // namespace DirectInput_Engine
