#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "gpu/device/device.h"
#include "platform/platform.h"

// The DirectX 8 root object: it makes the Direct3D, DirectInput and DirectSound objects and
// the mouse's notification event, all from the installed platform.
namespace DirectX8_Engine {

class DirectX8 {
 public:
  std::shared_ptr<gpu::Direct3D> Direct3DCreate();
  std::shared_ptr<platform::DirectInput> DirectInputCreate();
  std::shared_ptr<platform::SoundEnum> GetDSEnum();
  std::shared_ptr<platform::DirectSound> DirectSoundCreate(const std::string& guid);
  int32_t CreateEvent(platform::FormEvents& form);
  void DestroyEvent(int32_t event);
};

}  // namespace DirectX8_Engine
