#pragma once
#include <filesystem>
#include <optional>
#include <ostream>

#include "script.h"

namespace replay {

// Runs the real game on the scripted backend from the script, with the data files of
// dataFolder, writing one JSON line per frame and the log's line to out. With framesFolder,
// every presented frame is also written there as NNNNN.bmp.
void run(const Script& script, const std::filesystem::path& dataFolder, std::ostream& out,
         const std::optional<std::filesystem::path>& framesFolder = std::nullopt);

}  // namespace replay
