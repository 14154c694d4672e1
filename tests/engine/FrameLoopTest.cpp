#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Records every hook it gets, with the frame number.
struct Recorder : Component {
  std::vector<std::string>* log;
  std::string name;
  Recorder(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
  void Note(const std::string& what) { log->push_back(name + ":" + what); }
  void OnCreate() override { Note("create"); }
  void OnActivate() override { Note("activate"); }
  void OnDeactivate() override { Note("deactivate"); }
  void OnFirstFrame() override { Note("first"); }
  void OnPhysicsStep() override { Note("step"); }
  void OnFrame() override {
    Note("frame");
    if (!scheduled) {
      scheduled = true;
      DefineOperation("Ping", [this] { Note("call"); });
      CallLater("Ping", 0);
      StartSequence(Seq());
    }
  }
  void OnLateFrame() override { Note("late"); }
  TimedSequence Seq() {
    co_await NextFrame{};
    Note("sequence");
  }
  bool scheduled = false;
};

struct Counter : Component {
  int frames = 0;
  int steps = 0;
  void OnFrame() override { ++frames; }
  void OnPhysicsStep() override { ++steps; }
};

}  // namespace

TEST(FrameLoop, HooksRunInTheDocumentedOrder) {
  std::vector<std::string> log;
  Engine e;
  SceneObject& o = e.ActiveScene().CreateObject("o");
  o.AddComponent<Recorder>(&log, "r");
  EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:activate"}));
  log.clear();
  // 0.02 s: exactly one physics step in the first frame.
  e.Frame(0.02f);
  // A zero-delay call made during the frame pass runs in the call pass of the same frame; a
  // sequence waiting for the next frame resumes in the next frame's sequence pass.
  EXPECT_EQ(log, (std::vector<std::string>{"r:step", "r:first", "r:frame", "r:call", "r:late"}));
  log.clear();
  e.Frame(0.02f);
  EXPECT_EQ(log, (std::vector<std::string>{"r:step", "r:frame", "r:sequence", "r:late"}));
}

TEST(FrameLoop, ActivationRunsEachTimeCreationOnceAndDisabledComponentsGetNoFrames) {
  std::vector<std::string> log;
  Engine e;
  SceneObject& parent = e.ActiveScene().CreateObject("parent");
  SceneObject& o = parent.CreateChild("o");
  o.SetActive(false);
  auto& r = o.AddComponent<Recorder>(&log, "r");
  r.scheduled = true;  // no calls or sequences in this test
  EXPECT_TRUE(log.empty()) << "no hooks while the object was never active";
  o.SetActive(true);
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"r:create", "r:activate", "r:deactivate", "r:activate"}));

  auto& c = o.AddComponent<Counter>();
  e.RunFrames(3);
  EXPECT_EQ(c.frames, 3);
  c.SetEnabled(false);
  e.RunFrames(3);
  EXPECT_EQ(c.frames, 3);
  c.SetEnabled(true);
  o.SetActive(false);
  e.RunFrames(3);
  EXPECT_EQ(c.frames, 3);
}

// Objects shown or hidden by a hook during a pass: components later in creation order are visited
// in the same pass (or skipped when hidden); earlier ones wait for the next frame. Re-enabling brings
// back the frame hook after it was skipped.
TEST(FrameLoop, ObjectsShownDuringAPassJoinItWhenLaterInCreationOrder) {
  struct Switcher : Component {
    std::vector<SceneObject*> show, hide;
    void OnFrame() override {
      for (SceneObject* o : show) o->SetActive(true);
      for (SceneObject* o : hide) o->SetActive(false);
      show.clear();
      hide.clear();
    }
  };
  Engine e;
  SceneObject& earlyObj = e.ActiveScene().CreateObject("early");
  auto& early = earlyObj.AddComponent<Counter>();
  earlyObj.SetActive(false);
  auto& switcher = e.ActiveScene().CreateObject("switcher").AddComponent<Switcher>();
  SceneObject& lateObj = e.ActiveScene().CreateObject("late");
  lateObj.SetActive(false);
  auto& late = lateObj.AddComponent<Counter>();
  SceneObject& goneObj = e.ActiveScene().CreateObject("gone");
  auto& gone = goneObj.AddComponent<Counter>();
  e.RunFrames(2);
  EXPECT_EQ(gone.frames, 2);

  switcher.show = {&earlyObj, &lateObj};
  switcher.hide = {&goneObj};
  e.Frame(1.0f / 60);
  EXPECT_EQ(early.frames, 0) << "shown after its turn in the pass";
  EXPECT_EQ(late.frames, 1) << "shown before its turn in the pass";
  EXPECT_EQ(gone.frames, 2) << "hidden before its turn in the pass";
  e.Frame(1.0f / 60);
  EXPECT_EQ(early.frames, 1);
  EXPECT_EQ(late.frames, 2);

  late.SetEnabled(false);
  e.RunFrames(2);
  late.SetEnabled(true);
  goneObj.SetActive(true);
  e.RunFrames(2);
  EXPECT_EQ(late.frames, 4);
  EXPECT_EQ(gone.frames, 4);
}

TEST(FrameLoop, PhysicsStepsAccumulateFromScaledTime) {
  struct Case {
    float scale;
    int frames;
    float frameTime;
    int expectedSteps;
  };
  const Case cases[] = {
      {1.0f, 60, 1.0f / 60, 50},    // one second
      {0.5f, 60, 1.0f / 60, 25},    // half speed
      {1.0f, 10, 0.05f, 25},        // slow frames run several steps
      {0.001f, 600, 1.0f / 60, 0},  // paused: ten seconds give 0.01 s of game time
  };
  for (const auto& c : cases) {
    Engine e;
    auto& counter = e.ActiveScene().CreateObject("o").AddComponent<Counter>();
    e.SetTimeScale(c.scale);
    e.RunFrames(c.frames, c.frameTime);
    EXPECT_EQ(counter.steps, c.expectedSteps) << "scale " << c.scale;
    EXPECT_NEAR(e.Clock().GameTime(), c.frames * c.frameTime * c.scale, 1e-4);
  }
}

TEST(DelayedCalls, RunInGameTimeAndStretchAThousandfoldWhilePaused) {
  Engine e;
  auto& c = e.ActiveScene().CreateObject("o").AddComponent<Counter>();
  int fades = 0;
  c.DefineOperation("FadeIn", [&] { ++fades; });

  c.CallLater("FadeIn", 3.0);
  e.RunFrames(179);
  EXPECT_EQ(fades, 0);
  e.RunFrames(1);  // frame 180 reaches 3 s
  EXPECT_EQ(fades, 1);

  e.SetTimeScale(0.001f);
  c.CallLater("FadeIn", 3.0);
  e.RunFrames(2990 * 60);  // 2990 s of real time: 2.99 s of game time
  EXPECT_EQ(fades, 1);
  e.RunFrames(11 * 60);
  EXPECT_EQ(fades, 2);
}

TEST(DelayedCalls, RepeatingCallsCancelAndMissingOperationsSayItOnce) {
  DebugLog::ClearCaptured();
  Engine e;
  auto& c = e.ActiveScene().CreateObject("o").AddComponent<Counter>();
  int loads = 0;
  c.DefineOperation("LoadVideoAd", [&] { ++loads; });
  c.CallRepeating("LoadVideoAd", 1.0, 3.0);
  c.CallRepeating("LoadSomethingElse", 1.0, 3.0);
  EXPECT_EQ(DebugLog::Count(
                "Counter offers no operation named \"LoadSomethingElse\"; the delayed call will run nothing"),
            1);
  e.RunFrames(60);  // 1 s
  EXPECT_EQ(loads, 1);
  e.RunFrames(6 * 60);  // 7 s: runs at 4 and 7
  EXPECT_EQ(loads, 3);
  EXPECT_TRUE(c.IsCallPending("LoadSomethingElse"));
  c.CancelCalls();
  EXPECT_FALSE(c.IsCallPending("LoadVideoAd"));
  e.RunFrames(600);
  EXPECT_EQ(loads, 3);
  EXPECT_EQ(DebugLog::Count(
                "Counter offers no operation named \"LoadSomethingElse\"; the delayed call will run nothing"),
            1)
      << "the missing name is reported when scheduled, not at every run";
}

TEST(TimedSequences, AOneSecondWaitEndsAtTheFirstFrameWithOneSecondPassed) {
  Engine e;
  auto& c = e.ActiveScene().CreateObject("o").AddComponent<Counter>();
  std::vector<std::uint64_t> createdAtFrame;
  auto drop = [&](int n) -> TimedSequence {
    for (int i = 0; i < n; ++i) {
      createdAtFrame.push_back(e.Clock().FrameNumber());
      co_await WaitSeconds{1.0};
    }
  };
  e.Frame(1.0f / 60);  // frame 1
  c.StartSequence(drop(3));
  EXPECT_EQ(createdAtFrame, (std::vector<std::uint64_t>{1})) << "runs up to its first wait at once";
  e.RunFrames(200);
  EXPECT_EQ(createdAtFrame, (std::vector<std::uint64_t>{1, 61, 121}));

  // With uneven frames the wait still ends at the first frame past the mark.
  Engine e2;
  auto& c2 = e2.ActiveScene().CreateObject("o").AddComponent<Counter>();
  double endedAt = -1;
  auto wait = [&]() -> TimedSequence {
    co_await WaitSeconds{1.0};
    endedAt = e2.Clock().GameTime();
  };
  c2.StartSequence(wait());
  e2.RunFrames(6, 0.15f);
  EXPECT_LT(endedAt, 0);
  e2.Frame(0.15f);
  EXPECT_NEAR(endedAt, 1.05, 1e-6);
}

// Frames where no wait can end skip the sequences; a short wait begun beside a long one, from a
// hook or from inside another sequence, still ends on time.
TEST(TimedSequences, ShortWaitsBegunBesideALongOneEndOnTime) {
  Engine e;
  auto& c = e.ActiveScene().CreateObject("o").AddComponent<Counter>();
  std::vector<std::string> log;
  auto note = [&](const char* what) {
    log.push_back(what + std::string("@") + std::to_string(e.Clock().FrameNumber()));
  };
  auto longWait = [&]() -> TimedSequence {
    co_await WaitSeconds{5.0};
    note("long");
  };
  auto inner = [&]() -> TimedSequence {
    co_await NextFrame{};
    note("next");
  };
  auto shortWait = [&]() -> TimedSequence {
    co_await WaitSeconds{0.5};
    note("short");
    c.StartSequence(inner());
    co_await WaitSeconds{0.2};
    note("again");
  };
  c.StartSequence(longWait());
  e.RunFrames(10, 0.1f);  // frames 1..10, 1 s
  c.StartSequence(shortWait());
  e.RunFrames(50, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"short@15", "next@16", "again@17", "long@50"}));
}

// The runner looks only at the waits that may have ended (queued by their end), yet sequences due
// in one frame run in the order they were started, whatever their waits; one stopped by an earlier
// one in the same pass does not run; one started in the pass waits for a later frame; and hundreds
// of staggered waits (a stop's passengers) each end in their own frame, also after many long waits
// were begun and stopped.
TEST(TimedSequences, SequencesDueInOneFrameRunInTheOrderTheyWereStarted) {
  Engine e;
  auto& c = e.ActiveScene().CreateObject("o").AddComponent<Counter>();
  std::vector<std::string> log;
  auto note = [&](const std::string& what) {
    log.push_back(what + "@" + std::to_string(e.Clock().FrameNumber()));
  };
  std::uint64_t victim = 0;
  auto wait = [&](std::string name, double seconds) -> TimedSequence {
    co_await WaitSeconds{seconds};
    note(name);
  };
  auto nextFrame = [&](std::string name) -> TimedSequence {
    co_await NextFrame{};
    note(name);
  };
  auto stopper = [&]() -> TimedSequence {
    co_await WaitSeconds{0.5};
    note("stopper");
    e.Sequences().Stop(victim);
    c.StartSequence(wait("started in the pass", 0.0));
  };
  e.RunFrames(10, 0.1f);                            // frames 1..10, 1 s
  c.StartSequence(wait("long, ends first", 0.45));  // ends at 1.45 s
  c.StartSequence(stopper());                       // ends at 1.5 s
  e.RunFrames(4, 0.1f);                             // frames 11..14, 1.4 s
  c.StartSequence(nextFrame("next frame"));
  victim = c.StartSequence(wait("stopped", 0.05));
  c.StartSequence(wait("short, ends last", 0.09));
  e.RunFrames(3, 0.1f);
  EXPECT_EQ(log, (std::vector<std::string>{"long, ends first@15", "stopper@15", "next frame@15",
                                           "short, ends last@15", "started in the pass@16"}));

  // A stop's worth of passengers: one sequence started each frame, each waiting a little longer.
  log.clear();
  for (int i = 0; i < 300; ++i) {
    const std::uint64_t id = c.StartSequence(wait("long " + std::to_string(i), 1000.0));
    e.Sequences().Stop(id);
  }
  std::vector<std::uint64_t> endedAt;
  auto passenger = [&](double seconds) -> TimedSequence {
    co_await WaitSeconds{seconds};
    endedAt.push_back(e.Clock().FrameNumber());
  };
  const std::uint64_t first = e.Clock().FrameNumber() + 1;
  for (int i = 0; i < 240; ++i) {
    e.Frame(1.0f / 60);
    c.StartSequence(passenger(2.0 + i / 60.0));  // 120 frames and one more for each before it
  }
  EXPECT_GT(e.Sequences().Running(), 100u);
  e.RunFrames(600, 1.0f / 60);
  ASSERT_EQ(endedAt.size(), 240u);
  for (std::size_t i = 0; i < endedAt.size(); ++i) {
    // Started after frame first + i, it ends 120 + i frames later: the ends are two frames apart.
    EXPECT_EQ(endedAt[i], first + i + 120 + i) << "passenger " << i;
  }
  EXPECT_TRUE(log.empty()) << "a stopped sequence ran";
  EXPECT_EQ(e.Sequences().Running(), 0u);
}

TEST(TimedSequences, StoppingFromInsideAndDestroyingTheOwnerAreSafe) {
  Engine e;
  SceneObject& o = e.ActiveScene().CreateObject("o");
  auto& c = o.AddComponent<Counter>();
  int ticks = 0;
  auto selfStop = [&]() -> TimedSequence {
    for (;;) {
      ++ticks;
      if (ticks == 3) c.StopSequences();
      co_await NextFrame{};
    }
  };
  c.StartSequence(selfStop());
  e.RunFrames(10);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(e.Sequences().Running(), 0u);

  int later = 0;
  auto forever = [&]() -> TimedSequence {
    for (;;) {
      co_await WaitSeconds{0.5};
      ++later;
    }
  };
  c.StartSequence(forever());
  c.CallRepeating("Nothing", 0, 0.1);
  e.RunFrames(31);
  EXPECT_EQ(later, 1);
  o.Destroy();
  e.RunFrames(120);
  EXPECT_EQ(later, 1);
  EXPECT_EQ(e.Sequences().Running(), 0u);
  EXPECT_EQ(e.Calls().Pending(), 0u);
}

// Hidden components leave the frame loop's lists; shown again in any order, they get their hooks
// in creation order, as if they had never left.
TEST(FrameLoop, ComponentsShownAgainInAnyOrderRunInCreationOrder) {
  struct Named : Component {
    std::vector<std::string>* log;
    std::string name;
    Named(std::vector<std::string>* l, std::string n) : log(l), name(std::move(n)) {}
    void OnFrame() override { log->push_back(name); }
  };
  std::vector<std::string> log;
  Engine e;
  std::vector<SceneObject*> objects;
  for (const char* name : {"a", "b", "c"}) {
    objects.push_back(&e.ActiveScene().CreateObject(name));
    objects.back()->AddComponent<Named>(&log, name);
  }
  e.Frame(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  for (SceneObject* o : objects) o->SetActive(false);
  e.Frame(1.0f / 60);
  for (int i : {2, 0, 1}) objects[static_cast<std::size_t>(i)]->SetActive(true);
  log.clear();
  e.Frame(1.0f / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}
