/*
 * Provides sample-rate building blocks for the sound generators. Svf coefficients may be changed
 * with set on every sample before process is called. BlepOscillator keeps its phase in [0, 1), and
 * Envelope gives an ADSR level curve. The file also has helpers to mix and normalise float
 * buffers.
 */
#include "synth.h"

#include <algorithm>

namespace assetgen {

void Svf::set(double cutoffHz, double resonance) {
  // The cutoff is kept below Nyquist so tan stays finite, and resonance is capped so k stays at
  // least 0.04 and the filter keeps some damping.
  double limited = std::clamp(cutoffHz, 10.0, kSampleRate * 0.45);
  g_ = std::tan(std::numbers::pi * limited / kSampleRate);
  k_ = 2 - 2 * std::clamp(resonance, 0.0, 0.98);
  a1_ = 1 / (1 + g_ * (g_ + k_));
  a2_ = g_ * a1_;
  a3_ = g_ * a2_;
}

void Svf::process(double in) {
  double v3 = in - ic2_;
  double v1 = a1_ * ic1_ + a2_ * v3;
  double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
  ic1_ = 2 * v1 - ic1_;
  ic2_ = 2 * v2 - ic2_;
  low_ = v2, band_ = v1, high_ = in - k_ * v1 - v2;
}

namespace {

// Smooths the jump of a phase wrap that falls within one sample of 0 or 1.
double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

}  // namespace

double BlepOscillator::saw(double hz) {
  double dt = hz * kDt;
  double value = 2 * phase_ - 1 - polyBlep(phase_, dt);
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return value;
}

double BlepOscillator::pulse(double hz, double width) {
  double dt = hz * kDt;
  double value = phase_ < width ? 1.0 : -1.0;
  value += polyBlep(phase_, dt);
  // A second correction handles the falling edge at `width`, shifted so that it sits at phase 0.
  double shifted = phase_ + (1 - width);
  value -= polyBlep(shifted - std::floor(shifted), dt);
  phase_ += dt;
  phase_ -= std::floor(phase_);
  return value;
}

double Envelope::at(double t, double held) const {
  if (t < 0) return 0;
  auto heldLevel = [this](double u) {
    if (u < attack) return u / attack;
    return sustain + (1 - sustain) * std::exp(-(u - attack) / decay);
  };
  if (t < held) return heldLevel(t);
  // Release starts from the level L reached at `held` and falls as L(1 - f)², so halfway through
  // the release the level is L/4.
  double fall = (t - held) / release;
  return fall >= 1 ? 0 : heldLevel(held) * (1 - fall) * (1 - fall);
}

void addInto(std::vector<float>& mix, const std::vector<float>& source, size_t start, double gain) {
  if (mix.size() < start + source.size()) mix.resize(start + source.size(), 0.0f);
  for (size_t i = 0; i < source.size(); ++i) mix[start + i] += float(source[i] * gain);
}

void normalizePeak(std::vector<float>& samples, double peak) {
  float loudest = 0;
  for (float s : samples) loudest = std::max(loudest, std::abs(s));
  // A silent buffer is left unchanged.
  if (loudest <= 0) return;
  float scale = float(peak / loudest);
  for (float& s : samples) s *= scale;
}

}  // namespace assetgen
