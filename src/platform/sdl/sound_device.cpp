/*
 * Plays wave files through the mixer behind the DirectSound-style buffer interface. Each
 * VoiceBuffer owns a converted WaveSound and one mixer voice reading its samples; every operation
 * on the voice goes through MixerHost::change. MixerDirectSound checks cooperation requests
 * against the window predicate it is given and builds a buffer for each file, using the FileSystem
 * to resolve the game's paths.
 */
#include "platform/sdl/sound_device.h"

#include "platform/error.h"
#include "platform/files.h"

namespace platform::sdl {

VoiceBuffer::VoiceBuffer(std::shared_ptr<mixer::MixerHost> host, WaveSound sound)
    : host_(std::move(host)), sound_(std::move(sound)) {
  // The voice keeps a pointer into sound_.samples, which stays valid because sound_ is const and
  // lives as long as the buffer.
  host_->change([this](mixer::Mixer& m) { voice_ = m.addVoice(sound_.samples.data(), sound_.frames()); });
}

VoiceBuffer::~VoiceBuffer() {
  // Only the voice is released here; the samples go after it, so the mixer never reads freed
  // memory.
  host_->change([this](mixer::Mixer& m) { m.removeVoice(voice_); });
}

void VoiceBuffer::SetCurrentPosition(uint32_t bytes) {
  // An offset equal to fileBytes is accepted and places the cursor at the end.
  if (bytes > sound_.fileBytes)
    throw Error("position " + std::to_string(bytes) + " lies beyond the sound buffer's " +
                std::to_string(sound_.fileBytes) + " bytes");
  // For example, 16-bit stereo at 22050 Hz has 4 bytes a frame, so byte 8820 is file frame 2205
  // and output frame 4410.
  const size_t frame = sound_.frameAtByte(bytes);
  host_->change([&](mixer::Mixer& m) { m.setVoicePosition(voice_, frame); });
}

void VoiceBuffer::Play(int flags) {
  const bool looping = (flags & DSBPLAY_LOOPING) != 0;
  host_->change([&](mixer::Mixer& m) { m.playVoice(voice_, looping); });
}

void VoiceBuffer::Stop() {
  host_->change([&](mixer::Mixer& m) { m.stopVoice(voice_); });
}

MixerDirectSound::MixerDirectSound(std::shared_ptr<mixer::MixerHost> host, std::function<bool(uint32_t)> isWindow,
                                   const FileSystem& files)
    : host_(std::move(host)), isWindow_(std::move(isWindow)), files_(files) {}

void MixerDirectSound::SetCooperativeLevel(uint32_t window, int level) {
  if (level < 1 || level > 4) throw Error("cooperative level " + std::to_string(level) + " does not exist");
  // A valid level on the right window is only checked; nothing is stored.
  if (!isWindow_(window)) throw Error("cannot cooperate for window " + std::to_string(window) + ": no such window");
}

std::shared_ptr<SoundBuffer> MixerDirectSound::CreateSoundBufferFromFile(const std::string& path,
                                                                         const SoundBufferDesc&) {
  // The description is ignored; loadWave throws for a missing or unusable file, so no buffer is
  // made then.
  return std::make_shared<VoiceBuffer>(host_, loadWave(files_.native(path)));
}

}  // namespace platform::sdl
