#include "platform/scripted/scripted_sound.h"

#include <filesystem>

#include "platform/error.h"
#include "platform/files.h"

namespace platform::scripted {

namespace {

class RecordingBuffer : public SoundBuffer {
 public:
  RecordingBuffer(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
  void SetCurrentPosition(uint32_t bytes) { calls_.push_back(name_ + " position " + std::to_string(bytes)); }
  void Play(int flags) override { calls_.push_back(name_ + (flags & DSBPLAY_LOOPING ? " play looping" : " play")); }
  void Stop() override { calls_.push_back(name_ + " stop"); }

 private:
  std::vector<std::string>& calls_;
  std::string name_;
};

class RecordingDevice : public DirectSound {
 public:
  explicit RecordingDevice(std::vector<std::string>& calls) : calls_(calls) {}
  void SetCooperativeLevel(uint32_t, int) override {}
  std::shared_ptr<SoundBuffer> CreateSoundBufferFromFile(const std::string& path, const SoundBufferDesc&) override {
    const std::filesystem::path file = FileSystem::native(path);
    if (!std::filesystem::is_regular_file(file)) throw Error("cannot open the sound file '" + file.string() + "'");
    return std::make_shared<RecordingBuffer>(calls_, file.filename().string());
  }

 private:
  std::vector<std::string>& calls_;
};

class OneDevice : public SoundEnum {
 public:
  int GetCount() override { return 1; }
  std::string GetGuid(int index) override {
    if (index != 1) throw Error("no sound device " + std::to_string(index));
    return "scripted";
  }
};

}  // namespace

std::shared_ptr<SoundEnum> ScriptedSound::GetDSEnum() { return std::make_shared<OneDevice>(); }

std::shared_ptr<DirectSound> ScriptedSound::DirectSoundCreate(const std::string&) {
  if (failDevice) throw Error("scripted: no sound device");
  return std::make_shared<RecordingDevice>(calls);
}

}  // namespace platform::scripted
