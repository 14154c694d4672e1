/*
 * Checks how engine audio sources become a plan of desktop sounds: clips are sorted into kinds,
 * loops are reported while they play, and each start is reported once. Collect remembers what it
 * has already reported, so one SceneSound must be used throughout.
 */
#include <gtest/gtest.h>

#include "app/audio/SceneSound.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

using app::SceneSound;
using Kind = app::SceneSound::Kind;

TEST(SceneSound, ClipNamesAreHeardAsTheNearestDesktopSound) {
  struct Case {
    const char* clip;
    bool loop;
    Kind kind;
  };
  // The loop flag matters as well as the name: BusEngine as a loop is an engine sound, while
  // EngineStart, played once, is a click, as is an empty name.
  const Case cases[] = {{"BusHorn", false, Kind::kHorn},      {"MenuMusic", true, Kind::kMusic},
                        {"BusEngine", true, Kind::kEngine},   {"EngineStart", false, Kind::kClick},
                        {"ButtonClick", false, Kind::kClick}, {"", false, Kind::kClick}};
  for (const Case& c : cases) EXPECT_EQ(SceneSound::Classify(c.clip, c.loop), c.kind) << c.clip;
}

TEST(SceneSound, StartedClipsAndOneShotsPlayOnceLoopsPlayWhilePlayingAtTheirVolumes) {
  engine::Engine e;
  auto& click = e.ActiveScene().CreateObject("Ui").AddComponent<engine::AudioSource>("ButtonClick", 0.6f);
  auto& music =
      e.ActiveScene().CreateObject("Music").AddComponent<engine::AudioSource>("LevelMusic", 0.4f, true);
  auto& horn = e.ActiveScene().CreateObject("Bus").AddComponent<engine::AudioSource>("BusEngine", 1.0f, true);
  e.Device().SetListenerVolume(0.5f);
  SceneSound sound;

  SceneSound::Plan p = sound.Collect(e);
  EXPECT_FALSE(p.music);
  EXPECT_TRUE(p.effects.empty());
  EXPECT_FLOAT_EQ(p.listenerVolume, 0.5f);

  click.Play();
  music.Play();
  // The source's own BusEngine loop is never started, so the one-shot is its only sound.
  horn.PlayOneShot("BusHorn", 0.8f);
  p = sound.Collect(e);
  EXPECT_TRUE(p.music);
  EXPECT_FLOAT_EQ(p.musicVolume, 0.4f);
  ASSERT_EQ(p.effects.size(), 2u);
  EXPECT_EQ(p.effects[0].kind, Kind::kClick);
  EXPECT_FLOAT_EQ(p.effects[0].volume, 0.6f);
  EXPECT_EQ(p.effects[1].kind, Kind::kHorn);
  EXPECT_FLOAT_EQ(p.effects[1].volume, 0.8f);

  p = sound.Collect(e);
  EXPECT_TRUE(p.effects.empty()) << "each start is heard once";
  EXPECT_TRUE(p.music) << "the loop goes on";
  music.Pause();
  // No engine frame has run since the first Play, so this must be noticed as a new start, not as a
  // change from silent to playing.
  click.Play();
  p = sound.Collect(e);
  EXPECT_FALSE(p.music);
  EXPECT_EQ(p.effects.size(), 1u) << "a restart is heard again";
}
