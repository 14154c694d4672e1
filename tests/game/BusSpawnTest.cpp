/*
 * Checks which of three buses a selected index makes active, where the level's spawn point puts
 * that bus, and how far extra wheels turn per frame. The selection and placing tests share one
 * fixture: the index goes into a static, then the scene loads inline, so the selector and the
 * spawn point have already acted when the constructor returns. The wheel test has no selector and
 * builds its own engine.
 */
#include <gtest/gtest.h>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/vehicle/VehicleController.h"
#include "game/garage/StoreManager.h"
#include "game/route/BusSelector.h"
#include "game/route/BusSpwanPoint.h"
#include "game/route/ExtraRearWheelsRotator.h"

namespace {

// Three buses behind a selector, and a level with a spawn point, laid out in that order.
struct ThreeBuses {
  engine::Engine engine;
  std::vector<engine::SceneObject*> buses;
  engine::SceneObject* level = nullptr;

  // The scene builder captures this, so the object must stay where it was constructed.
  explicit ThreeBuses(int selected) {
    // Must precede the load, which is when the selector reads it. The static outlives the fixture,
    // so the index stays set for whatever runs next.
    StoreManager::selectedBus = selected;
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    engine.Catalogue().Add({"Level", nullptr, [this](engine::Scene& s, const engine::ScenePayload&) {
                              auto& selector = s.CreateObject("BusSelector").AddComponent<BusSelector>();
                              for (int i = 0; i < 3; ++i) {
                                auto& bus = s.CreateObject("Bus" + std::to_string(i));
                                bus.SetTag("Player");
                                bus.AddComponent<engine::VehicleController>();
                                // All buses start inactive, so one found active later was switched
                                // on during the load.
                                bus.SetActive(false);
                                buses.push_back(&bus);
                              }
                              selector.buses = buses;
                              level = &s.CreateObject("Level1");
                              auto& spawn = level->CreateChild("Start");
                              spawn.SetPosition({5, 0, 7});
                              spawn.SetEulerAngles({0, 90, 0});
                              spawn.AddComponent<BusSpwanPoint>();
                            }});
    // Cleared right before the load, so a count of 1 refers to this fixture's load even when a
    // loop builds several.
    engine::DebugLog::ClearCaptured();
    engine.LoadSceneNow("Level");
  }
};

}  // namespace

TEST(BusSelector, ShowsOnlyTheChosenBusAndTheSpawnPointPlacesIt) {
  for (int selected : {0, 2}) {
    ThreeBuses s(selected);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.buses[i]->ActiveSelf(), i == selected) << selected << " " << i;
    engine::SceneObject* bus = s.buses[static_cast<std::size_t>(selected)];
    EXPECT_EQ(bus->Position(), (engine::Vec3{5, 0, 7}));
    EXPECT_NEAR(bus->EulerAngles().y, 90.0f, 0.01f);
    auto* spawn = s.level->FindChild("Start")->GetComponent<BusSpwanPoint>();
    EXPECT_EQ(spawn->playerBus, bus);
    // Every bus carries a controller, yet the engine-wide lookup must give the one on the active
    // bus.
    EXPECT_EQ(s.engine.FindComponent<engine::VehicleController>(),
              bus->GetComponent<engine::VehicleController>());
  }
}

TEST(BusSelector, AnIndexOutsideTheBusesShowsNoneAndSaysSo) {
  // 3 is the first index past the end and -1 the last before the start. With all buses left
  // inactive, the spawn point finds none by tag and logs a line too.
  for (int selected : {3, -1}) {
    ThreeBuses s(selected);
    for (auto* bus : s.buses) EXPECT_FALSE(bus->ActiveSelf());
    EXPECT_EQ(engine::DebugLog::Count("BusSelector on \"BusSelector\" has no bus at index " +
                                      std::to_string(selected) + " (it has 3); no bus is shown"),
              1);
    EXPECT_EQ(engine::DebugLog::Count("BusSpwanPoint on \"Start\" found no active bus tagged \"Player\""), 1);
  }
  // The loop leaves -1 in the static, so it is put back to 0 for later tests.
  StoreManager::selectedBus = 0;
}

TEST(BusSpwanPoint, PlacesTheBusAgainEachTimeItsLevelBecomesActive) {
  ThreeBuses s(1);
  engine::SceneObject* bus = s.buses[1];
  bus->SetPosition({40, 0, 40});
  // The level is active after loading, so it goes off first to make the next call a real change.
  s.level->SetActive(false);
  s.level->SetActive(true);
  EXPECT_EQ(bus->Position(), (engine::Vec3{5, 0, 7}));
}

TEST(ExtraRearWheelsRotator, TurnsEachWheelBySpeedInDegreesPerFrame) {
  engine::Engine engine;
  auto& bus = engine.ActiveScene().CreateObject("Bus");
  // No body: the readout keeps what is set, standing in for a bus at that speed.
  auto& car = bus.AddComponent<engine::VehicleController>();
  auto& left = bus.CreateChild("ExtraWheelL");
  auto& right = bus.CreateChild("ExtraWheelR");
  // A starting tilt shows that the turn is added to the wheel's pose and does not replace it.
  right.SetLocalEulerAngles({10, 0, 0});
  auto& rotator = bus.AddComponent<ExtraRearWheelsRotator>();
  // The null in the middle must be skipped without stopping the wheel after it from turning.
  rotator.extraWheels = {&left, nullptr, &right};
  ASSERT_EQ(rotator.car, &car);
  struct Case {
    float kmh;
    int frames;
    float leftAfter;  // degrees about x, from where it was
  };
  // The turn depends on the frame count, not on elapsed time: 12 km/h for 3 frames gives 3 * 12 =
  // 36 degrees.
  for (const Case& c : {Case{0.0f, 10, 0.0f}, Case{30.0f, 1, 30.0f}, Case{12.0f, 3, 36.0f}}) {
    const engine::Quat leftBefore = left.LocalRotation();
    const engine::Quat rightBefore = right.LocalRotation();
    car.SetCurrentSpeed(c.kmh);
    engine.RunFrames(c.frames);
    EXPECT_NEAR(engine::Quat::Angle(left.LocalRotation(), leftBefore), c.leftAfter, 0.05f) << c.kmh;
    EXPECT_NEAR(engine::Quat::Angle(right.LocalRotation(), rightBefore), c.leftAfter, 0.05f) << c.kmh;
  }
}
