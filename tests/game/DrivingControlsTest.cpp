/*
 * Presses the on-screen driving controls against a working vehicle controller and checks both
 * sides of a press: which indicator shows and what the bus does. The two can differ, because an
 * indicator switches at once while the engine may ignore the request and the tests let frames run
 * before they read the gear. Each test builds its own Hud, which wires the parts by hand, runs the
 * set-up operations and then 60 frames, so it begins with drive engaged and the mirror hidden.
 */
#include "game/hud/DrivingControls.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioEvents.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/vehicle/GearButton.h"
#include "engine/vehicle/VehicleController.h"
#include "platform/MemoryPreferenceStore.h"

using EngineState = engine::VehicleController::EngineState;

namespace {

// A bus on the ground, its gear button, and a HUD with the controls and their indicators.
struct Hud {
  engine::Engine engine;
  platform::MemoryPreferenceStore store;
  engine::VehicleController* car = nullptr;
  DrivingControls* controls = nullptr;

  Hud() {
    // Provided before any object exists, so a component can find the store however early it looks.
    engine.Provide<platform::PreferenceStore>(&store);
    engine::Scene& s = engine.ActiveScene();
    // The box is 1 m thick and centred at y = -0.5, which puts its top face at y = 0.
    s.CreateObject("Ground").AddComponent<engine::BoxCollider>(engine::Vec3{100, 1, 100}, false,
                                                               engine::Vec3{0, -0.5f, 0});
    auto& bus = s.CreateObject("Bus");
    bus.AddComponent<engine::RigidBody>(12000.0f).SetCenterOfMass({0, 1, 0});
    // The hull is 2.65 m high around y = 1.675, so it spans 0.35 to 3.0 and its underside stays
    // clear of the ground.
    bus.CreateChild("Body").AddComponent<engine::BoxCollider>(engine::Vec3{2.5f, 2.65f, 12}, false,
                                                              engine::Vec3{0, 1.675f, 0});
    car = &bus.AddComponent<engine::VehicleController>();
    s.CreateObject("GearBox").AddComponent<engine::GearButton>();
    auto& hud = s.CreateObject("HUD");
    controls = &hud.AddComponent<DrivingControls>();
    controls->gearBox = s.Find("GearBox");
    // Each entry pairs the address of a field with the name of the child stored in it. Only the
    // first needs std::pair spelled out, as the element type is deduced from it.
    for (auto [field, name] : {std::pair{&controls->backMirror, "BackMirror"},
                               {&controls->engineOn, "EngineOn"},
                               {&controls->engineOff, "EngineOff"},
                               {&controls->gearD, "GearD"},
                               {&controls->gearR, "GearR"}}) {
      *field = &hud.CreateChild(name);
    }
    controls->audioSourceForSound = &hud.AddComponent<engine::AudioSource>();
    // These need the fields above: they switch the mirror and the gear indicators, and work
    // through gearBox. FindEngineBox fills engineBox, which the engine buttons use.
    controls->HideBackMirror();
    controls->GearD();
    controls->FindEngineBox();
    engine.RunFrames(60);
  }
  bool Shown(engine::SceneObject* o) const { return o->ActiveSelf(); }
};

}  // namespace

TEST(DrivingControls, SetUpEngagesDriveHidesTheMirrorAndFindsTheBus) {
  Hud h;
  EXPECT_EQ(h.controls->engineBox, &h.car->Object());
  EXPECT_FALSE(h.controls->backMirrorBool);
  EXPECT_FALSE(h.Shown(h.controls->backMirror));
  EXPECT_TRUE(h.Shown(h.controls->gearD));
  EXPECT_FALSE(h.Shown(h.controls->gearR));
  EXPECT_EQ(h.car->Gears().Gear(), 1);
  // Operations can also be run by name through RunOperation, so these strings must keep matching.
  for (const char* op :
       {"GearD", "GearR", "EngineON", "EngineOFF", "ResetBus", "OnHornClick", "EnableDisableBackMirror"}) {
    EXPECT_TRUE(h.controls->HasOperation(op)) << op;
  }
}

TEST(DrivingControls, EngineButtonsSwitchIndicatorsEvenWhenTheControllerIgnoresThem) {
  Hud h;
  // The engine is already running after set-up, and a start request still sends it back to
  // cranking.
  h.controls->EngineOFF();  // asks for a start
  EXPECT_FALSE(h.Shown(h.controls->engineOn));
  EXPECT_TRUE(h.Shown(h.controls->engineOff));
  EXPECT_EQ(h.car->GetEngineState(), EngineState::kCranking);
  h.controls->EngineON();  // asks for a stop while starting: the indicator switches, the engine goes on
  EXPECT_TRUE(h.Shown(h.controls->engineOn));
  EXPECT_FALSE(h.Shown(h.controls->engineOff));
  EXPECT_EQ(h.car->GetEngineState(), EngineState::kCranking);
  // 125 frames outlast the cranking. The same stop request that was ignored before now takes
  // effect, this time called by name.
  h.engine.RunFrames(125);
  EXPECT_EQ(h.car->GetEngineState(), EngineState::kRunning);
  h.controls->RunOperation("EngineON");
  EXPECT_EQ(h.car->GetEngineState(), EngineState::kOff);
}

TEST(DrivingControls, ResetWhileInReverseLiftsTheBusAndEngagesDrive) {
  Hud h;
  h.controls->GearR();
  EXPECT_FALSE(h.Shown(h.controls->gearD));
  EXPECT_TRUE(h.Shown(h.controls->gearR));
  h.engine.RunFrames(30);
  ASSERT_EQ(h.car->Gears().Gear(), -1);
  // Read after the frames in reverse, since the lift is measured from where the bus is at that
  // moment.
  const float y = h.car->Object().Position().y;
  h.controls->ResetBus();
  // The lift and the indicators show before another frame runs; the gear itself is read only after
  // 30 more.
  EXPECT_FLOAT_EQ(h.car->Object().Position().y, y + 3.0f);
  EXPECT_TRUE(h.Shown(h.controls->gearD));
  EXPECT_FALSE(h.Shown(h.controls->gearR));
  h.engine.RunFrames(30);
  EXPECT_EQ(h.car->Gears().Gear(), 1);
}

TEST(DrivingControls, HornPlaysOnlyWithSoundOnAndTheMirrorToggles) {
  Hud h;
  engine::DebugLog::ClearCaptured();
  h.controls->OnHornClick();
  // With no "Sound" key stored the horn counts as off: nothing is queued and a line is logged
  // instead.
  EXPECT_EQ(h.engine.Audio().Pending().size(), 0u);
  EXPECT_EQ(engine::DebugLog::Count("Turn On Sound To Hear"), 1);
  // The next click must pick up the new value from the store without set-up being run again. No
  // frame runs in between, so the queued sound can still be read.
  h.store.WriteInt("Sound", 1);
  h.controls->OnHornClick();
  ASSERT_EQ(h.engine.Audio().Pending().size(), 1u);
  EXPECT_EQ(h.engine.Audio().Pending()[0].clip, "BusHorn");
  EXPECT_FLOAT_EQ(h.engine.Audio().Pending()[0].volume, 0.8f);

  h.controls->EnableDisableBackMirror();
  EXPECT_TRUE(h.controls->backMirrorBool);
  EXPECT_TRUE(h.Shown(h.controls->backMirror));
  h.controls->EnableDisableBackMirror();
  EXPECT_FALSE(h.controls->backMirrorBool);
  EXPECT_FALSE(h.Shown(h.controls->backMirror));
}

TEST(DrivingControls, MissingPartsWriteALineAndDoNothing) {
  Hud h;
  h.controls->engineBox = nullptr;
  h.controls->gearBox = nullptr;
  engine::DebugLog::ClearCaptured();
  h.controls->EngineOFF();
  h.controls->GearR();
  EXPECT_EQ(engine::DebugLog::Count("DrivingControls.EngineOFF: engineBox carries no vehicle controller"), 1);
  EXPECT_EQ(engine::DebugLog::Count("DrivingControls.GearR: gearBox carries no gear button"), 1);
  // A start request that got through would have left the engine cranking, as in the engine button
  // test.
  EXPECT_EQ(h.car->GetEngineState(), EngineState::kRunning);
  EXPECT_TRUE(h.Shown(h.controls->gearR)) << "the indicator still shows the choice";
}
