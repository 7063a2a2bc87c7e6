#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace platform::scripted {

// Records every buffer operation as "<file name> <operation>", e.g. "laser.wav restart".
class ScriptedSound : public SoundSystem {
 public:
  std::shared_ptr<SoundEnum> GetDSEnum() override;
  std::shared_ptr<DirectSound> DirectSoundCreate(const std::string& guid) override;

  std::vector<std::string> calls;
  bool failDevice = false;
};

}  // namespace platform::scripted
