/*
 * Renders the game's music. Every section's bars are played into separate instrument buses. The
 * buses are then mixed to stereo with per-bus placement and effects, mastered, and encoded to MP3.
 */
#include "song.h"

#include "audio_file.h"
#include "song_parts.h"

namespace assetgen {
namespace {

constexpr double kBeat = 60.0 / kBeatsPerMinute;

void playSection(Buses& buses, const Section& section, int firstBar) {
  const unsigned layers = section.layers;
  // Compares progression pointers, so any section using a progression other than the first
  // section's counts as a bridge.
  const bool bridge = section.harmony != songSections().front().harmony;
  for (int b = 0; b < section.bars; ++b) {
    const Progression& chords = *section.harmony;
    // Progressions repeat every four bars: bar 5 of a section uses chord 1 and looks ahead to
    // chord 2.
    const Chord& chord = chords[size_t(b % 4)];
    const Chord& next = chords[size_t((b + 1) % 4)];
    int bar = firstBar + b;
    if (layers & kPad) playPad(buses, bar, chord);
    if (layers & (kBass | kBassSparse)) playBass(buses, bar, chord, next, layers & kBassSparse);
    if (layers & (kArp | kArpSparse)) playArp(buses, bar, chord, layers & kArpSparse, bridge);
    playDrums(buses, bar, layers, bridge);
  }
  if (!(layers & kLead)) return;
  for (size_t p = 0; p < section.phrases.size(); ++p)
    if (section.phrases[p] && int(p) * 4 < section.bars) playPhrase(buses, firstBar + int(p) * 4, *section.phrases[p]);
}

Stereo mixDown(const Buses& buses) {
  Stereo mix;
  addChorus(mix, buses.pad, 1.0);
  addPanned(mix, buses.bass, 0.0, 1.0);
  addPingPong(mix, buses.arp, 0.75 * kBeat, 0.4, 0.45);
  addPingPong(mix, buses.lead, 0.75 * kBeat, 0.3, 0.3);
  addPanned(mix, buses.kick, 0.0, 1.0);
  addPanned(mix, buses.snare, 0.1, 1.0);
  addPanned(mix, buses.hats, 0.35, 1.0);
  addPanned(mix, buses.shaker, -0.4, 1.0);
  return mix;
}

}  // namespace

Stereo renderSong() {
  Buses buses;
  int bar = 0;
  for (const Section& section : songSections()) {
    playSection(buses, section, bar);
    // Each section starts on the bar after the previous one ends.
    bar += section.bars;
  }
  Stereo mix = mixDown(buses);
  master(mix, 6.0, 0.89);
  return mix;
}

void writeMusic(const std::filesystem::path& music) {
  Stereo song = renderSong();
  writeMp3(music / "Dusklane - Skulk.mp3", {song.left, song.right});
}

}  // namespace assetgen
