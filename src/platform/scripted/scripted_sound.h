#pragma once
#include <filesystem>
#include <forward_list>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/sound.h"

namespace platform::scripted {

// Records every buffer operation in calls as "<file name> <operation>", e.g. "laser.wav
// position 0", "laser.wav play"; and the device's set-up in setup, e.g. "GetGuid 1",
// "SetCooperativeLevel 1 1", "CreateSoundBufferFromFile laser.wav flags 224". Each distinct
// operation's text is kept once, here, and calls views it: a game that restarts its effects
// every few frames records them without a heap allocation.
class ScriptedSound : public SoundSystem {
 public:
  explicit ScriptedSound(const FileSystem& files) : files_(files) { calls.reserve(4096); }
  ScriptedSound(const ScriptedSound&) = delete;
  ScriptedSound& operator=(const ScriptedSound&) = delete;
  std::shared_ptr<SoundEnum> GetDSEnum() override;
  std::shared_ptr<DirectSound> DirectSoundCreate(const std::string& guid) override;

  // Appends text to calls.
  void record(std::string_view text);

  std::vector<std::string_view> calls;
  std::vector<std::string> setup;
  bool failDevice = false;
  // Runs on the file of every buffer made, once it is known to exist, and may throw: a test
  // puts the real loader here to see a damaged file fail as it would on a sound card.
  std::function<void(const std::filesystem::path& file)> loadFile;

 private:
  const FileSystem& files_;
  std::forward_list<std::string> texts_;  // never moves a text it holds
};

}  // namespace platform::scripted
