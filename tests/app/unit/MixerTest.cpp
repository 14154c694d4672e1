/*
 * Reads back the floats the mixer writes, then checks how the app's audio object drives a mixer of
 * its own. Each mixer test starts from a fresh fixture, sets clips playing on its one source and
 * calls Mix. Playback carries on from one Mix to the next, so the order of calls within a test
 * matters. The last test steps the audio object before and after its sounds are ready.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/audio/AppAudio.h"
#include "app/audio/Mixer.h"
#include "engine/core/DebugLog.h"

using app::Mixer;
using app::SoundClip;

namespace {

// A mixer running at the clips' own rate, with a constant clip so levels are easy to read.
struct MixerFixture : ::testing::Test {
  // Declared first because the initialisers of the next two fields call it.
  Mixer mixer{1000};
  int constant = mixer.AddClip(SoundClip{"constant", 1000, std::vector<float>(100, 0.5f), true});
  int source = mixer.AddSource();

  std::vector<float> Mix(int frames) {
    // Two floats a frame, frame i starting at 2 * i. No test expects -9, so a sample left
    // unwritten shows up.
    std::vector<float> out(static_cast<std::size_t>(frames) * 2, -9.0f);
    mixer.Mix(out.data(), frames);
    return out;
  }
};

}  // namespace

TEST_F(MixerFixture, AClipAtHalfTheOutputRateLastsTwiceAsLongWithItsSamplesInterpolated) {
  const int ramp = mixer.AddClip(SoundClip{"ramp", 500, {0.0f, 0.2f, 0.4f, 0.6f}, false});
  mixer.Play(source, ramp, false);
  const auto out = Mix(10);
  // Each frame moves half a sample: frame 1 falls midway between 0 and 0.2, giving 0.1. Frame 7,
  // at 3.5, has no later sample to blend with and holds 0.6; frame 8 reaches 4, the end.
  const float expected[] = {0.0f, 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.6f, 0.0f, 0.0f};
  for (int i = 0; i < 10; ++i) EXPECT_NEAR(out[static_cast<std::size_t>(2 * i)], expected[i], 1e-6f) << i;
  EXPECT_FALSE(mixer.IsPlaying(source));
}

TEST_F(MixerFixture, SourceAndListenerVolumesMultiplyIntoBothChannels) {
  mixer.Play(source, constant, true);
  mixer.SetVolume(source, 0.5f);
  mixer.SetListenerVolume(0.5f);
  const auto out = Mix(10);
  for (float s : out) EXPECT_FLOAT_EQ(s, 0.125f);
  mixer.SetListenerVolume(0.0f);
  for (float s : Mix(10)) EXPECT_FLOAT_EQ(s, 0.0f);
  mixer.SetListenerVolume(7.0f);  // clamped to 1
  EXPECT_FLOAT_EQ(mixer.ListenerVolume(), 1.0f);
}

TEST_F(MixerFixture, OnceClipsEndLoopsWrapAndPitchChangesTheRate) {
  mixer.Play(source, constant, false);
  auto out = Mix(150);
  EXPECT_FLOAT_EQ(out[2 * 99], 0.5f);
  EXPECT_FLOAT_EQ(out[2 * 100], 0.0f);
  EXPECT_FALSE(mixer.IsPlaying(source));

  mixer.Play(source, constant, false);
  mixer.SetPitch(source, 2.0f);
  out = Mix(60);
  EXPECT_FLOAT_EQ(out[2 * 49], 0.5f);
  EXPECT_FLOAT_EQ(out[2 * 50], 0.0f);  // 100 samples at double speed last 50 frames

  mixer.SetPitch(source, 1.0f);
  mixer.Play(source, constant, true);
  out = Mix(350);
  // 350 frames run through the 100 samples three and a half times, so sound here means the clip
  // wrapped.
  EXPECT_FLOAT_EQ(out[2 * 349], 0.5f);
  EXPECT_TRUE(mixer.IsPlaying(source));
}

TEST_F(MixerFixture, OneShotsLayerOverTheClipAndTheSumIsClipped) {
  const int blip = mixer.AddClip(SoundClip{"blip", 1000, std::vector<float>(10, 0.4f), false});
  mixer.Play(source, constant, true);
  mixer.PlayOneShot(source, blip, 0.5f);
  auto out = Mix(20);
  EXPECT_FLOAT_EQ(out[0], 0.7f);
  EXPECT_FLOAT_EQ(out[2 * 15], 0.5f);  // the one-shot is over
  mixer.PlayOneShot(source, constant, 1.0f);
  mixer.PlayOneShot(source, constant, 1.0f);
  out = Mix(5);
  EXPECT_FLOAT_EQ(out[0], 1.0f);  // 1.5 clipped
  mixer.Stop(source);
  EXPECT_FALSE(mixer.IsPlaying(source));
  // Both one-shots had 95 samples left, so silence shows that Stop ends them along with the loop.
  for (float s : Mix(5)) EXPECT_FLOAT_EQ(s, 0.0f);
}

TEST_F(MixerFixture, UnknownSourcesAndClipsAreLoggedAndIgnored) {
  // The captured log is static, so messages from earlier tests could otherwise satisfy the checks
  // below.
  engine::DebugLog::ClearCaptured();
  mixer.Play(source, 42, true);
  mixer.Play(-1, constant, true);
  mixer.SetVolume(9, 1.0f);
  mixer.PlayOneShot(source, -3);
  EXPECT_TRUE(engine::DebugLog::Contains("Mixer Play: no clip 42"));
  EXPECT_TRUE(engine::DebugLog::Contains("Mixer Play: no audio source -1"));
  EXPECT_TRUE(engine::DebugLog::Contains("Mixer SetVolume: no audio source 9"));
  EXPECT_TRUE(engine::DebugLog::Contains("Mixer PlayOneShot: no clip -3"));
  EXPECT_FALSE(mixer.IsPlaying(source));
  for (float s : Mix(5)) EXPECT_FLOAT_EQ(s, 0.0f);
}

TEST(AppAudio, SoundsAreMadeOnlyWhenAskedForAndMusicAskedForEarlyStartsWhenReady) {
  app::AppAudio audio;
  audio.SetMusic(true, 0.5f);
  audio.Step(1.0f / 60.0f, 0.0f, true);
  // Nothing is synthesised while the game builds its first frame.
  EXPECT_FALSE(audio.SoundsReady());
  EXPECT_FALSE(audio.MixerForTests().IsPlaying(2));
  audio.WaitForSounds();
  ASSERT_TRUE(audio.SoundsReady());
  // Music is not asked for again: the request made before the sounds were ready has to have been
  // kept.
  audio.Step(1.0f / 60.0f, 0.0f, true);
  EXPECT_TRUE(audio.MixerForTests().IsPlaying(2));  // the music source
  EXPECT_TRUE(audio.MixerForTests().IsPlaying(1));  // the engine loop
  audio.SetMusic(false);
  EXPECT_FALSE(audio.MixerForTests().IsPlaying(2));
}
