/*
 * Declares the sound device, its enumeration and a fixed table of effect buffers. kLaserSound and
 * kSplashSound index the table, and kSoundEffectCount sizes it. The playback helpers take a raw
 * buffer pointer.
 */
#pragma once
#include <memory>

#include "math/vb_numeric.h"
#include "platform/sound.h"

namespace DirectSound {

using namespace vb;

extern std::shared_ptr<platform::SoundEnum> SoundEnumeration;
extern std::shared_ptr<platform::DirectSound> SoundObject;
// The sound effects, by their place in SoundBuffers.
inline constexpr int32_t kLaserSound = 0, kSplashSound = 1, kSoundEffectCount = 2;
extern std::shared_ptr<platform::SoundBuffer> SoundBuffers[kSoundEffectCount];

void InitDirectSound();
void RestartSound(platform::SoundBuffer* buffer);
void StopSound(platform::SoundBuffer* buffer);
void PlaySoundLooped(platform::SoundBuffer* buffer);
void PlaySoundOnce(platform::SoundBuffer* buffer);
void RewindAndStopSound(platform::SoundBuffer* buffer);
void ShutdownDirectSound();

}  // namespace DirectSound
