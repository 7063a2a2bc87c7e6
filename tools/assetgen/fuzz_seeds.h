#pragma once
#include <filesystem>

namespace assetgen {

// Small inputs of every kind the game loads, for the fuzzers to start from: under folder,
// bmp/ (24-bit, 8-bit paletted and 32-bit pictures), wav/ (an effect), media/ (an MP3) and
// script/ (a replay script using every command), with the crafted files of crafted.h added
// to the folder of their kind.
void writeFuzzSeeds(const std::filesystem::path& folder);

}  // namespace assetgen
