#pragma once
#include <string>
#include <vector>

namespace replay {

// The game's state after a frame as one JSON object on one line; sounds are the effects
// restarted during that frame ("laser", "splash").
std::string frameStateJson(int frame, const std::vector<std::string>& sounds);

// {"log": [...]} with the log's lines.
std::string logJson(const std::vector<std::string>& lines);

}  // namespace replay
