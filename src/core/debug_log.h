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
// For a line written inside a trap: a log that cannot be written does not end the program;
// the line and the reason go to standard error instead.
void WriteLogQuietly(const std::string& path, const std::string& text);

// One step of the shutdown: runs release and logs success, or logs failure if it throws.
// The failure stays in the log; the shutdown goes on to its next step.
void ShutdownStep(const char* success, const char* failure, const std::function<void()>& release);

}  // namespace Game_Engine
