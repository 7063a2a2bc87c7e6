#pragma once
#include <filesystem>
#include <vector>

namespace assetgen {

// Writes the game's icon, the ship climbing over a disc of sky and sea, as
// `theme`/NxN/apps/zephra.png for every size N (the hicolor theme's layout).
void writeIcons(const std::filesystem::path& theme, const std::vector<int>& sizes);

}  // namespace assetgen
