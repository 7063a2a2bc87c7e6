// The mixer pulled directly: each case is a list of steps on two effect voices and a stream,
// with the output samples worked out by hand.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "platform/error.h"
#include "platform/mixer/mixer.h"

namespace {

using platform::mixer::Mixer;
using Samples = std::vector<float>;  // interleaved left, right

// Laser: 4 frames, left = right = 0.1, 0.2, 0.3, 0.4. Splash: 3 frames, left 0.5 right -0.5.
const Samples kLaser = {0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f};
// Frame counts are the sizes halved: kLaser has 4 frames and kSplash has 3.
const Samples kSplash = {0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f};

// A stream of constant frames (the music's place in the mix).
class ConstantStream : public platform::mixer::StreamSource {
 public:
  ConstantStream(float left, float right) : left_(left), right_(right) {}
  // The stream adds to the buffer rather than writing over it, and it never ends, so every pulled
  // frame gains the same constant.
  void mixInto(float* out, size_t frames) override {
    for (size_t i = 0; i < frames; ++i) {
      out[2 * i] += left_;
      out[2 * i + 1] += right_;
    }
  }

 private:
  float left_, right_;
};

// The enum values 0 and 1 index the voices array in the test, so their order must match the order
// of addVoice calls there.
enum Effect { Laser, Splash };
struct Play {
  Effect effect;
  bool looping = false;
};
struct Stop {
  Effect effect;
};
// frame is the voice position in frames, and it defaults to the first frame.
struct Rewind {
  Effect effect;
  size_t frame = 0;
};
struct Focus {
  bool foreground;
};
struct AddMusic {
  float left, right;
};
// The length of expected decides how much is pulled: its size divided by two gives the frame
// count.
struct Pull {
  Samples expected;
};
using Step = std::variant<Play, Stop, Rewind, Focus, AddMusic, Pull>;

struct Case {
  std::string name;
  std::vector<Step> steps;
};

// Worked: two effects summed give 0.1 + 0.5 = 0.6 and 0.1 - 0.5 = -0.4. In the background the
// splash still advances two frames, so its last frame adds to the music as 0.75 and -0.625. When
// clipping, the third frame's right side is 0.3 - 0.5 - 0.75 = -0.95 and its left is 1.55, clipped
// to 1.
const std::vector<Case> kCases = {
    {"PlaysOnceThenSilence", {Play{Laser}, Pull{{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0, 0, 0, 0}}}},
    {"RestartCutsAndStartsOverAtTheFirstSample",
     {Play{Laser}, Pull{{0.1f, 0.1f, 0.2f, 0.2f}}, Rewind{Laser}, Play{Laser},
      Pull{{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f}}}},
    {"RestartAfterTheEndPlaysAgain",
     {Play{Laser}, Pull{Samples{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0, 0}}, Rewind{Laser}, Play{Laser},
      Pull{{0.1f, 0.1f}}}},
    {"PlayOnceAfterTheEndStartsFromTheBeginning",
     {Play{Laser}, Pull{Samples{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0, 0}}, Play{Laser},
      Pull{{0.1f, 0.1f}}}},
    {"TwoEffectsMixAsTheirSum",
     {Play{Laser}, Play{Splash}, Pull{{0.6f, -0.4f, 0.7f, -0.3f, 0.8f, -0.2f, 0.4f, 0.4f, 0, 0}}}},
    {"LoopingWraps",
     {Play{Splash, true}, Rewind{Splash, 1}, Pull{{0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f, 0.5f, -0.5f}},
      Stop{Splash}, Pull{{0, 0}}}},
    {"LoopingLaserRepeatsItsSamples",
     {Play{Laser, true}, Pull{{0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.4f, 0.4f, 0.1f, 0.1f, 0.2f, 0.2f}}}},
    {"StopSilencesAndPlayResumesWhereItStood",
     {Play{Laser}, Pull{{0.1f, 0.1f}}, Stop{Laser}, Pull{{0, 0, 0, 0}}, Play{Laser}, Pull{{0.2f, 0.2f}}}},
    {"RewindWhileStoppedDoesNotStart", {Play{Laser}, Pull{{0.1f, 0.1f}}, Stop{Laser}, Rewind{Laser}, Pull{{0, 0}}}},
    {"BackgroundSilencesEffectsButTheyRunOn",
     {Play{Laser}, Focus{false}, Pull{{0, 0, 0, 0}}, Focus{true}, Pull{{0.3f, 0.3f, 0.4f, 0.4f, 0, 0}}}},
    {"BackgroundKeepsTheMusic",
     {AddMusic{0.25f, -0.125f}, Play{Splash}, Focus{false}, Pull{{0.25f, -0.125f, 0.25f, -0.125f}}, Focus{true},
      Pull{{0.75f, -0.625f, 0.25f, -0.125f}}}},
    {"ClipsToPlusMinusOne",
     {AddMusic{0.75f, -0.75f}, Play{Laser}, Play{Splash},
      Pull{{1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -0.95f, 1.0f, -0.35f}}}},
    {"ClipsBelowMinusOne", {AddMusic{-0.75f, -0.75f}, Play{Splash}, Pull{{-0.25f, -1.0f, -0.25f, -1.0f}}}},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class MixerSteps : public testing::TestWithParam<Case> {};

TEST_P(MixerSteps, ProducesTheHandWorkedSamples) {
  Mixer mixer;
  // Each voice is given its frame count, size / 2, not its sample count.
  const int voices[2] = {mixer.addVoice(kLaser.data(), kLaser.size() / 2),
                         mixer.addVoice(kSplash.data(), kSplash.size() / 2)};
  // The mixer receives a raw pointer, so the streams are kept alive here for the whole case.
  std::vector<std::unique_ptr<ConstantStream>> streams;
  int pull = 0;
  // Each step holds exactly one alternative, so exactly one get_if matches it.
  for (const Step& step : GetParam().steps) {
    if (auto* p = std::get_if<Play>(&step)) mixer.playVoice(voices[p->effect], p->looping);
    if (auto* s = std::get_if<Stop>(&step)) mixer.stopVoice(voices[s->effect]);
    if (auto* r = std::get_if<Rewind>(&step)) mixer.setVoicePosition(voices[r->effect], r->frame);
    if (auto* f = std::get_if<Focus>(&step)) mixer.setForeground(f->foreground);
    if (auto* m = std::get_if<AddMusic>(&step)) {
      streams.push_back(std::make_unique<ConstantStream>(m->left, m->right));
      mixer.addStream(streams.back().get());
    }
    if (auto* p = std::get_if<Pull>(&step)) {
      ++pull;
      Samples out(p->expected.size(), 99.0f);  // mix must overwrite, not add to, what is there
      mixer.mix(out.data(), out.size() / 2);
      ASSERT_EQ(out.size(), p->expected.size());
      // The tolerance absorbs float rounding in sums such as 0.1f + 0.5f.
      for (size_t i = 0; i < out.size(); ++i)
        EXPECT_NEAR(out[i], p->expected[i], 1e-6f) << "pull " << pull << ", sample " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Mixer, MixerSteps, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) { return info.param.name; });

// Pulling 6 frames from a 4-frame voice played once runs past its end. The voice then reports not
// playing, with its position back at 0.
TEST(Mixer, AVoicePlayedOnceEndsStoppedAtItsStart) {
  Mixer mixer;
  const int laser = mixer.addVoice(kLaser.data(), 4);
  mixer.playVoice(laser, false);
  Samples out(2 * 6);
  mixer.mix(out.data(), 6);
  EXPECT_FALSE(mixer.voicePlaying(laser));
  EXPECT_EQ(mixer.voicePosition(laser), 0u);
}

// Although it was looping, the removed voice adds nothing. The all-zero output also shows that mix
// overwrote the 1.0 values already in the buffer.
TEST(Mixer, ARemovedVoiceIsSilentAndItsIdRefused) {
  Mixer mixer;
  const int laser = mixer.addVoice(kLaser.data(), 4);
  mixer.playVoice(laser, true);
  mixer.removeVoice(laser);
  Samples out(4, 1.0f);
  mixer.mix(out.data(), 2);
  EXPECT_EQ(out, Samples(4, 0.0f));
  EXPECT_THROW(mixer.playVoice(laser, false), platform::Error);
}

// Exactly kMaxVoices additions succeed, and the next one throws.
TEST(Mixer, RefusesMoreVoicesThanItHolds) {
  Mixer mixer;
  for (int i = 0; i < Mixer::kMaxVoices; ++i) mixer.addVoice(kLaser.data(), 4);
  EXPECT_THROW(mixer.addVoice(kLaser.data(), 4), platform::Error);
}

}  // namespace
