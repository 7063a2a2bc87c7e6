#include "audio/directshow_engine.h"

#include "game/game_engine.h"

namespace DirectShow_Engine {

Flag MediaIsVideo;
Flag VideoPlaying;

Flag LoadMedia(const std::string&) { return False; }
Flag PlayMedia() { return False; }
Flag StopMedia() { return False; }
Flag StopAndRewindMedia() { return False; }
Flag RewindMediaAtEnd() { return False; }
Flag CheckMediaLoop() { return False; }
Flag SetMediaRate(float) { return False; }
Flag SetMediaBalance(int32_t) { return False; }
Flag SetMediaVolume(int32_t) { return False; }
Flag SetMediaPosition(int32_t, int32_t, int32_t, float) { return False; }
void ShutdownDirectShow() {
  const std::string log = Game_Engine::AppPath() + "\\Debug.txt";
  try {
    Game_Engine::WriteLog(log, "DirectShow Shutdown success");
  } catch (const std::exception&) {
    Game_Engine::WriteLogQuietly(log, "DirectShow Shutdown failed");
  }
}

}  // namespace DirectShow_Engine
