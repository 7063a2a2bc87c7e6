/*
 * Synthesises single drum hits as mono float buffers at the shared sample step kDt. The kick is a
 * sine whose pitch falls, plus a short click. The snare, hats and shaker run seeded noise through
 * a state-variable filter and shape one of its outputs with an envelope; each hit uses its own
 * fixed seed.
 */
#include "drums.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "random.h"
#include "synth.h"

namespace assetgen {

std::vector<float> kickDrum() {
  std::vector<float> out(toSamples(0.45));
  double phase = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) * kDt;
    // The pitch glides from 120 Hz at the start towards 45 Hz (about 49.6 Hz at 0.1 s), and
    // accumulating the phase keeps the sine continuous as it falls.
    phase += kTwoPi * (45 + 75 * std::exp(-t * 28)) * kDt;
    // The click is 0.3 at the onset and is about 1% of that after 5 ms.
    double click = std::exp(-t * 900) * 0.3;
    out[i] = float(std::sin(phase) * std::exp(-t * 7.5) + click);
  }
  return out;
}

namespace {

// Filtered white noise, each sample shaped by `shape(filter, t)`: the stuff of snares, hats
// and shakers.
template <class Shape>
std::vector<float> noiseHit(double seconds, uint64_t seed, double cutoffHz, double resonance, Shape shape) {
  std::vector<float> out(toSamples(seconds));
  Random random(seed);
  Svf filter;
  filter.set(cutoffHz, resonance);
  for (size_t i = 0; i < out.size(); ++i) {
    // The filter takes one noise sample per output sample before shape reads its band or high
    // output.
    filter.process(random.signedUnit());
    out[i] = float(shape(filter, double(i) * kDt));
  }
  return out;
}

}  // namespace

std::vector<float> snareDrum() {
  return noiseHit(0.3, 0x54A2E, 2200, 0.35, [](const Svf& f, double t) {
    double tone = std::sin(kTwoPi * 185 * t) * std::exp(-t * 35);
    return f.band() * 1.6 * std::exp(-t * 18) + tone * 0.6;
  });
}

std::vector<float> hiHat(bool open) {
  // The open hat loses amplitude at 9 per second and the closed one at 55; by the closed hat's
  // end, at 0.08 s, e^−4.4 leaves about 1.2%.
  double decay = open ? 9 : 55;
  return noiseHit(open ? 0.35 : 0.08, open ? 0x0BE4 : 0xC105ED, 7500, 0.2,
                  [decay](const Svf& f, double t) { return f.high() * std::exp(-t * decay); });
}

std::vector<float> shaker() {
  // The envelope rises linearly over the first 15 ms, then decays at 40 per second.
  return noiseHit(0.09, 0x5AE7, 5200, 0.3,
                  [](const Svf& f, double t) { return f.band() * std::min(1.0, t / 0.015) * std::exp(-t * 40); });
}

}  // namespace assetgen
