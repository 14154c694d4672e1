/*
 * Drives an Engine by hand through scene changes and checks when each change takes effect. Recipes
 * go into the engine's catalogue, a load is requested by name or build index, and frames are then
 * run so that the pending change can happen. The checks look at the active scene, the load's
 * progress and what became of the old scene's components, delayed calls and sequences.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

struct Counter : Component {
  int frames = 0;
  int* destroyed = nullptr;
  void OnFrame() override { ++frames; }
  void OnDestroy() override {
    if (destroyed) ++*destroyed;
  }
};

// The middle field is the loading step; null leaves just the build step, which receives the scene
// and the payload. The name is captured by value because the recipe is kept and run after this
// call has returned.
SceneRecipe Simple(const std::string& name) {
  return {name, nullptr,
          [name](Scene& s, const ScenePayload&) { s.CreateObject(name + "Root").AddComponent<Counter>(); }};
}

}  // namespace

TEST(SceneCatalogue, GivesBuildIndicesInOrderAndUnknownNamesChangeNothing) {
  // The captured log is static and shared by all engines in the process, so messages from earlier
  // tests have to go first.
  DebugLog::ClearCaptured();
  Engine e;
  EXPECT_EQ(e.Catalogue().Add(Simple("Splash")), 0);
  EXPECT_EQ(e.Catalogue().Add(Simple("MainMenu")), 1);
  e.LoadSceneNow("MainMenu");
  EXPECT_EQ(e.ActiveScene().Name(), "MainMenu");
  EXPECT_EQ(e.ActiveScene().BuildIndex(), 1);

  EXPECT_FALSE(e.LoadScene("Garage_F"));
  EXPECT_EQ(e.LoadSceneAsync("Garage_F"), nullptr);
  EXPECT_FALSE(e.LoadScene(7));
  // Frames are run because a load takes effect at a frame: a wrongly queued one would show only
  // now.
  e.RunFrames(3);
  EXPECT_EQ(e.ActiveScene().Name(), "MainMenu");
  EXPECT_TRUE(DebugLog::Contains("Scene \"Garage_F\" is not in the scene catalogue; nothing was loaded"));
  EXPECT_TRUE(
      DebugLog::Contains("Scene with build index 7 is not in the scene catalogue; nothing was loaded"));
}

TEST(SceneLoads, DirectLoadReplacesAtTheNextFrameAndCallsAndSequencesDieWithTheScene) {
  Engine e;
  e.Catalogue().Add(Simple("A"));
  e.Catalogue().Add(Simple("B"));
  e.LoadSceneNow("A");
  int destroyed = 0;
  auto* c = e.ActiveScene().Find("ARoot")->GetComponent<Counter>();
  c->destroyed = &destroyed;
  int ran = 0;
  c->DefineOperation("Later", [&] { ++ran; });
  c->CallLater("Later", 1.0);
  // The captures live in the lambda object, not in the coroutine's frame, so seq must stay a named
  // local for as long as the sequence may resume.
  auto seq = [&]() -> TimedSequence {
    co_await WaitSeconds{0.5};
    ++ran;
  };
  c->StartSequence(seq());

  // Restart by build index, as the level restart does.
  EXPECT_TRUE(e.LoadScene(e.ActiveScene().BuildIndex() + 1));
  EXPECT_EQ(e.ActiveScene().Name(), "A") << "the load waits for the next frame";
  e.Frame(1.0f / 60);
  EXPECT_EQ(e.ActiveScene().Name(), "B");
  EXPECT_EQ(destroyed, 1);
  // 120 frames go past both delays, 0.5 s and 1.0 s, so a surviving call or sequence would have
  // raised ran.
  e.RunFrames(120);
  EXPECT_EQ(ran, 0);
  EXPECT_EQ(e.Calls().Pending(), 0u);
  EXPECT_EQ(e.Sequences().Running(), 0u);
}

TEST(SceneLoads, AsyncLoadReportsProgressAndActivatesOnItsOwn) {
  Engine e;
  // Handshake with the loading thread: stage tells the test that the loader has reported, release
  // lets the loader finish.
  std::atomic<int> stage{0};
  std::atomic<bool> release{false};
  e.Catalogue().Add(Simple("Menu"));
  e.Catalogue().Add({"City",
                     [&](LoadProgress& p) -> ScenePayload {
                       p.Report(0.5f);
                       stage = 1;
                       while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
                       // The payload loses its type on the way to the build step, which must cast
                       // it back to the same int; 42 then gives the object name City42.
                       return std::make_shared<int>(42);
                     },
                     [](Scene& s, const ScenePayload& payload) {
                       s.CreateObject("City" + std::to_string(*std::static_pointer_cast<int>(payload)));
                     }});
  e.LoadSceneNow("Menu");
  auto load = e.LoadSceneAsync("City");
  ASSERT_NE(load, nullptr);
  while (stage == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  e.RunFrames(5);
  // The loading step fills the first 0.9 of the progress, so a reported 0.5 reads as 0.5 * 0.9 =
  // 0.45.
  EXPECT_FLOAT_EQ(load->Progress(), 0.45f);
  EXPECT_FALSE(load->IsDone());
  EXPECT_EQ(e.ActiveScene().Name(), "Menu");

  release = true;
  while (load->Progress() < 0.9f) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(load->IsDone()) << "0.9 means loaded and about to activate";
  e.Frame(1.0f / 60);
  EXPECT_TRUE(load->IsDone());
  EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
  EXPECT_EQ(e.ActiveScene().Name(), "City");
  EXPECT_NE(e.ActiveScene().Find("City42"), nullptr);
}

TEST(SceneLoads, InlineModeIsDeterministic) {
  Engine e;
  e.SetLoadMode(Engine::LoadMode::kInline);
  e.Catalogue().Add(Simple("A"));
  e.Catalogue().Add(Simple("B"));
  e.LoadSceneNow("A");
  auto load = e.LoadSceneAsync("B");
  // The loading step has already run inside LoadSceneAsync, so no waiting loop is needed;
  // activation still takes a frame.
  EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
  e.Frame(1.0f / 60);
  EXPECT_TRUE(load->IsDone());
  EXPECT_EQ(e.ActiveScene().Name(), "B");
}

TEST(SceneLoads, ObjectsMarkedToSurviveOutliveSceneChanges) {
  Engine e;
  e.Catalogue().Add(Simple("A"));
  e.Catalogue().Add(Simple("B"));
  e.LoadSceneNow("A");
  SceneObject& holder = e.ActiveScene().CreateObject("AdsManager");
  auto& keeper = holder.AddComponent<Counter>();
  int keeperCalls = 0;
  keeper.DefineOperation("Tick", [&] { ++keeperCalls; });
  keeper.CallRepeating("Tick", 0.5, 0.5);
  e.SurviveSceneChanges(holder);
  e.LoadScene("B");
  e.RunFrames(60);
  EXPECT_EQ(e.ActiveScene().Name(), "B");
  EXPECT_EQ(e.Find("AdsManager"), &holder);
  // The first of the 60 frames also swaps the scenes, and the keeper misses none of them. Its
  // repeating call falls due at 0.5 s and 1.0 s, hence two calls.
  EXPECT_EQ(keeper.frames, 60);
  EXPECT_EQ(keeperCalls, 2);
  EXPECT_EQ(e.FindComponents<Counter>().size(), 2u) << "the keeper and B's own counter";
}
