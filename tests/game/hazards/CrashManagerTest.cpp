/*
 * Checks how bumps against the bus's crash sensor lower the mood credit, the cash and the
 * interface that shows them. CrashWorld builds a bus and a single obstacle, and Bump switches that
 * obstacle into the sensor to make a new overlap. Credit and cash are static values, so they are
 * read through their classes and not through the world. After a counted crash the sensor ignores
 * touches for one second, so tests wait 1.1 s wherever the next bump has to count.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animation.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/hazards/CrashManager.h"
#include "game/hud/CityUIManager.h"
#include "game/route/DropPassengers.h"

namespace {

// A bus body with its crash sensor in an empty world, and one obstacle that can be switched into
// the sensor (each switch-on is a new overlap).
struct CrashWorld {
  engine::Engine e;
  CityUIManager* ui = nullptr;
  CrashManager* crash = nullptr;
  engine::SceneObject* obstacle = nullptr;
  engine::SceneObject* bus = nullptr;

  CrashWorld() {
    engine::Scene& s = e.ActiveScene();
    s.Physics().SetGravity({0, 0, 0});
    auto& hud = s.CreateObject("CityUI");
    ui = &hud.AddComponent<CityUIManager>();
    ui->cashText = &hud.CreateChild("Cash").AddComponent<engine::Text>();
    ui->moodBar = &hud.CreateChild("MoodBar").AddComponent<engine::Image>();
    ui->moodIamge = &hud.CreateChild("Mood").AddComponent<engine::Image>();
    // A picture that is none of the moods, so the face seen after the first crash must have been
    // set by that crash.
    ui->moodIamge->SetPicture("Start");
    ui->cashMinusAnim = &hud.CreateChild("CashMinus").AddComponent<engine::Animation>();
    ui->cashMinusAnim->AddClip({"CashMinusAnim", 0.5f, nullptr});
    bus = &s.CreateObject("Bus");
    bus->AddComponent<engine::RigidBody>(12000.0f);
    bus->AddComponent<engine::BoxCollider>(engine::Vec3{2, 2, 10});
    auto& sensor = bus->CreateChild("Crash Sensor");
    sensor.AddComponent<engine::BoxCollider>(engine::Vec3{3, 3, 12}, true);
    crash = &sensor.AddComponent<CrashManager>();
    obstacle = &s.CreateObject("Lamp Post");
    // The sensor reaches z = 6 and the solid hull only z = 5. The post spans 5.35 to 5.65, so it
    // overlaps the sensor without touching the hull.
    obstacle->SetPosition({0, 0, 5.5f});
    obstacle->AddComponent<engine::BoxCollider>(engine::Vec3{0.3f, 3, 0.3f});
    obstacle->SetActive(false);
    // The cash is static and would otherwise carry over from the test before.
    DropPassengers::cashRecived = 150;
    e.RunFrames(2, 0.02f);
  }
  // Switches the obstacle into the sensor for a frame and out again.
  void Bump() {
    obstacle->SetActive(true);
    e.RunFrames(2, 0.02f);
    obstacle->SetActive(false);
  }
  // Adding half a frame rounds to the nearest count instead of cutting off: 1.1 s gives 55 frames.
  void Wait(double s) { e.RunFrames(static_cast<int>(s / 0.02 + 0.5), 0.02f); }
};

}  // namespace

TEST(CrashManager, TheFaceFollowsTheCountAndCashStopsAtZero) {
  CrashWorld w;
  struct Step {
    int crashNumber;
    int credit;
    const char* face;
    int cash;
  };
  // Credit is 20 minus the crashes, cash 150 minus 10 for each, stopping at 0. The rows sit on
  // both sides of each change of face: credit 10 is still happy and 9 is fear, 5 is still fear and
  // 4 is angry.
  const Step steps[] = {{1, 19, "HappyMood", 140}, {10, 10, "HappyMood", 50}, {11, 9, "FearMood", 40},
                        {15, 5, "FearMood", 0},    {16, 4, "AngryMood", 0},   {25, -5, "AngryMood", 0}};
  int crashes = 0;
  float barAt15 = 0.0f;
  for (const auto& s : steps) {
    while (crashes < s.crashNumber) {
      w.Bump();
      w.Wait(1.1);
      ++crashes;
      // Crash 15 takes the last 10 of the cash, so the bar must stand at 1 - 15 * 0.05 = 0.25 from
      // here on, through crash 25.
      if (crashes == 15) barAt15 = w.ui->moodBar->FillAmount();
    }
    EXPECT_EQ(CrashManager::crashes, s.credit) << "after crash " << s.crashNumber;
    EXPECT_EQ(w.ui->moodIamge->Picture(), s.face) << "after crash " << s.crashNumber;
    EXPECT_EQ(DropPassengers::cashRecived, s.cash) << "after crash " << s.crashNumber;
    EXPECT_EQ(w.ui->cashText->Value(), std::to_string(s.cash)) << "after crash " << s.crashNumber;
  }
  EXPECT_NEAR(barAt15, 1.0f - 15 * 0.05f, 1e-4f);
  EXPECT_NEAR(w.ui->moodBar->FillAmount(), barAt15, 1e-6f) << "crashes that take no cash leave the bar";
  EXPECT_EQ(w.ui->cashMinusAnim->PlayCount(), 15);
  EXPECT_TRUE(engine::DebugLog::Contains("Crashed=-5"));
}

TEST(CrashManager, TheSensorIsDeafForOneSecondAndLevelVolumesNeverCount) {
  CrashWorld w;
  w.Bump();
  EXPECT_EQ(CrashManager::crashes, 19);
  w.Wait(0.3);
  w.Bump();  // the same collider again within the second
  w.Wait(0.3);
  EXPECT_EQ(CrashManager::crashes, 19);
  w.Wait(0.5);
  // This bump comes about 1.18 s after the first but only 0.84 s after the ignored one. It counts,
  // so an ignored touch does not start the second anew.
  w.Bump();
  EXPECT_EQ(CrashManager::crashes, 18);

  DropPassengers::cashRecived = 5;
  w.Wait(1.1);
  w.Bump();
  // The full 10 is taken whenever there is any cash left, so 5 becomes -5; the limit is tested
  // before the subtraction and does not clamp the result.
  EXPECT_EQ(DropPassengers::cashRecived, -5);
  w.Wait(1.1);
  w.Bump();
  EXPECT_EQ(DropPassengers::cashRecived, -5) << "nothing is taken below 0";

  for (const char* tag : {"PassengerStop", "WrongParking", "RightParking", "Finish"}) {
    // Waiting first rules out the deaf second as the reason why the tagged obstacle is not
    // counted.
    w.Wait(1.1);
    w.obstacle->SetTag(tag);
    const int before = CrashManager::crashes;
    w.Bump();
    EXPECT_EQ(CrashManager::crashes, before) << tag;
  }
  w.Wait(1.1);
  // The tag is put back to a neutral one, so that only the name can keep the next bump from
  // counting.
  w.obstacle->SetTag("Untagged");
  w.obstacle->SetName("Player Sensor");
  const int before = CrashManager::crashes;
  w.Bump();
  EXPECT_EQ(CrashManager::crashes, before);
  w.obstacle->SetName("player sensor");  // names are compared with case
  // No wait is needed before this bump, because an obstacle that is left out does not start the
  // deaf second.
  w.Bump();
  EXPECT_EQ(CrashManager::crashes, before - 1);
}
