#include <gtest/gtest.h>

#include "game/hud/CityUIManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/levelselect/WithInCityLevels.h"
#include "game/menu/MenuManager.h"
#include "game/route/Autoplay.h"
#include "scenes/MenuFixture.h"

namespace {

// The game's own catalogue, without stand-ins.
struct WayIntoTheGame : MenuFixture {
  WayIntoTheGame() : MenuFixture(false) { Autoplay::enabled = true; }
  ~WayIntoTheGame() override { Autoplay::enabled = false; }

  bool RunUntilScene(std::string_view name, int frames, float dt = 1.0f / 60.0f) {
    return engine.RunUntil([&] { return Scene() == name; }, frames, dt);
  }
  bool Open(const std::string& name) {
    engine::SceneObject* o = engine.Find(name);
    return o != nullptr && o->ActiveSelf();
  }
};

}  // namespace

// From the first frame to the second level, pressing the scenes' own buttons: the splash, the main
// menu's play and career, the garage's bus choice, the level list, within-city level 1 won by the autopilot,
// "next", and the within-city list back in front with level 2 open.
TEST_F(WayIntoTheGame, SplashMenuCareerListLevelOneWonNextAndLevelTwoOpen) {
  engine.LoadSceneNow(SceneRegistry::FirstScene(engine));
  ASSERT_EQ(Scene(), SceneNames::kSplash);
  ASSERT_TRUE(RunUntilScene(SceneNames::kMainMenu, 200));
  Frames(2);

  ASSERT_TRUE(Press("PlayButton"));
  Frames(30);
  ASSERT_TRUE(Press("CareerButton"));
  ASSERT_TRUE(engine.RunUntil([&] { return Scene() != SceneNames::kMainMenu; }, 10));
  if (engine.Catalogue().Find(SceneNames::kGarage) != nullptr) {
    // The first career choice of a run picks the bus in the garage first.
    ASSERT_EQ(Scene(), SceneNames::kGarage);
    Frames(2);
    ASSERT_TRUE(Press("selectBusButton"));
  }
  ASSERT_TRUE(RunUntilScene(SceneNames::kLevelSelection, 10));
  EXPECT_EQ(MenuManager::modeName, "CareerRide");
  Frames(2);

  ASSERT_TRUE(Press("WithinCityMode"));
  EXPECT_FALSE(Press("WithinCity2")) << "level 2 is locked on a fresh start";
  ASSERT_TRUE(Press("WithinCity1"));
  ASSERT_TRUE(RunUntilScene(SceneNames::kWithinCity, 10));
  ASSERT_NE(CityUIManager::instance, nullptr);

  const float step = 0.02f;
  ASSERT_TRUE(engine.RunUntil([&] { return Open("LevelCompletePanel") || Open("LevelFailedPanel"); },
                              static_cast<int>(600 / step), step));
  ASSERT_TRUE(Open("LevelCompletePanel")) << "the autopilot wins level 1";
  EXPECT_EQ(store.ReadInt("newwithincitylevel"), 1);

  ASSERT_TRUE(Press("NextButton"));
  ASSERT_TRUE(RunUntilScene(SceneNames::kLevelSelection, static_cast<int>(10 / step), step));
  Frames(1);
  EXPECT_TRUE(Shown("WithinCityLevels")) << "the within-city list is in front";
  EXPECT_FALSE(Shown("ModesPanel"));
  EXPECT_FALSE(WithInCityLevels::withInCityBol);
  EXPECT_EQ(CityLevels::WithinCityLoadLevel, 2);
  auto* two = Obj("WithinCity2").GetComponent<engine::Button>();
  EXPECT_TRUE(two->Interactable());
  EXPECT_FALSE(Obj("WithinCity2").FindChild("Lock")->ActiveSelf());
  EXPECT_FALSE(Obj("WithinCity3").GetComponent<engine::Button>()->Interactable());
  ASSERT_TRUE(Press("WithinCity2"));
  ASSERT_TRUE(RunUntilScene(SceneNames::kWithinCity, 10));
  EXPECT_TRUE(engine.Find("Level2")->ActiveSelf());
}
