#include <gtest/gtest.h>

#include "game/ads/FireBaseHandler.h"
#include "game/route/BusStopLevelFixture.h"
#include "platform/MemoryAnalyticsSink.h"

// A bus-stop level ends exactly once: the finish counts only after the last stop, a time-out after
// the finish halt cannot fail it, and nothing after a failure pays or wins.

namespace {

// One stop, then the finish; the stored cash starts at 1000 and the within-city milestones are
// sent (stored progress 9), so every end shows in the sink.
struct OneStopLevel : BusStopLevel {
  platform::MemoryAnalyticsSink sink;

  OneStopLevel() {
    stops = {{5, 40, 0}};
    busStopsInLevel = 1;
  }
  void Start() {
    engine.Provide<platform::AnalyticsSink>(&sink);
    engine.ActiveScene().CreateObject("Firebase").AddComponent<FireBaseHandler>();
    store.WriteInt("newwithincitylevel", 9);
    Load();
    store.WriteInt("Cash", 1000);
  }
  // Halts at the stop, waits for the button and is released.
  void ServeStop(std::size_t k) {
    Arrive(k);
    Frames(3);
    Seconds(2.6);
    manager->OnFadeOutBtnClicked();
    Seconds(1.1);
  }
  int Sent(const std::string& status) const {
    int n = 0;
    for (const auto& ev : sink.Events()) {
      if (ev.name.size() >= status.size() &&
          ev.name.compare(ev.name.size() - status.size(), status.size(), status) == 0)
        ++n;
    }
    return n;
  }
};

}  // namespace

TEST(LevelOutcome, TheFinishIsNotTakenBeforeTheLastStop) {
  OneStopLevel level;
  level.Start();
  level.Arrive(1);  // straight onto the finish, no stop served
  level.Seconds(8);
  EXPECT_TRUE(level.finish->GetComponent<engine::BoxCollider>()->Enabled());
  EXPECT_TRUE(level.car->ControlEnabled());
  EXPECT_TRUE(BusManager::levelEnd.Playing());
  EXPECT_FALSE(level.ui->lvlCompletePanel->ActiveSelf());
  EXPECT_EQ(level.store.ReadInt("Cash"), 1000);
  EXPECT_FALSE(level.finishFigures[0]->ActiveSelf());

  // Once the stop is served the same halt is taken.
  level.ServeStop(0);
  level.Arrive(1);
  level.Seconds(7.2);
  EXPECT_TRUE(level.ui->lvlCompletePanel->ActiveSelf());
  EXPECT_EQ(level.store.ReadInt("Cash"), 1000 + 150 + 40);
}

TEST(LevelOutcome, ATimeOutAfterTheFinishHaltCannotFailTheLevel) {
  OneStopLevel level;
  level.Start();
  level.ServeStop(0);
  level.manager->timer = 2.0f;  // the clock runs out 2 s into the 7 s finish sequence
  level.Arrive(1);
  level.Frames(2);
  ASSERT_EQ(BusManager::levelEnd.Current(), LevelEnd::State::kFinishing);
  const float atHalt = level.manager->timer;
  level.Seconds(7.2);
  EXPECT_EQ(level.manager->timer, atHalt) << "the clock stops at the finish halt";
  EXPECT_FALSE(level.offerPanel->ActiveSelf()) << "no offer over the finish";
  EXPECT_FALSE(level.ui->lvlFailPanel->ActiveSelf());
  EXPECT_TRUE(level.ui->lvlCompletePanel->ActiveSelf());
  EXPECT_EQ(level.store.ReadInt("Cash"), 1000 + 150 + 40);
  EXPECT_EQ(level.Sent("FailedLevel "), 0);
  EXPECT_EQ(level.Sent("CompletedLevel "), 1);

  // An obstacle asking for the fail panel after the win changes nothing.
  level.ui->OnLevelFail();
  level.Seconds(1);
  EXPECT_FALSE(level.ui->lvlFailPanel->ActiveSelf());
  EXPECT_TRUE(level.ui->lvlCompletePanel->ActiveSelf());
  EXPECT_TRUE(BusManager::levelEnd.Won());
}

TEST(LevelOutcome, AFailedLevelTakesControlAwayAndNothingAfterItCounts) {
  OneStopLevel level;
  level.Start();
  level.ServeStop(0);
  level.manager->timer = 0.2f;
  level.Seconds(6);  // time out, the offer's bar empties, the fail panel
  ASSERT_TRUE(level.ui->lvlFailPanel->ActiveSelf());
  EXPECT_TRUE(BusManager::levelEnd.Failed());
  EXPECT_FALSE(level.car->ControlEnabled());
  EXPECT_EQ(level.Sent("FailedLevel "), 1);

  // Standing on the finish afterwards neither wins nor pays, and the panel is not asked for again.
  level.Arrive(1);
  level.Seconds(10);
  EXPECT_TRUE(level.finish->GetComponent<engine::BoxCollider>()->Enabled());
  EXPECT_FALSE(level.ui->lvlCompletePanel->ActiveSelf());
  EXPECT_TRUE(level.ui->lvlFailPanel->ActiveSelf());
  EXPECT_EQ(level.store.ReadInt("Cash"), 1000);
  EXPECT_EQ(level.Sent("FailedLevel "), 1) << "once per failure, not once per frame";
  EXPECT_FALSE(engine::DebugLog::Contains("Total Cash Money"));

  // Even a direct completion request or a late reward does nothing.
  level.drop->LevelComplete();
  level.ui->OnLevelComplete();
  level.manager->Onrewarded();
  level.Frames(2);
  EXPECT_FALSE(level.ui->lvlCompletePanel->ActiveSelf());
  EXPECT_EQ(level.store.ReadInt("Cash"), 1000);
  EXPECT_LT(level.manager->timer, 0.0f);
}

TEST(LevelOutcome, AFailureDuringAStopHoldKeepsTheBusHeldAndHidesTheStopButton) {
  OneStopLevel level;
  level.Start();
  level.Arrive(0);
  level.Frames(3);
  level.Seconds(2.6);
  ASSERT_TRUE(level.ui->fadeOutBtn->ActiveSelf());
  level.ui->OnLevelFail();  // an obstacle's delayed fail
  level.Frames(1);
  EXPECT_FALSE(level.ui->fadeOutBtn->ActiveSelf());
  level.manager->OnFadeOutBtnClicked();
  level.Seconds(1.5);
  EXPECT_FALSE(level.car->ControlEnabled());
  EXPECT_EQ(level.body->GetConstraints(), engine::RigidBody::kFreezeAll);
}

TEST(LevelOutcome, TheArrowPointsAtAStopStillToServeThenAtTheFinish) {
  BusStopLevel level;  // two stops at x = 100 and 200, the finish at z = 300
  level.Load();
  level.arrow->SetPosition({150, 0, 0});
  level.Frames(1);
  EXPECT_LT(level.arrow->Forward().x, -0.9f) << "first stop";
  // The second stop served first: the arrow stays on the first one.
  level.Arrive(1);
  level.Frames(3);
  level.Seconds(2.6);
  level.manager->OnFadeOutBtnClicked();
  level.Seconds(1.1);
  EXPECT_EQ(BusManager::busStopCount, 1);
  EXPECT_LT(level.arrow->Forward().x, -0.9f) << "still the first stop, not the one just served";
  level.Arrive(0);
  level.Frames(3);
  EXPECT_EQ(BusManager::busStopCount, 2);
  EXPECT_GT(level.arrow->Forward().z, 0.8f) << "the finish";
}
