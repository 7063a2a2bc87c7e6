#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

inline constexpr int DSBPLAY_DEFAULT = 0;
inline constexpr int DSBPLAY_LOOPING = 1;

// One secondary buffer: a wave file's samples and a play cursor. Every call returns at once.
class SoundBuffer {
 public:
  virtual ~SoundBuffer() = default;
  virtual void SetCurrentPosition(uint32_t bytes) = 0;
  virtual void Play(int flags) = 0;
  virtual void Stop() = 0;
};

struct SoundBufferDesc {
  uint32_t flags = 0;  // DSBCAPS_ bits
};

class DirectSound {
 public:
  virtual ~DirectSound() = default;
  virtual void SetCooperativeLevel(uint32_t window, int level) = 0;
  virtual std::shared_ptr<SoundBuffer> CreateSoundBufferFromFile(const std::string& path,
                                                                 const SoundBufferDesc& desc) = 0;
};

// The list of output devices; entries count from 1.
class SoundEnum {
 public:
  virtual ~SoundEnum() = default;
  virtual int GetCount() = 0;
  virtual std::string GetGuid(int index) = 0;
};

class SoundSystem {
 public:
  virtual ~SoundSystem() = default;
  virtual std::shared_ptr<SoundEnum> GetDSEnum() = 0;
  virtual std::shared_ptr<DirectSound> DirectSoundCreate(const std::string& guid) = 0;
};

}  // namespace platform
