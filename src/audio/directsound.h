#pragma once
#include <memory>

#include "math/vb_numeric.h"
#include "platform/sound.h"

namespace DirectSound {

using namespace vb;

extern std::shared_ptr<platform::SoundEnum> SoundEnumeration;
extern std::shared_ptr<platform::DirectSound> SoundObject;
// 0: the laser, 1: the water splash.
extern std::shared_ptr<platform::SoundBuffer> SoundBuffers[2];

void InitDirectSound();
void RestartSound(platform::SoundBuffer* buffer);
void StopSound(platform::SoundBuffer* buffer);
void PlaySoundLooped(platform::SoundBuffer* buffer);
void PlaySoundOnce(platform::SoundBuffer* buffer);
void RewindAndStopSound(platform::SoundBuffer* buffer);
void ShutdownDirectSound();

}  // namespace DirectSound
