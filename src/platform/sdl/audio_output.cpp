#include "platform/sdl/audio_output.h"

#include "platform/error.h"

namespace platform::sdl {

AudioOutput::~AudioOutput() { close(); }

void AudioOutput::startSubsystem() {
  if (subsystem_) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) throw Error(std::string("no sound driver: ") + SDL_GetError());
  subsystem_ = true;
}

std::vector<std::string> AudioOutput::deviceNames() {
  startSubsystem();
  std::vector<std::string> names;
  const int count = SDL_GetNumAudioDevices(0);
  for (int i = 0; i < count; ++i)
    if (const char* name = SDL_GetAudioDeviceName(i, 0)) names.emplace_back(name);
  return names;
}

void AudioOutput::open(const std::string& name) {
  if (device_) return;
  startSubsystem();
  SDL_AudioSpec want{}, have{};
  want.freq = mixer::kOutputRate;
  want.format = AUDIO_F32SYS;
  want.channels = mixer::kOutputChannels;
  want.samples = 512;  // about 12 ms: a shot is heard in the frame it is fired
  want.callback = &AudioOutput::pull;
  want.userdata = this;
  // No changes allowed: SDL converts to whatever the hardware wants behind the callback.
  device_ = SDL_OpenAudioDevice(name.empty() ? nullptr : name.c_str(), 0, &want, &have, 0);
  if (!device_) throw Error("cannot open the sound device: " + std::string(SDL_GetError()));
  SDL_PauseAudioDevice(device_, 0);
}

void AudioOutput::close() {
  if (device_) SDL_CloseAudioDevice(device_);
  device_ = 0;
  if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  subsystem_ = false;
}

// SDL holds the device's lock around the callback, so change() never overlaps a mix.
void AudioOutput::change(const std::function<void(mixer::Mixer&)>& edit) {
  if (!device_) return edit(mixer_);
  SDL_LockAudioDevice(device_);
  try {
    edit(mixer_);
  } catch (...) {
    SDL_UnlockAudioDevice(device_);
    throw;
  }
  SDL_UnlockAudioDevice(device_);
}

void SDLCALL AudioOutput::pull(void* self, Uint8* stream, int bytes) {
  auto* output = static_cast<AudioOutput*>(self);
  output->mixer_.mix(reinterpret_cast<float*>(stream), size_t(bytes) / (sizeof(float) * mixer::kOutputChannels));
}

}  // namespace platform::sdl
