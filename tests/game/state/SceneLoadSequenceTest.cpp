/*
 * Drives the scene-loading sequence frame by frame and checks what it does to a progress bar. Two
 * tests give it a loader that returns a scripted load, so progress and completion change only when
 * the test sets them; the last one uses the engine's own loading with a small scene catalogue. A
 * sequence is started on a component, takes its first step inside StartSequence and then one step
 * per engine frame, until the load is done or the scene of its owner is replaced.
 */
#include <gtest/gtest.h>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "game/state/SceneLoadSequence.h"

namespace {

// A load whose progress the test sets frame by frame.
class ScriptedLoad : public engine::SceneLoad {
 public:
  explicit ScriptedLoad(std::string name) : name_(std::move(name)) {}
  float Progress() const override { return progress; }
  bool IsDone() const override { return done; }
  const std::string& SceneName() const override { return name_; }
  // The tests write these two directly between frames, while the sequence sees them through the
  // const overrides above.
  float progress = 0.0f;
  bool done = false;

 private:
  std::string name_;
};

struct Owner : engine::Component {};

// The order of the members matters, because they are initialised from top to bottom: ui refers
// into the active scene of e, and bar and owner are added to ui.
struct Fixture {
  engine::Engine e;
  engine::SceneObject& ui = e.ActiveScene().CreateObject("LoadingPanel");
  engine::Image& bar = ui.AddComponent<engine::Image>();
  Owner& owner = ui.AddComponent<Owner>();
  std::shared_ptr<ScriptedLoad> load = std::make_shared<ScriptedLoad>("Garage_F");
  std::string asked;
  // The lambda captures this, so the fixture must outlive any sequence started with it. It notes
  // the requested name and hands out the same load on each call.
  SceneLoadSequence::Loader Loader() {
    return [this](const std::string& name) {
      asked = name;
      return load;
    };
  }
};

}  // namespace

TEST(SceneLoadSequence, BarFollowsProgressOverPointNine) {
  // The fill is progress / 0.9, so 0.45 gives 0.5. It is capped at 1: 0.95 would otherwise give
  // about 1.06.
  const std::pair<float, float> cases[] = {
      {0.0f, 0.0f}, {0.45f, 0.5f}, {0.9f, 1.0f}, {0.95f, 1.0f}, {1.0f, 1.0f}};
  for (auto [progress, fill] : cases) EXPECT_FLOAT_EQ(SceneLoadSequence::BarFill(progress), fill) << progress;
}

TEST(SceneLoadSequence, UpdatesTheBarOncePerFrameAndLeavesItAloneWhenDone) {
  Fixture f;
  // Starting from 0.3 shows that the 0 checked below was written by the sequence and is not just
  // the initial value.
  f.bar.SetFillAmount(0.3f);
  f.load->progress = 0.0f;
  f.owner.StartSequence(SceneLoadSequence::Run(f.Loader(), "Garage_F", &f.bar));
  EXPECT_EQ(f.asked, "Garage_F");
  EXPECT_FLOAT_EQ(f.bar.FillAmount(), 0.0f) << "the first update happens in the starter's frame";

  f.load->progress = 0.45f;
  f.e.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(f.bar.FillAmount(), 0.5f);
  f.load->progress = 0.9f;
  f.e.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(f.bar.FillAmount(), 1.0f);

  f.load->progress = 0.6f;  // not what an engine reports, but shows the done frame skips the bar
  f.load->done = true;
  f.e.Frame(1.0f / 60);
  EXPECT_FLOAT_EQ(f.bar.FillAmount(), 1.0f);
  EXPECT_EQ(f.e.Sequences().Running(), 0u);
}

TEST(SceneLoadSequence, ALoadDoneAtTheFirstCheckAndTheBarlessVariantTouchNoBar) {
  Fixture f;
  f.bar.SetFillAmount(0.3f);
  // The load is done before the sequence makes its first check inside StartSequence, so it ends
  // there without any frame and the bar keeps its 0.3.
  f.load->done = true;
  f.owner.StartSequence(SceneLoadSequence::Run(f.Loader(), "MainMenu", &f.bar));
  EXPECT_FLOAT_EQ(f.bar.FillAmount(), 0.3f);
  EXPECT_EQ(f.e.Sequences().Running(), 0u);

  Fixture g;
  g.bar.SetFillAmount(0.3f);
  g.load->progress = 0.45f;
  // The bar exists in the scene but is not passed on. If the sequence touched it anyway, progress
  // 0.45 would move it from 0.3 to 0.5.
  g.owner.StartSequence(SceneLoadSequence::Run(g.Loader(), "LevelSelection", nullptr));
  g.e.RunFrames(3);
  EXPECT_FLOAT_EQ(g.bar.FillAmount(), 0.3f);
  EXPECT_EQ(g.e.Sequences().Running(), 1u) << "it keeps polling until the load is done";
}

TEST(SceneLoadSequence, OnTheEngineItLoadsTheSceneAndAnUnknownNameEndsQuietly) {
  engine::DebugLog::ClearCaptured();
  engine::Engine e;
  // In this mode the load has reached 0.9 by the first check, so the full bar can be tested before
  // a frame has run.
  e.SetLoadMode(engine::Engine::LoadMode::kInline);
  e.Catalogue().Add(
      {"MainMenu", nullptr, [](engine::Scene& s, const engine::ScenePayload&) { s.CreateObject("Menu"); }});
  e.Catalogue().Add(
      {"Garage_F", nullptr, [](engine::Scene& s, const engine::ScenePayload&) { s.CreateObject("Garage"); }});
  e.LoadSceneNow("MainMenu");
  auto& ui = e.ActiveScene().CreateObject("UI");
  auto& bar = ui.AddComponent<engine::Image>();
  auto& owner = ui.AddComponent<Owner>();
  bar.SetFillAmount(0.0f);
  owner.StartSequence(SceneLoadSequence::Run(e, "Garage_F", &bar));
  EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f) << "prepared at once: progress 0.9 fills the bar";
  // The scene changes during this frame. ui, bar and owner belong to the scene just left, so the
  // second half must create its own object and owner in the new one.
  e.Frame(1.0f / 60);
  EXPECT_EQ(e.ActiveScene().Name(), "Garage_F");
  EXPECT_EQ(e.Sequences().Running(), 0u) << "the sequence died with the old scene";

  auto& ui2 = e.ActiveScene().CreateObject("UI");
  auto& owner2 = ui2.AddComponent<Owner>();
  owner2.StartSequence(SceneLoadSequence::Run(e, "NoSuchScene", nullptr));
  e.RunFrames(2);
  EXPECT_EQ(e.ActiveScene().Name(), "Garage_F");
  EXPECT_TRUE(
      engine::DebugLog::Contains("Scene \"NoSuchScene\" is not in the scene catalogue; nothing was loaded"));
}
