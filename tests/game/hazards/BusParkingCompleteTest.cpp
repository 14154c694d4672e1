#include <gtest/gtest.h>

#include "ParkingWorld.h"

namespace {

// Drives the bus (weightless, no wheels on anything) at speed along +z into the bay at z = 40.
void ShootIntoBay(ParkingWorld& w, float kmh) {
  w.body->SetVelocity({0, 0, kmh / 3.6f});
  w.e.RunUntil([&] { return !w.parking->End().Playing(); },
               static_cast<int>(60.0f / (kmh / 3.6f) / ParkingWorld::kFrame), ParkingWorld::kFrame);
}

}  // namespace

// Entering the bay at full speed completes the level as a slow entry does: the bus stops dead and
// is frozen, the camera moves in, the effects rise 5 units below the bay, the complete panel
// comes at 5 s with the level's cash, and the effects go at 6 s.
TEST(BusParkingComplete, EntryAtAnySpeedParksCelebratesAndPaysOnce) {
  for (float kmh : {6.0f, 80.0f}) {
    SCOPED_TRACE(kmh);
    ParkingWorld w;
    w.Open();
    ShootIntoBay(w, kmh);
    ASSERT_EQ(w.parking->End().Current(), LevelEnd::State::kFinishing);
    EXPECT_TRUE(BusParkingComplete::Busisparked);
    EXPECT_TRUE(w.Frozen());
    EXPECT_FALSE(w.car->ControlEnabled());
    EXPECT_EQ(w.car->CurrentSpeed(), 0.0f);
    const float z = w.bus->Position().z;
    w.Seconds(1.0);
    EXPECT_NEAR(w.bus->Position().z, z, 1e-3f) << "the bus stays where it stopped";
    EXPECT_EQ(w.camera->height, 3.0f);
    EXPECT_EQ(w.camera->distance, 12.0f);
    EXPECT_FALSE(w.bay->GetComponent<engine::BoxCollider>()->Enabled());

    ASSERT_EQ(w.effects->ChildCount(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const engine::Vec3 p = w.effects->Child(i)->Position();
      EXPECT_EQ(p.x, 0.0f);
      EXPECT_EQ(p.y, 1.0f - 5.0f);
      EXPECT_EQ(p.z, 40.0f);
    }
    w.Seconds(3.9);
    EXPECT_EQ(w.ui->completes, 0);
    EXPECT_EQ(w.store.ReadInt("Cash"), 0);
    w.Seconds(0.2);
    EXPECT_EQ(w.ui->completes, 1);
    EXPECT_EQ(w.store.ReadInt("Cash"), 300);
    EXPECT_EQ(w.cashText->Value(), "300");
    EXPECT_EQ(w.effects->ChildCount(), 2u);
    w.Seconds(1.0);
    EXPECT_EQ(w.effects->ChildCount(), 0u);
    w.Seconds(5.0);
    EXPECT_EQ(w.ui->completes, 1);
    EXPECT_EQ(w.store.ReadInt("Cash"), 300);
  }
}

// Playing the level again (the scene rebuilt, as a restart does) pays the reward again.
TEST(BusParkingComplete, EachWinAddsTheLevelCash) {
  ParkingWorld w;
  w.store.WriteInt("Cash", 1200);
  for (int round = 1; round <= 2; ++round) {
    w.Open();
    EXPECT_EQ(w.parking->counter, 0);
    ShootIntoBay(w, 20.0f);
    w.Seconds(5.1);
    EXPECT_EQ(w.store.ReadInt("Cash"), 1200 + 300 * round);
    EXPECT_EQ(w.cashText->Value(), "300");
  }
}

// The bay is taken once: backing out and driving in again does nothing more.
TEST(BusParkingComplete, TheBayIsTakenOnce) {
  ParkingWorld w;
  w.Open();
  ShootIntoBay(w, 20.0f);
  w.body->SetConstraints(engine::RigidBody::kNone);
  w.bus->SetPosition({0, 0, 0});
  w.Seconds(0.1);
  ShootIntoBay(w, 20.0f);
  w.Seconds(12.0);
  EXPECT_EQ(w.ui->completes, 1);
  EXPECT_EQ(w.store.ReadInt("Cash"), 300);
}

// DestroyPS empties the effects' parent, objects placed there in the scene included.
TEST(BusParkingComplete, RemovingTheEffectsEmptiesTheirParent) {
  ParkingWorld w;
  w.Open();
  w.effects->CreateChild("Laid out");
  ShootIntoBay(w, 20.0f);
  EXPECT_EQ(w.effects->ChildCount(), 3u);
  w.Seconds(6.1);
  EXPECT_EQ(w.effects->ChildCount(), 0u);
}

// A level ends once: after a failing touch the bay credits nothing and opens no complete panel;
// after the bay, a failing touch asks for no fail panel.
TEST(BusParkingComplete, FailAndWinExcludeEachOther) {
  {
    ParkingWorld w;
    w.Open();
    w.TouchWithBus("A");
    w.TouchWithBus("B");
    w.body->SetConstraints(engine::RigidBody::kNone);
    w.car->SetControlEnabled(true);
    ShootIntoBay(w, 20.0f);
    w.Seconds(10.0);
    EXPECT_EQ(w.parking->End().Current(), LevelEnd::State::kFailed);
    EXPECT_EQ(w.ui->fails, 1);
    EXPECT_EQ(w.ui->completes, 0);
    EXPECT_EQ(w.store.ReadInt("Cash"), 0);
    EXPECT_EQ(w.effects->ChildCount(), 0u);
  }
  {
    ParkingWorld w;
    w.Open();
    w.TouchWithBus("C");
    ShootIntoBay(w, 20.0f);
    w.TouchWithBus("D");
    w.Seconds(10.0);
    EXPECT_TRUE(w.parking->End().Won());
    EXPECT_EQ(w.ui->fails, 0);
    EXPECT_EQ(w.ui->completes, 1);
    EXPECT_EQ(w.store.ReadInt("Cash"), 300);
  }
}

// Without an interface manager or a LevelScript the completion says so and still ends the level.
TEST(BusParkingComplete, MissingManagerOrLevelIsLogged) {
  ParkingWorld w;
  w.withUi = false;
  w.levelCash = 0;
  w.Open();
  w.e.Find("Level")->Destroy();
  w.Seconds(0.1);
  ShootIntoBay(w, 20.0f);
  w.Seconds(5.1);
  EXPECT_EQ(engine::DebugLog::Count("BusParkingComplete: the scene has no interface manager; no complete panel shown"),
            1);
  EXPECT_EQ(engine::DebugLog::Count("BusParkingComplete: no active LevelScript in the scene; the reward is 0"), 1);
  EXPECT_EQ(w.store.ReadInt("Cash"), 0);
}
