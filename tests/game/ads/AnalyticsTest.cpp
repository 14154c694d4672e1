/*
 * Checks what the analytics and crash-reporting components send and log, using sinks and a
 * scripted app that are provided to a local engine. The sink must be provided before the
 * components are created, because StandardAnalyticsEvents sends two events during its own
 * creation. Its later events are class-level calls that reach the sink through shared state, and
 * FireBaseHandler is likewise found through a static instance. Captured log lines are shared
 * between tests too, so they are cleared before being checked.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/ads/FireBaseHandler.h"
#include "game/ads/FirebaseCrashlytics.h"
#include "game/ads/StandardAnalyticsEvents.h"
#include "platform/JournalAnalyticsSink.h"
#include "platform/MemoryAnalyticsSink.h"
#include "platform/ScriptedCrashReportingApp.h"
#include "platform/TempDir.h"

using engine::DebugLog;
using platform::AnalyticsParameter;
using platform::DependencyStatus;

namespace {

// The sink is declared before the engine and so destroyed after it, which keeps the provided
// pointer valid for as long as the engine and its components exist.
struct AnalyticsFixture {
  platform::MemoryAnalyticsSink sink;
  engine::Engine e;
  AnalyticsFixture() {
    DebugLog::ClearCaptured();
    e.Provide<platform::AnalyticsSink>(&sink);
  }
  // Puts the component on an object of its own in the active scene. The engine owns it, so the
  // returned reference must not outlive the fixture.
  template <class T>
  T& Create(const std::string& name) {
    return e.ActiveScene().CreateObject(name).AddComponent<T>();
  }
};

using Value = std::variant<std::string, std::int64_t, double>;
// Turns the parameters into pairs that can be compared with ==. Variants are equal only if they
// hold the same type, so expected whole numbers must be written as std::int64_t.
std::vector<std::pair<std::string, Value>> Params(const platform::MemoryAnalyticsSink::Event& event) {
  std::vector<std::pair<std::string, Value>> out;
  for (const AnalyticsParameter& p : event.params) out.emplace_back(p.name, p.value);
  return out;
}

}  // namespace

TEST(FireBaseHandler, MilestoneNameIsTheSixPiecesAndEndsInABlank) {
  // The closing blank comes from the status argument, which is inserted unchanged.
  EXPECT_EQ(FireBaseHandler::MilestoneName("LevelNo ", 19, "StartLevel "),
            "Level Number: LevelNo _Current Level Number: 19_Level Status: StartLevel ");
  EXPECT_EQ(FireBaseHandler::MilestoneName("LevelNo ", 9, "Completed "),
            "Level Number: LevelNo _Current Level Number: 9_Level Status: Completed ");
  // With empty texts the closing blank belongs to the fixed piece "Level Status: ". A negative
  // number is neither clamped nor rejected.
  EXPECT_EQ(FireBaseHandler::MilestoneName("", -3, ""),
            "Level Number: _Current Level Number: -3_Level Status: ");
}

TEST(FireBaseHandler, LogsTheNameThenSendsItWithoutParameters) {
  // A sink that notes whether the log line was already there when the event arrived.
  struct OrderSink : platform::AnalyticsSink {
    std::vector<std::string> names;
    bool loggedFirst = false;
    void Send(const std::string& name, const std::vector<AnalyticsParameter>& params) override {
      names.push_back(name);
      // Evaluated inside Send, so it is true only if the line was logged before the event was
      // sent.
      loggedFirst = DebugLog::Contains(name) && params.empty();
    }
  } sink;
  DebugLog::ClearCaptured();
  engine::Engine e;
  e.Provide<platform::AnalyticsSink>(&sink);
  auto& handler = e.ActiveScene().CreateObject("Firebase").AddComponent<FireBaseHandler>();
  // Stops the test here if instance is not set, before it is dereferenced below.
  ASSERT_EQ(FireBaseHandler::instance, &handler);
  FireBaseHandler::instance->LogCustomEvent("LevelNo ", 19, "FailedLevel ");
  const std::string name = "Level Number: LevelNo _Current Level Number: 19_Level Status: FailedLevel ";
  EXPECT_EQ(sink.names, std::vector<std::string>{name});
  EXPECT_TRUE(sink.loggedFirst);
  EXPECT_EQ(DebugLog::Count(name), 1);
}

TEST(FireBaseHandler, ALaterHandlerTakesOverInstanceAndBothSurvive) {
  AnalyticsFixture f;
  auto& first = f.Create<FireBaseHandler>("Firebase");
  auto& second = f.Create<FireBaseHandler>("Firebase2");
  // Gives a deferred move or destruction the chance to happen before the scenes are compared.
  f.e.RunFrames(2);
  EXPECT_EQ(FireBaseHandler::instance, &second);
  // Both objects have left the active scene in which they were created, so the second handler
  // neither destroys the first nor takes its place there.
  EXPECT_EQ(&first.Object().GetScene(), &f.e.CarryOverScene());
  EXPECT_EQ(&second.Object().GetScene(), &f.e.CarryOverScene());
  EXPECT_FALSE(first.Object().PendingDestroy());
}

TEST(StandardAnalyticsEvents, CreationSendsGameStartThenTheCustomEventAndSurvives) {
  AnalyticsFixture f;
  auto& events = f.Create<StandardAnalyticsEvents>("Analytics");
  // No frame has been run, so both events come from the creation itself. The assertion also guards
  // the indexing below.
  ASSERT_EQ(f.sink.Events().size(), 2u);
  EXPECT_EQ(f.sink.Names(), (std::vector<std::string>{"game_start", "Game Start"}));
  EXPECT_TRUE(f.sink.Events()[0].params.empty());
  EXPECT_EQ(Params(f.sink.Events()[1]),
            (std::vector<std::pair<std::string, Value>>{{"Game Has Been Started", std::int64_t{1}}}));
  EXPECT_EQ(&events.Object().GetScene(), &f.e.CarryOverScene());

  f.Create<StandardAnalyticsEvents>("Analytics2");
  EXPECT_EQ(f.sink.Names().size(), 4u) << "a second copy sends both again";
}

TEST(StandardAnalyticsEvents, ClassLevelEventsAndTheirParameters) {
  AnalyticsFixture f;
  f.Create<StandardAnalyticsEvents>("Analytics");
  // Drops the two events of the creation, so that index 0 below is the first direct call.
  f.sink.Clear();
  StandardAnalyticsEvents::GameStartEvent();
  StandardAnalyticsEvents::LevelStartEvent(12);
  StandardAnalyticsEvents::LevelCompleteEvent(3);
  StandardAnalyticsEvents::LevelFailed(7);
  StandardAnalyticsEvents::ScreenVisit("Garage_F");
  StandardAnalyticsEvents::CustomEvent("Bus Bought", "Bus Number", 4);
  using P = std::vector<std::pair<std::string, Value>>;
  // Listed in the order of the calls above, since the two are compared by index. For example,
  // LevelStartEvent(12) must arrive first after game_start, as level_start with level_index 12.
  const std::pair<std::string, P> expected[] = {
      {"game_start", {}},
      {"level_start", {{"level_index", std::int64_t{12}}}},
      {"level_complete", {{"level_index", std::int64_t{3}}}},
      {"level_fail", {{"level_index", std::int64_t{7}}}},
      {"screen_visit", {{"screen_name", std::string("Garage_F")}}},
      {"Bus Bought", {{"Bus Number", std::int64_t{4}}}},
  };
  // A fatal check, because the loop would otherwise read past the end if an event were missing.
  ASSERT_EQ(f.sink.Events().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(f.sink.Events()[i].name, expected[i].first);
    EXPECT_EQ(Params(f.sink.Events()[i]), expected[i].second) << expected[i].first;
  }
}

TEST(StandardAnalyticsEvents, WithoutASinkEventsAreDroppedWithALine) {
  {
    AnalyticsFixture f;
    f.Create<StandardAnalyticsEvents>("Analytics");
  }
  // Leaving the block destroyed the engine and the component, and with that the class-level sink
  // pointer was reset. A later call can then be dropped instead of reaching a destroyed sink.
  EXPECT_EQ(StandardAnalyticsEvents::Sink(), nullptr) << "not left pointing past its engine";
  DebugLog::ClearCaptured();
  StandardAnalyticsEvents::LevelStartEvent(1);
  EXPECT_TRUE(DebugLog::Contains("No analytics sink; event \"level_start\" dropped"));
}

TEST(StandardAnalyticsEvents, TheDesktopJournalGetsTheGamesEvents) {
  TempDir dir;
  {
    // The block ends the engine first and then the journal, so the file is read after its writer
    // is gone. The directory is declared outside and still exists at that point.
    platform::JournalAnalyticsSink journal(dir.Path());
    engine::Engine e;
    e.Provide<platform::AnalyticsSink>(&journal);
    e.ActiveScene().CreateObject("Analytics").AddComponent<StandardAnalyticsEvents>();
    auto& handler = e.ActiveScene().CreateObject("Firebase").AddComponent<FireBaseHandler>();
    StandardAnalyticsEvents::LevelStartEvent(12);
    handler.LogCustomEvent("LevelNo ", 19, "StartLevel ");
  }
  std::istringstream in(ReadFileBytes(dir / platform::JournalAnalyticsSink::kFileName));
  std::vector<nlohmann::json> lines;
  // The journal holds one JSON object per line, and parse throws on a malformed one, which fails
  // the test.
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  // Two events from the creation, one level start and one milestone name.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["event"], "game_start");
  EXPECT_EQ(lines[1]["event"], "Game Start");
  EXPECT_EQ(lines[1]["params"]["Game Has Been Started"], 1);
  EXPECT_EQ(lines[2]["event"], "level_start");
  EXPECT_EQ(lines[2]["params"]["level_index"], 12);
  EXPECT_EQ(lines[3]["event"], "Level Number: LevelNo _Current Level Number: 19_Level Status: StartLevel ");
  // Only the presence of the time is checked, as its value differs from run to run.
  for (const auto& line : lines) EXPECT_TRUE(line.contains("time"));
}

TEST(FirebaseCrashlytics, DependencyCheckOutcomesOnAnotherThread) {
  const DependencyStatus statuses[] = {DependencyStatus::kAvailable, DependencyStatus::kUnavailableMissing,
                                       DependencyStatus::kUnavailableUpdateRequired,
                                       DependencyStatus::kUnavailableOther};
  for (DependencyStatus status : statuses) {
    DebugLog::ClearCaptured();
    // Declared before the engine so that it outlives the component using it.
    platform::ScriptedCrashReportingApp app;
    app.SetStatus(status);
    engine::Engine e;
    e.Provide<platform::CrashReportingApp>(&app);
    e.ActiveScene().CreateObject("Crashlytics").AddComponent<FirebaseCrashlytics>();
    EXPECT_EQ(app.Checks(), 0) << "the check starts at the first-frame set-up";
    // Thirty frames rather than one leave room for a repeated check to show up in the count.
    e.RunFrames(30);
    // The outcome is handled on another thread, so the counts and log lines may be read only after
    // this wait.
    app.WaitForChecks();
    EXPECT_EQ(app.Checks(), 1) << "once per creation, never retried";
    EXPECT_NE(app.ContinuationThread(), std::this_thread::get_id());
    const std::string name = platform::DependencyStatusName(status);
    const auto lines = DebugLog::Captured();
    if (status == DependencyStatus::kAvailable) {
      EXPECT_EQ(app.DefaultAppCreations(), 1);
      ASSERT_EQ(lines.size(), 1u);
      EXPECT_EQ(lines[0].kind, DebugLog::Kind::kPlain);
      EXPECT_EQ(lines[0].text, "Firebase Successfully Initialized...");
    } else {
      EXPECT_EQ(app.DefaultAppCreations(), 0) << name;
      // One line in total means that a failure is not also reported as a success. The check is
      // fatal because lines[0] is read next.
      ASSERT_EQ(lines.size(), 1u) << name;
      EXPECT_EQ(lines[0].kind, DebugLog::Kind::kError);
      EXPECT_EQ(lines[0].text, "Could not resolve all Firebase dependencies: " + name);
    }
  }
}
