/*
 * Sets up the sound device and its two effect buffers, and plays, stops and rewinds a buffer on
 * request. InitDirectSound needs the DirectX 8 root to be set first. It takes the device
 * enumeration, creates the device from the GUID at index 1, sets normal cooperation with the main
 * window, and loads laser.wav and water splashes.wav. Every playback helper goes through Live, so
 * a null buffer throws platform::Error for the caller's trap.
 */
#include "audio/directsound.h"

#include "core/debug_log.h"
#include "core/form.h"
#include "core/game_state.h"
#include "graphics/directx8_engine.h"
#include "platform/error.h"

namespace DirectSound {

std::shared_ptr<platform::SoundEnum> SoundEnumeration;
std::shared_ptr<platform::DirectSound> SoundObject;
std::shared_ptr<platform::SoundBuffer> SoundBuffers[kSoundEffectCount];

namespace {

constexpr int DSSCL_NORMAL = 1;
constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr uint32_t DSBCAPS_CTRLPAN = 0x40;
constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x80;

// An empty holder is a failure for the caller's trap, as calling through an unset object is.
platform::SoundBuffer& Live(platform::SoundBuffer* buffer) {
  if (!buffer) throw platform::Error("the sound buffer is not set");
  return *buffer;
}

}  // namespace

void InitDirectSound() {
  using DirectX8_Engine::DXRoot;
  if (!DXRoot) throw platform::Error("the DirectX 8 root object is not set");
  SoundEnumeration = DXRoot->GetDSEnum();
  const std::string guid = SoundEnumeration->GetGuid(1);
  SoundObject = DXRoot->DirectSoundCreate(guid);
  SoundObject->SetCooperativeLevel(frmMain::hWnd(), DSSCL_NORMAL);
  platform::SoundBufferDesc description;
  // The three capability bits do not overlap, so their sum equals their bitwise OR: 0x20 + 0x40 +
  // 0x80 = 0xE0.
  description.flags = DSBCAPS_CTRLFREQUENCY + DSBCAPS_CTRLPAN + DSBCAPS_CTRLVOLUME;
  SoundBuffers[kLaserSound] =
      SoundObject->CreateSoundBufferFromFile(Game_Engine::AppPath() + "\\Sounds\\laser.wav", description);
  SoundBuffers[kSplashSound] =
      SoundObject->CreateSoundBufferFromFile(Game_Engine::AppPath() + "\\Sounds\\water splashes.wav", description);
}

// Rewinding before Play makes the effect sound from its first byte.
void RestartSound(platform::SoundBuffer* buffer) {
  Live(buffer).SetCurrentPosition(0);
  Live(buffer).Play(platform::DSBPLAY_DEFAULT);
}

void StopSound(platform::SoundBuffer* buffer) { Live(buffer).Stop(); }

void PlaySoundLooped(platform::SoundBuffer* buffer) { Live(buffer).Play(platform::DSBPLAY_LOOPING); }

void PlaySoundOnce(platform::SoundBuffer* buffer) { Live(buffer).Play(platform::DSBPLAY_DEFAULT); }

void RewindAndStopSound(platform::SoundBuffer* buffer) {
  Live(buffer).SetCurrentPosition(0);
  Live(buffer).Stop();
}

// Buffers are released before the device they came from, and the device before the enumeration.
void ShutdownDirectSound() {
  using namespace Game_Engine::LogLines;
  Game_Engine::ShutdownStep(DirectSoundShutdown, DirectSoundShutdownFailed, [] {
    SoundBuffers[kSplashSound].reset();
    SoundBuffers[kLaserSound].reset();
    SoundObject.reset();
    SoundEnumeration.reset();
  });
}

}  // namespace DirectSound
