/*
 * Checks the garage through its fixture: a test builds a Garage, may preset stored values or the
 * static flags, calls Start, then drives the manager's handlers and looks at the store, the
 * visible controls, the bus paint and the active scene. Buses are numbered in two ways.
 * currentBusNum, selectedBus and keys like Bus_1_SelectedColor count from 0, while keys like Bus2,
 * Garage::Paint and Garage::ColourPrice count from 1, so index 1 and Bus2 are the same bus.
 * Calling Start again on one Garage keeps its store, which is how a later visit is played.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "game/garage/GarageFixture.h"
#include "game/menu/MenuManager.h"

namespace {

// Copies the store into a sorted map, so a comparison covers the whole key set at once and does
// not depend on the order in which Keys lists it.
std::map<std::string, int> Contents(platform::MemoryPreferenceStore& store) {
  std::map<std::string, int> out;
  for (const std::string& k : store.Keys()) out[k] = store.ReadInt(k);
  return out;
}

}  // namespace

TEST(GarageStart, AFreshStoreGetsExactlyTheGarageKeysAndASecondStartWritesNothing) {
  Garage g;
  g.Start();
  const std::map<std::string, int> expected = {{"Bus1", 1},
                                               {"Bus2", 0},
                                               {"Bus3", 0},
                                               {"Bus1Color1", 1},
                                               {"Bus2Color1", 1},
                                               {"Bus3Color1", 1},
                                               {"Bus2Color2", 0},
                                               {"Bus3Color3", 0},
                                               {"Bus1CurrentColor", 1},
                                               {"Bus2CurrentColor", 1},
                                               {"Bus3CurrentColor", 1},
                                               {"Bus_0_SelectedColor", 1},
                                               {"Bus_1_SelectedColor", 1},
                                               {"Bus_2_SelectedColor", 1}};
  // Whole-map equality fails on an extra key as well as on a missing or wrong one. "Cash" is not
  // among the keys, so the "0" shown as the player's cash below comes without a stored value.
  EXPECT_EQ(Contents(g.store), expected);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(g.PaintOf(i), Garage::Paint(i + 1, 1)) << "first run paints bus " << i;
  EXPECT_EQ(g.TextOf("playerCash"), "0");
  EXPECT_TRUE(g.Shown("selectBusButton")) << "bus index 0 is owned and choosable";
  EXPECT_TRUE(g.Shown("customizeButton"));
  EXPECT_FALSE(g.Shown("buyBusButton"));
  EXPECT_EQ(engine::DebugLog::Count("GotoMode"), 1);

  // Marker textures that no paint call would produce: a body that still carries its marker after
  // the second start was not repainted.
  g.bodies[1]->texture = "Kept";
  g.bodies[2]->texture = "Kept";
  g.bodies[0]->texture = "Other";
  // The first start wrote the default keys; without this reset they would be counted against the
  // second start.
  g.store.ResetWriteCount();
  g.Start();
  EXPECT_EQ(g.store.WriteCount(), 0);
  EXPECT_EQ(g.PaintOf(0), Garage::Paint(1, 1)) << "bus index 0 wears its chosen colour";
  EXPECT_EQ(g.PaintOf(1), "Kept");
  EXPECT_EQ(g.PaintOf(2), "Kept");
}

TEST(GarageCarousel, StaysWithinTheCatalogueAndOffersToBuyWhatIsNotOwned) {
  Garage g;
  g.Start();
  StoreManager& m = *g.manager;
  // A step back from index 0 has nowhere to go, so the index must stay at 0 instead of becoming
  // -1.
  m.ChooseBus(-1);
  EXPECT_EQ(StoreManager::currentBusNum, 0);
  EXPECT_TRUE(g.Shown("Bus0"));
  EXPECT_FALSE(g.Shown("PrevBusButton"));
  EXPECT_TRUE(g.Shown("nextBusButton"));
  EXPECT_EQ(g.Find("Swatch1").GetComponent<engine::Image>()->Picture(), "Swatch11");

  m.ChooseBus(+1);
  EXPECT_EQ(StoreManager::currentBusNum, 1);
  EXPECT_FALSE(g.Shown("Bus0"));
  EXPECT_TRUE(g.Shown("Bus1"));
  EXPECT_TRUE(g.Shown("PrevBusButton"));
  EXPECT_TRUE(g.Shown("buyBusButton"));
  EXPECT_TRUE(g.Shown("busPriceBox"));
  EXPECT_FALSE(g.Shown("selectBusButton"));
  EXPECT_FALSE(g.Shown("customizeButton"));
  EXPECT_EQ(g.TextOf("busPriceText"), "800");
  EXPECT_EQ(g.Find("Picture").GetComponent<engine::Image>()->Picture(), "Swatch22")
      << "a swatch's picture may sit on its first child";

  // From index 1 the first step reaches 2, the last of the three buses, and the second must leave
  // it there.
  m.ChooseBus(+1);
  m.ChooseBus(+1);
  EXPECT_EQ(StoreManager::currentBusNum, 2);
  EXPECT_TRUE(g.Shown("Bus2"));
  EXPECT_FALSE(g.Shown("Bus1"));
  EXPECT_FALSE(g.Shown("nextBusButton"));
  EXPECT_EQ(g.TextOf("busPriceText"), "1500");

  // Steps may be larger than one: 2 - 2 lands on index 0 directly. That bus is owned, so the price
  // text is emptied, not just left at 1500.
  m.ChooseBus(-2);
  EXPECT_EQ(StoreManager::currentBusNum, 0);
  EXPECT_TRUE(g.Shown("selectBusButton"));
  EXPECT_EQ(g.TextOf("busPriceText"), "");
}

TEST(GarageBuyBus, ExactCashBuysAndOneShortOpensThePanelAndWritesNothing) {
  struct Case {
    int cash;
    bool bought;
  };
  // 800 is the price of bus index 1, so the two cases sit on either side of the limit: 800 leaves
  // 0 and buys, 799 is one short and stays 799.
  for (const Case c : {Case{800, true}, Case{799, false}}) {
    Garage g;
    g.Start();
    g.store.WriteInt("Cash", c.cash);
    g.manager->ChooseBus(+1);
    // Reset after the cash is set and the bus is chosen, so the count below holds the writes of
    // BuyBus alone.
    g.store.ResetWriteCount();
    g.manager->BuyBus();
    EXPECT_EQ(g.store.ReadInt("Cash"), c.bought ? 0 : c.cash) << c.cash;
    EXPECT_EQ(g.store.ReadInt("Bus2"), c.bought ? 1 : 0) << c.cash;
    EXPECT_EQ(g.Shown("notEnoughCoinsPanel"), !c.bought) << c.cash;
    EXPECT_EQ(g.Shown("selectBusButton"), c.bought) << c.cash;
    EXPECT_EQ(g.Shown("customizeButton"), c.bought) << c.cash;
    EXPECT_EQ(g.Shown("buyBusButton"), !c.bought) << c.cash;
    if (c.bought) {
      EXPECT_EQ(g.TextOf("playerCash"), "0");
      EXPECT_EQ(g.TextOf("busPriceText"), "");
      // Checked before the equality below, which two ids of 0 would also satisfy.
      EXPECT_NE(g.store.TransactionOf("Cash"), 0);
      EXPECT_EQ(g.store.TransactionOf("Cash"), g.store.TransactionOf("Bus2"))
          << "one purchase, one transaction";
    } else {
      EXPECT_EQ(g.store.WriteCount(), 0);
      g.manager->CloseNotENoughCoinsPanel();
      EXPECT_FALSE(g.Shown("notEnoughCoinsPanel"));
    }
  }
}

TEST(GarageRoutes, SelectBusMovesOnByTheWayTheGarageWasEntered) {
  {  // From the store button: back to the menu at its mode selection, no loading panel.
    Garage g;
    // The flag has to be set before Start, because Start acts on it and the route taken by
    // SelectBus later depends on how the garage was entered.
    MenuManager::garagebol = true;
    g.Start();
    g.manager->ChooseBus(+1);
    // Ownership is granted straight in the store, without a purchase; "Bus2" is the bus at index
    // 1, the one just chosen.
    g.store.WriteInt("Bus2", 1);
    g.manager->SelectBus();
    EXPECT_EQ(StoreManager::selectedBus, 1);
    EXPECT_TRUE(StoreManager::GaragetoMenu);
    EXPECT_FALSE(g.Shown("loadingPanel"));
    EXPECT_EQ(engine::DebugLog::Count("mainmenu"), 1);
    g.engine.RunFrames(2);
    EXPECT_EQ(g.engine.ActiveScene().Name(), "MainMenu");
  }
  {  // Career: the level list behind the loading panel.
    Garage g;
    MenuManager::modeName = "CareerRide";
    g.Start();
    g.manager->SelectBus();
    EXPECT_TRUE(g.Shown("loadingPanel"));
    EXPECT_FALSE(g.Shown("storePanel"));
    EXPECT_FALSE(StoreManager::GaragetoMenu);
    g.engine.RunFrames(2);
    EXPECT_EQ(g.engine.ActiveScene().Name(), "LevelSelection");
  }
  {  // Free ride: the parking list in this scene.
    Garage g;
    MenuManager::modeName = "FreeRide";
    g.Start();
    g.manager->SelectBus();
    EXPECT_TRUE(g.Shown("ParkingLvlSelection"));
    EXPECT_TRUE(g.Shown("storePanel"));
    // The same two frames that bring up the new scene in the other routes pass here too, so a
    // scene load started by mistake would show.
    g.engine.RunFrames(2);
    EXPECT_EQ(g.engine.ActiveScene().Name(), "Garage_F");
  }
}

TEST(GarageRoutes, FreeRideAfterTheStoreButtonOpensOnTheParkingListAndClearsBothFlags) {
  Garage g;
  // All three values are needed together for this route: the store button flag, the parking flag
  // and the free ride mode. Start uses up both flags, so they do not steer the next start.
  MenuManager::garagebol = true;
  MenuManager::Parking = true;
  MenuManager::modeName = "FreeRide";
  g.Start();
  EXPECT_TRUE(g.Shown("ParkingLvlSelection"));
  EXPECT_FALSE(g.Shown("Prefapgarge"));
  EXPECT_FALSE(MenuManager::garagebol);
  EXPECT_FALSE(MenuManager::Parking);
}

TEST(GarageRoutes, TheBackControlsFollowGaragetoMenuAndLeaveForTheMenu) {
  Garage g;
  // Start reads this flag to pick between the two back controls and then clears it, which is why
  // it is false again below although nothing was pressed.
  StoreManager::GaragetoMenu = true;
  g.Start();
  EXPECT_TRUE(g.Shown("backtoMenu"));
  EXPECT_FALSE(g.Shown("BackParking"));
  EXPECT_FALSE(StoreManager::GaragetoMenu);
  EXPECT_EQ(engine::DebugLog::Count("Gotomenu"), 1);
  g.manager->OnBackGargeToMenu();
  EXPECT_FALSE(StoreManager::GaragetoMenu) << "the menu opens at its main view";
  // A single frame is enough here, while the routes through the loading panel are given two.
  g.engine.RunFrames(1);
  EXPECT_EQ(g.engine.ActiveScene().Name(), "MainMenu");

  g.Start();
  g.manager->OnColorSelect(3);  // a preview is put back to the chosen colour on the way out
  g.manager->OnBackToMenuClick();
  // This way out sets the flag that OnBackGargeToMenu leaves false; the two differ in the view the
  // menu opens with.
  EXPECT_TRUE(StoreManager::GaragetoMenu);
  EXPECT_EQ(g.PaintOf(0), Garage::Paint(1, 1));
  g.engine.RunFrames(1);
  EXPECT_EQ(g.engine.ActiveScene().Name(), "MainMenu") << "at once, without the load sequence";

  g.Start();
  g.manager->BackButton();
  EXPECT_TRUE(g.Shown("loadingPanel"));
  EXPECT_FALSE(g.Shown("storePanel"));
  g.engine.RunFrames(2);
  EXPECT_EQ(g.engine.ActiveScene().Name(), "MainMenu");
}

TEST(GarageColours, PreviewPaintsAtOnceAndShowsThePriceOfAColourNotOwned) {
  Garage g;
  g.Start();
  g.manager->OnCustomizeClick();
  EXPECT_TRUE(g.Shown("TextureSelectionBar"));
  // Opened, the bar marks the paint the bus wears (it once marked none until a swatch was pressed).
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(g.Shown(("Marker" + std::to_string(j)).c_str()), j == 1) << j;
  for (const char* hidden : {"backButton", "nextBusButton", "PrevBusButton", "BusSelectionBar"})
    EXPECT_FALSE(g.Shown(hidden)) << hidden;
  // A first start writes no Bus1Color3 key, and a colour without a key counts as not owned. The
  // paint changes all the same, because a preview does not need ownership.
  g.manager->OnColorSelect(3);
  EXPECT_EQ(g.PaintOf(0), Garage::Paint(1, 3));
  EXPECT_TRUE(g.Shown("colorPriceBox"));
  EXPECT_EQ(g.TextOf("colorPriceText"), "310");
  EXPECT_TRUE(g.Shown("buyColorButton"));
  EXPECT_FALSE(g.Shown("selectColorButton"));
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(g.Shown(("Marker" + std::to_string(j)).c_str()), j == 3) << j;

  // Going back to an owned colour has to undo everything the preview of colour 3 showed: price
  // box, price text and buy button.
  g.manager->OnColorSelect(1);
  EXPECT_EQ(g.PaintOf(0), Garage::Paint(1, 1));
  EXPECT_FALSE(g.Shown("colorPriceBox"));
  EXPECT_EQ(g.TextOf("colorPriceText"), "");
  EXPECT_TRUE(g.Shown("selectColorButton"));
  EXPECT_FALSE(g.Shown("buyColorButton"));
}

TEST(GarageColours, BuyingWithExactlyThePriceOwnsTheColourButDoesNotChooseIt) {
  Garage g;
  g.store.WriteInt("Bus2", 1);
  g.Start();
  g.manager->ChooseBus(+1);
  g.manager->OnCustomizeClick();
  g.manager->OnColorSelect(3);
  // One below the price of colour 3 on bus number 2, which is the bus at index 1. The refusal must
  // open the panel and leave the store untouched.
  g.store.WriteInt("Cash", Garage::ColourPrice(2, 3) - 1);
  g.store.ResetWriteCount();
  g.manager->BuyColor();
  EXPECT_TRUE(g.Shown("notEnoughCoinsPanel"));
  EXPECT_EQ(g.store.WriteCount(), 0);
  g.manager->CloseNotENoughCoinsPanel();

  g.store.WriteInt("Cash", Garage::ColourPrice(2, 3));
  g.manager->BuyColor();
  EXPECT_EQ(g.store.ReadInt("Cash"), 0);
  // Buying sets the ownership key, numbered from 1, whereas the choice sits in
  // Bus_1_SelectedColor, numbered from 0. Both belong to the same bus, and only SelectColor
  // changes the second.
  EXPECT_EQ(g.store.ReadInt("Bus2Color3"), 1);
  EXPECT_EQ(g.TextOf("playerCash"), "0");
  EXPECT_TRUE(g.Shown("selectColorButton"));
  EXPECT_FALSE(g.Shown("buyColorButton"));
  EXPECT_FALSE(g.Shown("colorPriceBox"));
  EXPECT_EQ(g.store.ReadInt("Bus_1_SelectedColor"), 1) << "unchanged until the colour is chosen";
  g.manager->SelectColor();
  EXPECT_EQ(g.store.ReadInt("Bus_1_SelectedColor"), 3);
}

TEST(GarageColours, TheChosenColourIsStoredAndTheNextStartPaintsBusZeroOnly) {
  Garage g;
  g.store.WriteInt("Bus2", 1);
  g.Start();
  g.manager->OnCustomizeClick();
  g.manager->OnColorSelect(2);
  // Colour 2 is granted directly in the store, so it is pressed once more to have the manager
  // handle it as an owned colour before SelectColor.
  g.store.WriteInt("Bus1Color2", 1);
  g.manager->OnColorSelect(2);
  g.manager->SelectColor();
  EXPECT_EQ(g.store.ReadInt("Bus_0_SelectedColor"), 2);
  EXPECT_EQ(StoreManager::selectedTexture, 2);
  EXPECT_FALSE(g.Shown("TextureSelectionBar"));
  EXPECT_TRUE(g.Shown("BusSelectionBar"));
  EXPECT_TRUE(g.Shown("nextBusButton"));
  EXPECT_TRUE(g.Shown("PrevBusButton")) << "both carousel controls come back whatever the bus";
  EXPECT_FALSE(g.Shown("backButton")) << "the back control stays hidden for the rest of the visit";
  // Reopening the bar must mark the stored choice, 2, and not fall back to colour 1.
  g.manager->OnCustomizeClick();
  for (int j = 1; j <= 4; ++j) EXPECT_EQ(g.Shown(("Marker" + std::to_string(j)).c_str()), j == 2) << j;
  g.manager->SelectColor();

  // A choice for bus index 1 is stored, but the start repaints bus index 0 only.
  g.manager->ChooseBus(+1);
  g.manager->OnCustomizeClick();
  g.manager->OnColorSelect(1);
  g.manager->SelectColor();
  g.bodies[1]->texture = "LeftAlone";
  g.bodies[0]->texture = "Preview";
  g.Start();
  EXPECT_EQ(g.PaintOf(0), Garage::Paint(1, 2));
  EXPECT_EQ(g.PaintOf(1), "LeftAlone");
  // The carousel stood at index 1 before this start, so 0 shows that Start brings the static index
  // back to the first bus.
  EXPECT_EQ(StoreManager::currentBusNum, 0);
  EXPECT_EQ(StoreManager::selectedBus, 0);
}

TEST(GarageFaults, AStoredColourOutsideTheBusesColoursIsReadAsColourOne) {
  // Valid colours are 1 to 4. 0 and 5 lie just outside either end, -3 and 1000 far outside.
  for (int stored : {0, -3, 5, 1000}) {
    Garage g;
    g.store.WriteInt("Bus_0_SelectedColor", stored);
    g.Start();
    EXPECT_EQ(StoreManager::selectedTexture, 1) << stored;
    EXPECT_EQ(g.PaintOf(0), Garage::Paint(1, 1)) << stored;
    // The stored number is part of the message, so every pass counts a line of its own.
    EXPECT_EQ(engine::DebugLog::Count("StoreManager: stored Bus_0_SelectedColor = " + std::to_string(stored) +
                                      " is not one of the bus's 4 colours; colour 1 is used"),
              1)
        << stored;
    EXPECT_EQ(g.store.ReadInt("Bus_0_SelectedColor"), stored) << "the stored value is left as it is";
  }
}

TEST(GarageFaults, ColourNumbersOutsideTheBusesColoursDoNothing) {
  Garage g;
  // Plenty of cash, so a missing purchase below is due to the colour number and not to the price.
  g.store.WriteInt("Cash", 5000);
  g.Start();
  for (int colour : {0, 5, -1}) {
    g.store.ResetWriteCount();
    g.manager->OnColorSelect(colour);
    g.manager->BuyColor();
    g.manager->SelectColor();
    EXPECT_EQ(g.store.WriteCount(), 0) << colour;
    EXPECT_EQ(g.PaintOf(0), Garage::Paint(1, 1)) << colour;
    EXPECT_EQ(engine::DebugLog::Count("StoreManager.BuyColor: colour " + std::to_string(colour) +
                                      " is not one of bus 1's 4 colours; nothing done"),
              1);
  }
}

TEST(GarageFaults, AShortCatalogueNeverReachesPastItsEnd) {
  // Sizes below the usual three buses, down to an empty catalogue. The size is set before Start,
  // which works from it.
  for (int buses : {1, 2, 0}) {
    Garage g;
    g.buses = buses;
    g.Start();
    // With two buses the index runs 1, 1, 1, 0: the oversized steps +5 and -7 stop at the ends.
    // With one bus or none it stays at 0.
    for (int step : {+1, +1, +5, -7}) g.manager->ChooseBus(step);
    EXPECT_EQ(StoreManager::currentBusNum, 0) << buses;
    g.manager->ChooseBus(+1);
    // The last index, but at most one step from 0: one bus gives 0, two give 1. The inner max
    // keeps an empty catalogue from expecting -1.
    EXPECT_EQ(StoreManager::currentBusNum, std::min(1, std::max(buses - 1, 0))) << buses;
    // No expectation follows these calls; they only have to return, even when there is no bus to
    // buy, paint or select.
    g.manager->BuyBus();
    g.manager->OnColorSelect(1);
    g.manager->SelectBus();
  }
}

TEST(GarageClick, TheClickIsHeardOnlyWhenSoundIsOn) {
  for (int sound : {1, 0}) {
    Garage g;
    g.store.WriteInt("Sound", sound);
    g.Start();
    g.manager->ChooseBus(+1);
    g.manager->OnCustomizeClick();
    // Two handlers were called and each gives one click, hence 2 with sound on and 0 with it off.
    EXPECT_EQ(g.manager->soundManager->PlayCount(), sound == 1 ? 2u : 0u) << sound;
  }
}
