#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/render/FontAtlas.h"
#include "app/render/GameFonts.h"
#include "app/render/UiLayout.h"
#include "app/scene/SceneRenderAdapter.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/state/SceneNames.h"
#include "platform/MemoryPreferenceStore.h"
#include "scenes/CityToCityFixture.h"
#include "scenes/FreeRideFixture.h"
#include "scenes/LauncherScene.h"
#include "scenes/NewCityLevelFixture.h"
#include "scenes/SceneRegistry.h"

namespace {

// Two wide phones (with a display cut-out at one side when held sideways), a 16:9 phone and a
// 4:3 tablet.
struct Screen {
  int w, h;
};
const std::vector<Screen> kScreens = {{2400, 1080}, {1600, 720}, {1920, 1080}, {1024, 768}};

struct Placed {
  std::string name;
  app::PixelRect rect;
  const engine::SceneObject* object = nullptr;
};

// The HUD laid out on a w x h window as the game's loop lays it out (the cut-out strips included).
std::vector<Placed> LayOut(engine::Engine& engine, int w, int h) {
  app::SceneRenderAdapter adapter;
  const float side = app::SceneUiAdapter::SafeSidesFor(w, h);
  adapter.SetSafeSides(side, side);
  app::RenderFrame frame;
  adapter.Fill(engine, frame, w, h);
  std::vector<Placed> out;
  for (const app::Clickable& c : frame.clickables) {
    const engine::Button* b = adapter.ButtonAt(c.id);
    if (b == nullptr) continue;
    out.push_back({b->Object().Name(), app::UiLayout::Resolve(c.rect, w, h, frame.uiScale), &b->Object()});
  }
  return out;
}

std::string Describe(const Placed& p) {
  return p.name + " [" + std::to_string(static_cast<int>(p.rect.x0)) + ".." +
         std::to_string(static_cast<int>(p.rect.x1)) + " x " + std::to_string(static_cast<int>(p.rect.y0)) +
         ".." + std::to_string(static_cast<int>(p.rect.y1)) + "]";
}

// Every button whole on the screen, clear of the cut-out strips, at least a fingertip in size, and
// none covering another (a finger meant for one would press the other).
// under: a window that catches the pointer under its own buttons, left out.
void ExpectLaidOut(engine::Engine& engine, const std::vector<std::string>& required,
                   const std::string& under = {}) {
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    std::vector<Placed> placed = LayOut(engine, s.w, s.h);
    std::erase_if(placed, [&](const Placed& p) { return !under.empty() && p.name == under; });
    const float scale = app::SceneRenderAdapter::UiScaleFor(s.w, s.h);
    // The strip is kept in reference pixels; a pixel of rounding is allowed.
    const float strip = app::SceneUiAdapter::SafeSidesFor(s.w, s.h) * scale - 1.0f;
    for (const std::string& name : required)
      EXPECT_TRUE(std::any_of(placed.begin(), placed.end(), [&](const Placed& p) { return p.name == name; }))
          << name << " is not drawn";
    for (std::size_t i = 0; i < placed.size(); ++i) {
      const app::PixelRect& r = placed[i].rect;
      EXPECT_TRUE(r.x0 >= strip && r.x1 <= s.w - strip && r.y0 >= 0 && r.y1 <= s.h)
          << Describe(placed[i]) << " leaves the safe area";
      // 40 reference pixels is about 6 mm on a phone of this size.
      EXPECT_GE(std::min(r.Width(), r.Height()), 40.0f * scale - 1.0f)
          << Describe(placed[i]) << " is too small";
      for (std::size_t j = i + 1; j < placed.size(); ++j) {
        const app::PixelRect& o = placed[j].rect;
        const float across = std::min(r.x1, o.x1) - std::max(r.x0, o.x0);
        const float up = std::min(r.y1, o.y1) - std::max(r.y0, o.y0);
        EXPECT_FALSE(across > 1.0f && up > 1.0f)
            << Describe(placed[i]) << " overlaps " << Describe(placed[j]);
      }
    }
  }
}

const std::vector<std::string> kDrivingHud = {"PauseButton",     "AcceleratorPedal", "BrakePedal",
                                              "EngineOffButton", "ResetButton",      "MirrorButton",
                                              "HornButton"};

bool ClickNamed(engine::Engine& engine, const std::string& name) {
  for (engine::Button* b : engine.FindComponents<engine::Button>())
    if (b->Object().Name() == name && b->Object().ActiveInHierarchy()) return b->Click();
  return false;
}

void Frames(engine::Engine& engine, float seconds) {
  engine.RunFrames(static_cast<int>(seconds / 0.02f), 0.02);
}

// Level 1 of each kind, its driving HUD and then its pause panel, on every screen; back to driving.
template <typename Fixture>
void ExpectLevelLaidOut(Fixture& f) {
  f.Open(1);
  Frames(f.engine, 2.5f);
  {
    SCOPED_TRACE("driving");
    ExpectLaidOut(f.engine, kDrivingHud);
  }
  ASSERT_TRUE(ClickNamed(f.engine, "PauseButton"));
  Frames(f.engine, 0.1f);
  {
    SCOPED_TRACE("paused");
    ExpectLaidOut(f.engine, {"ResumeButton", "RestartButton", "MenuButton"});
  }
  ASSERT_TRUE(ClickNamed(f.engine, "ResumeButton"));
  Frames(f.engine, 0.1f);
}

}  // namespace

// The first level's hint is up while it is paused: its card must not lie under the pause panel's
// buttons. Then the time-out offer and the fail panel.
TEST(PhoneScreens, ABusStopLevelIsLaidOutWholeOnEveryScreen) {
  NewCityLevelFixture f(/*autoplay=*/false);
  ExpectLevelLaidOut(f);
  f.Bus().timer = 0.5f;
  Frames(f.engine, 1.0f);
  ASSERT_TRUE(f.Shown(f.Bus().FailedRewardedPanel));
  {
    SCOPED_TRACE("time-out offer");
    ExpectLaidOut(f.engine, {"WatchVideoButton", "NoThanksButton"});
  }
  ASSERT_TRUE(ClickNamed(f.engine, "NoThanksButton"));
  Frames(f.engine, 1.0f);
  ASSERT_TRUE(f.Shown(f.Ui().lvlFailPanel));
  SCOPED_TRACE("failed");
  ExpectLaidOut(f.engine, {"RestartButton", "MenuButton"});
}

TEST(PhoneScreens, ACityToCityJourneyIsLaidOutWholeOnEveryScreen) {
  CityToCityFixture f(/*autoplay=*/false);
  ExpectLevelLaidOut(f);
}

TEST(PhoneScreens, AParkingLevelIsLaidOutWholeOnEveryScreen) {
  FreeRideFixture f(/*autoplay=*/false);
  ExpectLevelLaidOut(f);
}

// Every parking level's title, and the line under it saying how to park, lies inside the title
// panel on every screen ("Level 12: Parallel at the kerb - reverse in beside the kerb" on one line
// ran past both ends of the panel).
TEST(PhoneScreens, EachParkingLevelsTitleFitsItsPanel) {
  app::FontAtlas font;
  ASSERT_TRUE(font.Load(app::GameFonts::kRegular, 48.0f));
  FreeRideFixture f(/*autoplay=*/false);
  std::vector<Screen> screens = kScreens;
  screens.push_back({1280, 720});
  for (int level = 1; level <= 20; ++level) {
    f.Open(level);
    Frames(f.engine, 0.1f);
    for (const Screen& s : screens) {
      SCOPED_TRACE("level " + std::to_string(level) + " at " + std::to_string(s.w) + "x" +
                   std::to_string(s.h));
      app::SceneRenderAdapter adapter;
      adapter.SetSafeSides(app::SceneUiAdapter::SafeSidesFor(s.w, s.h),
                           app::SceneUiAdapter::SafeSidesFor(s.w, s.h));
      app::RenderFrame frame;
      adapter.Fill(f.engine, frame, s.w, s.h);
      int lines = 0;
      for (const auto& t : adapter.Ui().Texts()) {
        if (t.object != "TitleText" && t.object != "TitleHint") continue;
        const app::UiElement& e = frame.ui[t.uiIndex];
        EXPECT_FALSE(e.text.empty()) << t.object << " is empty";
        const app::PixelRect box = app::UiLayout::Resolve(e.rect, s.w, s.h, frame.uiScale);
        const float width = font.MeasureWidth(e.text, e.fontSizePx * frame.uiScale);
        EXPECT_LE(width, box.Width() - 8.0f * frame.uiScale)
            << "\"" << e.text << "\" is " << width << " px wide in a line of " << box.Width();
        ++lines;
      }
      EXPECT_EQ(lines, 2) << "the title and the line under it";
    }
  }
}

namespace {

bool Within(const engine::SceneObject* o, const engine::SceneObject& root) {
  for (; o != nullptr; o = o->Parent())
    if (o == &root) return true;
  return false;
}

// A shown screen that covers the scene under it (a loading screen, a list over the garage) must hide
// that scene on every screen, the side strips a wide phone keeps clear included (at 1600 x 720
// they showed the menu's skyline or the hall in two bands), while its own buttons stay clear of the
// strips. cover: the element that catches the pointer over the whole screen.
void ExpectCoversEveryScreen(engine::Engine& engine, const std::string& name, const std::string& cover) {
  engine::SceneObject* screen = engine.Find(name);
  ASSERT_NE(screen, nullptr) << name;
  screen->SetActive(true);
  ASSERT_TRUE(screen->ActiveInHierarchy()) << name;
  const engine::SceneObject* coverObject = cover == name ? screen : screen->FindDescendant(cover);
  ASSERT_NE(coverObject, nullptr) << cover;
  std::vector<Screen> screens = kScreens;
  screens.push_back({1280, 720});
  for (const Screen& s : screens) {
    SCOPED_TRACE(name + " at " + std::to_string(s.w) + "x" + std::to_string(s.h));
    const float strip =
        app::SceneUiAdapter::SafeSidesFor(s.w, s.h) * app::SceneRenderAdapter::UiScaleFor(s.w, s.h) - 1.0f;
    bool covered = false;
    for (const Placed& p : LayOut(engine, s.w, s.h)) {
      if (p.object == coverObject) {
        covered = true;
        EXPECT_TRUE(p.rect.x0 <= 0.5f && p.rect.x1 >= static_cast<float>(s.w) - 0.5f && p.rect.y0 <= 0.5f &&
                    p.rect.y1 >= static_cast<float>(s.h) - 0.5f)
            << Describe(p) << " leaves part of the window uncovered";
      } else if (Within(p.object, *screen)) {
        EXPECT_TRUE(p.rect.x0 >= strip && p.rect.x1 <= static_cast<float>(s.w) - strip)
            << Describe(p) << " lies in a side strip";
      }
    }
    EXPECT_TRUE(covered) << cover << " is not laid out";
  }
}

// Every loading screen is the same screen: each shows its bar (the launcher's parking list had
// none).
void ExpectLoadingBar(engine::Engine& engine, const std::string& screen, const std::string& bar) {
  SCOPED_TRACE(screen);
  const engine::SceneObject* panel = engine.Find(screen);
  ASSERT_NE(panel, nullptr);
  const engine::SceneObject* shown = panel->FindDescendant(bar);
  ASSERT_NE(shown, nullptr) << "no bar " << bar;
  const auto* image = shown->GetComponent<engine::Image>();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->FillMethod(), engine::Image::Fill::kHorizontal) << "the bar fills from the left";
  EXPECT_TRUE(shown->ActiveInHierarchy());
}

}  // namespace

TEST(PhoneScreens, ScreensThatCoverTheSceneCoverTheWholeWindow) {
  struct Case {
    std::string_view scene;
    std::string screen, cover;
    std::string bar;  // a loading screen's bar; empty for a list
  };
  const std::vector<Case> cases = {
      {SceneNames::kMainMenu, "LoadingPanel", "LoadingPanel", "LoadingBar"},
      {SceneNames::kLevelSelection, "LoadingPanel", "LoadingPanel", "LoadingBar"},
      {SceneNames::kGarage, "loadingPanel", "loadingPanel", "loadingBar"},
      {SceneNames::kGarage, "ParkingLvlSelection", "Backing", ""},
      {LauncherScene::kName, "LoadingPanel", "LoadingPanel", "LoadingBar"},
      {LauncherScene::kName, "ParkingLevelList", "Backing", ""},
      {LauncherScene::kName, "ParkingLoadingPanel", "ParkingLoadingPanel", "ParkingLoadingBar"},
  };
  for (const Case& c : cases) {
    platform::MemoryPreferenceStore store;
    engine::Engine engine;
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    engine.Provide<platform::PreferenceStore>(&store);
    SceneRegistry::RegisterAll(engine);
    ASSERT_TRUE(engine.LoadSceneNow(c.scene));
    engine.RunFrames(1);
    // The launcher's parking list holds its own loading screen.
    if (c.screen == "ParkingLoadingPanel") engine.Find("ParkingLevelList")->SetActive(true);
    ExpectCoversEveryScreen(engine, c.screen, c.cover);
    if (!c.bar.empty()) ExpectLoadingBar(engine, c.screen, c.bar);
  }
  NewCityLevelFixture level(/*autoplay=*/false);
  level.Open(1);
  Frames(level.engine, 0.5f);
  ExpectCoversEveryScreen(level.engine, "LoadingPanel", "LoadingPanel");
  ExpectLoadingBar(level.engine, "LoadingPanel", "LoadingBar");
}

// The main menu, its "ALSO TRY" card included, whole and unhidden on every screen; then the
// settings, whose direct choices were 30 reference pixels high.
TEST(PhoneScreens, TheMainMenuIsLaidOutWholeOnEveryScreen) {
  platform::MemoryPreferenceStore store;
  engine::Engine engine;
  engine.SetLoadMode(engine::Engine::LoadMode::kInline);
  engine.Provide<platform::PreferenceStore>(&store);
  SceneRegistry::RegisterAll(engine);
  ASSERT_TRUE(engine.LoadSceneNow(SceneNames::kMainMenu));
  Frames(engine, 0.5f);
  {
    SCOPED_TRACE("menu");
    ExpectLaidOut(engine, {"PlayButton", "SettingsButton", "StoreButton", "ShareButton", "QuitButton",
                           "MoreGamesButton", "RateUsButton", "PrivacyButton", "Promo0", "Promo1"});
  }
  ASSERT_TRUE(ClickNamed(engine, "SettingsButton"));
  Frames(engine, 1.0f);
  {
    SCOPED_TRACE("settings");
    ExpectLaidOut(engine,
                  {"MusicOn", "SoundOn", "ControlNext", "Scheme0", "Scheme1", "Scheme2", "QualityPrev",
                   "Quality0", "Quality1", "Quality2", "SettingsBackButton"},
                  "SettingsPanel");
  }
}

namespace {

// The rear mirror, shown, on every screen: whole, clear of the cut-out strips and of every button,
// and out of the middle of the screen, where the bus and the arrow over it are (in the middle it
// hid the arrow).
void ExpectMirrorClear(engine::Engine& engine) {
  ASSERT_TRUE(ClickNamed(engine, "MirrorButton"));
  Frames(engine, 0.1f);
  for (const Screen& s : kScreens) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    app::SceneRenderAdapter adapter;
    const float side = app::SceneUiAdapter::SafeSidesFor(s.w, s.h);
    adapter.SetSafeSides(side, side);
    app::RenderFrame frame;
    adapter.Fill(engine, frame, s.w, s.h);
    ASSERT_TRUE(adapter.Ui().MirrorRect().has_value()) << "the mirror is shown";
    const app::PixelRect m = app::UiLayout::Resolve(*adapter.Ui().MirrorRect(), s.w, s.h, frame.uiScale);
    const float strip = side * app::SceneRenderAdapter::UiScaleFor(s.w, s.h) - 1.0f;
    EXPECT_TRUE(m.x0 >= strip && m.x1 <= s.w - strip && m.y0 >= 0 && m.y1 <= s.h)
        << "mirror leaves the screen";
    EXPECT_TRUE(m.x1 <= s.w * 0.34f || m.x0 >= s.w * 0.66f)
        << "mirror in the middle: " << m.x0 << ".." << m.x1;
    for (const Placed& p : LayOut(engine, s.w, s.h)) {
      const float across = std::min(m.x1, p.rect.x1) - std::max(m.x0, p.rect.x0);
      const float up = std::min(m.y1, p.rect.y1) - std::max(m.y0, p.rect.y0);
      EXPECT_FALSE(across > 1.0f && up > 1.0f) << "mirror covers " << Describe(p);
    }
  }
}

}  // namespace

TEST(PhoneScreens, TheRearMirrorKeepsClearOfTheButtonsAndTheMiddle) {
  {
    SCOPED_TRACE("bus stops");
    NewCityLevelFixture f(/*autoplay=*/false);
    f.Open(3);
    Frames(f.engine, 2.5f);
    ExpectMirrorClear(f.engine);
  }
  {
    SCOPED_TRACE("journey");
    CityToCityFixture f(/*autoplay=*/false);
    f.Open(1);
    Frames(f.engine, 2.5f);
    ExpectMirrorClear(f.engine);
  }
  {
    SCOPED_TRACE("parking");
    FreeRideFixture f(/*autoplay=*/false);
    f.Open(1);
    Frames(f.engine, 2.5f);
    ExpectMirrorClear(f.engine);
  }
}

// Both parking lists, the launcher's and the garage's, hold their twenty levels in a framed window
// titled like the career lists' windows (they were bare tiles on the backing), every button inside
// it and clear of the others, the window whole on every screen.
TEST(PhoneScreens, TheParkingListsHoldTheirLevelsInAFramedWindow) {
  const std::vector<std::pair<std::string_view, std::string>> lists = {
      {LauncherScene::kName, "ParkingLevelList"}, {SceneNames::kGarage, "ParkingLvlSelection"}};
  for (const auto& [scene, list] : lists) {
    SCOPED_TRACE(list);
    platform::MemoryPreferenceStore store;
    engine::Engine engine;
    engine.SetLoadMode(engine::Engine::LoadMode::kInline);
    engine.Provide<platform::PreferenceStore>(&store);
    SceneRegistry::RegisterAll(engine);
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    engine.RunFrames(1);
    engine.Find(list)->SetActive(true);
    engine.RunFrames(1);
    const engine::SceneObject* window = engine.Find("ParkingLevelWindow");
    ASSERT_NE(window, nullptr) << "no framed window";
    ASSERT_TRUE(window->ActiveInHierarchy());
    const engine::SceneObject* title = window->FindDescendant("Title");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(title->GetComponent<engine::Text>(), nullptr);
    EXPECT_EQ(title->GetComponent<engine::Text>()->Value(), "PARKING LEVELS");
    for (const Screen& s : kScreens) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
      const std::vector<Placed> placed = LayOut(engine, s.w, s.h);
      const auto frame = std::find_if(placed.begin(), placed.end(),
                                      [](const Placed& p) { return p.name == "ParkingLevelWindow"; });
      ASSERT_NE(frame, placed.end()) << "the window is not drawn";
      const app::PixelRect& w = frame->rect;
      EXPECT_TRUE(w.x0 >= 0 && w.x1 <= s.w && w.y0 >= 0 && w.y1 <= s.h) << Describe(*frame);
      std::vector<Placed> levels;
      for (int n = 1; n <= 20; ++n) {
        const auto b = std::find_if(placed.begin(), placed.end(), [n](const Placed& p) {
          return p.name == "ParkingLevel" + std::to_string(n);
        });
        ASSERT_NE(b, placed.end()) << "level " << n << " is not drawn";
        EXPECT_TRUE(b->rect.x0 >= w.x0 && b->rect.x1 <= w.x1 && b->rect.y0 >= w.y0 && b->rect.y1 <= w.y1)
            << Describe(*b) << " is outside " << Describe(*frame);
        for (const Placed& o : levels) {
          const float across = std::min(b->rect.x1, o.rect.x1) - std::max(b->rect.x0, o.rect.x0);
          const float up = std::min(b->rect.y1, o.rect.y1) - std::max(b->rect.y0, o.rect.y0);
          EXPECT_FALSE(across > 1.0f && up > 1.0f) << Describe(*b) << " overlaps " << Describe(o);
        }
        levels.push_back(*b);
      }
    }
  }
}
