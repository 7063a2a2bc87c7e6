/*
 * Renders single synthesized notes as mono float buffers. Each function sizes its buffer from its
 * envelope's length for the held time. Per sample, it steps its oscillators, runs them through a
 * state-variable filter, and scales the low-pass output by the envelope level at that moment.
 */
#include "instruments.h"

#include <cmath>

#include "synth.h"
#include "vec.h"

namespace assetgen {

std::vector<float> padNote(double midi, double held) {
  const Envelope env{0.6, 1.2, 0.75, 1.0};
  std::vector<float> out(toSamples(env.length(held)));
  double hz = midiToHz(midi);
  BlepOscillator voices[3];
  const double detune[3] = {0.9954, 1.0, 1.0047};  // about 8 cents either way
  // Spreading the start phases by 0.31 cycles, plus an offset taken from the pitch, keeps the
  // three saws from starting in step; midi 60 adds fmod(8.22, 1) = 0.22.
  for (int v = 0; v < 3; ++v) voices[v].setPhase(0.31 * v + std::fmod(midi * 0.137, 1.0));
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) * kDt, level = env.at(t, held);
    // The filter is reset only every 32 samples; its first setting follows the envelope, so at
    // full level it sits near 1600 with a slow swing of up to 150.
    if ((i & 31) == 0) filter.set(700 + 900 * level + 150 * std::sin(t * 1.3), 0.2);
    double sum = 0;
    for (int v = 0; v < 3; ++v) sum += voices[v].saw(hz * detune[v]);
    filter.process(sum / 3);
    out[i] = float(filter.low() * level);
  }
  return out;
}

std::vector<float> bassNote(double midi, double held) {
  const Envelope env{0.004, 0.22, 0.45, 0.06};
  std::vector<float> out(toSamples(env.length(held)));
  double hz = midiToHz(midi), phase = 0;
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) * kDt;
    phase += kTwoPi * hz * kDt;
    // tanh drives one copy of the sine while a clean copy keeps the fundamental round.
    double body = std::tanh(2.2 * std::sin(phase)) * 0.7 + std::sin(phase) * 0.5;
    // The filter's first setting falls from 1550 at key down towards 250, shrinking by a factor e
    // every sixteenth of a second.
    filter.set(250 + 1300 * std::exp(-t * 16), 0.25);
    filter.process(body);
    out[i] = float(filter.low() * env.at(t, held));
  }
  return out;
}

std::vector<float> pluckNote(double midi, double held) {
  const Envelope env{0.002, 0.16, 0.0, 0.05};
  std::vector<float> out(toSamples(env.length(held)));
  double hz = midiToHz(midi);
  BlepOscillator saw, pulse;
  Svf filter;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) * kDt;
    if ((i & 15) == 0) filter.set(500 + 3500 * std::exp(-t * 14), 0.3);
    // The pulse runs an octave up, offset by 2.0005 so it slowly beats against the saw.
    filter.process(0.6 * saw.saw(hz) + 0.4 * pulse.pulse(hz * 2.0005, 0.3));
    out[i] = float(filter.low() * env.at(t, held));
  }
  return out;
}

std::vector<float> leadNote(double midi, double held) {
  const Envelope env{0.035, 0.4, 0.8, 0.14};
  std::vector<float> out(toSamples(env.length(held)));
  double hz = midiToHz(midi);
  BlepOscillator square;
  Svf filter;
  filter.set(2300, 0.15);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = double(i) * kDt;
    // Vibrato creeps in after the attack, as a player would add it on a held note.
    double vibrato = 1 + 0.006 * smoothstep(0.2, 0.6, t) * std::sin(kTwoPi * 5.3 * t);
    // The added sine follows t directly, so it stays at the unmodulated pitch under the vibrato.
    filter.process(square.pulse(hz * vibrato, 0.5) * 0.8 + std::sin(kTwoPi * hz * t) * 0.3);
    out[i] = float(filter.low() * env.at(t, held));
  }
  return out;
}

}  // namespace assetgen
