#pragma once
#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>

// The mixer behind the sound output: plain C++, no SDL, so that tests can pull its samples.
namespace platform::mixer {

// The one output format: interleaved stereo 32-bit floats at 44100 frames per second.
inline constexpr int kOutputRate = 44100;
inline constexpr int kOutputChannels = 2;

// Continuous sound (a media graph's audio) pulled on the mixer's thread. mixInto adds frames
// of output to out; it must neither block nor allocate.
class StreamSource {
 public:
  virtual void mixInto(float* out, size_t frames) = 0;

 protected:
  ~StreamSource() = default;
};

// Sums the effect voices and the streams into the output, clipped to [-1, 1].
//
// Threads: mix() runs on the consumer's thread (the audio callback); every other call but
// setForeground must be serialised against it by the owner (see MixerHost). Nothing here
// allocates or locks.
class Mixer {
 public:
  static constexpr int kMaxVoices = 64;
  static constexpr int kMaxStreams = 8;

  // samples: interleaved stereo in the output format; they must outlive the voice.
  // Returns the voice's id; throws platform::Error when every voice is taken.
  int addVoice(const float* samples, size_t frames);
  void removeVoice(int voice);
  // Frames from the start; a position at the end stands still until rewound.
  void setVoicePosition(int voice, size_t frame);
  void playVoice(int voice, bool looping);
  void stopVoice(int voice);
  bool voicePlaying(int voice) const;
  size_t voicePosition(int voice) const;

  void addStream(StreamSource* stream);  // throws platform::Error when every slot is taken
  void removeStream(StreamSource* stream);

  // The effects sound only while the program's window is in the foreground; streams always.
  // Safe from any thread.
  void setForeground(bool foreground) { foreground_.store(foreground, std::memory_order_relaxed); }
  bool foreground() const { return foreground_.load(std::memory_order_relaxed); }

  // Overwrites out with frames frames of the mix.
  void mix(float* out, size_t frames);

 private:
  struct Voice {
    const float* samples = nullptr;  // nullptr: the slot is free
    size_t frames = 0;
    size_t position = 0;
    bool playing = false;
    bool looping = false;
  };
  Voice& live(int voice);
  const Voice& live(int voice) const;
  void mixVoice(Voice& voice, float* out, size_t frames, bool audible);

  std::array<Voice, kMaxVoices> voices_{};
  std::array<StreamSource*, kMaxStreams> streams_{};
  std::atomic<bool> foreground_{true};
};

// The mixer together with whatever holds its consumer off while voices and streams change:
// the audio device's lock for a live device, nothing when a test pulls the samples itself.
class MixerHost {
 public:
  virtual ~MixerHost() = default;
  // Runs edit with the consumer held off; edit must be tiny.
  virtual void change(const std::function<void(Mixer&)>& edit) = 0;
  // The device asked to play, opened if it is not yet; throws platform::Error when it cannot be.
  virtual void ensureOpen() = 0;
};

// For tests and benchmarks: the caller pulls mix() on its own thread.
class PulledMixer : public MixerHost {
 public:
  void change(const std::function<void(Mixer&)>& edit) override { edit(mixer); }
  void ensureOpen() override {}
  Mixer mixer;
};

}  // namespace platform::mixer
