/*
 * Renders the score one bar of one part at a time onto per-part mono buses. Each play function
 * gets a note from an instrument or drum generator and passes it to place, which turns song
 * seconds into a sample offset and mixes the note in with a gain, growing the bus as needed. Every
 * part gets its start times from songTime, so all parts swing together.
 */
#include "song_parts.h"

#include <cmath>

#include "drums.h"
#include "instruments.h"
#include "synth.h"

namespace assetgen {
namespace {

constexpr double kBeat = 60.0 / kBeatsPerMinute;

void place(std::vector<float>& bus, const std::vector<float>& sound, double seconds, double gain) {
  addInto(bus, sound, toSamples(seconds), gain);
}

// Beat positions of the sixteenths in a bar.
double step(int sixteenth) { return sixteenth * 0.25; }

}  // namespace

double songTime(int bar, double beat) {
  double within = beat - std::floor(beat);
  double swing = 0;
  if (std::abs(within - 0.5) < 1e-6) swing = 0.05;
  if (std::abs(within - 0.25) < 1e-6 || std::abs(within - 0.75) < 1e-6) swing = 0.03;
  return (bar * 4 + beat + swing) * kBeat;
}

void playPad(Buses& buses, int bar, const Chord& chord) {
  for (int note : chord.pad) place(buses.pad, padNote(note, 4 * kBeat), songTime(bar, 0), 0.22);
}

void playBass(Buses& buses, int bar, const Chord& chord, const Chord& next, bool sparse) {
  int r = chord.bass;
  if (sparse) {
    place(buses.bass, bassNote(r, 1.8 * kBeat), songTime(bar, 0), 0.33);
    place(buses.bass, bassNote(r + 7, 1.6 * kBeat), songTime(bar, 2), 0.27);
    return;
  }
  // Staccato eighths ending on a chromatic step into the next root: the "skulking" line.
  const int offsets[8] = {0, -1, 7, 12, 0, -1, 10, 0};
  // The last eighth steps a semitone into the next root, from below on even bars and from above on
  // odd ones, and -1 offsets are rests. Root 38 moving to 34 on an even bar plays 38, 45, 50, 38,
  // 48, 33.
  int approach = next.bass + (bar % 2 == 0 ? -1 : 1);
  for (int e = 0; e < 8; ++e) {
    if (offsets[e] < 0) continue;
    int note = e == 7 ? approach : r + offsets[e];
    double length = (e == 0 || e == 4) ? 0.45 : 0.3;
    place(buses.bass, bassNote(note, length * kBeat), songTime(bar, e * 0.5), e % 2 ? 0.25 : 0.33);
  }
}

void playArp(Buses& buses, int bar, const Chord& chord, bool sparse, bool bridge) {
  static const int verse[16] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 3, 2, 1, 0};
  static const int turn[16] = {0, 2, 1, 3, 2, 0, 3, 1, 0, 2, 1, 3, 2, 3, 1, 2};
  const int* pattern = bridge ? turn : verse;
  // Loudness drifts from bar to bar between 0.6 and 1.0.
  double swell = 0.8 + 0.2 * std::sin(bar * 0.7);
  for (int s = 0; s < 16; s += sparse ? 2 : 1) {
    double accent = s % 4 == 0 ? 1.0 : 0.7;
    int note = chord.pad[size_t(pattern[s])] + 12;
    place(buses.arp, pluckNote(note, 0.2 * kBeat), songTime(bar, step(s)), 0.38 * accent * swell);
  }
}

void playPhrase(Buses& buses, int firstBar, const Phrase& phrase) {
  for (const MelodyNote& n : phrase) {
    // A note at beat 5.5 lands in bar firstBar + 1 at beat 1.5, and each note holds for 92% of its
    // written length.
    int bar = firstBar + int(n.beat / 4);
    double held = n.length * kBeat * 0.92;
    place(buses.lead, leadNote(n.midi, held), songTime(bar, std::fmod(n.beat, 4.0)), 0.27);
  }
}

void playDrums(Buses& buses, int bar, unsigned layers, bool bridge) {
  // These are built once and reused for every bar.
  static const std::vector<float> kick = kickDrum(), snare = snareDrum();
  static const std::vector<float> closed = hiHat(false), open = hiHat(true), shake = shaker();
  for (int s = 0; s < 16; ++s) {
    double t = songTime(bar, step(s));
    bool kickHere = s == 0 || s == 6 || (s == 10 && (bar % 2 == 1 || bridge));
    if ((layers & kKick) && kickHere) place(buses.kick, kick, t, s == 0 ? 0.85 : 0.7);
    if ((layers & kSnare) && (s == 4 || s == 12)) place(buses.snare, snare, t, 0.65);
    if ((layers & kSnare) && s == 15 && bar % 4 == 3) place(buses.snare, snare, t, 0.2);
    // The open hat replaces the closed one on the last eighth of odd bars, and on-beat hats are
    // quieter than off-beat ones.
    bool openHere = s == 14 && bar % 2 == 1;
    if ((layers & kHats) && s % 2 == 0) place(buses.hats, openHere ? open : closed, t, s % 4 ? 0.2 : 0.13);
    if (layers & kShaker) place(buses.shaker, shake, t, s % 2 ? 0.12 : 0.07);
  }
}

}  // namespace assetgen
