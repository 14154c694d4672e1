#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/garage/BusCustomization.h"

namespace engine {
class AudioSource;
class Image;
class SceneObject;
class Text;
}  // namespace engine

/// The garage's controller ("Garage_F"): the bus carousel, buying and choosing a bus with cash, the
/// colour bar (preview, buy, choose a paint), the ways out, and the parking level list in free-ride
/// mode. Its carry-over flags tell the level scenes which bus was chosen.
///
/// Screen states:
///  - bus bar:      after the start, and after SelectColor. Carousel, buy or select and paint controls;
///  - colour bar:   OnCustomizeClick until SelectColor. Swatches, buy or select colour; the bus bar,
///                  the carousel and backButton hidden;
///  - not enough:   BuyBus or BuyColor short of cash; over either bar until CloseNotENoughCoinsPanel;
///  - parking list: free ride (SelectBus, or at once when free ride follows the store button);
///  - leaving:      loading panel while the next scene loads.
///
/// Stored keys (N = bus index + 1, M = colour number from 1): "Cash"; "Bus" + N (1 owned);
/// "Bus" + N + "Color" + M (1 owned; "Bus" + N + "Color" + N also marks the first run);
/// "Bus" + N + "CurrentColor"; "Bus_" + index + "_SelectedColor" (the chosen colour number).
///
/// Every index taken from stored values or from the scene is checked: a bus index outside
/// busCustomize, or a colour number outside a bus's colours, writes one debug log line and the
/// operation does nothing (a stored chosen colour out of range is read as colour 1).
///
/// Every field is set when the scene is built; null ones are skipped.
class StoreManager : public engine::Component {
 public:
  StoreManager();

  /// The garage controller of the current scene, set at its start.
  static inline StoreManager* instance = nullptr;
  /// Return from the garage to the menu's mode selection.
  static inline bool GaragetoMenu = false;
  /// Bus index (from 0) on show when the garage was left.
  static inline int currentBusNum = 0;
  /// Bus index (from 0) the player drives.
  static inline int selectedBus = 0;
  /// Colour number (from 1) last chosen.
  static inline int selectedTexture = 1;

  engine::SceneObject* storePanel = nullptr;
  /// The parking level list (shown in free-ride mode).
  engine::SceneObject* ParkingLvlSelection = nullptr;
  /// Back control shown when the garage was entered from a mode choice.
  engine::SceneObject* BackParking = nullptr;
  /// Back control shown when GaragetoMenu was set on arrival.
  engine::SceneObject* backtoMenu = nullptr;
  engine::SceneObject* notEnoughCoinsPanel = nullptr;
  /// The showroom, hidden when the garage opens straight on the parking list.
  engine::SceneObject* Prefapgarge = nullptr;
  /// Back control hidden while the colour bar is open (and after SelectColor).
  engine::SceneObject* backButton = nullptr;
  engine::SceneObject* BusSelectionBar = nullptr;
  engine::SceneObject* TextureSelectionBar = nullptr;
  engine::Text* playerCash = nullptr;
  engine::SceneObject* nextBusButton = nullptr;
  engine::SceneObject* PrevBusButton = nullptr;
  engine::SceneObject* customizeButton = nullptr;
  engine::SceneObject* selectBusButton = nullptr;
  engine::SceneObject* buyBusButton = nullptr;
  engine::SceneObject* busPriceBox = nullptr;
  engine::Text* busPriceText = nullptr;
  engine::SceneObject* selectColorButton = nullptr;
  engine::SceneObject* buyColorButton = nullptr;
  engine::SceneObject* colorPriceBox = nullptr;
  engine::Text* colorPriceText = nullptr;
  engine::SceneObject* loadingPanel = nullptr;
  /// Driven by the garage's scene-load sequence (fill 0..1).
  engine::Image* loadingBar = nullptr;
  /// The swatches of the colour bar; swatch j (from 1) previews colour j. Each carries an image,
  /// itself or on its first child.
  std::vector<engine::SceneObject*> BusTextures;
  /// The catalogue, in the order of the levels' buses.
  std::vector<BusCustomization> busCustomize;
  /// One marker per swatch showing the colour chosen.
  std::vector<engine::SceneObject*> selectedColor;
  engine::AudioSource* soundManager = nullptr;
  engine::AudioSource* musicManager = nullptr;
  /// Colour number last previewed; the scene sets a valid one (1 or more) for a select before any
  /// preview.
  int savedColorValue = 1;
  /// Swatch pictures for bus index 0, 1 and 2, one per swatch.
  std::vector<std::string> Bus1;
  std::vector<std::string> Bus2;
  std::vector<std::string> Bus3;

  /// Moves the carousel by index (the step configured on the next and previous buttons), kept within
  /// the catalogue.
  void ChooseBus(int index);
  /// Buys the bus on show when the cash suffices; otherwise opens notEnoughCoinsPanel.
  void BuyBus();
  /// Chooses the bus on show and moves on by the way the garage was entered.
  void SelectBus();
  /// Leaves for "MainMenu" behind the loading panel.
  void BackButton();
  /// Leaves for "MainMenu" at once, opening the menu at its mode selection; paints the bus on show
  /// with its chosen colour first.
  void OnBackToMenuClick();
  /// Leaves for "MainMenu" at once, on its main view.
  void OnBackGargeToMenu();
  void CloseNotENoughCoinsPanel();
  /// Shows the parking level list.
  void ParkingLevel();
  /// The garage's scene-load sequence, with loadingBar.
  void LoadScene(const std::string& levelName);

  /// Opens the colour bar, the bus's chosen paint marked.
  void OnCustomizeClick();
  /// Previews colour colorValue (from 1) on the bus on show and offers to buy or choose it.
  void OnColorSelect(int colorValue);
  /// Buys the colour last previewed when the cash suffices; otherwise opens notEnoughCoinsPanel.
  void BuyColor();
  /// Chooses the colour last previewed for the bus on show and closes the colour bar.
  void SelectColor();

  /// The stored chosen colour number of bus index busIndex when it is one of colourCount colours;
  /// otherwise writes one debug log line and gives 1.
  static int StoredColorOrFirst(int stored, int busIndex, std::size_t colourCount);
  /// Sets the paint texture of a bus body's shared material (the material of its first shape
  /// renderer); a body without one writes a debug log line.
  static void Paint(engine::SceneObject* busBody, const std::string& texture);

 protected:
  void OnFirstFrame() override;
  void OnDestroy() override;

 private:
  void StartGame();
  void LoadPlayerData();
  void ClickSound();
  /// The entry of busIndex, or null (after a debug log line naming the operation).
  BusCustomization* Entry(int busIndex, const char* operation);
  /// Colour colorValue of the bus on show is one of its colours; logs otherwise.
  bool ValidColour(const BusCustomization& bus, int colorValue, const char* operation);
  /// Shows the mark under swatch colorValue (from 1) and hides the others (0: all hidden).
  void MarkSwatch(int colorValue);
  void ShowSwatchPictures();
  void ShowCash();
};
