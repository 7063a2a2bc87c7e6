#include "core/debug_log.h"

#include <iostream>

#include "core/game_state.h"
#include "platform/platform.h"

namespace Game_Engine {

std::string LogPath() { return AppPath() + "\\" + LogFileName; }

void ClearLog(const std::string& path) {
  const platform::FileSystem& files = platform::current().files();
  if (!files.exists(path)) return;
  files.remove(path);
  files.createEmpty(path);
}

void WriteLog(const std::string& path, const std::string& text) { platform::current().files().appendLine(path, text); }

void WriteLogQuietly(const std::string& path, const std::string& text) {
  try {
    WriteLog(path, text);
  } catch (const std::exception& failure) {
    std::cerr << "zephra: " << text << " (the log could not be written: " << failure.what() << ")\n";
  }
}

void ShutdownStep(const char* success, const char* failure, const std::function<void()>& release) {
  try {
    release();
    WriteLog(LogPath(), success);
  } catch (const std::exception&) {
    WriteLogQuietly(LogPath(), failure);
  }
}

}  // namespace Game_Engine
