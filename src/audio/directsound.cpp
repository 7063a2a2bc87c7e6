#include "audio/directsound.h"

#include "game/game_engine.h"

namespace DirectSound {

std::shared_ptr<platform::SoundEnum> SoundEnumeration;
std::shared_ptr<platform::DirectSound> SoundObject;
std::shared_ptr<platform::SoundBuffer> SoundBuffers[2];

void InitDirectSound() {}
void RestartSound(platform::SoundBuffer*) {}
void StopSound(platform::SoundBuffer*) {}
void PlaySoundLooped(platform::SoundBuffer*) {}
void PlaySoundOnce(platform::SoundBuffer*) {}
void RewindAndStopSound(platform::SoundBuffer*) {}

void ShutdownDirectSound() {
  const std::string log = Game_Engine::AppPath() + "\\Debug.txt";
  try {
    SoundBuffers[1].reset();
    SoundBuffers[0].reset();
    SoundObject.reset();
    SoundEnumeration.reset();
    Game_Engine::WriteLog(log, "DirectSound Shutdown success");
  } catch (const std::exception&) {
    Game_Engine::WriteLogQuietly(log, "DirectSound Shutdown failed");
  }
}

}  // namespace DirectSound
