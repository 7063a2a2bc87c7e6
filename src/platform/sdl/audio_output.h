#pragma once
#include <SDL.h>

#include <string>
#include <vector>

#include "platform/mixer/mixer.h"

namespace platform::sdl {

// The one SDL audio device (44100 Hz, stereo floats, 512-frame buffers) with the mixer on its
// callback. Shared by the sound buffers and the media graphs, which may outlive the platform:
// after close() the mixer stays usable but nothing pulls it.
class AudioOutput : public mixer::MixerHost {
 public:
  AudioOutput() = default;
  ~AudioOutput() override;
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // The playback devices SDL lists (the audio subsystem is started on first use); throws
  // platform::Error when SDL has no audio driver.
  std::vector<std::string> deviceNames();
  // Opens the device by name ("" for the system's default) unless one is open already;
  // throws platform::Error when SDL refuses.
  void open(const std::string& name);
  void ensureOpen() override { open(""); }
  void close();
  bool isOpen() const { return device_ != 0; }

  void change(const std::function<void(mixer::Mixer&)>& edit) override;
  void setForeground(bool foreground) { mixer_.setForeground(foreground); }

 private:
  static void SDLCALL pull(void* self, Uint8* stream, int bytes);
  void startSubsystem();

  mixer::Mixer mixer_;
  SDL_AudioDeviceID device_ = 0;
  bool subsystem_ = false;
};

}  // namespace platform::sdl
