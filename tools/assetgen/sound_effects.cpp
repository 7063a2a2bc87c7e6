/*
 * Synthesises two mono effects sample by sample and writes them as WAV files. The laser is a
 * falling, soft-clipped tone with a noise click. The splash is swept, filtered noise with a low
 * thump plus 18 random droplets. Each effect uses a fixed seed, ends with a fade to zero and is
 * normalised to a set peak.
 */
#include "sound_effects.h"

#include <cmath>

#include "random.h"
#include "synth.h"
#include "vec.h"

namespace assetgen {

std::vector<float> laserSound() {
  const double length = 0.32;
  std::vector<float> out(toSamples(length));
  Random random(0x1A5E4);
  double phase = 0, phase2 = 0;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) * kDt;
    // A fast downward sweep is what makes a zap read as "pew".
    double hz = 260 + 1900 * std::exp(-t * 15);
    // The phase is accumulated sample by sample because the frequency changes on every sample.
    phase += kTwoPi * hz * kDt;
    phase2 += kTwoPi * hz * 1.503 * kDt;
    double tone = std::tanh(2.4 * std::sin(phase)) + 0.35 * std::sin(phase2);
    double click = random.signedUnit() * std::exp(-t * 250) * 0.4;
    // A 3 ms attack and an exponential decay, then a fade over the last 50 ms so the sound ends at
    // zero.
    double envelope = std::min(1.0, t / 0.003) * std::exp(-t * 9.5) * (1 - smoothstep(length - 0.05, length, t));
    out[i] = float(tone * envelope + click);
  }
  normalizePeak(out, 0.8);
  return out;
}

namespace {

// A drop falling into water sounds as a short sine whose pitch rises: a "bloop".
void addDroplet(std::vector<float>& out, double start, double hz, double gain) {
  // Higher drops are shorter: a 450 Hz drop lasts about 57 ms and a 1300 Hz drop about 39 ms.
  // Writing stops at the end of the buffer.
  double duration = 0.03 + 12.0 / hz;
  size_t first = toSamples(start), count = toSamples(duration);
  double phase = 0;
  for (size_t i = 0; i < count && first + i < out.size(); ++i) {
    double u = double(i) / double(count);
    phase += kTwoPi * hz * (1 + 1.4 * u * u) * kDt;
    out[first + i] += float(std::sin(phase) * std::sin(std::numbers::pi * u) * gain);
  }
}

void addRushingWater(std::vector<float>& out, Random& random) {
  Svf body, spray;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) * kDt;
    // The low-pass cutoff sweeps from 4000 Hz down towards 500 Hz as the rush dulls.
    body.set(500 + 3500 * std::exp(-t * 5), 0.35);
    spray.set(5000, 0.1);
    double noise = random.signedUnit();
    body.process(noise);
    spray.process(noise);
    double envelope = std::min(1.0, t / 0.012) * (0.8 * std::exp(-t * 4.5) + 0.2 * std::exp(-t * 1.5));
    double thump = std::sin(kTwoPi * (60 + 70 * std::exp(-t * 30)) * t) * std::exp(-t * 14) * 0.7;
    out[i] += float(body.low() * envelope * 1.4 + spray.high() * std::exp(-t * 8) * 0.2 + thump);
  }
}

}  // namespace

std::vector<float> splashSound() {
  const double length = 1.0;
  std::vector<float> out(toSamples(length));
  Random random(0x5B1A54);
  addRushingWater(out, random);
  for (int i = 0; i < 18; ++i) {
    double start = random.range(0.05, 0.8);
    // Later drops are quieter because their gain is scaled by 1 - start.
    addDroplet(out, start, random.range(450, 1300), random.range(0.12, 0.3) * (1 - start));
  }
  for (size_t i = 0; i < out.size(); ++i) out[i] *= float(1 - smoothstep(length - 0.12, length, double(i) * kDt));
  normalizePeak(out, 0.85);
  return out;
}

void writeSoundEffects(const std::filesystem::path& sounds) {
  writeWav(sounds / "laser.wav", laserSound());
  writeWav(sounds / "water splashes.wav", splashSound());
}

}  // namespace assetgen
