#include <gtest/gtest.h>

#include <algorithm>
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

// Wherever the stop lies, the arrow floats over the bus, eases round to point at it about the
// vertical, and shows its face to the chase camera behind the bus, never its edge.
TEST_F(HoverFixture, FloatsOverTheBusEasingRoundToTheStopWithItsFaceToTheCamera) {
  camera->SetPosition({10.0f, 6.0f, -21.0f});
  struct Case {
    engine::Vec3 stop;
    float heading;
  } cases[] = {
      {{10, 0, 60}, 0}, {{40, 0, -4}, 90}, {{10, 0, -60}, 180}, {{-30, 0, -4}, -90}, {{40, 0, 26}, 45}};
  engine.RunFrames(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    float previous = hover->ShownHeading();
    float largestStep = 0.0f;
    for (int frame = 0; frame < 90; ++frame) {
      arrow->LookAt(c.stop);  // as the stop sequencer does each frame, from wherever the arrow is
      engine.RunFrames(1);
      float step = std::fabs(hover->ShownHeading() - previous);
      largestStep = std::max(largestStep, std::min(step, 360.0f - step));
      previous = hover->ShownHeading();
    }
    EXPECT_LT(largestStep, 20.0f) << "turns smoothly, no snap";
    float gap = std::fabs(hover->ShownHeading() - c.heading);
    EXPECT_LT(std::min(gap, 360.0f - gap), 1.0f) << "settles on the stop's heading";
    const engine::Vec3 p = arrow->Position();
    EXPECT_NEAR(p.x, 10.0f, 1e-4f);
    EXPECT_NEAR(p.z, -4.0f, 1e-4f);
    EXPECT_NEAR(p.y, 0.5f + hover->height, hover->bobAmplitude + 1e-4f);
    // The arrow's face (its up axis) looks towards the camera by at least the tilt's worth.
    const engine::Vec3 face = arrow->Rotation().Rotate(engine::Vec3::Up());
    const engine::Vec3 toCamera = (camera->Position() - p).Normalized();
    EXPECT_GT(engine::Vec3::Dot(face, toCamera), 0.75f);
    EXPECT_TRUE(hover->shape->ActiveSelf());
  }
  bus->SetPosition({-3.0f, 0.0f, 7.0f});
  engine.RunFrames(1);
  EXPECT_NEAR(arrow->Position().x, -3.0f, 1e-4f) << "follows the bus";
}

TEST_F(HoverFixture, TheArrowIsHiddenWhenTheCameraComesCloseToIt) {
  camera->SetPosition({10.0f, 6.0f, -21.0f});
  engine.RunFrames(1);
  EXPECT_TRUE(hover->shape->ActiveSelf());
  camera->SetPosition({10.0f, 5.5f, -8.0f});  // pressed up against the bus
  engine.RunFrames(1);
  EXPECT_FALSE(hover->shape->ActiveSelf()) << "it would fill the view";
  camera->SetPosition({10.0f, 6.0f, -21.0f});
  engine.RunFrames(1);
  EXPECT_TRUE(hover->shape->ActiveSelf());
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
