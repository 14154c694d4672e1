/*
 * Drives the garage scene through its buttons and checks the results in the store, on the
 * interface and on the buses' body materials. GarageRun adds the garage to the level fixture's
 * engine; a test sets the stored values and the mode, opens the garage, then presses controls by
 * name, with a frame run after each press. One test goes on into a level to see that the bus and
 * paint chosen in the garage arrive there. The BusCatalogue tests need no scene: they call the
 * catalogue directly with a store of their own.
 */
#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/garage/StoreManager.h"
#include "game/levelselect/ParkingLevel.h"
#include "game/menu/MenuManager.h"
#include "scenes/BusCatalogue.h"
#include "scenes/GarageScene.h"
#include "NewCityLevelFixture.h"
#include "engine/ui/Button.h"

namespace {

// The game's garage and bus-stop scenes on the level fixture's services, with the garage's paint
// put back to colour 1 (the body materials live for the whole process).
struct GarageRun : NewCityLevelFixture {
  GarageRun() : NewCityLevelFixture(true) {
    GarageScene::AddTo(engine.Catalogue());
    // With nothing stored, each bus falls back to colour 1, which undoes the paint left by an
    // earlier test in the same process.
    platform::MemoryPreferenceStore empty;
    BusCatalogue::PaintFromStore(empty);
  }
  // Stored cash, progress and the mode are set before this call, so that the scene starts from
  // them.
  void OpenGarage() {
    engine.LoadSceneNow(SceneNames::kGarage);
    engine.RunFrames(1, kFrame);
  }
  // Presses the named control of the garage's interface, as a player's tap would, and lets a frame
  // pass.
  bool Press(const std::string& control) {
    // The result is taken before the frame runs. It is false for a control that can't be pressed
    // at that moment, such as the select button of a bus not yet owned or a locked parking level,
    // and tests rely on that.
    const bool pressed = Click("GarageUI", control);
    engine.RunFrames(1, kFrame);
    return pressed;
  }
  std::string TextOf(const std::string& name) { return Find(name).GetComponent<engine::Text>()->Value(); }
  // Reads the texture from the material itself, so it shows what the bus wears now, bought or
  // merely tried on.
  static std::string BodyPaint(engine::SceneObject& bus) {
    return bus.FindChild("Body")->GetComponent<engine::ShapeRenderer>()->GetMaterial()->texture;
  }
};

}  // namespace

TEST(GarageScene, EveryControlIsLaidOutAndTheShowroomOpensOnTheCityBus) {
  GarageRun run;
  run.OpenGarage();
  StoreManager* store = StoreManager::instance;
  ASSERT_NE(store, nullptr);
  for (engine::SceneObject* o :
       {store->storePanel, store->ParkingLvlSelection, store->BackParking, store->backtoMenu,
        store->notEnoughCoinsPanel, store->Prefapgarge, store->backButton, store->BusSelectionBar,
        store->TextureSelectionBar, store->nextBusButton, store->PrevBusButton, store->customizeButton,
        store->selectBusButton, store->buyBusButton, store->busPriceBox, store->selectColorButton,
        store->buyColorButton, store->colorPriceBox, store->loadingPanel})
    EXPECT_NE(o, nullptr);
  // Stops the test here if the count is wrong, because the loop below indexes the three entries.
  ASSERT_EQ(store->busCustomize.size(), 3u);
  EXPECT_EQ(store->BusTextures.size(), 5u);
  EXPECT_EQ(store->selectedColor.size(), 5u);
  for (std::size_t i = 0; i < 3; ++i) {
    const BusCustomization& bus = store->busCustomize[i];
    EXPECT_EQ(bus.bus->ActiveSelf(), i == 0) << i;
    // Compares pointers, not textures: the showroom bus must use the catalogue's own material, so
    // that a repaint of that material is seen on the bus.
    EXPECT_EQ(bus.busBody->GetComponent<engine::ShapeRenderer>()->GetMaterial(), BusCatalogue::BodyMaterial(i));
    EXPECT_EQ(bus.colors.size(), 5u);
  }
  // The showroom opens on the first bus, so there is none to go back to.
  EXPECT_FALSE(run.Shown(store->PrevBusButton));
  EXPECT_EQ(run.TextOf("BusName"), "CITY BUS");
  EXPECT_EQ(run.TextOf("playerCash"), "0");
  // The first bus is recorded as owned without a purchase. Ownership keys count from 1, while the
  // selected colour keys count from 0: the second bus has "Bus2Color2" but "Bus_1_SelectedColor".
  EXPECT_EQ(run.store.ReadInt("Bus1"), 1);
  // Escape (gamepad B, the Android back key) presses a way back, never a purchase.
  for (const char* name : {"BackParking", "backtoMenu", "ParkingBack", "OkButton"})
    EXPECT_TRUE(run.Find(name).GetComponent<engine::Button>()->IsCancel()) << name;
  // An object that has no Button of its own is passed over.
  for (engine::SceneObject* o : {store->selectBusButton, store->buyBusButton, store->selectColorButton, store->buyColorButton})
    if (auto* b = o->GetComponent<engine::Button>()) {
      EXPECT_FALSE(b->IsCancel()) << o->Name();
    }
}

TEST(GarageScene, BuyingAndPaintingTheCoachThroughTheButtonsIsWhatTheLevelDrives) {
  GarageRun run;
  // Enough for both purchases: 190 - 150 for the coach leaves 40, and 40 - 30 for the paint leaves
  // 10.
  run.store.WriteInt("Cash", 190);
  MenuManager::modeName = "CareerRide";
  run.OpenGarage();
  ASSERT_TRUE(run.Press("nextBusButton"));
  EXPECT_EQ(run.TextOf("BusName"), "COACH");
  EXPECT_EQ(run.TextOf("busPriceBoxText"), "150");
  EXPECT_FALSE(run.Press("selectBusButton")) << "not owned yet: no select control";
  ASSERT_TRUE(run.Press("buyBusButton"));
  EXPECT_EQ(run.store.ReadInt("Cash"), 40);
  ASSERT_TRUE(run.Press("customizeButton"));
  ASSERT_TRUE(run.Press("Swatch2"));
  EXPECT_EQ(run.TextOf("PaintName"), "Cherry");
  EXPECT_EQ(run.TextOf("colorPriceBoxText"), "30");
  // The swatch puts the paint on the bus before it is paid for. PaintTexture takes the bus counted
  // from 0 and the colour counted from 1, so (1, 2) is the coach in its second colour.
  EXPECT_EQ(GarageRun::BodyPaint(run.Find("CoachBus")), BusCatalogue::PaintTexture(1, 2));
  ASSERT_TRUE(run.Press("buyColorButton"));
  ASSERT_TRUE(run.Press("selectColorButton"));
  EXPECT_EQ(run.store.ReadInt("Cash"), 10);
  EXPECT_EQ(run.store.ReadInt("Bus2Color2"), 1);
  EXPECT_EQ(run.store.ReadInt("Bus_1_SelectedColor"), 2);
  ASSERT_TRUE(run.Press("selectBusButton"));
  // Counted from 0, so 1 is the coach; being static, it outlives the change of scene and the level
  // can still read it.
  EXPECT_EQ(StoreManager::selectedBus, 1);

  // The level list would open the level; here the level scene is opened directly.
  run.Open(1);
  // Looked up again after the scene change: this is the level's coach, not the showroom's.
  engine::SceneObject& coach = run.Find("CoachBus");
  EXPECT_TRUE(coach.ActiveSelf());
  EXPECT_FALSE(run.Find("CityBus").ActiveSelf());
  EXPECT_EQ(GarageRun::BodyPaint(coach), BusCatalogue::PaintTexture(1, 2));
}

TEST(GarageScene, NotEnoughCashOpensThePanelAndItsButtonClosesIt) {
  GarageRun run;
  // One short of the coach's price of 150, the nearest amount that must be refused.
  run.store.WriteInt("Cash", 149);
  run.OpenGarage();
  ASSERT_TRUE(run.Press("nextBusButton"));
  ASSERT_TRUE(run.Press("buyBusButton"));
  EXPECT_TRUE(run.Shown(&run.Find("notEnoughCoinsPanel")));
  // A refused purchase takes nothing.
  EXPECT_EQ(run.store.ReadInt("Cash"), 149);
  ASSERT_TRUE(run.Press("OkButton"));
  EXPECT_FALSE(run.Shown(&run.Find("notEnoughCoinsPanel")));
}

TEST(BusCatalogue, StartUpPaintsEveryBusWithItsStoredColourAndBadNumbersWithColourOne) {
  platform::MemoryPreferenceStore store;
  // One stored colour in range, one below it and one above it: with 5 colours the valid numbers
  // are 1 to 5.
  store.WriteInt("Bus_0_SelectedColor", 3);
  store.WriteInt("Bus_1_SelectedColor", 0);
  store.WriteInt("Bus_2_SelectedColor", 99);
  // Drops lines captured earlier, so the counts below cover this call alone.
  engine::DebugLog::ClearCaptured();
  BusCatalogue::PaintFromStore(store);
  EXPECT_EQ(BusCatalogue::BodyMaterial(0)->texture, BusCatalogue::PaintTexture(0, 3));
  EXPECT_EQ(BusCatalogue::BodyMaterial(1)->texture, BusCatalogue::PaintTexture(1, 1));
  EXPECT_EQ(BusCatalogue::BodyMaterial(2)->texture, BusCatalogue::PaintTexture(2, 1));
  EXPECT_EQ(engine::DebugLog::Count("StoreManager: stored Bus_1_SelectedColor = 0 is not one of the bus's 5 "
                                    "colours; colour 1 is used"),
            1);
  EXPECT_EQ(engine::DebugLog::Count("StoreManager: stored Bus_2_SelectedColor = 99 is not one of the bus's 5 "
                                    "colours; colour 1 is used"),
            1);
  platform::MemoryPreferenceStore empty;
  // A missing colour is read as colour 1, so bus 0 loses the colour 3 it was given above; this
  // also leaves the shared materials in their first colour for later tests.
  BusCatalogue::PaintFromStore(empty);
  EXPECT_EQ(BusCatalogue::BodyMaterial(0)->texture, BusCatalogue::PaintTexture(0, 1));
  EXPECT_EQ(empty.Keys().size(), 0u) << "start-up only reads";
  // The buses are numbered 0 to 2; one past the end gives null.
  EXPECT_EQ(BusCatalogue::BodyMaterial(3), nullptr);
}

TEST(BusCatalogue, EachBusIsItsOwnModelWithFourColoursOrMore) {
  ASSERT_EQ(BusCatalogue::Buses().size(), 3u);
  EXPECT_EQ(BusCatalogue::Buses()[0].price, 0) << "the first bus is owned from the start";
  for (const auto& bus : BusCatalogue::Buses()) {
    EXPECT_GE(bus.paints.size(), 4u) << bus.name;
    EXPECT_EQ(bus.paints.front().price, 0) << "colour 1 is the factory paint, owned: " << bus.name;
  }
  // All three pairs are compared, since two differences alone would still allow the first and
  // third to be equal.
  EXPECT_NE(BusCatalogue::Buses()[0].model, BusCatalogue::Buses()[1].model);
  EXPECT_NE(BusCatalogue::Buses()[1].model, BusCatalogue::Buses()[2].model);
  EXPECT_NE(BusCatalogue::Buses()[0].model, BusCatalogue::Buses()[2].model);
}

TEST(GarageScene, FreeRideOpensTheParkingListWithTheWonLevelsAndTheNextOneOpen) {
  GarageRun run;
  // The highest parking level won: with 4 stored, levels 1 to 5 are open and 6 to 20 are locked.
  run.store.WriteInt("Level1", 4);
  MenuManager::modeName = "FreeRide";
  run.OpenGarage();
  // In this mode selecting the bus leads to the parking list.
  ASSERT_TRUE(run.Press("selectBusButton"));
  ASSERT_TRUE(run.Shown(&run.Find("ParkingLvlSelection")));
  for (int n = 1; n <= 20; ++n) {
    engine::SceneObject& b = run.Find("ParkingLevel" + std::to_string(n));
    EXPECT_EQ(b.GetComponent<engine::Button>()->Interactable(), n <= 5) << n;
    // The second child of each level button is its lock mark, which must be off exactly where the
    // button can be pressed.
    EXPECT_EQ(b.Child(1)->ActiveSelf(), n > 5) << "lock mark of " << n;
  }
  // The first locked level ignores the press; the last open one, pressed next, sets the level to
  // load and brings up the loading panel.
  EXPECT_FALSE(run.Press("ParkingLevel6"));
  ASSERT_TRUE(run.Press("ParkingLevel5"));
  EXPECT_EQ(ParkingLevel::loadedlevel, 5);
  EXPECT_TRUE(run.Shown(&run.Find("loadingPanel")));
}
