#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/route/FigureWalk.h"

using engine::Vec3;

namespace {

struct WalkFixture : ::testing::Test {
  engine::Engine engine;
  engine::SceneObject* figure = nullptr;
  FigureWalk* walk = nullptr;
  std::array<engine::SceneObject*, 4> limbs{};

  void SetUp() override {
    figure = &engine.ActiveScene().CreateObject("Figure");
    walk = &figure->AddComponent<FigureWalk>();
    const char* names[] = {"LegL", "LegR", "ArmL", "ArmR"};
    for (std::size_t i = 0; i < 4; ++i) limbs[i] = walk->limbs[i] = &figure->CreateChild(names[i]);
    engine.RunFrames(1, 1.0f / 60.0f);
  }
  // The angle of a limb about its pivot, degrees, positive when its lower end swings forward.
  float Angle(std::size_t i) const {
    const Vec3 down = limbs[i]->LocalRotation().Rotate({0, -1, 0});
    return std::atan2(-down.z, -down.y) * -57.29578f;
  }
  // Moves the figure forward at speed (m/s) for n frames of 1/60 s.
  void Walk(float speed, int n) {
    for (int k = 0; k < n; ++k) {
      figure->SetPosition(figure->Position() + Vec3{0, 0, speed / 60.0f});
      engine.RunFrames(1, 1.0f / 60.0f);
    }
  }
};

}  // namespace

TEST_F(WalkFixture, LegsSwingOppositeWithArmsAgainstThemWhileWalking) {
  float widest = 0.0f;
  for (int k = 0; k < 90; ++k) {
    Walk(1.4f, 1);
    widest = std::max(widest, std::fabs(walk->Swing()));
    // Left and right legs mirror each other; each arm swings against the leg on its side.
    EXPECT_NEAR(Angle(0), -Angle(1), 1e-3f);
    EXPECT_NEAR(Angle(2), -Angle(0) * 0.66f, 1e-2f);
    EXPECT_NEAR(Angle(3), -Angle(1) * 0.66f, 1e-2f);
  }
  EXPECT_GT(widest, 0.8f * walk->swingDegrees);
  EXPECT_LE(widest, walk->swingDegrees + 1e-3f);
}

TEST_F(WalkFixture, AStandingFigureSettlesAtRestAndAJumpIsNoStep) {
  Walk(1.4f, 40);
  Walk(0.0f, 30);  // half a second standing
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(Angle(i), 0.0f, 1e-3f) << i;
  // Put somewhere else in one frame, as a scene does when it places a figure.
  figure->SetPosition(figure->Position() + Vec3{30, 0, 0});
  engine.RunFrames(1, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(walk->Swing(), 0.0f);
  // At rest the limbs are left alone: nothing under the figure counts as moved for the physics'
  // pose check or the renderer.
  const std::uint64_t rested = figure->SubtreeVersion();
  engine.RunFrames(30, 1.0f / 60.0f);
  EXPECT_EQ(figure->SubtreeVersion(), rested);
  Walk(1.4f, 5);
  EXPECT_GT(std::fabs(Angle(0)), 1.0f) << "walking again swings the legs";
}

// With the legs on pivots at hip height, the hips and body dip as the legs spread, so both feet
// keep to the ground all through the stride (a straight leg swung without the dip lifts its foot
// about 10 cm at full swing) and the body comes back up at rest.
TEST_F(WalkFixture, FeetStayOnTheGroundThroughTheStride) {
  constexpr float kHip = 0.86f;
  engine::SceneObject& body = figure->CreateChild("Body");
  body.SetLocalPosition({0, 0.9f, 0});
  walk->body = &body;
  for (std::size_t i = 0; i < 2; ++i) limbs[i]->SetLocalPosition({i == 0 ? -0.09f : 0.09f, kHip, 0});
  auto foot = [&](std::size_t i) {
    return limbs[i]->LocalPosition() + limbs[i]->LocalRotation().Rotate({0, -kHip, 0});
  };
  float lowestBody = 1.0f;
  for (int k = 0; k < 120; ++k) {
    Walk(1.4f, 1);
    for (std::size_t i = 0; i < 2; ++i) EXPECT_NEAR(foot(i).y, 0.0f, 0.005f) << "frame " << k << " leg " << i;
    lowestBody = std::min(lowestBody, body.LocalPosition().y);
  }
  EXPECT_LT(lowestBody, 0.9f - 0.05f) << "the body dips with the hips";
  Walk(0.0f, 40);
  EXPECT_NEAR(body.LocalPosition().y, 0.9f, 1e-4f);
  EXPECT_NEAR(limbs[0]->LocalPosition().y, kHip, 1e-4f);
}
