/*
 * Mixes mono buses into a Stereo mix, growing both sides with fitTo as each effect needs room:
 * panned, with ping-pong echoes or with a chorus. master comes last because it scales everything
 * by the loudest sample found so far.
 */
#include "effects.h"

#include <algorithm>
#include <cmath>

#include "synth.h"
#include "vec.h"

namespace assetgen {
namespace {

// The mix only grows, and both sides are resized together; it never shrinks.
void fitTo(Stereo& mix, size_t length) {
  if (mix.left.size() < length) mix.left.resize(length, 0.0f), mix.right.resize(length, 0.0f);
}

// Reads the bus at a fractional position by linear interpolation, with 0 before the start and past
// the end. For example, 2.25 gives bus[2] + 0.25 × (bus[3] − bus[2]).
double readDelayed(const std::vector<float>& bus, double position) {
  if (position < 0) return 0;
  size_t i = size_t(position);
  double frac = position - double(i);
  double a = i < bus.size() ? bus[i] : 0, b = i + 1 < bus.size() ? bus[i + 1] : 0;
  return a + (b - a) * frac;
}

double loudestOf(const Stereo& mix) {
  // Starting at 1e-9 keeps master from dividing by zero on a silent mix.
  float loudest = 1e-9f;
  for (size_t i = 0; i < mix.left.size(); ++i)
    loudest = std::max({loudest, std::abs(mix.left[i]), std::abs(mix.right[i])});
  return loudest;
}

}  // namespace

void addPanned(Stereo& mix, const std::vector<float>& bus, double pan, double gain) {
  fitTo(mix, bus.size());
  // Pan −1 gives an angle of 0 (left = gain, right = 0); pan 0 gives π/4 (both ≈ 0.707 × gain).
  // Since cos² + sin² = 1, the power stays constant.
  double angle = (pan + 1) * std::numbers::pi / 4;
  float l = float(std::cos(angle) * gain), r = float(std::sin(angle) * gain);
  for (size_t i = 0; i < bus.size(); ++i) mix.left[i] += bus[i] * l, mix.right[i] += bus[i] * r;
}

void addPingPong(Stereo& mix, const std::vector<float>& bus, double delaySeconds, double feedback, double wet) {
  // Eight delays of tail give the echoes room to die away; delaySeconds must come to at least one
  // sample for i % delay.
  size_t delay = toSamples(delaySeconds), length = bus.size() + delay * 8;
  fitTo(mix, length);
  std::vector<float> lineL(delay, 0.0f), lineR(delay, 0.0f);
  Svf darkenL, darkenR;
  darkenL.set(3000, 0), darkenR.set(3000, 0);
  for (size_t i = 0; i < length; ++i) {
    double in = i < bus.size() ? bus[i] : 0;
    // Each line is a ring buffer of one delay: a slot is read and then overwritten, so whatever
    // goes in returns `delay` samples later.
    size_t slot = i % delay;
    double echoL = lineL[slot], echoR = lineR[slot];
    // The dry signal enters only the left line, and each echo feeds the opposite line, so echoes
    // alternate left, right, left. Each pass goes through a 3000 Hz low-pass, which darkens it.
    darkenL.process(in + echoR * feedback);
    darkenR.process(echoL * feedback);
    lineL[slot] = float(darkenL.low()), lineR[slot] = float(darkenR.low());
    mix.left[i] += float(in * 0.7 + echoL * wet);
    mix.right[i] += float(in * 0.7 + echoR * wet);
  }
}

void addChorus(Stereo& mix, const std::vector<float>& bus, double gain) {
  // The 30 ms tail covers the longest delay, 21 ms.
  size_t length = bus.size() + toSamples(0.03);
  fitTo(mix, length);
  for (size_t i = 0; i < length; ++i) {
    double t = double(i) * kDt;
    // The left delay swings between 8 and 16 ms at 0.23 Hz and the right between 13 and 21 ms at
    // 0.31 Hz, converted to samples; for example, 12 ms is 529.2 samples.
    double dl = (0.012 + 0.004 * std::sin(kTwoPi * 0.23 * t)) * kSampleRate;
    double dr = (0.017 + 0.004 * std::sin(kTwoPi * 0.31 * t + 1.7)) * kSampleRate;
    mix.left[i] += float(readDelayed(bus, double(i) - dl) * gain);
    mix.right[i] += float(readDelayed(bus, double(i) - dr) * gain);
  }
}

// Dividing by the loudest sample first puts 1.4 × x in [−1.4, 1.4], where tanh reaches at most
// about 0.885. This softens the peaks before the fade.
void master(Stereo& mix, double fadeSeconds, double peak) {
  double loudest = loudestOf(mix);
  double fadeStart = double(mix.left.size()) * kDt - fadeSeconds;
  for (size_t i = 0; i < mix.left.size(); ++i) {
    double fade = 1 - smoothstep(fadeStart, fadeStart + fadeSeconds, double(i) * kDt);
    mix.left[i] = float(std::tanh(1.4 * mix.left[i] / loudest) * fade);
    mix.right[i] = float(std::tanh(1.4 * mix.right[i] / loudest) * fade);
  }
  // Measuring again after saturation and fade makes the final loudest sample equal peak.
  float scale = float(peak / loudestOf(mix));
  for (size_t i = 0; i < mix.left.size(); ++i) mix.left[i] *= scale, mix.right[i] *= scale;
}

}  // namespace assetgen
