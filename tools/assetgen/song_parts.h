#pragma once
#include <vector>

#include "song_score.h"

namespace assetgen {

// One mono track per part; notes are added at their place in the song.
struct Buses {
  std::vector<float> pad, bass, arp, lead, kick, snare, hats, shaker;
};

// Where a bar starts in seconds, with a light swing on off-beat eighths and sixteenths.
double songTime(int bar, double beat);

// Each adds one part of one bar of a section into the buses.
void playPad(Buses& buses, int bar, const Chord& chord);
void playBass(Buses& buses, int bar, const Chord& chord, const Chord& next, bool sparse);
void playArp(Buses& buses, int bar, const Chord& chord, bool sparse, bool bridge);
void playDrums(Buses& buses, int bar, unsigned layers, bool bridge);
void playPhrase(Buses& buses, int firstBar, const Phrase& phrase);

}  // namespace assetgen
