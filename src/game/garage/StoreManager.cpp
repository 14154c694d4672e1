/*
 * Runs the garage screen: browsing and buying buses, previewing, buying and choosing paints, and
 * leaving for another scene. The first frame sets up the panels and fills in missing stored keys,
 * which the later operations read. currentBusNum is the bus on show, savedColorValue the colour
 * last clicked and selectedTexture the colour chosen; ownership and choices live in the preference
 * store. Operations pass through Entry and ValidColour before indexing the catalogue by bus or
 * colour.
 */
#include "game/garage/StoreManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/menu/MenuManager.h"
#include "game/state/SceneLoadSequence.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

namespace {

// Scene references may be unset; skipping null here spares the callers a check on each one.
void Show(engine::SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

void Write(engine::Text* t, const std::string& value) {
  if (t != nullptr) t->SetValue(value);
}

// Counts buses from 1, so callers holding an index add 1: index 0 is stored under "Bus1". The
// value is 0 while the bus is not owned.
std::string BusKey(int n) {
  return "Bus" + std::to_string(n);
}
// Both numbers count from 1, and the value is 0 while the colour is not owned.
std::string ColourKey(int n, int m) {
  return BusKey(n) + "Color" + std::to_string(m);
}
// Counts buses from 0, unlike the two keys above: the first bus uses "Bus_0_SelectedColor". The
// value stored there is a colour number from 1.
std::string SelectedColourKey(int index) {
  return "Bus_" + std::to_string(index) + "_SelectedColor";
}

// The swatch's own image, or its first child's.
engine::Image* SwatchImage(engine::SceneObject* swatch) {
  if (swatch == nullptr) return nullptr;
  if (auto* image = swatch->GetComponent<engine::Image>()) return image;
  if (swatch->ChildCount() == 0) return nullptr;
  engine::SceneObject* first = swatch->Child(0);
  return first != nullptr ? first->GetComponent<engine::Image>() : nullptr;
}

// The preference store every operation here reads; the desktop and the tests always provide one.
platform::PreferenceStore* Store(const engine::Component& c) {
  auto* store = c.GetEngine().Service<platform::PreferenceStore>();
  if (store == nullptr)
    engine::DebugLog::Write("StoreManager: no preference store; nothing is read or written");
  return store;
}

}  // namespace

// Binds the operations that take no argument to their names; ChooseBus and OnColorSelect take one
// and are not defined here.
StoreManager::StoreManager() {
  DefineOperation("BuyBus", [this] { BuyBus(); });
  DefineOperation("SelectBus", [this] { SelectBus(); });
  DefineOperation("BackButton", [this] { BackButton(); });
  DefineOperation("OnBackToMenuClick", [this] { OnBackToMenuClick(); });
  DefineOperation("OnBackGargeToMenu", [this] { OnBackGargeToMenu(); });
  DefineOperation("CloseNotENoughCoinsPanel", [this] { CloseNotENoughCoinsPanel(); });
  DefineOperation("ParkingLevel", [this] { ParkingLevel(); });
  DefineOperation("OnCustomizeClick", [this] { OnCustomizeClick(); });
  DefineOperation("BuyColor", [this] { BuyColor(); });
  DefineOperation("SelectColor", [this] { SelectColor(); });
}

// With 5 colours a stored 5 is kept, while 0 or 6 gives 1. The answer is 1 even when colourCount
// is 0, so a caller that indexes colors with it must still check ValidColour.
int StoreManager::StoredColorOrFirst(int stored, int busIndex, std::size_t colourCount) {
  if (stored >= 1 && static_cast<std::size_t>(stored) <= colourCount) return stored;
  engine::DebugLog::Write("StoreManager: stored " + SelectedColourKey(busIndex) + " = " +
                          std::to_string(stored) + " is not one of the bus's " + std::to_string(colourCount) +
                          " colours; colour 1 is used");
  return 1;
}

// Changes the texture on the material itself, so whatever shares that material changes too.
// Nothing is stored, which lets previews use it as well.
void StoreManager::Paint(engine::SceneObject* busBody, const std::string& texture) {
  if (busBody == nullptr) return;
  auto* shape = busBody->GetComponent<engine::ShapeRenderer>();
  if (shape == nullptr || shape->GetMaterial() == nullptr) {
    engine::DebugLog::Write("StoreManager: bus body \"" + busBody->Name() + "\" has no material to paint");
    return;
  }
  shape->GetMaterial()->texture = texture;
}

// The result points into busCustomize and must not be kept across a change of that vector. The
// operation name is used for the log line alone.
BusCustomization* StoreManager::Entry(int busIndex, const char* operation) {
  if (busIndex >= 0 && static_cast<std::size_t>(busIndex) < busCustomize.size())
    return &busCustomize[static_cast<std::size_t>(busIndex)];
  engine::DebugLog::Write(std::string("StoreManager.") + operation + ": no bus at index " +
                          std::to_string(busIndex) + " (the catalogue has " +
                          std::to_string(busCustomize.size()) + "); nothing done");
  return nullptr;
}

// The number needs both a texture and a price, as the two lists can differ in length: with 6
// colours and 5 prices, colour 6 is refused. The log line takes its bus number from currentBusNum,
// so pass the entry of the bus on show.
bool StoreManager::ValidColour(const BusCustomization& bus, int colorValue, const char* operation) {
  if (colorValue >= 1 && static_cast<std::size_t>(colorValue) <= bus.colors.size() &&
      static_cast<std::size_t>(colorValue) <= bus.colorsPrice.size())
    return true;
  engine::DebugLog::Write(std::string("StoreManager.") + operation + ": colour " +
                          std::to_string(colorValue) + " is not one of bus " +
                          std::to_string(currentBusNum + 1) + "'s " + std::to_string(bus.colors.size()) +
                          " colours; nothing done");
  return false;
}

// Looks up the service directly and not through Store, so a missing store does not add a log line
// from here on each click.
void StoreManager::ClickSound() {
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  if (store != nullptr && store->ReadInt("Sound") == 1 && soundManager != nullptr) soundManager->Play();
}

void StoreManager::ShowCash() {
  if (auto* store = GetEngine().Service<platform::PreferenceStore>())
    Write(playerCash, std::to_string(StoredProgress::Read(*store, StoredProgress::kCash)));
}

void StoreManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void StoreManager::OnFirstFrame() {
  instance = this;
  StartGame();
  LoadPlayerData();
  // When the menu asked for free-ride parking, level selection replaces the showroom. Clearing
  // both flags keeps this branch from running again until they are set anew, and lets SelectBus go
  // by the mode instead of returning to the menu.
  if (MenuManager::garagebol && MenuManager::modeName == "FreeRide" && MenuManager::Parking) {
    ParkingLevel();
    Show(Prefapgarge, false);
    MenuManager::garagebol = false;
    MenuManager::Parking = false;
  } else {
    currentBusNum = 0;
  }
}

void StoreManager::StartGame() {
  Show(storePanel, true);
  Show(loadingPanel, false);
  if (loadingBar != nullptr) loadingBar->SetFillAmount(0.0f);
  Show(selectBusButton, true);
  Show(buyBusButton, false);
  Show(busPriceBox, false);
  Show(customizeButton, true);
  Show(selectColorButton, true);
  Show(buyColorButton, false);
  Show(colorPriceBox, false);
  // SelectBus and OnBackToMenuClick set this flag. It is used up here, where it decides which of
  // the two back buttons is shown.
  if (GaragetoMenu) {
    Show(backtoMenu, true);
    Show(BackParking, false);
    GaragetoMenu = false;
    engine::DebugLog::Write("Gotomenu");
  } else {
    Show(backtoMenu, false);
    Show(BackParking, true);
    engine::DebugLog::Write("GotoMode");
  }
}

// Writes defaults for missing keys before reading them, then resets the selection to the first bus
// and paints it in its stored colour. Without a store it does none of this.
void StoreManager::LoadPlayerData() {
  platform::PreferenceStore* store = Store(*this);
  if (store == nullptr) return;
  if (store->ReadInt("Music") == 1 && musicManager != nullptr) musicManager->Play();
  ShowCash();
  const int buses = static_cast<int>(busCustomize.size());
  for (int n = 1; n <= buses; ++n)
    if (!store->HasKey(BusKey(n))) store->WriteInt(BusKey(n), 0);
  // The first bus comes free: a stored 0 is raised to 1 at each load.
  if (store->ReadInt(BusKey(1)) == 0) store->WriteInt(BusKey(1), 1);
  for (int n = 1; n <= buses; ++n) {
    const BusCustomization& bus = busCustomize[static_cast<std::size_t>(n - 1)];
    // The presence of this one key, "Bus2Color2" for bus 2, marks the bus as already set up, so
    // the first paint and "CurrentColor" are not written again on later loads.
    if (store->HasKey(ColourKey(n, n))) continue;
    store->WriteInt(ColourKey(n, n), 0);
    if (!bus.colors.empty()) Paint(bus.busBody, bus.colors.front());
    // The catalogue holds an index from 0 and the store a number from 1, so index 0 is written as
    // 1.
    store->WriteInt(BusKey(n) + "CurrentColor", bus.currentColor + 1);
  }
  // Colour 1 of each bus comes free. This has to follow the loop above: writing "Bus1Color1"
  // earlier would make bus 1 look set up and skip its first paint.
  for (int n = 1; n <= buses; ++n)
    if (store->ReadInt(ColourKey(n, 1)) == 0) store->WriteInt(ColourKey(n, 1), 1);
  // Colour numbers start at 1, so 0 matches no swatch and hides the marks.
  MarkSwatch(0);
  currentBusNum = 0;
  selectedBus = 0;
  // The default choice is colour 1, which has just been made owned above.
  for (int k = 0; k < buses; ++k)
    if (!store->HasKey(SelectedColourKey(k))) store->WriteInt(SelectedColourKey(k), 1);
  if (const BusCustomization* bus = Entry(currentBusNum, "LoadPlayerData")) {
    selectedTexture = StoredColorOrFirst(store->ReadInt(SelectedColourKey(currentBusNum)), currentBusNum,
                                         bus->colors.size());
    // A bus without colours still gets selectedTexture 1, so the number is checked again before it
    // is used as a position.
    if (ValidColour(*bus, selectedTexture, "LoadPlayerData"))
      Paint(bus->busBody, bus->colors[static_cast<std::size_t>(selectedTexture - 1)]);
  }
}

// Shows the mark at position colorValue − 1 and hides the others: value 3 shows position 2. A
// value outside the list leaves no mark visible.
void StoreManager::MarkSwatch(int colorValue) {
  for (std::size_t j = 0; j < selectedColor.size(); ++j)
    Show(selectedColor[j], static_cast<int>(j) + 1 == colorValue);
}

// Bus indexes 0 to 2 have a picture list each; at another index the swatches keep the pictures
// they have.
void StoreManager::ShowSwatchPictures() {
  const std::vector<std::string>* set = currentBusNum == 0   ? &Bus1
                                        : currentBusNum == 1 ? &Bus2
                                        : currentBusNum == 2 ? &Bus3
                                                             : nullptr;
  if (set == nullptr) return;
  for (std::size_t j = 0; j < BusTextures.size(); ++j) {
    engine::Image* image = SwatchImage(BusTextures[j]);
    if (image == nullptr) continue;
    // A list shorter than the swatches skips just the surplus ones: with 6 swatches and 5
    // pictures, the sixth is logged and left as it is.
    if (j >= set->size()) {
      engine::DebugLog::Write("StoreManager: no swatch picture " + std::to_string(j + 1) + " for bus " +
                              std::to_string(currentBusNum + 1));
      continue;
    }
    image->SetPicture((*set)[j]);
  }
}

// The argument is a step from the bus on show, not a position in the catalogue.
void StoreManager::ChooseBus(int index) {
  ClickSound();
  // An empty catalogue would make last -1, and std::clamp is undefined when its upper bound is
  // below its lower one.
  if (busCustomize.empty()) {
    engine::DebugLog::Write("StoreManager.ChooseBus: the catalogue is empty; nothing done");
    return;
  }
  const int last = static_cast<int>(busCustomize.size()) - 1;
  // The old model has to be hidden before currentBusNum moves. At either end the step is clamped,
  // so the same model is hidden and shown again: with 3 buses, +1 from index 2 stays at 2.
  if (BusCustomization* shown = Entry(currentBusNum, "ChooseBus")) Show(shown->bus, false);
  currentBusNum = std::clamp(currentBusNum + index, 0, last);
  const BusCustomization& bus = busCustomize[static_cast<std::size_t>(currentBusNum)];
  Show(bus.bus, true);
  if (currentBusNum == 0) {
    Show(nextBusButton, true);
    Show(PrevBusButton, false);
  } else if (currentBusNum == 1) {
    Show(nextBusButton, true);
    Show(PrevBusButton, true);
  } else if (currentBusNum == 2) {
    Show(nextBusButton, false);
    Show(PrevBusButton, true);
  }
  ShowSwatchPictures();
  platform::PreferenceStore* store = Store(*this);
  // Without a store the bus counts as not owned, so its price and the buy button appear.
  const bool owned = store != nullptr && store->ReadInt(BusKey(currentBusNum + 1)) != 0;
  Show(customizeButton, owned);
  Show(selectBusButton, owned);
  Show(buyBusButton, !owned);
  Show(busPriceBox, !owned);
  Write(busPriceText, owned ? std::string() : std::to_string(bus.busPrice));
}

void StoreManager::BuyBus() {
  ClickSound();
  const BusCustomization* bus = Entry(currentBusNum, "BuyBus");
  platform::PreferenceStore* store = Store(*this);
  if (bus == nullptr || store == nullptr) return;
  // The price and the bus are one purchase: saved together or not at all.
  platform::PreferenceStore::Transaction purchase(*store);
  // When Spend refuses, the method returns before ownership is written and the buy button stays
  // for another try.
  if (!StoredProgress::Spend(*store, bus->busPrice)) {
    Show(notEnoughCoinsPanel, true);
    return;
  }
  ShowCash();
  // Still within the scope of `purchase`, so that ownership is recorded together with the payment.
  store->WriteInt(BusKey(currentBusNum + 1), 1);
  Show(selectBusButton, true);
  // ChooseBus hides this button for owned buses too; this method does not look at ownership
  // itself.
  Show(buyBusButton, false);
  Show(busPriceBox, false);
  Write(busPriceText, "");
  Show(customizeButton, true);
}

// The way out depends on how the garage was entered: back to the main menu when garagebol is set,
// the parking level panel for "FreeRide", the level selection scene for "CareerRide". The flag is
// tested first and so wins over the mode.
void StoreManager::SelectBus() {
  selectedBus = currentBusNum;
  if (MenuManager::garagebol) {
    LoadScene(std::string(SceneNames::kMainMenu));
    GaragetoMenu = true;
    engine::DebugLog::Write("mainmenu");
    return;
  }
  if (MenuManager::modeName == "FreeRide") {
    ParkingLevel();
    return;
  }
  ClickSound();
  Show(storePanel, false);
  Show(loadingPanel, true);
  Show(ParkingLvlSelection, false);
  if (MenuManager::modeName == "CareerRide") LoadScene(std::string(SceneNames::kLevelSelection));
}

// Acts only while the store panel is active. As the panel is hidden before loading starts, a
// second press does not start a second load.
void StoreManager::BackButton() {
  ClickSound();
  if (storePanel == nullptr || !storePanel->ActiveSelf()) return;
  Show(storePanel, false);
  Show(loadingPanel, true);
  LoadScene(std::string(SceneNames::kMainMenu));
}

void StoreManager::OnBackToMenuClick() {
  GaragetoMenu = true;
  // OnColorSelect paints a preview without touching selectedTexture, so repainting from it here
  // replaces an unconfirmed preview on the bus on show.
  if (const BusCustomization* bus = Entry(currentBusNum, "OnBackToMenuClick")) {
    if (ValidColour(*bus, selectedTexture, "OnBackToMenuClick"))
      Paint(bus->busBody, bus->colors[static_cast<std::size_t>(selectedTexture - 1)]);
  }
  ClickSound();
  // Goes straight to the engine, unlike BackButton, which loads through the sequence that is given
  // loadingBar.
  GetEngine().LoadScene(SceneNames::kMainMenu);
}

void StoreManager::OnBackGargeToMenu() {
  // With the flag cleared, StartGame shows BackParking and not backtoMenu.
  GaragetoMenu = false;
  ClickSound();
  GetEngine().LoadScene(SceneNames::kMainMenu);
}

void StoreManager::CloseNotENoughCoinsPanel() {
  ClickSound();
  Show(notEnoughCoinsPanel, false);
}

void StoreManager::ParkingLevel() {
  Show(ParkingLvlSelection, true);
}

void StoreManager::LoadScene(const std::string& levelName) {
  StartSequence(SceneLoadSequence::Run(GetEngine(), levelName, loadingBar));
}

void StoreManager::OnCustomizeClick() {
  ClickSound();
  // The panels switch before the lookups below, so the colour bar opens even when there is no
  // store or bus entry.
  Show(backButton, false);
  Show(nextBusButton, false);
  Show(PrevBusButton, false);
  Show(BusSelectionBar, false);
  Show(TextureSelectionBar, true);
  // The bar opens on the bus's chosen paint, marked like a previewed one.
  const BusCustomization* bus = Entry(currentBusNum, "OnCustomizeClick");
  platform::PreferenceStore* store = Store(*this);
  if (bus == nullptr || store == nullptr) return;
  const int chosen =
      StoredColorOrFirst(store->ReadInt(SelectedColourKey(currentBusNum)), currentBusNum, bus->colors.size());
  MarkSwatch(chosen);
}

// Previews a colour on the body whether or not it is owned, then offers to select or buy it. The
// number is saved before it is checked, which is why BuyColor and SelectColor validate
// savedColorValue again.
void StoreManager::OnColorSelect(int colorValue) {
  savedColorValue = colorValue;
  ClickSound();
  ShowSwatchPictures();
  if (currentBusNum == 0) engine::DebugLog::Write("Bus1...");
  const BusCustomization* bus = Entry(currentBusNum, "OnColorSelect");
  if (bus == nullptr || !ValidColour(*bus, colorValue, "OnColorSelect")) return;
  Paint(bus->busBody, bus->colors[static_cast<std::size_t>(colorValue - 1)]);
  MarkSwatch(colorValue);
  platform::PreferenceStore* store = Store(*this);
  // The key counts both from 1, the price list from 0: for bus index 1 and colour 3 this reads
  // "Bus2Color3", and the price is at position 2.
  const bool owned = store != nullptr && store->ReadInt(ColourKey(currentBusNum + 1, colorValue)) != 0;
  Show(colorPriceBox, !owned);
  Write(colorPriceText,
        owned ? std::string() : std::to_string(bus->colorsPrice[static_cast<std::size_t>(colorValue - 1)]));
  Show(selectColorButton, owned);
  Show(buyColorButton, !owned);
}

// Buys the colour last clicked, not the one marked as chosen.
void StoreManager::BuyColor() {
  ClickSound();
  const BusCustomization* bus = Entry(currentBusNum, "BuyColor");
  platform::PreferenceStore* store = Store(*this);
  if (bus == nullptr || store == nullptr || !ValidColour(*bus, savedColorValue, "BuyColor")) return;
  // The price and the colour are one purchase: saved together or not at all.
  platform::PreferenceStore::Transaction purchase(*store);
  if (!StoredProgress::Spend(*store, bus->colorsPrice[static_cast<std::size_t>(savedColorValue - 1)])) {
    Show(notEnoughCoinsPanel, true);
    return;
  }
  ShowCash();
  // Records ownership alone; the bus's chosen colour changes when SelectColor runs.
  store->WriteInt(ColourKey(currentBusNum + 1, savedColorValue), 1);
  Show(selectColorButton, true);
  Show(buyColorButton, false);
  Show(colorPriceBox, false);
  Write(colorPriceText, "");
}

// Closes the colour bar before checking anything, so the player returns to the bus bar even if the
// colour is then refused.
void StoreManager::SelectColor() {
  ClickSound();
  Show(nextBusButton, true);
  Show(PrevBusButton, true);
  Show(BusSelectionBar, true);
  Show(TextureSelectionBar, false);
  const BusCustomization* bus = Entry(currentBusNum, "SelectColor");
  platform::PreferenceStore* store = Store(*this);
  if (bus == nullptr || store == nullptr || !ValidColour(*bus, savedColorValue, "SelectColor")) return;
  selectedTexture = savedColorValue;
  // The key takes the index from 0 and the value is a colour number from 1: colour 3 on bus index
  // 1 gives "Bus_1_SelectedColor" = 3. OnCustomizeClick reads it back to place the mark.
  store->WriteInt(SelectedColourKey(currentBusNum), selectedTexture);
}
