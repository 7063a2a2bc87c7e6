/*
 * Logging for the game's own engine. ClearLog and WriteLog go through the current platform's
 * files. WriteLogQuietly reports a failed write on standard error, with the line's text, instead
 * of letting the failure propagate.
 */
#include <iostream>

#include "game/game_engine.h"
#include "platform/platform.h"

namespace Game_Engine {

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

}  // namespace Game_Engine
