#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound.h"

namespace platform::scripted {

// Records every buffer operation in calls as "<file name> <operation>", e.g. "laser.wav
// position 0", "laser.wav play"; and the device's set-up in setup, e.g. "GetGuid 1",
// "SetCooperativeLevel 1 1", "CreateSoundBufferFromFile laser.wav flags 224".
class ScriptedSound : public SoundSystem {
 public:
  std::shared_ptr<SoundEnum> GetDSEnum() override;
  std::shared_ptr<DirectSound> DirectSoundCreate(const std::string& guid) override;

  std::vector<std::string> calls;
  std::vector<std::string> setup;
  bool failDevice = false;
  // Runs on the file of every buffer made, once it is known to exist, and may throw: a test
  // puts the real loader here to see a damaged file fail as it would on a sound card.
  std::function<void(const std::filesystem::path& file)> loadFile;
};

}  // namespace platform::scripted
