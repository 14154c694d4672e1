/*
 * Builds the garage's controls as a tree of scene objects and leaves pointers to them in the
 * StoreManager and the BusNameplate. The helpers build on each other: Element places an object,
 * Panel gives it an image, and Control adds a button and its caption. Presses go back to the store
 * through named operations or through lambdas that hold a reference to it, so the store must
 * outlive the buttons. The store's Bus1 pictures must be filled in before Build, because the
 * swatches read them once while being made.
 */
#include "scenes/GarageInterface.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/garage/BusNameplate.h"
#include "game/garage/StoreManager.h"
#include "game/levelselect/ParkingLevel.h"
#include "scenes/BusCatalogue.h"
#include "scenes/ParkingListPanel.h"
#include "scenes/UiBuild.h"

using engine::Color;
using engine::SceneObject;
using engine::UiRect;
using engine::Vec2;

namespace {

const Color kPanel = Color::Rgb(20, 40, 70, 0.82f);
const Color kButton = Color::Rgb(255, 190, 40);
const Color kGo = Color::Rgb(70, 190, 90);
const Color kQuiet = Color::Rgb(60, 90, 140);
const Color kDim = Color::Rgb(10, 20, 40, 0.6f);
const Color kInk = Color::Rgb(30, 30, 40);

// Copies only the anchors and offsets of r into a new UiRect component; r itself is just a carrier
// for the four values, so a temporary will do.
SceneObject& Element(SceneObject& parent, const std::string& name, const UiRect& r) {
  SceneObject& o = parent.CreateChild(name);
  o.AddComponent<UiRect>(r.anchorMin, r.anchorMax, r.offsetMin, r.offsetMax);
  return o;
}

SceneObject& Panel(SceneObject& parent, const std::string& name, const UiRect& r, Color color) {
  SceneObject& o = Element(parent, name, r);
  o.AddComponent<engine::Image>(color);
  return o;
}

// Returns the text component rather than its object, so that callers can keep it and change the
// words later.
engine::Text& Label(SceneObject& parent, const std::string& name, const UiRect& r, const std::string& text,
                    float size, Color color = Color::White()) {
  return Element(parent, name, r).AddComponent<engine::Text>(text, size, color);
}

// Marks a control as the way back that Escape (gamepad B, the Android back key) presses.
SceneObject& AsBack(SceneObject& control) {
  // Without a Button the control is returned unchanged, so Control or another button-adding step
  // has to come first.
  if (auto* b = control.GetComponent<engine::Button>()) b->SetCancel(true);
  return control;
}

// A button bound to one of the store's operations.
SceneObject& Control(SceneObject& parent, const std::string& name, const UiRect& r, const std::string& label,
                     StoreManager& store, const char* operation, Color color = kButton,
                     float textSize = 28.0f) {
  SceneObject& o = Panel(parent, name, r, color);
  auto& b = o.AddComponent<engine::Button>();
  b.SetLabel(label);
  // Operations are passed as strings, which the compiler cannot check against StoreManager:
  // renaming one there needs the same change here. Null leaves the button unbound for the caller
  // to bind, as BusBar does with its arrows.
  if (operation != nullptr) b.BindOperation(store, operation);
  // The caption's colour follows the plate's: dark ink on the yellow kButton, white on any other,
  // such as kGo or kQuiet.
  o.AddComponent<engine::Text>(label, textSize, color == kButton ? kInk : Color::White()).SetBold(true);
  return o;
}

UiRect Centered(Vec2 anchor, Vec2 size, Vec2 offset = {}) {
  return UiRect::Centered(anchor, size, offset);
}

// A price tag: the cash icon and the amount, on a dark plate.
engine::Text& PriceBox(SceneObject& parent, const std::string& name, const UiRect& r, SceneObject*& box) {
  // The plate goes out through box and the amount through the return value, so that the store
  // holds both: one to show or hide the whole tag, the other to write the price.
  box = &Panel(parent, name, r, Color::Rgb(10, 20, 35, 0.9f));
  Panel(*box, "CashIcon", Centered({0, 0.5f}, {36, 36}, {28, 0}), Color::Rgb(90, 200, 90))
      .GetComponent<engine::Image>()
      ->SetPicture("CashIcon");
  // The text starts at 30% of the width to clear the icon: on a 200-wide tag that is 60, while the
  // icon spans 10 to 46.
  return Label(*box, name + "Text", UiRect({0.3f, 0}, {1, 1}), "", 32.0f, Color::Rgb(255, 225, 120));
}

// The three groups share a top edge 16 below the screen's, each offset being 16 plus half the
// height: 16 + 30 = 46 for the back controls, 16 + 28 = 44 for the cash, 16 + 58 = 74 for the name
// band. A change of height needs a new offset to keep the line.
void TopBar(SceneObject& ui, StoreManager& store, BusNameplate& plate) {
  store.backButton = &Element(ui, "BackControls", Centered({0, 1}, {180, 60}, {110, -46}));
  // Both back buttons take the same default rectangle inside BackControls, so they lie on one spot
  // and would cover each other if shown together.
  store.BackParking = &AsBack(
      Control(*store.backButton, "BackParking", UiRect(), "< BACK", store, "OnBackToMenuClick", kQuiet));
  store.backtoMenu = &AsBack(
      Control(*store.backButton, "backtoMenu", UiRect(), "< MENU", store, "OnBackGargeToMenu", kQuiet));
  SceneObject& cash = Panel(ui, "CashPanel", Centered({1, 1}, {220, 56}, {-130, -44}), kPanel);
  Panel(cash, "CashIcon", Centered({0, 0.5f}, {40, 40}, {30, 0}), Color::Rgb(90, 200, 90))
      .GetComponent<engine::Image>()
      ->SetPicture("CashIcon");
  store.playerCash = &Label(cash, "playerCash", UiRect({0.25f, 0}, {1, 1}), "0", 34.0f);
  // Its top in line with the back button's and the cash's, not flush with the screen's edge.
  SceneObject& band = Panel(ui, "NameBand", Centered({0.5f, 1}, {600, 116}, {0, -74}), kPanel);
  Label(band, "Title", UiRect({0, 0.62f}, {1, 1}), "GARAGE", 30.0f, Color::Rgb(255, 200, 60)).SetBold(true);
  plate.busLabel = &Label(band, "BusName", UiRect({0, 0}, {1, 0.66f}), "", 50.0f);
  plate.busLabel->SetBold(true);
}

void BusBar(SceneObject& ui, StoreManager& store) {
  store.PrevBusButton = &Control(ui, "PrevBusButton", Centered({0, 0.5f}, {90, 120}, {70, 20}), "<", store,
                                 nullptr, kButton, 64.0f);
  store.nextBusButton = &Control(ui, "nextBusButton", Centered({1, 0.5f}, {90, 120}, {-70, 20}), ">", store,
                                 nullptr, kButton, 64.0f);
  // ChooseBus takes a step, which a named operation has no place for, so the arrows were made with
  // a null operation and are bound here with -1 and +1.
  store.PrevBusButton->GetComponent<engine::Button>()->BindInt([&store](int step) { store.ChooseBus(step); },
                                                               -1, "StoreManager.ChooseBus");
  store.nextBusButton->GetComponent<engine::Button>()->BindInt([&store](int step) { store.ChooseBus(step); },
                                                               +1, "StoreManager.ChooseBus");
  // The scene opens on bus index 0, which has no bus before it.
  store.PrevBusButton->SetActive(false);

  SceneObject& bar = Panel(ui, "BusSelectionBar", Centered({0.5f, 0}, {720, 110}, {0, 130}), kPanel);
  store.BusSelectionBar = &bar;
  store.customizeButton = &Control(bar, "customizeButton", Centered({0, 0.5f}, {200, 76}, {125, 0}), "PAINT",
                                   store, "OnCustomizeClick", kQuiet);
  store.selectBusButton = &Control(bar, "selectBusButton", Centered({1, 0.5f}, {300, 76}, {-175, 0}),
                                   "SELECT BUS", store, "SelectBus", kGo);
  // A bus for sale shows its price where PAINT is and BUY where SELECT BUS is (neither is shown
  // then), so the bar is laid out alike either way.
  store.buyBusButton = &Control(bar, "buyBusButton", Centered({1, 0.5f}, {300, 76}, {-175, 0}), "BUY", store,
                                "BuyBus", kButton);
  store.busPriceText =
      &PriceBox(bar, "busPriceBox", Centered({0, 0.5f}, {200, 60}, {125, 0}), store.busPriceBox);
}

void ColourBar(SceneObject& ui, StoreManager& store, BusNameplate& plate) {
  SceneObject& bar = Panel(ui, "TextureSelectionBar", Centered({0.5f, 0}, {980, 170}, {0, 160}), kPanel);
  store.TextureSelectionBar = &bar;
  plate.colourLabel = &Label(bar, "PaintName", UiRect({0, 1}, {0.62f, 1}, {20, -44}, {0, -6}), "", 30.0f);
  plate.colourLabel->SetAlignment(engine::Text::Align::kLeft);
  // One row of swatches serves all the buses and its length comes from the first, so the catalogue
  // must not be empty, and a later bus with more paints would get no swatch for the extra ones.
  const std::size_t swatches = BusCatalogue::Buses().front().paints.size();
  for (std::size_t j = 0; j < swatches; ++j) {
    // A step of 124 leaves gaps of 14 between swatches 110 wide. With five, the last is centred at
    // 576 and ends at 631, short of the CHOOSE button, which starts at 740.
    const float x = 80.0f + 124.0f * static_cast<float>(j);
    SceneObject& swatch =
        Panel(bar, "Swatch" + std::to_string(j + 1), Centered({0, 0}, {110, 70}, {x, 70}), Color::White());
    // The pictures are the first bus's, matching the bus the scene opens on; the size check keeps
    // a short list from being read past its end.
    swatch.GetComponent<engine::Image>()->SetPicture(store.Bus1.size() > j ? store.Bus1[j] : std::string());
    // Colours are numbered from 1 for OnColorSelect: j = 0 makes "Swatch1", which sends 1.
    const int colour = static_cast<int>(j) + 1;
    swatch.AddComponent<engine::Button>().BindInt([&store](int c) { store.OnColorSelect(c); }, colour,
                                                  "StoreManager.OnColorSelect");
    // BusTextures and selectedColor are filled in the same pass, so entry j of each belongs to the
    // same swatch; keep the two in step.
    store.BusTextures.push_back(&swatch);
    SceneObject& marker = Panel(bar, "Marker" + std::to_string(j + 1), Centered({0, 0}, {110, 10}, {x, 24}),
                                Color::Rgb(255, 255, 255));
    marker.SetActive(false);
    store.selectedColor.push_back(&marker);
  }
  store.selectColorButton = &Control(bar, "selectColorButton", Centered({1, 0.5f}, {220, 76}, {-130, -10}),
                                     "CHOOSE", store, "SelectColor", kGo);
  store.buyColorButton =
      &Control(bar, "buyColorButton", Centered({1, 0.5f}, {220, 76}, {-130, -10}), "BUY", store, "BuyColor");
  // The tag spans heights 115 to 165 of the bar and the buttons below it 37 to 113, so the price
  // clears BUY by 2 units.
  store.colorPriceText =
      &PriceBox(bar, "colorPriceBox", Centered({1, 1}, {200, 50}, {-130, -30}), store.colorPriceBox);
  // Hidden at first because it shares its place with the bus bar: both rise from 75 above the
  // screen's bottom, this one to 245 and the other to 185.
  bar.SetActive(false);
}

// The parking level list: the framed window of the twenty level buttons the launcher's list has
// too, under the free ride's title, with the way back to the menu.
SceneObject& ParkingList(SceneObject& ui, StoreManager& store) {
  SceneObject& parking = Element(ui, "ParkingLvlSelection", UiRect());
  // The hall stays out of view (seen through, its name band and buttons muddled the list), under a
  // wide phone's side strips too.
  UiBuild::AddScreenBacking(parking, Color::Rgb(20, 40, 70));
  Label(parking, "Title", Centered({0.5f, 1}, {800, 70}, {0, -62}), "FREE RIDE", 52.0f).SetBold(true);
  AsBack(Control(parking, "ParkingBack", Centered({0, 1}, {180, 60}, {110, -46}), "< MENU", store,
                 "BackButton", kQuiet));
  SceneObject& grid = Element(parking, "ParkingLevelButtons", UiRect());
  // The ParkingLevel component sits on the grid object itself; Windows later finds it there by the
  // name "ParkingLevelButtons", so the two strings must stay the same.
  ParkingListPanel::AddLevelWindow(grid, grid.AddComponent<ParkingLevel>());
  return parking;
}

void Windows(SceneObject& ui, StoreManager& store) {
  SceneObject& dim = Panel(ui, "notEnoughCoinsPanel", UiRect(), kDim);
  dim.AddComponent<engine::Button>();  // catches the pointer: nothing under it can be pressed
  SceneObject& box = Panel(dim, "Window", Centered({0.5f, 0.5f}, {560, 300}), kPanel);
  Panel(box, "TitleBand", UiRect({0, 1}, {1, 1}, {0, -76}, {0, 0}), Color::Rgb(220, 70, 60));
  Label(box, "Title", UiRect({0, 1}, {1, 1}, {0, -70}, {0, -6}), "NOT ENOUGH CASH", 40.0f).SetBold(true);
  // The message is a strip 60 high around the middle, from 130 to 190 in the 300-high window,
  // between the OK button's top at 95 and the title band's bottom at 224.
  Label(box, "Message", UiRect({0, 0.5f}, {1, 0.5f}, {20, -20}, {-20, 40}), "Win more levels to earn cash.",
        28.0f);
  AsBack(Control(box, "OkButton", Centered({0.5f, 0}, {200, 70}, {0, 60}), "OK", store,
                 "CloseNotENoughCoinsPanel"));
  dim.SetActive(false);
  store.notEnoughCoinsPanel = &dim;

  SceneObject& parking = ParkingList(ui, store);
  parking.SetActive(false);
  store.ParkingLvlSelection = &parking;

  const UiBuild::LoadingScreen screen = UiBuild::AddLoadingScreen(ui, "loadingPanel", "loadingBar");
  SceneObject& loading = *screen.panel;
  store.loadingBar = screen.bar;
  store.loadingPanel = &loading;
  // Wired last, since the level list is built before the loading panel exists. Both lookups are
  // dereferenced unchecked and rely on ParkingList having made the object and its component.
  parking.FindDescendant("ParkingLevelButtons")->GetComponent<ParkingLevel>()->LoadingPanel = &loading;
}

}  // namespace

// Call it once the store's picture lists are filled, as GarageScene does at the end of its own
// build.
void GarageInterface::Build(engine::Scene& scene, StoreManager& store) {
  SceneObject& ui = scene.CreateObject("GarageUI");
  ui.AddComponent<UiRect>();
  auto& plate = ui.AddComponent<BusNameplate>();
  plate.store = &store;
  // Names and paint lists are pushed together, so index i means the same bus in busNames and
  // colourNames, in catalogue order.
  for (const BusCatalogue::Bus& bus : BusCatalogue::Buses()) {
    plate.busNames.push_back(bus.displayName);
    std::vector<std::string> names;
    for (const BusCatalogue::Paint& p : bus.paints) names.push_back(p.name);
    plate.colourNames.push_back(names);
  }
  SceneObject& panel = Element(ui, "storePanel", UiRect());
  store.storePanel = &panel;
  TopBar(panel, store, plate);
  BusBar(panel, store);
  ColourBar(panel, store, plate);
  // The windows hang from the root, not from storePanel, so hiding the store's bars does not hide
  // them as well.
  Windows(ui, store);
}
