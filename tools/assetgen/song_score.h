#pragma once
#include <array>
#include <vector>

namespace assetgen {

// "Dusklane - Skulk": a slow, slightly sneaky groove in D minor at 94 beats a minute.
constexpr double kBeatsPerMinute = 94;

struct Chord {
  int bass;                // MIDI note of the bass root
  std::array<int, 4> pad;  // MIDI notes of the pad voicing, low to high
};
using Progression = std::array<Chord, 4>;  // one chord a bar

struct MelodyNote {
  double beat, length;  // in beats from the start of a four-bar phrase
  int midi;
};
using Phrase = std::vector<MelodyNote>;

// What plays in a section; the sparse variants thin a part out for quiet passages.
enum Layer : unsigned {
  kPad = 1,
  kArp = 2,
  kArpSparse = 4,
  kBass = 8,
  kBassSparse = 16,
  kKick = 32,
  kHats = 64,
  kSnare = 128,
  kShaker = 256,
  kLead = 512,
};

struct Section {
  int bars;
  const Progression* harmony;
  unsigned layers;
  std::array<const Phrase*, 2> phrases;  // lead for bars 0-3 and 4-7 when kLead is set
};

const std::vector<Section>& songSections();

}  // namespace assetgen
