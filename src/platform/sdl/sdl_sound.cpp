/*
 * Puts sound output on SDL behind the DirectSound-style interfaces. The shared audio output kept
 * in the EventHub is created on first use, follows the main window's focus through an event
 * listener, and is closed when the sound system is destroyed. Device enumeration and
 * DirectSoundCreate both read its device names, so a guid here is a device name and the empty guid
 * is the primary device. Opening a device hands the same output to a MixerDirectSound, which
 * checks window handles against the hub's main window.
 */
#include <algorithm>

#include "platform/error.h"
#include "platform/sdl/audio_output.h"
#include "platform/sdl/sdl_platform.h"
#include "platform/sdl/sound_device.h"

namespace platform::sdl {

namespace {

// Entry 1 is the system's primary device, as DirectSound lists it first with no identifier;
// the named devices follow.
class DeviceList : public SoundEnum {
 public:
  explicit DeviceList(std::vector<std::string> names) : names_(std::move(names)) {}
  // The extra entry is the primary device, so two named devices give a count of 3.
  int GetCount() override { return int(names_.size()) + 1; }
  std::string GetGuid(int index) override {
    if (index == 1) return "";
    if (index < 1 || index > GetCount()) throw Error("no sound device " + std::to_string(index));
    // Index 2 is names_[0] and index 3 is names_[1]; the checks above keep the subtraction
    // non-negative.
    return names_[size_t(index - 2)];
  }

 private:
  std::vector<std::string> names_;
};

class SdlSound : public SoundSystem {
 public:
  SdlSound(EventHub& hub, const FileSystem& files) : hub_(hub), files_(files) {
    // A sound system made again reuses the output already in the hub, together with any listener
    // registered earlier.
    if (!hub_.audio) hub_.audio = std::make_shared<AudioOutput>();
    // Effects are heard only while frmMain has the focus (no global focus flag is asked for).
    hub_.listeners.push_back([&hub = hub_](const SDL_Event& e) {
      if (e.type != SDL_WINDOWEVENT || !hub.mainWindow || e.window.windowID != SDL_GetWindowID(hub.mainWindow)) return;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) hub.audio->setForeground(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) hub.audio->setForeground(true);
    });
  }
  // The listener pushed in the constructor stays in hub_.listeners and refers to the hub only, not
  // to this object.
  ~SdlSound() override { hub_.audio->close(); }
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  std::shared_ptr<SoundEnum> GetDSEnum() override { return std::make_shared<DeviceList>(hub_.audio->deviceNames()); }

  std::shared_ptr<DirectSound> DirectSoundCreate(const std::string& guid) override {
    if (!guid.empty()) {
      const std::vector<std::string> names = hub_.audio->deviceNames();
      // An unknown name is refused before anything is opened, so a failed create leaves the output
      // as it was.
      if (std::find(names.begin(), names.end(), guid) == names.end()) throw Error("no sound device '" + guid + "'");
    }
    hub_.audio->open(guid);
    return std::make_shared<MixerDirectSound>(
        hub_.audio,
        [&hub = hub_](uint32_t window) {
          // A zero handle never matches, even while no main window exists.
          return hub.mainWindow && window != 0 && SDL_GetWindowID(hub.mainWindow) == window;
        },
        files_);
  }

 private:
  EventHub& hub_;
  const FileSystem& files_;
};

}  // namespace

std::unique_ptr<SoundSystem> makeSound(EventHub& hub, const FileSystem& files) {
  return std::make_unique<SdlSound>(hub, files);
}

}  // namespace platform::sdl
