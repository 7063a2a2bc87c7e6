#include "song_score.h"

namespace assetgen {
namespace {

// i - VI - iv - V: Dm9, Bbmaj7, Gm7, A7.
const Progression kVerse{{
    {38, {53, 57, 60, 64}},
    {34, {53, 57, 58, 62}},
    {31, {53, 55, 58, 62}},
    {33, {52, 55, 57, 61}},
}};

// The turn that makes it sneak: Gm9, Dm/F, Ebmaj7 (a flat-two colour), A7(b9).
const Progression kBridge{{
    {43, {53, 57, 58, 62}},
    {41, {53, 57, 60, 62}},
    {39, {51, 55, 58, 62}},
    {33, {55, 58, 61, 64}},
}};

// One line per bar: {beat, length in beats, MIDI note}.
// clang-format off
const Phrase kCall{
    {0.5, 0.5, 69}, {1, 0.5, 72}, {1.5, 1, 74}, {3, 0.5, 72}, {3.5, 0.5, 69},
    {4, 1.5, 70}, {5.5, 0.5, 69}, {6, 1, 65}, {7, 0.5, 67}, {7.5, 0.5, 69},
    {8, 1, 70}, {9, 0.5, 69}, {9.5, 0.5, 67}, {10, 1.5, 65}, {11.5, 0.5, 62},
    {12, 1, 64}, {13, 0.5, 61}, {13.5, 0.5, 64}, {14, 2, 69},
};

const Phrase kAnswer{
    {0.5, 0.5, 74}, {1, 0.5, 77}, {1.5, 1, 76}, {2.5, 0.5, 74}, {3, 1, 72},
    {4, 1, 74}, {5, 0.5, 70}, {5.5, 0.5, 69}, {6, 1.5, 70}, {7.5, 0.5, 72},
    {8, 1.5, 74}, {9.5, 0.5, 72}, {10, 0.5, 70}, {10.5, 0.5, 69}, {11, 1, 67},
    {12, 0.5, 69}, {12.5, 0.5, 67}, {13, 0.5, 64}, {13.5, 0.5, 61}, {14, 2, 62},
};

const Phrase kBridgeCall{
    {0, 1.5, 70}, {1.5, 0.5, 69}, {2, 2, 67},
    {4, 1, 65}, {5, 1, 69}, {6, 2, 72},
    {8, 1.5, 74}, {9.5, 0.5, 75}, {10, 2, 70},
    {12, 1, 73}, {13, 1, 70}, {14, 2, 69},
};

const Phrase kBridgeAnswer{
    {0, 0.5, 74}, {0.5, 1, 77}, {1.5, 0.5, 74}, {2, 2, 70},
    {4, 1, 72}, {5, 0.5, 69}, {5.5, 0.5, 72}, {6, 2, 77},
    {8, 1, 75}, {9, 0.5, 74}, {9.5, 0.5, 72}, {10, 2, 70},
    {12, 1, 76}, {13, 1, 73}, {14, 2, 74},
};
// clang-format on

constexpr unsigned kGroove = kPad | kArp | kBass | kKick | kHats;
constexpr unsigned kFull = kGroove | kSnare | kShaker | kLead;

}  // namespace

const std::vector<Section>& songSections() {
  static const std::vector<Section> sections{
      {4, &kVerse, kPad | kArpSparse, {}},                          // intro
      {8, &kVerse, kGroove, {}},                                    // groove comes in
      {8, &kVerse, kGroove | kSnare | kLead, {&kCall, &kAnswer}},   // tune
      {8, &kBridge, kFull, {&kBridgeCall, &kBridgeAnswer}},         // bridge
      {4, &kVerse, kPad | kArpSparse | kBassSparse | kShaker, {}},  // breather
      {8, &kVerse, kFull, {&kCall, &kAnswer}},                      // tune again
      {8, &kBridge, kFull, {&kBridgeCall, &kBridgeAnswer}},         // bridge again
      {8, &kVerse, kGroove, {}},                                    // winding down
      {1, &kVerse, kPad | kBassSparse, {}},                         // last chord
  };
  return sections;
}

}  // namespace assetgen
