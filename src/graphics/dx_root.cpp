/*
 * Forwards DirectInput, DirectSound and event requests to the installed platform's input and sound
 * services, so a platform must be installed before any of them is called. Direct3DCreate is the
 * exception: it makes a new Direct3D object itself.
 */
#include "graphics/dx_root.h"

namespace DirectX8_Engine {

std::shared_ptr<gpu::Direct3D> DirectX8::Direct3DCreate() { return std::make_shared<gpu::Direct3D>(); }

std::shared_ptr<platform::DirectInput> DirectX8::DirectInputCreate() {
  return platform::current().input().DirectInputCreate();
}

std::shared_ptr<platform::SoundEnum> DirectX8::GetDSEnum() { return platform::current().sound().GetDSEnum(); }

std::shared_ptr<platform::DirectSound> DirectX8::DirectSoundCreate(const std::string& guid) {
  return platform::current().sound().DirectSoundCreate(guid);
}

// The returned id is what DestroyEvent later takes to remove the same event.
int32_t DirectX8::CreateEvent(platform::FormEvents& form) { return platform::current().input().CreateEvent(form); }

void DirectX8::DestroyEvent(int32_t event) { platform::current().input().DestroyEvent(event); }

}  // namespace DirectX8_Engine
