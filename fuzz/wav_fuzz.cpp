// Sound effects: the input as a wave file, loaded and converted to the mixer's format as the
// sound device loads each effect; then the output frame of its last byte, which a rewind to
// that offset looks up.
#include <cstddef>
#include <cstdint>

#include "fuzz/memory_file.h"
#include "platform/error.h"
#include "platform/sdl/wave_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::MemoryFile file(data, size);
  try {
    const platform::sdl::WaveSound sound = platform::sdl::loadWave(file.path());
    volatile size_t end = sound.frameAtByte(sound.fileBytes);
    (void)end;
  } catch (const platform::Error&) {
    // A refused file is the expected outcome for most inputs.
  }
  return 0;
}
