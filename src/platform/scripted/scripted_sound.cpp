#include "platform/scripted/scripted_sound.h"

#include <charconv>
#include <filesystem>

#include "platform/error.h"
#include "platform/files.h"

namespace platform::scripted {

namespace {

class RecordingBuffer : public SoundBuffer {
 public:
  // Each operation's text is built once here, so Play and Stop record without building a string;
  // only the position text changes from call to call.
  RecordingBuffer(ScriptedSound& sound, const std::string& name)
      : sound_(sound),
        play_(name + " play"),
        playLooping_(name + " play looping"),
        stop_(name + " stop"),
        position_(name + " position ") {
    // prefix_ marks where the digits start; reserving 16 more bytes covers a uint32_t's ten
    // digits, so SetCurrentPosition does not reallocate.
    prefix_ = position_.size();
    position_.reserve(prefix_ + 16);
  }
  void SetCurrentPosition(uint32_t bytes) override {
    char digits[16];
    // A uint32_t has at most ten decimal digits, so the 16-byte array is enough; for position 4410
    // on laser.wav the text becomes "laser.wav position 4410".
    const auto end = std::to_chars(digits, digits + sizeof digits, bytes).ptr;
    position_.resize(prefix_);
    position_.append(digits, end);
    sound_.record(position_);
  }
  // Any flags with DSBPLAY_LOOPING set record the looping text; the other flag bits are not
  // recorded.
  void Play(int flags) override { sound_.record(flags & DSBPLAY_LOOPING ? playLooping_ : play_); }
  void Stop() override { sound_.record(stop_); }

 private:
  ScriptedSound& sound_;
  const std::string play_, playLooping_, stop_;
  std::string position_;  // the name and " position ", then the last position's digits
  size_t prefix_ = 0;
};

class RecordingDevice : public DirectSound {
 public:
  RecordingDevice(ScriptedSound& sound, const FileSystem& files)
      : sound_(sound), setup_(sound.setup), loadFile_(sound.loadFile), files_(files) {}
  void SetCooperativeLevel(uint32_t window, int level) override {
    setup_.push_back("SetCooperativeLevel " + std::to_string(window) + " " + std::to_string(level));
  }
  std::shared_ptr<SoundBuffer> CreateSoundBufferFromFile(const std::string& path,
                                                         const SoundBufferDesc& desc) override {
    const std::filesystem::path file = files_.native(path);
    setup_.push_back("CreateSoundBufferFromFile " + file.filename().string() + " flags " + std::to_string(desc.flags));
    // The set-up line is pushed before the existence check, so a missing file still shows in setup
    // before the Error is thrown.
    if (!std::filesystem::is_regular_file(file)) throw Error("cannot open the sound file '" + file.string() + "'");
    if (loadFile_) loadFile_(file);
    return std::make_shared<RecordingBuffer>(sound_, file.filename().string());
  }

 private:
  ScriptedSound& sound_;
  std::vector<std::string>& setup_;
  // A reference to the ScriptedSound's member, so a loader assigned after the device was made
  // still runs.
  const std::function<void(const std::filesystem::path&)>& loadFile_;
  const FileSystem& files_;
};

class OneDevice : public SoundEnum {
 public:
  explicit OneDevice(std::vector<std::string>& setup) : setup_(setup) {}
  int GetCount() override { return 1; }
  std::string GetGuid(int index) override {
    setup_.push_back("GetGuid " + std::to_string(index));
    // Only index 1 names the device; the call is logged before the check, so a refused index also
    // shows in setup.
    if (index != 1) throw Error("no sound device " + std::to_string(index));
    return "scripted";
  }

 private:
  std::vector<std::string>& setup_;
};

}  // namespace

void ScriptedSound::record(std::string_view text) {
  // A linear search over the kept texts: a repeated text reuses its stored copy, so calls gets a
  // view without a new allocation.
  for (const std::string& kept : texts_)
    if (kept == text) {
      calls.push_back(kept);
      return;
    }
  // emplace_front returns the new string; forward_list nodes never move, so the earlier views in
  // calls stay valid.
  calls.push_back(texts_.emplace_front(text));
}

std::shared_ptr<SoundEnum> ScriptedSound::GetDSEnum() {
  setup.push_back("GetDSEnum");
  return std::make_shared<OneDevice>(setup);
}

std::shared_ptr<DirectSound> ScriptedSound::DirectSoundCreate(const std::string& guid) {
  setup.push_back("DirectSoundCreate " + guid);
  // The call is logged first, then failDevice makes creation throw, so tests can simulate a
  // missing device.
  if (failDevice) throw Error("scripted: no sound device");
  return std::make_shared<RecordingDevice>(*this, files_);
}

}  // namespace platform::scripted
