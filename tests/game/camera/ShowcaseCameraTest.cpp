/*
 * Checks an orbiting camera and a steadily turning object by running frames of a fixed length and
 * reading the resulting angles and positions. Orbit builds the scene while loading it, so target,
 * orientation and selfTurn are in place before the first frame. That frame sets up the camera, so
 * tests that measure a turn run it first and take their starting angle afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/camera/CameraRotationScript.h"
#include "game/camera/SimpleRotation.h"

namespace {

// A camera at a given orientation orbiting a target at (3, 1, -2), frames of 0.02 s driven by hand.
struct Orbit {
  // The engine owns the scene and its objects. The pointers below are filled in during the load
  // and are valid while that scene exists.
  engine::Engine engine;
  engine::SceneObject* camera = nullptr;
  engine::SceneObject* target = nullptr;
  CameraRotationScript* orbit = nullptr;

  // The loader captures withTarget and selfTurn by reference, so the scene is loaded inline,
  // before the constructor returns.
  explicit Orbit(engine::Vec3 euler, bool withTarget = true, bool selfTurn = true) {
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    engine.Catalogue().Add({"Show", nullptr, [&, euler](engine::Scene& s, const engine::ScenePayload&) {
                              target = &s.CreateObject("Bus");
                              target->SetPosition({3, 1, -2});
                              camera = &s.CreateObject("Camera");
                              camera->SetEulerAngles(euler);
                              // Far from the orbit's circle, so a camera that was placed can be
                              // told from one left alone.
                              camera->SetPosition({50, 50, 50});
                              orbit = &camera->AddComponent<CameraRotationScript>();
                              orbit->target = withTarget ? target : nullptr;
                              orbit->selfTurn = selfTurn;
                            }});
    engine.LoadSceneNow("Show");
  }
};

}  // namespace

TEST(CameraRotationScript, ClampAngleTable) {
  struct Case {
    float angle, min, max, expected;
  };
  // One turn at most is added or removed before limiting: -400 becomes -40 and then -20, 370
  // becomes 10, and 725 becomes 365 and then 360, not 5. 350 is within one turn, so it is not read
  // as -10 but limited to 80.
  const Case cases[] = {{-400, -20, 80, -20}, {370, -20, 80, 10}, {350, -20, 80, 80},
                        {10, -20, 80, 10},   {-10, -20, 80, -10}, {725, 0, 360, 360}};
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(CameraRotationScript::ClampAngle(c.angle, c.min, c.max), c.expected) << c.angle;
}

TEST(CameraRotationScript, KeepsADownwardPitchAndTurnsAnUpwardOneIntoTheUpperLimit) {
  struct Case {
    float pitch, kept;
  };
  // ClampAngle would keep -10 but turns 350 into 80, so the result of 80 shows that an upward
  // pitch arrives as 350.
  for (const Case c : {Case{10.0f, 10.0f}, Case{-10.0f, 80.0f}}) {
    Orbit o({c.pitch, 0, 0});
    o.engine.RunFrames(5, 0.02f);
    EXPECT_NEAR(o.orbit->y, c.kept, 1e-3f) << c.pitch;
    EXPECT_NEAR(o.camera->EulerAngles().x, c.kept, 1e-2f) << c.pitch;
    // On its circle, distance 10 from the target, looking straight at it.
    const engine::Vec3 toTarget = o.target->Position() - o.camera->Position();
    EXPECT_NEAR(toTarget.Length(), 10.0f, 1e-3f);
    // Scaling by 0.1 makes the 10 long vector a unit vector, so a dot product of 1 means that both
    // directions agree.
    EXPECT_NEAR(engine::Vec3::Dot(toTarget * 0.1f, o.camera->Forward()), 1.0f, 1e-4f);
  }
}

TEST(CameraRotationScript, TurnsTwoHundredFiftyDegreesInTwoSecondsAndFollowsTheTarget) {
  Orbit o({10, 30, 0});
  o.engine.RunFrames(1, 0.02f);
  const float start = o.orbit->x;
  const float height = o.camera->Position().y;
  // 100 frames of 0.02 s make 2 s, that is 125 degrees per second or 2.5 per frame.
  o.engine.RunFrames(100, 0.02f);
  EXPECT_NEAR(o.orbit->x - start, 250.0f, 1e-2f);
  EXPECT_NEAR(o.camera->Position().y, height, 1e-3f) << "constant height";
  o.target->SetPosition({3, 1, 20});
  // The target has jumped 22 units, and a single frame restores the distance, so the camera
  // follows without lag.
  o.engine.RunFrames(1, 0.02f);
  EXPECT_NEAR((o.target->Position() - o.camera->Position()).Length(), 10.0f, 1e-3f);
}

TEST(CameraRotationScript, WithoutATargetNothingMovesOrCounts) {
  Orbit o({10, 30, 0}, false, false);
  // Four seconds, well past the one second after which a camera with a target starts to turn by
  // itself.
  o.engine.RunFrames(200, 0.02f);
  EXPECT_EQ(o.camera->Position(), (engine::Vec3{50, 50, 50}));
  EXPECT_FLOAT_EQ(o.orbit->selfTurnTime, 0.0f);
  EXPECT_FALSE(o.orbit->selfTurn);
}

TEST(CameraRotationScript, StandsStillForTheFirstSecondWhenNotTurningThenTurns) {
  Orbit o({10, 30, 0}, true, false);
  o.engine.RunFrames(1, 0.02f);
  const float start = o.orbit->x;
  o.engine.RunFrames(48, 0.02f);  // 0.98 s of frames
  EXPECT_FLOAT_EQ(o.orbit->x, start);
  EXPECT_FALSE(o.orbit->selfTurn);
  // Brings the total to 52 frames or 1.04 s. The margin avoids depending on the exact frame in
  // which the summed float time reaches 1 s.
  o.engine.RunFrames(3, 0.02f);  // the second is reached within these; the turn starts after it
  EXPECT_TRUE(o.orbit->selfTurn);
  EXPECT_GT(o.orbit->x, start);
}

TEST(SimpleRotation, StepsBySpeedTimesThePhysicsStepEveryFrameWhateverTheFrameTime) {
  struct Case {
    bool antiClockWise;
    float frameSeconds, perFrame;
  };
  // The last case has frames five times as long but the same step of 0.2, so both anticlockwise
  // cases end at 40 + 10 × 0.2 = 42.
  for (const Case c : {Case{false, 0.02f, -0.2f}, Case{true, 0.02f, 0.2f}, Case{true, 0.1f, 0.2f}}) {
    engine::Engine engine;
    engine::SceneObject& o = engine.ActiveScene().CreateObject("Sign");
    // Starting at 40 keeps the clockwise result at 38, clear of the wrap at zero.
    o.SetLocalEulerAngles({0, 0, 40});
    o.AddComponent<SimpleRotation>().antiClockWise = c.antiClockWise;
    engine.RunFrames(10, c.frameSeconds);
    EXPECT_NEAR(o.LocalEulerAngles().z, 40.0f + 10 * c.perFrame, 1e-3f) << c.antiClockWise << c.frameSeconds;
  }
}
