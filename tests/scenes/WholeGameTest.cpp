#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "game/garage/StoreManager.h"
#include "game/hud/CityUIManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/levelselect/ParkingLevel.h"
#include "game/menu/MenuManager.h"
#include "game/route/Autoplay.h"
#include "scenes/BusCatalogue.h"
#include "scenes/MenuFixture.h"

namespace {

// The game as a player meets it, from a fresh store, with the autopilot at the wheel in levels.
struct WholeGame : MenuFixture {
  WholeGame() {
    Autoplay::enabled = true;
    platform::MemoryPreferenceStore empty;
    BusCatalogue::PaintFromStore(empty);  // the body materials outlive engines: start from colour 1
  }
  ~WholeGame() override {
    Autoplay::enabled = false;
    platform::MemoryPreferenceStore empty;
    BusCatalogue::PaintFromStore(empty);
  }

  bool RunUntilScene(std::string_view name, int frames = 30) {
    return engine.RunUntil([&] { return Scene() == name; }, frames, kStep);
  }
  // Presses a control of the named panel (several panels have a "MenuButton"), then lets a frame pass.
  bool PressOn(const std::string& panel, const std::string& control) {
    engine::SceneObject* p = engine.Find(panel);
    engine::SceneObject* o = p != nullptr ? p->FindDescendant(control) : nullptr;
    auto* b = o != nullptr ? o->GetComponent<engine::Button>() : nullptr;
    const bool pressed = b != nullptr && b->Click();
    engine.RunFrames(1, kStep);
    return pressed;
  }
  bool Tap(const std::string& control) {
    const bool pressed = Press(control);
    engine.RunFrames(1, kStep);
    return pressed;
  }
  // Lets the autopilot drive the level to its end; true when it is won.
  bool LevelWon() {
    const auto open = [&](const char* panel) { return engine.Find(panel)->ActiveInHierarchy(); };
    engine.RunUntil([&] { return open("LevelCompletePanel") || open("LevelFailedPanel"); },
                    static_cast<int>(600 / kStep), kStep);
    return open("LevelCompletePanel");
  }
  static std::string Paint(const std::string& bus, WholeGame& g) {
    return g.engine.Find(bus)->FindChild("Body")->GetComponent<engine::ShapeRenderer>()->GetMaterial()->texture;
  }
  static constexpr float kStep = 0.02f;
};

}  // namespace

// Splash → menu → career → garage (the city bus chosen) → level list → bus-stop level 1 won by the
// autopilot → menu → garage by the store button → the coach bought with the cash earned and painted
// → career → level list → level 1 again, driven in the coach wearing its paint. Every step is a
// press of the scene's own control.
TEST_F(WholeGame, FromTheSplashToALevelDrivenInABusBoughtAndPaintedWithItsCash) {
  engine.LoadSceneNow(SceneRegistry::FirstScene(engine));
  ASSERT_EQ(Scene(), SceneNames::kSplash);
  ASSERT_TRUE(RunUntilScene(SceneNames::kMainMenu, 200));
  ASSERT_TRUE(Tap("PlayButton"));
  engine.RunFrames(30, kStep);
  ASSERT_TRUE(Tap("CareerButton"));
  ASSERT_TRUE(RunUntilScene(SceneNames::kGarage));
  engine.RunFrames(2, kStep);
  EXPECT_EQ(store.ReadInt("Bus1"), 1);
  EXPECT_EQ(store.ReadInt("Bus2"), 0);
  ASSERT_TRUE(Tap("selectBusButton")) << "the city bus is owned and chosen";
  EXPECT_EQ(StoreManager::selectedBus, 0);
  ASSERT_TRUE(RunUntilScene(SceneNames::kLevelSelection));
  engine.RunFrames(2, kStep);
  ASSERT_TRUE(Tap("WithinCityMode"));
  ASSERT_TRUE(Tap("WithinCity1"));
  ASSERT_TRUE(RunUntilScene(SceneNames::kWithinCity));
  EXPECT_TRUE(engine.Find("CityBus")->ActiveSelf());
  ASSERT_TRUE(LevelWon()) << "the autopilot wins level 1";
  const int earned = store.ReadInt("Cash");
  const int coach = BusCatalogue::Buses()[1].price, silver = BusCatalogue::Buses()[1].paints[1].price;
  ASSERT_GE(earned, coach + silver) << "one won level pays for the coach and a paint";

  ASSERT_TRUE(PressOn("LevelCompletePanel", "MenuButton"));
  ASSERT_TRUE(RunUntilScene(SceneNames::kMainMenu, 200));
  engine.RunFrames(2, kStep);
  ASSERT_TRUE(Tap("StoreButton"));
  ASSERT_TRUE(RunUntilScene(SceneNames::kGarage));
  engine.RunFrames(2, kStep);
  ASSERT_TRUE(Tap("nextBusButton"));
  ASSERT_TRUE(Tap("buyBusButton"));
  ASSERT_TRUE(Tap("customizeButton"));
  ASSERT_TRUE(Tap("Swatch2"));
  ASSERT_TRUE(Tap("buyColorButton"));
  ASSERT_TRUE(Tap("selectColorButton"));
  EXPECT_EQ(store.ReadInt("Cash"), earned - coach - silver);
  ASSERT_TRUE(Tap("selectBusButton"));
  ASSERT_TRUE(RunUntilScene(SceneNames::kMainMenu)) << "from the store button, back to the menu";
  engine.RunFrames(2, kStep);
  EXPECT_TRUE(Shown("SelectModePanel")) << "the menu opens at its mode selection";

  ASSERT_TRUE(Tap("CareerButton"));
  ASSERT_TRUE(RunUntilScene(SceneNames::kLevelSelection)) << "a bus was picked: straight to the list";
  engine.RunFrames(2, kStep);
  ASSERT_TRUE(Tap("WithinCityMode"));
  ASSERT_TRUE(Tap("WithinCity1"));
  ASSERT_TRUE(RunUntilScene(SceneNames::kWithinCity));
  EXPECT_FALSE(engine.Find("CityBus")->ActiveSelf());
  EXPECT_TRUE(engine.Find("CoachBus")->ActiveSelf()) << "the level is driven in the coach";
  EXPECT_EQ(Paint("CoachBus", *this), BusCatalogue::PaintTexture(1, 2)) << "wearing its paint";
  EXPECT_EQ(store.ReadInt("Bus2"), 1);
  EXPECT_EQ(store.ReadInt("Bus2Color2"), 1);
  EXPECT_EQ(store.ReadInt("Bus_1_SelectedColor"), 2);
  EXPECT_EQ(store.ReadInt("newwithincitylevel"), 1);
  ASSERT_TRUE(LevelWon()) << "and it wins level 1 again";
}

// Every kind of level lays out the garage's buses and shows the one chosen there, in the paint stored
// for it (as the start-up applies it).
TEST_F(WholeGame, EveryKindOfLevelIsDrivenInTheChosenBusWearingItsPaint) {
  store.WriteInt("Bus_2_SelectedColor", 4);
  BusCatalogue::PaintFromStore(store);
  StoreManager::selectedBus = 2;
  CityLevels::WithinCityLoadLevel = 1;
  CityLevels::CityLoadedLevel = 1;
  ParkingLevel::loadedlevel = 1;
  for (std::string_view scene : {SceneNames::kWithinCity, SceneNames::kCityToCity, SceneNames::kFreeRide}) {
    SCOPED_TRACE(scene);
    engine.LoadSceneNow(scene);
    engine.RunFrames(2, kStep);
    ASSERT_EQ(Scene(), scene);
    EXPECT_FALSE(engine.Find("CityBus")->ActiveSelf());
    EXPECT_FALSE(engine.Find("CoachBus")->ActiveSelf());
    ASSERT_TRUE(engine.Find("DoubleDecker")->ActiveSelf());
    EXPECT_EQ(engine.FindWithTag("Player"), engine.Find("DoubleDecker"));
    EXPECT_EQ(Paint("DoubleDecker", *this), BusCatalogue::PaintTexture(2, 4));
  }
}
