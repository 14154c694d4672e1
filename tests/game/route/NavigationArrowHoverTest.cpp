#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/route/NavigationArrowHover.h"

namespace {

struct HoverFixture : ::testing::Test {
  engine::Engine engine;
  engine::SceneObject* bus = nullptr;
  engine::SceneObject* camera = nullptr;
  engine::SceneObject* arrow = nullptr;
  NavigationArrowHover* hover = nullptr;

  HoverFixture() {
    engine::Scene& scene = engine.ActiveScene();
    bus = &scene.CreateObject("Bus");
    bus->SetTag("Player");
    bus->SetPosition({10.0f, 0.5f, -4.0f});
    camera = &scene.CreateObject("MainCamera");
    arrow = &scene.CreateObject("NavArrow");
    hover = &arrow->AddComponent<NavigationArrowHover>();
    hover->shape = &arrow->CreateChild("ArrowShape");
    hover->chaseCamera = camera;
  }
};

}  // namespace

TEST_F(HoverFixture, FloatsOverTheBusKeepingOnlyTheTurnTowardsTheStopAndTiltingItsNoseUp) {
  const engine::Vec3 stop{40.0f, 0.0f, 26.0f};  // 30 m along x and z from the bus: heading 45 degrees
  engine.RunFrames(1);                          // the first late frame brings the arrow over the bus
  for (int frame = 0; frame < 40; ++frame) {
    arrow->LookAt(stop);  // as the stop sequencer does each frame, from wherever the arrow is
    engine.RunFrames(1);
    SCOPED_TRACE(frame);
    const engine::Vec3 p = arrow->Position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.z, -4.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f + hover->height, hover->bobAmplitude + 1e-4f);
    const engine::Vec3 f = arrow->Forward();
    EXPECT_NEAR(f.x, f.z, 1e-3f) << "turned towards the stop about the vertical only";
    EXPECT_GT(f.x, 0.0f);
    EXPECT_NEAR(std::asin(f.y) * 57.29578f, hover->tilt, 0.05f) << "the nose is up by the tilt, not more";
  }
  bus->SetPosition({-3.0f, 0.0f, 7.0f});
  engine.RunFrames(1);
  EXPECT_NEAR(arrow->Position().x, -3.0f, 1e-4f) << "follows the bus";
}

TEST_F(HoverFixture, TheArrowIsDrawnOnlyWhileTheChaseCameraIsOn) {
  engine.RunFrames(1);
  EXPECT_TRUE(hover->shape->ActiveSelf());
  camera->SetActive(false);  // the stop camera took over
  engine.RunFrames(1);
  EXPECT_FALSE(hover->shape->ActiveSelf());
  camera->SetActive(true);
  engine.RunFrames(1);
  EXPECT_TRUE(hover->shape->ActiveSelf());
}
