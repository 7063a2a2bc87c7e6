#pragma once
#include <functional>
#include <string>

#include "core/log_lines.h"

// The plain-text log, Debug.txt in the application folder.
namespace Game_Engine {

inline constexpr const char* LogFileName = "Debug.txt";
// The log's path, in the game's own path form.
std::string LogPath();

void ClearLog(const std::string& path);
void WriteLog(const std::string& path, const std::string& text);

// Thrown past every trap to end the program when the log cannot tell how the run went: a
// line written by a trap could not itself be written, or the log of an earlier run could not
// be cleared (it would pass for this run's). reason names the file and the cause.
struct LogUnwritable {
  std::string reason;
};

// For a line written inside a trap: if it cannot be written, the program ends (LogUnwritable).
void WriteTrapLine(const std::string& path, const std::string& text);
// ClearLog at start-up; if it fails, the program ends (LogUnwritable).
void ClearLogOrEnd(const std::string& path);

// One step of the shutdown: runs release and logs success, or logs failure if it throws.
// The failure stays in the log; the shutdown goes on to its next step.
void ShutdownStep(const char* success, const char* failure, const std::function<void()>& release);

}  // namespace Game_Engine
