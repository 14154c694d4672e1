/*
 * Builds the launcher screen from whatever scenes the engine's catalogue holds. Entries turns the
 * catalogue and the level files into a flat, ordered list; Cell turns a position in that list into
 * a grid cell; Build makes one button for each entry, coloured by the stored progress. A press
 * either opens the parking list on the same canvas or passes the entry's level numbers to the
 * LauncherMenu, which loads the scene. The order of Entries matters, since Cell works from counts
 * and positions alone.
 */
#include "scenes/LauncherScene.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/menu/MenuManager.h"
#include "game/state/GameSettings.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"
#include "scenes/AssetPaths.h"
#include "scenes/CityToCityLevelData.h"
#include "scenes/LauncherMenu.h"
#include "scenes/ParkingListPanel.h"
#include "scenes/TestDriveScene.h"
#include "scenes/UiBuild.h"
#include "scenes/WithinCityLevelData.h"

using engine::Color;
using engine::SceneObject;
using engine::Vec2;

namespace {

constexpr float kButtonHeight = 52.0f;
constexpr float kButtonWidth = 290.0f;
constexpr float kButtonGap = 10.0f;
// Measured from the canvas's top edge, where negative values lie lower, so the first row starts
// 200 pixels down.
constexpr float kListTop = -200.0f;
// The bus-stop levels stand in two columns of this many rows, the other entries in rows of two below.
constexpr int kLevelRows = 5;
// Beyond this many buttons the list would leave the window at the reference size.
constexpr std::size_t kMaxButtons = 24;

// Where button i of the list goes: column (0..3 from the left) and row from the top. The bus-stop
// levels fill columns 0 and 1, the journeys columns 2 and 3, the rest rows of two below.
void Cell(const std::vector<LauncherScene::Entry>& entries, std::size_t i, int& column, int& row) {
  // An entry belongs to a group by its level number alone: above 0 in withinCityLevel or in
  // cityLevel. Everything else falls into the rows below.
  int levels = 0, journeys = 0;
  for (const auto& e : entries) {
    levels += e.withinCityLevel > 0 ? 1 : 0;
    journeys += e.cityLevel > 0 ? 1 : 0;
  }
  // Position i is compared with the counts, not with the entry's own kind, so the entries must
  // come as bus-stop levels, then journeys, then the rest. With 10 levels, i = 7 gives column 1,
  // row 2.
  const int k = static_cast<int>(i);
  if (k < levels) {
    column = k / kLevelRows;
    row = k % kLevelRows;
    return;
  }
  if (k < levels + journeys) {
    column = 2 + (k - levels) / kLevelRows;
    row = (k - levels) % kLevelRows;
    return;
  }
  // The remaining entries start under the taller of the two groups, capped at kLevelRows. With 10
  // levels and 3 journeys that is row 5: entry 13 goes to column 1, entry 14 to column 2, and
  // entry 15 to column 1 of row 6.
  const int levelRows = std::min(std::max(levels, journeys), kLevelRows);
  column = 1 + (k - levels - journeys) % 2;
  row = levelRows + (k - levels - journeys) / 2;
}

// Creates a named child with its rectangle and returns it, so that the caller can chain the
// visible component onto it.
SceneObject& UiElement(SceneObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin,
                       Vec2 offsetMax) {
  SceneObject& o = parent.CreateChild(name);
  o.AddComponent<engine::UiRect>(anchorMin, anchorMax, offsetMin, offsetMax);
  return o;
}

}  // namespace

// Turns a failed read into one log line and a count of 0, which makes the loop in Entries add no
// bus-stop levels.
int LauncherScene::WithinCityLevelCount(const engine::AssetSource& assets) {
  std::string why;
  const int count = AssetPaths::LevelCount(assets, WithinCityLevelData::kAssetName, &why);
  if (count == 0) engine::DebugLog::Write("Launcher: " + why);
  return count;
}

// Adds the groups in the order Cell expects, skipping those whose scene is not in the catalogue. A
// new kind of entry without a level number belongs after the journeys, or the positions of the
// levels no longer match their columns.
std::vector<LauncherScene::Entry> LauncherScene::Entries(const engine::Engine& engine) {
  std::vector<Entry> out;
  const std::string city(SceneNames::kWithinCity);
  if (engine.Catalogue().Find(city) != nullptr) {
    const int count = WithinCityLevelCount(AssetPaths::Source(engine));
    // Levels count from 1 because 0 means "no bus-stop level" to LauncherMenu::Open; the -1
    // likewise leaves the test-drive level alone.
    for (int n = 1; n <= count; ++n) out.push_back({"Bus-stop level " + std::to_string(n), city, n, -1});
  }
  const std::string journeys(SceneNames::kCityToCity);
  if (engine.Catalogue().Find(journeys) != nullptr) {
    std::vector<std::string> errors;
    const auto data =
        CityToCityLevelData::Load(AssetPaths::Source(engine), CityToCityLevelData::kAssetName, errors);
    // The number comes from the level data rather than from the loop position, so the label, the
    // progress colour and the loaded level agree. The errors collected by Load are not logged
    // here.
    for (const auto& level : data.levels) {
      out.push_back({"Journey " + std::to_string(level.number) + ": " + level.finish.station, journeys, 0, -1,
                     level.number});
    }
  }
  if (engine.Catalogue().Find(SceneNames::kFreeRide) != nullptr) {
    Entry parking{"Free ride: parking levels", std::string(SceneNames::kFreeRide), 0, -1, 0};
    parking.parkingList = true;
    out.push_back(parking);
  }
  if (engine.Catalogue().Find(TestDriveScene::kName) != nullptr) {
    out.push_back({"Test drive: straight road", TestDriveScene::kName, 0, 0});
    out.push_back({"Test drive: bend", TestDriveScene::kName, 0, 1});
  }
  const std::string garage(SceneNames::kGarage);
  if (engine.Catalogue().Find(garage) != nullptr)
    out.push_back({"Garage: buy and paint", garage, 0, -1});
  // Cuts from the end, so the garage goes first, then the test drives. Ten levels, ten journeys
  // and the four other entries make exactly 24.
  if (out.size() > kMaxButtons) out.resize(kMaxButtons);
  return out;
}

void LauncherScene::Build(engine::Scene& scene) {
  engine::Engine& engine = scene.GetEngine();
  auto& camera = scene.CreateObject("LauncherCamera").AddComponent<engine::Camera>();
  camera.skyTop = Color::Rgb(30, 60, 120);
  camera.skyHorizon = Color::Rgb(150, 180, 215);

  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::UiRect>();
  // Created before the buttons because their handlers capture it by reference; its loading panel
  // and bar are filled in at the end of Build.
  auto& menu = canvas.AddComponent<LauncherMenu>();
  auto& click = canvas.AddComponent<engine::AudioSource>("ButtonClick");
  UiElement(canvas, "Title", {0, 1}, {1, 1}, {0, -130}, {0, -40})
      .AddComponent<engine::Text>("Bus Route", 72.0f, Color::White())
      .SetBold(true);
  UiElement(canvas, "Subtitle", {0, 1}, {1, 1}, {0, -180}, {0, -135})
      .AddComponent<engine::Text>("Choose where to drive", 28.0f, Color::Rgb(230, 235, 245));

  auto* store = engine.Service<platform::PreferenceStore>();
  // Without a preference store both figures are 0, so level 1 and journey 1 show as the next to
  // play.
  const int won = store != nullptr ? StoredProgress::Read(*store, StoredProgress::kWithinCity) : 0;
  const int journeysWon = store != nullptr ? StoredProgress::Read(*store, StoredProgress::kCityToCity) : 0;
  const std::vector<Entry> entries = Entries(engine);
  for (std::size_t i = 0; i < entries.size(); ++i) {
    int column = 0, row = 0;
    Cell(entries, i, column, row);
    // Centres four columns on the anchor at the top middle: column 0 starts at -2 * 300 + 5 = -595
    // and column 3 at 305, ending at 595.
    const float x = (static_cast<float>(column) - 2.0f) * (kButtonWidth + kButtonGap) + kButtonGap / 2;
    // The button's top edge; rows are 62 pixels apart, so row 0 is at -200 and row 1 at -262.
    const float y = kListTop - static_cast<float>(row) * (kButtonHeight + kButtonGap);
    SceneObject& b = UiElement(canvas, ("Play " + std::to_string(i)).c_str(), {0.5f, 1}, {0.5f, 1},
                               {x, y - kButtonHeight}, {x + kButtonWidth, y});
    // A copy for the handler to keep, since the entries vector is gone once Build returns.
    const Entry entry = entries[i];
    // Won levels in green, the next one to play in orange, later ones in a quieter orange.
    const bool levelWon = (entry.withinCityLevel > 0 && entry.withinCityLevel <= won) ||
                          (entry.cityLevel > 0 && entry.cityLevel <= journeysWon);
    // With 3 levels won, level 4 is the next one and level 5 is later. An entry without a level
    // number holds 0 here, so it gets the brighter orange.
    const bool later = entry.withinCityLevel > won + 1 || entry.cityLevel > journeysWon + 1;
    b.AddComponent<engine::Image>(levelWon ? Color::Rgb(60, 160, 90)
                                  : later  ? Color::Rgb(200, 130, 50)
                                           : Color::Rgb(240, 150, 30));
    b.AddComponent<engine::Text>(entry.label, entry.cityLevel > 0 ? 20.0f : 24.0f, Color::White())
        .SetBold(true);
    b.AddComponent<engine::Button>().Bind(
        [&engine, &click, &menu, entry] {
          auto* prefs = engine.Service<platform::PreferenceStore>();
          if (GameSettings::IsOn(prefs, GameSettings::kSound)) click.Play();
          // Returns before menu.Open, so showing the list starts no load and the other buttons
          // remain usable.
          if (entry.parkingList) {
            // As the menu's free-ride button leaves it: a win advances the parking progress.
            MenuManager::modeName = MenuManager::kFreeRide;
            if (SceneObject* list = engine.Find("ParkingLevelList")) list->SetActive(true);
            return;
          }
          // The launcher stands in for the menu's store button: the garage leads to the menu.
          if (entry.scene == SceneNames::kGarage) MenuManager::garagebol = true;
          menu.Open(entry.scene, entry.withinCityLevel, entry.testDriveLevel, entry.cityLevel);
        },
        "Launcher." + entry.label);
  }
  if (entries.empty()) {
    UiElement(canvas, "Empty", {0, 0.5f}, {1, 0.5f}, {0, -30}, {0, 30})
        .AddComponent<engine::Text>("No playable scene is built into this version", 28.0f, Color::White());
  }
  // After the buttons, so that it is drawn over them when shown.
  ParkingListPanel::Build(canvas);
  UiElement(canvas, "Keys", {0, 0}, {1, 0}, {0, 16}, {0, 50})
      .AddComponent<engine::Text>("F1 keys    F3 frame time    F11 fullscreen    Esc pause", 22.0f,
                                  Color::Rgb(235, 240, 250));

  // Added last so that it covers the whole launcher. The menu gets its pointers only now, which is
  // in time because Open runs on a press, after Build.
  const UiBuild::LoadingScreen loading = UiBuild::AddLoadingScreen(canvas, "LoadingPanel", "LoadingBar");
  menu.loadingPanel = loading.panel;
  menu.loadingBar = loading.bar;
}
