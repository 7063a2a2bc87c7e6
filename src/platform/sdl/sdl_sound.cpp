#include "platform/error.h"
#include "platform/sdl/sdl_platform.h"

namespace platform::sdl {

namespace {

class SdlSound : public SoundSystem {
 public:
  std::shared_ptr<SoundEnum> GetDSEnum() override { throw Error("sound output is not available yet"); }
  std::shared_ptr<DirectSound> DirectSoundCreate(const std::string&) override {
    throw Error("sound output is not available yet");
  }
};

}  // namespace

std::unique_ptr<SoundSystem> makeSound(EventHub&) { return std::make_unique<SdlSound>(); }

}  // namespace platform::sdl
