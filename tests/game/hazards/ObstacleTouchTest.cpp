#include <gtest/gtest.h>

#include "ParkingWorld.h"

namespace {

// Material changes of one obstacle, sampled every frame for the given time.
int FlashSteps(ParkingWorld& w, const std::string& name, double seconds) {
  int changes = 0;
  const engine::Material* last = w.MaterialOf(name);
  for (int i = 0; i < static_cast<int>(seconds / ParkingWorld::kFrame + 0.5); ++i) {
    w.e.RunFrames(1, ParkingWorld::kFrame);
    if (w.MaterialOf(name) != last) ++changes;
    last = w.MaterialOf(name);
  }
  return changes;
}

}  // namespace

// The first touch is forgiven and flashes only the touched obstacle; the next touch of another
// obstacle stops and freezes the bus, and the fail panel follows 3 s later. Barriers (triggers)
// and solid obstacles follow the same rule and share the count on the bus.
TEST(ObstacleTouch, FirstTouchIsForgivenTheSecondFailsWithThePanelThreeSecondsLater) {
  const std::pair<const char*, const char*> pairs[] = {{"A", "B"}, {"C", "D"}, {"A", "C"}, {"C", "A"}};
  for (auto [first, second] : pairs) {
    SCOPED_TRACE(std::string(first) + " then " + second);
    ParkingWorld w;
    w.Open();
    w.TouchWithBus(first);
    EXPECT_EQ(w.parking->counter, 1);
    EXPECT_TRUE(w.car->ControlEnabled());
    EXPECT_FALSE(w.Frozen());
    EXPECT_GT(FlashSteps(w, first, 1.6), 1) << "the first obstacle flashes";
    EXPECT_EQ(FlashSteps(w, second, 1.6), 0) << "the other does not";
    const float brake = w.car->BrakeStrength();
    EXPECT_GT(brake, 0.0f);

    w.TouchWithBus(second);
    EXPECT_FALSE(w.car->ControlEnabled());
    EXPECT_EQ(w.car->BrakeStrength(), 0.0f);
    EXPECT_TRUE(w.Frozen());
    EXPECT_FALSE(w.Rule(second).repeat1);
    EXPECT_TRUE(w.Rule(first).repeat1);
    EXPECT_EQ(engine::DebugLog::Count("REPEAT 1"), std::string(second) == "A" || std::string(second) == "B");
    EXPECT_NEAR(w.SecondsToFailPanel(), 3.0, 0.021);
    EXPECT_EQ(w.ui->fails, 1);
    EXPECT_EQ(w.parking->End().Current(), LevelEnd::State::kFailed);
    EXPECT_GT(FlashSteps(w, second, 1.6), 1);
  }
}

// Touching the same obstacle twice fails too, and gives it a second flash running beside the
// first: its material then changes twice per 0.75 s period.
TEST(ObstacleTouch, TouchingOneObstacleTwiceFailsAndDoublesItsFlash) {
  ParkingWorld w;
  w.Open();
  w.TouchWithBus("A");
  w.Seconds(0.3);  // the second touch comes at another phase of the flash
  const int single = FlashSteps(w, "A", 3.0);
  EXPECT_EQ(single, 4);
  w.TouchWithBus("A");
  EXPECT_TRUE(w.Frozen());
  w.Seconds(0.2);
  const int doubled = FlashSteps(w, "A", 3.0);
  EXPECT_EQ(doubled, 8);
}

// After A has failed the level, A again does nothing; another obstacle C still flashes and holds
// the bus, but the level ends once: one fail panel only.
TEST(ObstacleTouch, AfterTheFailOnlyOneFailPanelIsShown) {
  ParkingWorld w;
  w.Open();
  w.TouchWithBus("A");
  w.TouchWithBus("A");
  w.Seconds(1.0);
  w.TouchWithBus("A");
  EXPECT_EQ(engine::DebugLog::Count("REPEAT 1"), 1);
  w.TouchWithBus("C");
  EXPECT_FALSE(w.Rule("C").repeat1);
  EXPECT_TRUE(w.Frozen());
  EXPECT_GT(FlashSteps(w, "C", 1.6), 1);
  w.Seconds(8.0);
  EXPECT_EQ(w.ui->fails, 1);
}

// Anything not tagged "Player" touching an obstacle is logged and counts nothing.
TEST(ObstacleTouch, OtherObjectsCountNothing) {
  ParkingWorld w;
  w.Open();
  engine::DebugLog::ClearCaptured();
  auto& traffic = w.Obj("Car");
  for (const char* name : {"A", "C"}) {
    traffic.SetPosition(w.Obj(name).Position() + engine::Vec3{1.0f, 0, 0});
    w.e.RunFrames(3, ParkingWorld::kFrame);
    traffic.SetPosition({-60, 1, 0});
    w.e.RunFrames(3, ParkingWorld::kFrame);
    EXPECT_EQ(FlashSteps(w, name, 1.6), 0) << name;
  }
  EXPECT_GE(engine::DebugLog::Count("Traffic"), 2);
  EXPECT_EQ(w.parking->counter, 0);
  w.TouchWithBus("B");
  EXPECT_EQ(w.parking->counter, 1);
  EXPECT_FALSE(w.Frozen());
}

// The flash holds while the bus-stop level's finish flag is set, and goes on once it is cleared.
TEST(ObstacleTouch, FlashHoldsWhileTheBusStopLevelIsFinished) {
  ParkingWorld w;
  w.Open();
  w.TouchWithBus("C");
  BusManager::isFinished = true;
  const engine::Material* held = w.MaterialOf("C");
  EXPECT_EQ(FlashSteps(w, "C", 2.0), 0);
  EXPECT_EQ(w.MaterialOf("C"), held);
  BusManager::isFinished = false;
  EXPECT_GT(FlashSteps(w, "C", 2.0), 1);
}

// A failing touch in a scene without an interface manager writes a line instead of a panel, and a
// bus without BusParkingComplete on its first child counts nothing: neither crashes.
TEST(ObstacleTouch, MissingManagerOrCounterIsLoggedNotDereferenced) {
  ParkingWorld w;
  w.withUi = false;
  w.Open();
  w.TouchWithBus("A");
  w.TouchWithBus("B");
  w.Seconds(3.5);
  EXPECT_EQ(engine::DebugLog::Count("BarrierScript on \"B\": the scene has no interface manager; no fail panel shown"),
            1);

  ParkingWorld bare;
  bare.Open();
  bare.bus->Child(0)->Destroy();
  bare.e.RunFrames(1, ParkingWorld::kFrame);
  bare.TouchWithBus("A");
  bare.TouchWithBus("B");
  EXPECT_FALSE(bare.Frozen());
  EXPECT_EQ(FlashSteps(bare, "A", 1.6), 0);
  EXPECT_EQ(engine::DebugLog::Count(
                "BarrierScript on \"A\": the bus \"Bus\" has no BusParkingComplete on its first child; the touch "
                "counts nothing"),
            1);
}

// An obstacle of several colours laid out with no normal material flashes each part back to its
// own colour.
TEST(ObstacleTouch, WithoutANormalMaterialEachPartGetsItsOwnColourBack) {
  ParkingWorld w;
  auto white = engine::Material::Make("White", engine::Color::Rgb(250, 250, 250));
  w.e.Catalogue().Add({"Striped", nullptr, [&](engine::Scene& s, const engine::ScenePayload& payload) {
                         w.Build(s);
                         auto& o = *s.Find("B");
                         o.AddComponent<engine::ShapeRenderer>(engine::ShapeRenderer::Shape::kBox,
                                                               engine::Vec3{1, 0.5f, 1}, white);
                         o.GetComponent<ObstacleTouch>()->atlas = nullptr;
                         (void)payload;
                       }});
  w.e.LoadSceneNow("Striped");
  w.e.RunFrames(1, ParkingWorld::kFrame);
  w.TouchWithBus("B");
  auto parts = [&] {
    std::vector<const engine::Material*> out;
    for (const auto& c : w.Obj("B").Components())
      if (auto* r = dynamic_cast<engine::ShapeRenderer*>(c.get())) out.push_back(r->GetMaterial().get());
    return out;
  };
  w.e.RunUntil([&] { return parts()[0] != w.red.get(); }, 100, ParkingWorld::kFrame);
  EXPECT_EQ(parts(), (std::vector<const engine::Material*>{w.atlas.get(), white.get()}));
  w.e.RunUntil([&] { return parts()[0] == w.red.get(); }, 100, ParkingWorld::kFrame);
  EXPECT_EQ(parts(), (std::vector<const engine::Material*>{w.red.get(), w.red.get()}));
}
