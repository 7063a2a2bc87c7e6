#include "input/directinput_engine.h"

#include "game/game_engine.h"
#include "graphics/directx8_engine.h"

namespace DirectInput_Engine {

std::shared_ptr<platform::DirectInput> DirectInputObject;
std::shared_ptr<platform::InputDevice> KeyboardDevice;
uint8_t KeyState[256];
std::shared_ptr<platform::InputDevice> MouseDevice;
int32_t MouseEvent;
int32_t MouseX;
int32_t MouseY;

void InitKeyboard(uint32_t) {}
int32_t KeyDown(int32_t) { return 0; }
void ShutdownDirectInput() {
  const std::string log = Game_Engine::AppPath() + "\\Debug.txt";
  try {
    if (MouseDevice) DirectX8_Engine::DXRoot->DestroyEvent(MouseEvent);
    MouseDevice.reset();
    KeyboardDevice.reset();
    DirectInputObject.reset();
    Game_Engine::WriteLog(log, "DirectInput Shutdown success");
  } catch (const std::exception&) {
    Game_Engine::WriteLogQuietly(log, "DirectInput Shutdown failed");
  }
}
void InitMouse() {}
void DXCallback(int32_t) {}

}  // namespace DirectInput_Engine
