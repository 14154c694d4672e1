#include <gtest/gtest.h>

#include <cmath>

#include "game/ads/FireBaseHandler.h"
#include "game/route/BusStopLevelFixture.h"
#include "platform/MemoryAnalyticsSink.h"

TEST(BusManagerHalts, AStopIsAcceptedAtExactlyTwoKmhAndRefusedAboveIt) {
  struct Case {
    float kmh;
    bool accepted;
  };
  const Case cases[] = {
      {2.0f, true}, {std::nextafter(2.0f, 3.0f), false}, {0.0f, true}, {1.2f, true}, {10.0f, false}};
  for (const auto& c : cases) {
    BusStopLevel level;
    level.Load();
    level.pin->kmh = c.kmh;
    level.Arrive(0);
    level.Frames(6);
    EXPECT_EQ(BusManager::isParked, c.accepted) << c.kmh << " km/h";
    EXPECT_EQ(BusManager::busStopCount, c.accepted ? 1 : 0) << c.kmh << " km/h";
    EXPECT_EQ(level.volumes[0]->ActiveSelf(), !c.accepted);
  }
  // A real drift through the volume at walking pace is refused too.
  BusStopLevel level;
  level.Load();
  level.Arrive(0, 5.0f);
  level.Frames(6);
  EXPECT_GT(level.car->CurrentSpeed(), 4.9f);
  EXPECT_FALSE(BusManager::isParked);
}

TEST(BusManagerHalts, AnAcceptedStopFreezesTheBusSwitchesCamerasAndIsCountedOnce) {
  BusStopLevel level;
  level.Load();
  EXPECT_FALSE(BusManager::okParked) << "no verdict before the ray has seen a bay";
  level.Arrive(0);
  level.Frames(3);
  EXPECT_EQ(BusManager::busStopCount, 1);
  EXPECT_EQ(BusManager::busStopName, "BusStop1");
  EXPECT_TRUE(BusManager::okParked);
  EXPECT_EQ(level.body->GetConstraints(), engine::RigidBody::kFreezeAll);
  EXPECT_FALSE(level.car->ControlEnabled());
  EXPECT_FALSE(level.volumes[0]->ActiveSelf()) << "the stop leaves the world";
  EXPECT_FALSE(level.manager->mainCam->ActiveSelf());
  EXPECT_TRUE(level.manager->busCam->ActiveSelf());
  EXPECT_EQ(level.engine.Device().ListenerVolume(), 0.0f);
  // Standing there for the whole exchange and the hold counts nothing more.
  level.Seconds(10);
  EXPECT_EQ(BusManager::busStopCount, 1);
  EXPECT_EQ(level.drop->totalPassengers, 12);
}

TEST(BusManagerHalts, AWrongBayShowsTheNoticeAcceptsNothingAndTheNoticeGoesOnLeaving) {
  BusStopLevel level;
  level.stops[0].bayTag = "WrongParking";
  level.Load();
  BusManager::okParked = true;  // a right bay seen earlier is overruled by the wrong one
  level.Arrive(0);
  level.Frames(10);
  EXPECT_FALSE(BusManager::okParked);
  EXPECT_TRUE(level.ui->wrongParking->ActiveSelf());
  EXPECT_EQ(BusManager::busStopCount, 0);
  EXPECT_FALSE(BusManager::isParked);
  level.bus->SetPosition({0, 0, -100});
  level.Frames(3);
  EXPECT_FALSE(level.ui->wrongParking->ActiveSelf());
  // A bay the ray meets that is neither right nor wrong keeps the verdict.
  EXPECT_FALSE(BusManager::okParked);
}

// Halted in the stop short of its bays, before the ray has found either: no stop, and no notice
// that calls it the wrong bay; rolling on onto the right bay takes it.
TEST(BusManagerHalts, AHaltShortOfTheBaysIsNoStopAndNoWrongBay) {
  BusStopLevel level;
  level.Load();
  level.bus->SetPosition(BusStopLevel::StopAt(0) + engine::Vec3{0, 0, -6.0f});
  level.Frames(10);
  EXPECT_EQ(BusManager::busStopCount, 0);
  EXPECT_FALSE(level.ui->wrongParking->ActiveSelf());
  level.Arrive(0);
  level.Frames(3);
  EXPECT_EQ(BusManager::busStopCount, 1);
}

// The right bay seen at the first stop is no verdict on the second: a bus whose ray finds neither
// bay there (here the second stop's bay carries no bay tag) is not taken.
TEST(BusManagerHalts, TheNextStopNeedsItsOwnVerdictFromTheRay) {
  BusStopLevel level;
  level.stops[1].bayTag = "Kerb";
  level.Load();
  level.Arrive(0);
  level.Frames(3);
  ASSERT_EQ(BusManager::busStopCount, 1);
  level.Seconds(2.6);
  level.manager->OnFadeOutBtnClicked();
  level.Seconds(1.1);
  ASSERT_TRUE(level.manager->timeStart);
  level.Arrive(1);
  level.Frames(10);
  EXPECT_EQ(BusManager::busStopCount, 1);
  EXPECT_FALSE(level.ui->wrongParking->ActiveSelf()) << "no bay seen there: no wrong-bay notice either";
}

// The ray's verdict belongs to the stop the bus is in: over a right bay outside every stop's volume
// it finds nothing that counts, and inside the stop it sees the bay from the next step on.
TEST(BusManagerHalts, TheRayCountsOnlyInsideAStopVolume) {
  BusStopLevel level;
  level.Load();
  const engine::Vec3 outside = BusStopLevel::StopAt(0) + engine::Vec3{0, 0, -40.0f};
  auto& loose = level.engine.ActiveScene().CreateObject("LooseBay");
  loose.SetTag("RightParking");
  loose.SetPosition(outside + engine::Vec3{0, 0.1f, -9.0f});
  loose.AddComponent<engine::BoxCollider>(engine::Vec3{3, 0.4f, 2}, true);
  level.bus->SetPosition(outside);
  level.Frames(10);
  EXPECT_EQ(level.manager->RayBay(), nullptr);
  EXPECT_FALSE(BusManager::okParked);
  EXPECT_EQ(BusManager::busStopCount, 0);

  level.Arrive(0);
  level.Frames(3);
  EXPECT_EQ(BusManager::busStopCount, 1);
  EXPECT_TRUE(BusManager::okParked);

  // Released and driven out of the stop onto the loose bay again: the verdict is not renewed there.
  level.Seconds(2.6);
  level.manager->OnFadeOutBtnClicked();
  level.Seconds(1.1);
  ASSERT_TRUE(level.manager->timeStart);
  BusManager::okParked = false;
  level.bus->SetPosition(outside);
  level.Frames(10);
  EXPECT_EQ(level.manager->RayBay(), nullptr);
  EXPECT_FALSE(BusManager::okParked);
}

TEST(BusManagerCountdown, TextsRoundHalvesToEvenAndShowFiftyNineForAWholeMinute) {
  struct Case {
    float timer;
    const char* min;
    const char* sec;
  };
  const Case cases[] = {{600.0f, "10", "00"}, {9.4f, "00", "09"},  {59.6f, "00", "59"},
                        {62.5f, "01", "02"},  {63.5f, "01", "04"}, {0.4f, "00", "00"}};
  for (const auto& c : cases) {
    BusStopLevel level;
    level.levelTimer = c.timer;
    level.Load();
    level.engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(level.MinText(), c.min) << c.timer;
    EXPECT_EQ(level.SecText(), c.sec) << c.timer;
    EXPECT_NEAR(level.manager->timer, c.timer - 1.0f / 60.0f, 1e-4);
  }
}

TEST(BusManagerCountdown, HoldsDuringTheExchangeAndFromFadeInUntilFadeOut) {
  BusStopLevel level;  // stop 1 lets three passengers off: the exchange lasts 3 s
  level.Load();
  level.Arrive(0);
  level.Frames(3);
  ASSERT_TRUE(DropPassengers::isArrived);
  const float atHalt = level.manager->timer;
  level.Seconds(2.9);
  EXPECT_EQ(level.manager->timer, atHalt) << "held while passengers get off";
  level.Seconds(0.2);  // 3 s: the exchange ends
  EXPECT_FALSE(DropPassengers::isArrived);
  level.Seconds(0.5);  // fade-in is 2.5 s after the halt, so it has run by now
  EXPECT_FALSE(level.manager->timeStart);
  EXPECT_TRUE(level.ui->fadeOutBtn->ActiveSelf());
  const float atFadeIn = level.manager->timer;
  level.Seconds(20);
  EXPECT_EQ(level.manager->timer, atFadeIn) << "held until the player ends the stop";
  level.manager->OnFadeOutBtnClicked();
  level.Seconds(0.9);
  EXPECT_EQ(level.manager->timer, atFadeIn) << "and for the second after the button";
  EXPECT_EQ(level.body->GetConstraints(), engine::RigidBody::kFreezeAll);
  level.Seconds(0.2);
  EXPECT_TRUE(level.manager->timeStart);
  EXPECT_EQ(level.body->GetConstraints(), engine::RigidBody::kNone);
  EXPECT_TRUE(level.car->ControlEnabled());
  EXPECT_EQ(level.engine.Device().ListenerVolume(), 1.0f);
  EXPECT_EQ(level.ui->fadeInScreen->GetComponent<engine::CanvasGroup>()->Alpha(), 0.0f);
  EXPECT_TRUE(level.manager->mainCam->ActiveSelf());
  level.Seconds(1);
  EXPECT_LT(level.manager->timer, atFadeIn - 0.8f);
}

TEST(BusManagerCountdown, TheOfferComesOnceARewardedContinueAddsTimeAndTheSecondTimeOutFails) {
  BusStopLevel level;
  level.levelTimer = 1.0f;
  level.Load();
  level.Seconds(1.1);
  EXPECT_TRUE(level.offerPanel->ActiveSelf());
  EXPECT_TRUE(BusManager::FailedRWdPanelBool);
  level.Seconds(2.5);  // half the bar: a full bar empties in 5 s
  EXPECT_NEAR(level.offerBar->FillAmount(), 0.5f, 0.03f);
  level.manager->Onrewarded();
  EXPECT_FALSE(level.offerPanel->ActiveSelf());
  const float afterReward = level.offerBar->FillAmount();
  level.Frames(1);
  EXPECT_EQ(level.MinText(), "03");
  // A second time-out opens no offer; the hidden bar drains on from where it stopped.
  level.manager->timer = 0.5f;
  level.Seconds(1.0);
  EXPECT_FALSE(level.offerPanel->ActiveSelf());
  EXPECT_LT(level.offerBar->FillAmount(), afterReward);
  EXPECT_FALSE(level.ui->lvlFailPanel->ActiveSelf());
  level.Seconds(2.0);
  EXPECT_TRUE(level.ui->lvlFailPanel->ActiveSelf());
  EXPECT_FALSE(level.ui->gamePlayPanel->ActiveSelf());
  EXPECT_EQ(level.engine.Device().ListenerVolume(), 0.0f);
  EXPECT_FALSE(level.offerPanel->ActiveSelf());
}

TEST(BusManagerCountdown, AFullBarEmptiesInFiveSeconds) {
  BusStopLevel level;
  level.levelTimer = 0.1f;
  level.Load();
  level.Seconds(0.2);
  ASSERT_TRUE(level.offerPanel->ActiveSelf());
  level.Seconds(4.9);
  EXPECT_GT(level.offerBar->FillAmount(), 0.0f);
  EXPECT_FALSE(level.ui->lvlFailPanel->ActiveSelf());
  level.Seconds(0.2);
  EXPECT_TRUE(level.ui->lvlFailPanel->ActiveSelf());
}

TEST(BusManagerFinish, TheFinishHaltIsTakenOnceAndTheLevelCompletesSevenSecondsLaterWithTheRunningCash) {
  BusStopLevel level;
  level.stops = {{5, 40, 0}};
  level.busStopsInLevel = 1;
  level.Load();
  level.store.WriteInt("Cash", 1000);
  level.Arrive(0);
  level.Frames(3);
  level.Seconds(2.6);
  level.manager->OnFadeOutBtnClicked();
  level.Seconds(1.1);
  ASSERT_TRUE(level.manager->timeStart);
  EXPECT_TRUE(level.finish->GetComponent<engine::BoxCollider>()->Enabled());
  DropPassengers::cashRecived -= 20;  // two crashes on the way
  level.ui->cashText->SetValue("170");
  level.Arrive(1);
  level.Frames(3);
  EXPECT_FALSE(level.finish->GetComponent<engine::BoxCollider>()->Enabled());
  EXPECT_FALSE(BusManager::isFinished) << "the sequencer takes note in the next frame update";
  EXPECT_FALSE(level.car->ControlEnabled());
  EXPECT_EQ(level.body->GetConstraints(), engine::RigidBody::kNone) << "the finish does not freeze";
  EXPECT_TRUE(level.finishFigures[0]->ActiveSelf());
  EXPECT_FALSE(level.finishFigures[1]->ActiveSelf());
  const float atFinish = level.manager->timer;
  level.Seconds(6.9);
  EXPECT_TRUE(level.finishFigures[2]->ActiveSelf());
  EXPECT_EQ(level.manager->timer, atFinish) << "the countdown stops at the finish halt";
  EXPECT_EQ(level.store.ReadInt("Cash"), 1000);
  level.Seconds(0.2);
  EXPECT_EQ(level.store.ReadInt("Cash"), 1000 + 150 + 40 - 20);
  EXPECT_TRUE(engine::DebugLog::Contains("Total Cash Money=1170"));
  EXPECT_TRUE(level.ui->lvlCompletePanel->ActiveSelf());
  EXPECT_EQ(level.ui->finalCashText->Value(), "170");
  EXPECT_EQ(level.ui->finalPassengers->Value(), "12");
  EXPECT_TRUE(BusManager::LevelCompleteBol);
  const float atComplete = level.manager->timer;
  level.Seconds(2);
  EXPECT_EQ(level.manager->timer, atComplete);
}

TEST(BusManagerMilestones, ParkingLevel19SendsTheStartAndFirstTimeOutMilestonesOnce) {
  struct Case {
    int storedLevel1;
    std::vector<std::string> sent;
  };
  const std::string start = "Level Number: LevelNo _Current Level Number: 19_Level Status: StartLevel ";
  const std::string failed = "Level Number: LevelNo _Current Level Number: 19_Level Status: FailedLevel ";
  const Case cases[] = {{19, {start, failed}}, {18, {}}, {20, {}}};
  for (const auto& c : cases) {
    BusStopLevel level;
    platform::MemoryAnalyticsSink sink;
    level.engine.Provide<platform::AnalyticsSink>(&sink);
    level.engine.ActiveScene().CreateObject("Firebase").AddComponent<FireBaseHandler>();
    level.store.WriteInt("Level1", c.storedLevel1);
    level.levelTimer = 0.2f;
    level.Load();
    level.Seconds(8);  // time out, offer, bar empty, fail panel
    std::vector<std::string> names;
    for (const auto& ev : sink.Events()) names.push_back(ev.name);
    EXPECT_EQ(names, c.sent) << c.storedLevel1;
  }
}
