#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "VehicleFixture.h"

// The bus must feel like a heavy city bus: slow to pick up, firm brakes, a wide turning circle.
// These bounds are what a driver would notice; docs/handling.md gives the aims.

TEST(VehicleHandling, AcceleratesBrakesAndTurnsLikeACityBus) {
  {
    VehicleFixture f;
    f.Seconds(1.0f);
    f.Input().throttle = 1.0f;
    int steps = 0;
    ASSERT_TRUE(f.engine.RunUntil([&] { return ++steps, f.car->CurrentSpeed() >= 50.0f; }, 3000, 0.02f));
    const float seconds = static_cast<float>(steps) * 0.02f;
    EXPECT_GT(seconds, 10.0f) << "0-50 km/h";
    EXPECT_LT(seconds, 22.0f) << "0-50 km/h";

    f.Input().throttle = 0.0f;
    f.Input().brake = 1.0f;
    const float z0 = f.bus->Position().z;
    ASSERT_TRUE(f.engine.RunUntil([&] { return f.car->CurrentSpeed() < 0.5f; }, 1000, 0.02f));
    const float distance = f.bus->Position().z - z0;
    EXPECT_GT(distance, 12.0f) << "full brake from 50 km/h";
    EXPECT_LT(distance, 22.0f) << "full brake from 50 km/h";
    EXPECT_NEAR(f.bus->Position().x, 0.0f, 0.2f) << "brakes pull straight";
  }
  {
    VehicleFixture f;
    f.Input().wheelHeld = true;
    f.Input().wheelPosition = 1.0f;
    float minX = 1e9f, maxX = -1e9f;
    for (int i = 0; i < 1500; ++i) {
      f.Input().throttle = f.car->CurrentSpeed() < 8.0f ? 0.4f : 0.0f;
      f.Steps(1);
      if (i < 400) continue;
      // The outer front wheel's path sweeps the kerb-to-kerb circle.
      engine::Vec3 outer =
          f.bus->TransformPoint({-f.car->Settings().halfTrack, 0, f.car->Settings().frontAxleZ});
      minX = std::min(minX, outer.x);
      maxX = std::max(maxX, outer.x);
    }
    EXPECT_GT(maxX - minX, 19.0f) << "turning circle";
    EXPECT_LT(maxX - minX, 25.0f) << "turning circle";
  }
  {
    VehicleFixture f;
    f.Input().throttle = 1.0f;
    f.Seconds(42.0f);
    EXPECT_LE(f.car->CurrentSpeed(), f.car->Settings().topSpeed + 1.0f) << "governed";
    EXPECT_GT(f.car->CurrentSpeed(), f.car->Settings().topSpeed - 5.0f);
    EXPECT_LT(std::fabs(f.bus->Position().x), 1.0f) << "runs straight";
  }
}
