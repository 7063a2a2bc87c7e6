#pragma once
#include <filesystem>

namespace assetgen {

// Files crafted to break the loaders the way damaged or unusual files in the wild once did:
// inputs for the regression tests and seeds for the fuzzers (assetgen --crafted FOLDER).
//   joined-formats.mp3        MP3 files joined end to end: 0.5 s each of stereo 44100 Hz,
//                             mono 22050 Hz and stereo 32000 Hz, the format changing mid-stream
//   joined-rate-rise.mp3      0.5 s of mono 8000 Hz, then 0.5 s of stereo 44100 Hz
//   one-hertz.wav             20000 bytes of 16-bit mono samples declared at 1 per second
//   claims-16384-squared.bmp  70 bytes whose header claims 16384 x 16384 pixels of 32 bits
void writeCraftedFiles(const std::filesystem::path& folder);

}  // namespace assetgen
