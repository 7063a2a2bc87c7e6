#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/files.h"
#include "platform/mixer/mixer.h"
#include "platform/sdl/wave_file.h"
#include "platform/sound.h"

namespace platform::sdl {

// A secondary buffer: a wave file's samples played by one voice of the mixer.
class VoiceBuffer : public SoundBuffer {
 public:
  VoiceBuffer(std::shared_ptr<mixer::MixerHost> host, WaveSound sound);
  ~VoiceBuffer() override;
  VoiceBuffer(const VoiceBuffer&) = delete;
  VoiceBuffer& operator=(const VoiceBuffer&) = delete;

  // bytes: an offset into the file's sample data; beyond its end is refused.
  void SetCurrentPosition(uint32_t bytes) override;
  void Play(int flags) override;
  void Stop() override;

  int voice() const { return voice_; }
  const WaveSound& sound() const { return sound_; }

 private:
  std::shared_ptr<mixer::MixerHost> host_;
  const WaveSound sound_;  // never changes, so the voice may read it while we live
  int voice_ = -1;
};

// The DirectSound object over a mixer. isWindow tells whether a handle names the window the
// program may cooperate for (frmMain); files finds the wave files the game names.
class MixerDirectSound : public DirectSound {
 public:
  MixerDirectSound(std::shared_ptr<mixer::MixerHost> host, std::function<bool(uint32_t)> isWindow,
                   const FileSystem& files);
  // level: DSSCL_NORMAL (1) to DSSCL_WRITEPRIMARY (4).
  void SetCooperativeLevel(uint32_t window, int level) override;
  // The frequency, pan and volume controls (DSBCAPS 0x20, 0x40, 0x80) are accepted; nothing
  // in the program uses them, so they change nothing.
  std::shared_ptr<SoundBuffer> CreateSoundBufferFromFile(const std::string& path, const SoundBufferDesc& desc) override;

 private:
  std::shared_ptr<mixer::MixerHost> host_;
  std::function<bool(uint32_t)> isWindow_;
  const FileSystem& files_;
};

}  // namespace platform::sdl
