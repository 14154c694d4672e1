/*
 * Checks how the figures at a bus stop react when GameController::isParked goes up, one on a fixed
 * waypoint path and one that finds its own way round a wall. Stop registers a scene whose builder
 * fills the fixture's pointers, and its constructor loads that scene, so a test can use them as
 * soon as a Stop exists. The tests then raise or lower the static flag by hand and advance time in
 * 0.02 s frames. Because the flag outlives a test, each Stop begins by putting it back to false.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/PathFindingWalker.h"
#include "engine/navigation/PathFollower.h"
#include "engine/navigation/WalkableGround.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/vehicle/VehicleController.h"
#include "game/route/GameController.h"
#include "game/route/MoveToBus.h"
#include "game/route/NavmeshAgentScript.h"
#include "game/state/CarryOverFlags.h"

namespace {

// A stop: the bus with its controls off, both cameras, a figure on a path to the door and one
// that finds its way round the shelter's wall to the door.
struct Stop {
  engine::Engine engine;
  engine::VehicleController* car = nullptr;
  engine::Camera *mainCam = nullptr, *busCam = nullptr;
  engine::SceneObject* walker = nullptr;
  engine::SceneObject* finder = nullptr;
  MoveToBus* move = nullptr;
  engine::PathFindingWalker* agent = nullptr;
  int walkEnds = 0;
  static constexpr float kFrame = 0.02f;

  Stop() {
    CarryOverFlags::ResetToLaunchValues();
    GameController::isParked = false;
    // The builder captures this, so a Stop has to stay at the address where it was constructed.
    engine.Catalogue().Add(
        {"Stop", nullptr, [this](engine::Scene& s, const engine::ScenePayload&) { Build(s); }});
    engine.LoadSceneNow("Stop");
  }
  void Build(engine::Scene& s) {
    s.Physics().SetGravity({0, 0, 0});
    auto& bus = s.CreateObject("Bus");
    bus.AddComponent<engine::RigidBody>(12000.0f);
    bus.CreateChild("Hull").AddComponent<engine::BoxCollider>(engine::Vec3{2.5f, 2.6f, 12}, false);
    car = &bus.AddComponent<engine::VehicleController>();
    auto& chase = s.CreateObject("Chase");
    chase.SetTag("MainCamera");
    mainCam = &chase.AddComponent<engine::Camera>();
    auto& stopView = s.CreateObject("StopView");
    stopView.SetTag("BusCam");
    busCam = &stopView.AddComponent<engine::Camera>();
    busCam->SetEnabled(false);

    walker = &s.CreateObject("Walker");
    walker->SetPosition({8, 0, 0});
    // State 7 is neither the 0 expected before the halt nor the 1 expected after it, so neither
    // reading can be this starting value.
    walker->AddComponent<engine::Animator>().SetInteger("CurrentState", 7);
    auto& path = walker->AddComponent<engine::PathFollower>();
    path.waypoints = {{6, 0, 0}, {6, 0, 3}, {2, 0, 3}};
    path.speed = 1.0f;
    path.onWalkEnd = [this] { ++walkEnds; };
    move = &walker->AddComponent<MoveToBus>();

    auto& ground = s.CreateObject("Pavement").AddComponent<engine::WalkableGround>();
    // The second box is a wall from z = -4 to 4 at x = 5, straight across the line from the finder
    // at x = 9 to the door at x = 2, so a direct walk is impossible.
    ground.boxes = {{{5, -0.1f, 0}, {14, 0.2f, 14}}, {{5, 0.6f, 0}, {0.5f, 1.2f, 8}}};
    auto& door = s.CreateObject("Door");
    door.SetPosition({2, 0, 0});
    finder = &s.CreateObject("Finder");
    finder->SetPosition({9, 0, 0});
    agent = &finder->AddComponent<engine::PathFindingWalker>();
    agent->speed = 2.0f;
    auto& script = finder->AddComponent<NavmeshAgentScript>();
    script.agent = agent;
    script.target = &door;
  }
  void Seconds(double s) { engine.RunFrames(static_cast<int>(s / kFrame + 0.5), kFrame); }
};

}  // namespace

TEST(MoveToBus, WaitsForTheHaltThenWalksAndSwitchesTheCamerasOnce) {
  Stop st;
  EXPECT_EQ(st.move->anim->GetInteger("CurrentState"), 0);
  EXPECT_FALSE(st.walker->GetComponent<engine::PathFollower>()->Enabled());
  // Build never assigns carManager, so this shows that MoveToBus found the bus's controller by
  // itself.
  EXPECT_EQ(st.move->carManager, st.car);
  st.Seconds(2.0);
  EXPECT_EQ(st.walker->Position(), (engine::Vec3{8, 0, 0})) << "nobody walks before the halt";

  GameController::isParked = true;
  st.engine.RunFrames(1, Stop::kFrame);
  EXPECT_TRUE(st.move->testControls);
  EXPECT_EQ(st.move->anim->GetInteger("CurrentState"), 1);
  EXPECT_FALSE(st.mainCam->Enabled());
  EXPECT_TRUE(st.busCam->Enabled());

  // The view is given back while the flag stays up: the figure does not take it again.
  st.mainCam->SetEnabled(true);
  st.busCam->SetEnabled(false);
  st.Seconds(3.0);
  EXPECT_TRUE(st.mainCam->Enabled());
  EXPECT_FALSE(st.busCam->Enabled());

  // 2 + 3 + 4 m at 1 m/s: the walk ends after 9 s.
  st.Seconds(5.0);
  EXPECT_EQ(st.walkEnds, 0);
  // One frame, 3 s and 5 s make 8.02 s, still short of 9; these 1.1 s carry the clock to 9.12 s.
  st.Seconds(1.1);
  EXPECT_EQ(st.walkEnds, 1);
  EXPECT_EQ(st.walker->Position(), (engine::Vec3{2, 0, 3}));

  // Switched off first, so that only the named operation can account for the controls being on
  // afterwards.
  st.car->SetControlEnabled(false);
  st.move->RunOperation("SwitchCamAndControls");
  EXPECT_TRUE(st.car->ControlEnabled());
}

TEST(NavmeshAgentScript, WalksRoundTheShelterToTheDoorAndOnAfterTheFlagFalls) {
  Stop st;
  st.Seconds(1.0);
  EXPECT_FALSE(st.agent->Destination().has_value());
  GameController::isParked = true;
  st.engine.RunFrames(1, Stop::kFrame);
  ASSERT_TRUE(st.agent->Destination().has_value());
  EXPECT_GE(st.agent->Corners().size(), 3u) << "round the shelter's wall";
  GameController::isParked = false;  // the bus leaves the volume
  // The detour past the wall's end is about 11 m, or 5.5 s at 2 m/s, so 12 s leaves ample time.
  st.Seconds(12.0);
  EXPECT_TRUE(st.agent->Arrived());
  EXPECT_NEAR(engine::Vec3::Distance(st.finder->Position(), {2, 0, 0}), 0.0f, 0.3f);
}
