/*
 * Checks the synthesised clips by measuring their samples: length, peak level and the jump at the
 * loop seam, then the horn's quiet ends and the note frequencies. Peak and LargestStep each reduce
 * a clip to one number for the table test to compare.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/audio/SoundSynth.h"

using app::SoundClip;
using app::SoundSynth;

namespace {

float Peak(const SoundClip& c) {
  float p = 0;
  for (float s : c.samples) p = std::max(p, std::abs(s));
  return p;
}

float LargestStep(const SoundClip& c) {
  float d = 0;
  // Starts at 1 because each step looks back one sample; a clip of one sample or none gives 0.
  for (std::size_t i = 1; i < c.samples.size(); ++i)
    d = std::max(d, std::abs(c.samples[i] - c.samples[i - 1]));
  return d;
}

}  // namespace

TEST(SoundSynth, ClipsHaveTheirLengthAndLoudnessAndLoopWithoutAClick) {
  const struct {
    SoundClip clip;
    double seconds;
  } cases[] = {{SoundSynth::Click(), 0.04},
               {SoundSynth::Horn(), 0.7},
               {SoundSynth::EngineLoop(), 1.0},
               {SoundSynth::MusicLoop(), 8.0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clip.name);
    EXPECT_NEAR(c.clip.DurationSeconds(), c.seconds, 1e-3);
    EXPECT_GT(Peak(c.clip), 0.3f);
    EXPECT_LT(Peak(c.clip), 1.0f);
    if (c.clip.loopSeamless) {
      // Wrapping from the last sample to the first is no bigger a jump than any step inside the clip.
      const float wrap = std::abs(c.clip.samples.front() - c.clip.samples.back());
      // The limit follows the clip itself: with a largest inner step of 0.1, a wrap up to 0.101
      // passes.
      EXPECT_LE(wrap, LargestStep(c.clip) * 1.01f);
    }
  }
  // Deterministic: the same samples on every start.
  EXPECT_EQ(SoundSynth::MusicLoop().samples, SoundSynth::MusicLoop().samples);
  // 0.04 s at 22050 samples a second is 882 samples.
  EXPECT_EQ(SoundSynth::Click(22050).samples.size(), 882u);
}

TEST(SoundSynth, HornFadesInAndOutAndNotesFollowEqualTemperament) {
  const SoundClip horn = SoundSynth::Horn();
  EXPECT_LT(std::abs(horn.samples.front()), 0.01f);
  EXPECT_LT(std::abs(horn.samples.back()), 0.01f);
  EXPECT_NEAR(SoundSynth::NoteHz(69), 440.0, 1e-9);
  // Nine semitones below note 69: 440 * 2^(-9/12) = 261.6256.
  EXPECT_NEAR(SoundSynth::NoteHz(60), 261.6256, 1e-3);
  EXPECT_NEAR(SoundSynth::NoteHz(81), 880.0, 1e-9);
}
