/*
 * Writes the game's Debug.txt through the current platform's file system, at the application
 * folder joined with a backslash. ClearLog empties an existing log by removing and recreating it,
 * and leaves a missing log missing. The trap-line and start-up variants turn any std::exception
 * into LogUnwritable.
 */
#include "core/debug_log.h"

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

void WriteTrapLine(const std::string& path, const std::string& text) {
  try {
    WriteLog(path, text);
  } catch (const std::exception& failure) {
    throw LogUnwritable{"the log line \"" + text + "\" could not be written: " + failure.what()};
  }
}

void ClearLogOrEnd(const std::string& path) {
  try {
    ClearLog(path);
  } catch (const std::exception& failure) {
    throw LogUnwritable{"the log of an earlier run could not be cleared: " + std::string(failure.what())};
  }
}

// When release throws, the success line is skipped, so the log gets only the failure line. A throw
// while writing the success line also falls through to the failure line.
void ShutdownStep(const char* success, const char* failure, const std::function<void()>& release) {
  try {
    release();
    WriteLog(LogPath(), success);
  } catch (const std::exception&) {
    WriteTrapLine(LogPath(), failure);
  }
}

}  // namespace Game_Engine
