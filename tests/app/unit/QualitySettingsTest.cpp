#include <gtest/gtest.h>

#include "app/render/QualitySettings.h"
#include "engine/core/DebugLog.h"

using app::QualitySettings;

TEST(QualitySettings, HigherLevelsRenderSharperAndKnownLevelsLogNothing) {
  engine::DebugLog::ClearCaptured();
  const auto low = QualitySettings::ForLevel(1);
  const auto medium = QualitySettings::ForLevel(3);
  const auto high = QualitySettings::ForLevel(5);
  EXPECT_TRUE(engine::DebugLog::Captured().empty());
  EXPECT_LT(low.renderScale, medium.renderScale);
  EXPECT_LT(medium.renderScale, high.renderScale);
  EXPECT_FLOAT_EQ(high.renderScale, 1.0f);
  // Each level draws its own kind of shadow: none, contact patches, then sun shadow maps.
  EXPECT_FALSE(low.shadowMap || low.contactShadows);
  EXPECT_TRUE(medium.contactShadows && !medium.shadowMap);
  EXPECT_TRUE(high.shadowMap && !high.contactShadows);
  EXPECT_EQ(low.msaaSamples, 0);
  // Lower levels see less far and shade more cheaply; the highest sees what the scene asks for.
  EXPECT_LT(low.viewDistance, medium.viewDistance);
  EXPECT_LT(medium.viewDistance, high.viewDistance);
  EXPECT_FLOAT_EQ(high.viewDistance, 1.0f);
  EXPECT_LT(low.detailDistance, medium.detailDistance);
  EXPECT_LT(medium.detailDistance, high.detailDistance);
  EXPECT_FLOAT_EQ(high.detailDistance, 1.0f);
  // The low level's fog ends nearer, but its detail bands do not follow it all the way: the change
  // from coarse to fine stays as far from the bus as before.
  EXPECT_LT(low.viewDistance, low.detailDistance);
  EXPECT_TRUE(low.simpleShading && medium.simpleShading && !high.simpleShading);
  EXPECT_TRUE(low.nearestMipmaps && !medium.nearestMipmaps && !high.nearestMipmaps);
  // The low and medium levels draw the mirror's picture on every other frame, the high one on each.
  EXPECT_EQ(low.insetEvery, 2);
  EXPECT_EQ(medium.insetEvery, 2);
  EXPECT_EQ(high.insetEvery, 1);
}

TEST(QualitySettings, UnknownLevelsFallToTheNearestLowerKnownOne) {
  const struct { int asked, used; } cases[] = {{-3, 1}, {0, 1}, {2, 1}, {4, 3}, {6, 5}, {100, 5}};
  for (const auto& c : cases) {
    engine::DebugLog::ClearCaptured();
    EXPECT_EQ(QualitySettings::ForLevel(c.asked).level, c.used) << c.asked;
    EXPECT_EQ(engine::DebugLog::Captured().size(), 1u) << c.asked;
  }
}
