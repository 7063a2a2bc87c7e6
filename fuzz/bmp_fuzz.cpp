// Pictures: the input as a bitmap file loaded through the texture-from-file path with the
// scene's colour key. At the file's own size: the resize that the scene asks for on top is a
// plain loop over the picture, and at 256 x 256 it would take most of the fuzzing time.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "fuzz/memory_file.h"
#include "gpu/d3dx/d3dx.h"
#include "gpu/device/device.h"
#include "platform/error.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static gpu::Device device(64, 64, gpu::PresentParameters{});
  static const platform::FileSystem files{std::filesystem::temp_directory_path()};
  static gpu::D3DX d3dx{files};
  const fuzz::MemoryFile file(data, size);
  try {
    d3dx.CreateTextureFromFileEx(device, file.path(), 0, 0, 0, 0, gpu::D3DFMT_A8R8G8B8, gpu::D3DPOOL_MANAGED,
                                 gpu::D3DX_FILTER_POINT, gpu::D3DX_FILTER_POINT, 0xFF000000u);
  } catch (const platform::Error&) {
    // A refused file is the expected outcome for most inputs.
  }
  return 0;
}
