/*
 * Steps an EngineTone through simulated 60 Hz frames and compares its eased pitch and volume with
 * the static targets for a speed and engine state. The tone carries over from one block to the
 * next, so the fade-out starts from the settled running sound.
 */
#include <gtest/gtest.h>

#include "app/audio/EngineTone.h"

using app::EngineTone;

TEST(EngineTone, EasesTowardTheSpeedsToneAndFadesOutWhenTheEngineStops) {
  EngineTone tone;
  tone.Step(1.0f / 60.0f, 50.0f, true);
  // One frame moves only part of the way.
  EXPECT_GT(tone.Volume(), 0.0f);
  EXPECT_LT(tone.Volume(), EngineTone::TargetVolume(50.0f, true) * 0.2f);
  // Three seconds of frames, enough to settle within 0.001 of both targets.
  for (int i = 0; i < 180; ++i) tone.Step(1.0f / 60.0f, 50.0f, true);
  EXPECT_NEAR(tone.Pitch(), EngineTone::TargetPitch(50.0f, true), 1e-3f);
  EXPECT_NEAR(tone.Volume(), EngineTone::TargetVolume(50.0f, true), 1e-3f);

  EXPECT_LT(EngineTone::TargetPitch(0.0f, true), EngineTone::TargetPitch(50.0f, true));
  EXPECT_LT(EngineTone::TargetPitch(50.0f, true), EngineTone::TargetPitch(100.0f, true));
  // Reversing sounds like driving forward at the same speed, and above 100 the pitch rises no
  // further.
  EXPECT_FLOAT_EQ(EngineTone::TargetPitch(-100.0f, true), EngineTone::TargetPitch(100.0f, true));
  EXPECT_FLOAT_EQ(EngineTone::TargetPitch(300.0f, true), EngineTone::TargetPitch(100.0f, true));

  for (int i = 0; i < 300; ++i) tone.Step(1.0f / 60.0f, 50.0f, false);
  EXPECT_LT(tone.Volume(), 1e-3f);
  const float before = tone.Volume();
  // The engine is on again here, so any easing would raise the volume; a zero time step must leave
  // it exactly as it was.
  tone.Step(0.0f, 50.0f, true);  // no time passed, nothing changes
  EXPECT_FLOAT_EQ(tone.Volume(), before);
}
