/*
 * Runs the passenger exchange of the fixture level and checks its score, timing, created
 * passengers and log reports. Each test loads a level, and most then put the bus in a stop with
 * Arrive() and sample the state after set times, because the halt starts a timeline: front-door
 * passengers appear one per second from the first moment, and at 4 s the figures are hidden and
 * the list of copies is emptied. The running totals and the exchange flag are statics of
 * DropPassengers, while the created copies are found by name in the scene or through the
 * sequencer's list.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/route/BusStopLevelFixture.h"

namespace {

int VisibleCopies(engine::Engine& e) {
  int n = 0;
  for (auto* o : e.ActiveScene().AllObjects()) {
    // The copies hang under the bus door, so the whole parent chain decides whether one is
    // visible, not its own switch alone.
    if ((o->Name() == "Walker" || o->Name() == "Runner") && o->ActiveInHierarchy()) ++n;
  }
  return n;
}

int Copies(engine::Engine& e) {
  int n = 0;
  for (auto* o : e.ActiveScene().AllObjects()) n += o->Name() == "Walker" || o->Name() == "Runner";
  return n;
}

}  // namespace

TEST(DropPassengers, ALevelStartsWithSevenPassengersAndCash150AndTheDoorFiguresHidden) {
  BusStopLevel level;
  level.Load();
  level.Frames(1);
  EXPECT_EQ(level.ui->noOfPassengerPickedText->Value(), "7");
  EXPECT_EQ(level.ui->cashText->Value(), "150");
  // Build leaves these figures active, so their being hidden is the work of the level's first
  // frame.
  for (auto* figure : level.doorFigures) EXPECT_FALSE(figure->ActiveSelf()) << figure->Name();
  const engine::Vec3 toStop = (level.volumes[0]->Position() - level.arrow->Position()).Normalized();
  EXPECT_GT(engine::Vec3::Dot(level.arrow->Forward(), toStop), 0.999f) << "the arrow points at stop 1";
}

TEST(DropPassengers, EachStopIsScoredOnceAndShowsTheNextStationThenTheFinish) {
  BusStopLevel level;  // stop 1: 5 board, 40 cash; stop 2 is the last before the finish
  level.Load();
  level.Arrive(0);
  level.Seconds(5);
  // From the starting 7 and 150, stop 1 adds 5 passengers and 40 cash; stop 2 then adds 2 and 10,
  // giving 14 and 200.
  EXPECT_EQ(DropPassengers::totalPassengers, 12);
  EXPECT_EQ(DropPassengers::cashRecived, 190);
  EXPECT_EQ(level.ui->cashText->Value(), "190");
  EXPECT_TRUE(level.stations[1]->ActiveSelf());
  EXPECT_TRUE(level.routes[1]->ActiveSelf());
  EXPECT_FALSE(level.routes[0]->ActiveSelf()) << "the route to a reached stop goes";
  EXPECT_FALSE(level.drop->finishStop->ActiveSelf());
  level.manager->OnFadeOutBtnClicked();
  level.Seconds(1.1);

  level.Arrive(1);
  level.Seconds(1);
  EXPECT_EQ(DropPassengers::totalPassengers, 14);
  EXPECT_EQ(DropPassengers::cashRecived, 200);
  EXPECT_TRUE(level.drop->finishStop->ActiveSelf());
  EXPECT_TRUE(level.drop->finishRoute->ActiveSelf());
  const engine::Vec3 toFinish = (level.drop->finishStop->Position() - level.arrow->Position()).Normalized();
  EXPECT_GT(engine::Vec3::Dot(level.arrow->Forward(), toFinish), 0.999f)
      << "then the arrow leads to the finish";
}

TEST(DropPassengers, FrontDoorPassengersComeOncePerSecondAndEveryoneIsHiddenAtFourSeconds) {
  struct Case {
    int frontDoor;
    std::vector<int> copiesAfterSecond;  // copies made by 0.5, 1.5, 2.5, 3.5 s
    double exchangeEnds;                 // seconds after the halt
  };
  // The first copy comes at the halt and each further one a second later, and the exchange ends a
  // second after the last: 3 passengers appear at 0, 1 and 2 s and it ends at 3 s. With none, it
  // never begins.
  const Case cases[] = {{3, {1, 2, 3, 3}, 3.0}, {0, {0, 0, 0, 0}, 0.0}, {4, {1, 2, 3, 4}, 4.0}};
  for (const auto& c : cases) {
    BusStopLevel level;
    level.stops[0].frontDoor = c.frontDoor;
    level.Load();
    level.Arrive(0);
    level.engine.Frame(0.02f);
    level.engine.Frame(0.02f);  // the halt is accepted in this step; the exchange starts in this frame
    ASSERT_TRUE(BusManager::isParked);
    EXPECT_EQ(DropPassengers::isArrived, c.frontDoor > 0) << c.frontDoor;
    double t = 0.0;
    for (int s = 0; s < 4; ++s) {
      // Advances only by the difference, 0.5 s and then 1 s each time, so samples fall midway
      // between the whole-second events and a frame of rounding cannot change a count.
      level.Seconds(0.5 + s - t);
      t = 0.5 + s;
      EXPECT_EQ(Copies(level.engine), c.copiesAfterSecond[s]) << c.frontDoor << " at " << t << " s";
      EXPECT_EQ(DropPassengers::isArrived, t < c.exchangeEnds) << c.frontDoor << " at " << t << " s";
    }
    EXPECT_TRUE(level.waiting[0][0]->ActiveSelf());
    EXPECT_EQ(VisibleCopies(level.engine), c.frontDoor);
    level.Seconds(0.5);  // 4 s
    EXPECT_EQ(VisibleCopies(level.engine), 0) << c.frontDoor;
    EXPECT_FALSE(level.waiting[0][0]->ActiveSelf());
    EXPECT_FALSE(level.waiting[0][1]->ActiveSelf());
    EXPECT_TRUE(level.drop->dropPassengersList.empty());
  }
}

TEST(DropPassengers, CreatedPassengersStandAtTheDoorFaceTheTemplateWayAndWalkToTheStopTarget) {
  BusStopLevel level;
  level.Load();
  level.Arrive(0);
  level.Frames(3);
  ASSERT_FALSE(level.drop->dropPassengersList.empty());
  engine::SceneObject* first = level.drop->dropPassengersList[0];
  EXPECT_EQ(first->Parent(), level.manager->frontDoorDropPoint);
  EXPECT_TRUE(first->GetComponent<engine::Animator>()->GetBool("BusArrived"));
  auto* walker = first->GetComponent<MovePassengerManager>();
  EXPECT_EQ(walker->targetPoint, level.targets[0]);
  EXPECT_EQ(walker->speed, 1.5f);
  EXPECT_TRUE(engine::DebugLog::Contains("BusPassenger...Target1"));
  // The door is at (101.4, 0, 5) and the target at (106, 0, 0), about 6.8 m apart, so the walker
  // cannot come within its stopping distance during the second measured.
  const float before = engine::Vec3::Distance(first->Position(), level.targets[0]->Position());
  level.Seconds(1);
  EXPECT_NEAR(engine::Vec3::Distance(first->Position(), level.targets[0]->Position()), before - 1.5f, 0.05f);
}

TEST(DropPassengers, TheTemplateChoiceIsUniformOverTheBusTemplatesAndRepeatsForOneSeed) {
  auto names = [](std::uint32_t seed) {
    BusStopLevel level;
    level.stops[0].frontDoor = 4;
    level.Load();
    // Load() has already seeded the choice with 7, so the test's seed must be set afterwards and
    // before the halt.
    level.drop->SeedTemplateChoice(seed);
    level.Arrive(0);
    // By 3.5 s all four copies exist, and the list is not emptied until 4 s.
    level.Seconds(3.5);
    std::vector<std::string> out;
    for (auto* p : level.drop->dropPassengersList) out.push_back(p->Name());
    return out;
  };
  EXPECT_EQ(names(11), names(11));
  std::set<std::string> seen;
  for (std::uint32_t seed = 0; seed < 8; ++seed) {
    for (auto& n : names(seed)) seen.insert(n);
  }
  EXPECT_EQ(seen, (std::set<std::string>{"Runner", "Walker"}));
}

TEST(DropPassengers, DataOutsideTheRecordsIsReportedAndNeverHoldsTheLevel) {
  // A halt at a stop the level has no record for: one line, and the countdown goes on.
  BusStopLevel level;
  level.Load();
  // The record index is the number in the name less one, so BusStop5 asks for index 4 where only 0
  // and 1 exist.
  level.volumes[1]->SetName("BusStop5");
  level.Arrive(1);
  level.Seconds(1);
  ASSERT_TRUE(BusManager::isParked);
  EXPECT_FALSE(DropPassengers::isArrived);
  EXPECT_EQ(
      engine::DebugLog::Count("DropPassengers: BusStop5: stop index 4 is outside the level's 2 stop records"),
      1);
  EXPECT_EQ(DropPassengers::totalPassengers, 7);

  // More front-door passengers than the list keeps: the fifth is past the emptied list.
  BusStopLevel crowded;
  crowded.stops[0].frontDoor = 6;
  crowded.Load();
  crowded.Arrive(0);
  crowded.Seconds(6.5);
  EXPECT_FALSE(DropPassengers::isArrived);
  EXPECT_EQ(engine::DebugLog::Count(
                "DropPassengers: front-door passenger 5 is past the list of created passengers"),
            1);
}

TEST(PassengerWalkers, WaitingFiguresWalkToTheChosenBusAndLeavingOnesStopWithinAMetre) {
  BusStopLevel level;
  level.Load();
  // A static that outlives the level, which is why the test sets it back to 0 later on.
  StoreManager::currentBusNum = 2;
  level.Arrive(0);
  level.Frames(3);
  engine::SceneObject* figure = level.waiting[0][0];
  const engine::Vec3 door = level.doorPoints[2]->Position();
  // The figure starts about 97.5 m from this door, so it is still walking at its full 2 m/s when
  // the second is over.
  const float before = engine::Vec3::Distance(figure->Position(), door);
  level.Seconds(1);
  EXPECT_NEAR(engine::Vec3::Distance(figure->Position(), door), before - 2.0f, 0.05f) << "toward target[2]";
  EXPECT_TRUE(figure->GetComponent<engine::Animator>()->GetBool("BusArrived"));
  EXPECT_FALSE(level.waiting[1][0]->GetComponent<PickPassengers>()->Enabled()) << "other stops wait";

  // A bus index with no door point is reported once and the figure stands.
  StoreManager::currentBusNum = 3;
  const engine::Vec3 at = figure->Position();
  level.Frames(30);
  EXPECT_EQ(figure->Position(), at);
  EXPECT_EQ(engine::DebugLog::Count("PickPassengers: Waiting1_0 has no door point for bus 3"), 1);
  StoreManager::currentBusNum = 0;

  // A leaving passenger 0.8 m from its target stays where it is.
  auto& target = level.engine.ActiveScene().CreateObject("Near");
  auto& walkerObject = level.engine.ActiveScene().CreateObject("Leaving");
  walkerObject.SetPosition({0.8f, 0, 0});
  auto& walker = walkerObject.AddComponent<MovePassengerManager>();
  walker.targetPoint = &target;
  level.Frames(30);
  EXPECT_EQ(walkerObject.Position(), (engine::Vec3{0.8f, 0, 0}));
}
