#pragma once
#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "audio_file.h"

namespace assetgen {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDt = 1.0 / kSampleRate;

inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }
inline size_t toSamples(double seconds) { return size_t(std::lround(std::max(0.0, seconds) * kSampleRate)); }

// State-variable filter (topology-preserving form): stable while the cutoff moves every
// sample, which the swept sounds need.
class Svf {
 public:
  void set(double cutoffHz, double resonance);
  void process(double in);
  double low() const { return low_; }
  double band() const { return band_; }
  double high() const { return high_; }

 private:
  double g_ = 0, k_ = 2, a1_ = 0, a2_ = 0, a3_ = 0;
  double ic1_ = 0, ic2_ = 0, low_ = 0, band_ = 0, high_ = 0;
};

// Band-limited sawtooth and pulse (polyBLEP), so high notes do not alias into hiss.
class BlepOscillator {
 public:
  double saw(double hz);
  double pulse(double hz, double width);
  void setPhase(double phase) { phase_ = phase; }

 private:
  double phase_ = 0;
};

// Attack-decay-sustain-release level at time t of a note held for `held` seconds.
struct Envelope {
  double attack, decay, sustain, release;
  double at(double t, double held) const;
  double length(double held) const { return held + release; }
};

// Adds `source` into `mix` from sample `start` on, times `gain`, growing `mix` if needed.
void addInto(std::vector<float>& mix, const std::vector<float>& source, size_t start, double gain);

// Scales so the loudest sample is `peak`.
void normalizePeak(std::vector<float>& samples, double peak);

}  // namespace assetgen
