#pragma once
#include <filesystem>

#include "effects.h"

namespace assetgen {

// The whole piece, about two and a half minutes of 44100 Hz stereo.
Stereo renderSong();

// Writes "Dusklane - Skulk.mp3" into `music`.
void writeMusic(const std::filesystem::path& music);

}  // namespace assetgen
