#include "platform/scripted/scripted_sound.h"

#include <filesystem>

#include "platform/error.h"
#include "platform/files.h"

namespace platform::scripted {

namespace {

class RecordingBuffer : public SoundBuffer {
 public:
  RecordingBuffer(std::vector<std::string>& calls, std::string name) : calls_(calls), name_(std::move(name)) {}
  void SetCurrentPosition(uint32_t bytes) override { calls_.push_back(name_ + " position " + std::to_string(bytes)); }
  void Play(int flags) override { calls_.push_back(name_ + (flags & DSBPLAY_LOOPING ? " play looping" : " play")); }
  void Stop() override { calls_.push_back(name_ + " stop"); }

 private:
  std::vector<std::string>& calls_;
  std::string name_;
};

class RecordingDevice : public DirectSound {
 public:
  explicit RecordingDevice(ScriptedSound& sound)
      : calls_(sound.calls), setup_(sound.setup), loadFile_(sound.loadFile) {}
  void SetCooperativeLevel(uint32_t window, int level) override {
    setup_.push_back("SetCooperativeLevel " + std::to_string(window) + " " + std::to_string(level));
  }
  std::shared_ptr<SoundBuffer> CreateSoundBufferFromFile(const std::string& path,
                                                         const SoundBufferDesc& desc) override {
    const std::filesystem::path file = FileSystem::native(path);
    setup_.push_back("CreateSoundBufferFromFile " + file.filename().string() + " flags " + std::to_string(desc.flags));
    if (!std::filesystem::is_regular_file(file)) throw Error("cannot open the sound file '" + file.string() + "'");
    if (loadFile_) loadFile_(file);
    return std::make_shared<RecordingBuffer>(calls_, file.filename().string());
  }

 private:
  std::vector<std::string>& calls_;
  std::vector<std::string>& setup_;
  const std::function<void(const std::filesystem::path&)>& loadFile_;
};

class OneDevice : public SoundEnum {
 public:
  explicit OneDevice(std::vector<std::string>& setup) : setup_(setup) {}
  int GetCount() override { return 1; }
  std::string GetGuid(int index) override {
    setup_.push_back("GetGuid " + std::to_string(index));
    if (index != 1) throw Error("no sound device " + std::to_string(index));
    return "scripted";
  }

 private:
  std::vector<std::string>& setup_;
};

}  // namespace

std::shared_ptr<SoundEnum> ScriptedSound::GetDSEnum() {
  setup.push_back("GetDSEnum");
  return std::make_shared<OneDevice>(setup);
}

std::shared_ptr<DirectSound> ScriptedSound::DirectSoundCreate(const std::string& guid) {
  setup.push_back("DirectSoundCreate " + guid);
  if (failDevice) throw Error("scripted: no sound device");
  return std::make_shared<RecordingDevice>(*this);
}

}  // namespace platform::scripted
