/*
 * Lays out the career level lists as one tree of widgets and hands pointers to them to the
 * components that run the scene: GUIManager, CityLevels and LevelManager. The stored win counts
 * are read once, while building, and decide the colours, the "WON" labels and the figures on the
 * two mode cards. Control comes back through button bindings: a mode card loads the level data and
 * selects its mode, a level button starts its level and records the launch. The button lists must
 * be filled before the last loop binds them.
 */
#include "scenes/LevelSelectionScene.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/hud/GUIManager.h"
#include "game/levelselect/CityLevels.h"
#include "game/levelselect/LevelManager.h"
#include "game/state/SceneNames.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"
#include "scenes/LevelListLayout.h"
#include "scenes/MainMenuScene.h"
#include "scenes/MenuWidgets.h"

using engine::Color;
using engine::SceneObject;
using namespace menu_widgets;

namespace {

// Buttons in a row. The 2.0f in LevelList is the middle column of five, so the two have to change
// together.
constexpr int kColumns = 5;

// What differs between the two lists; the rest of the layout is shared. The texts are borrowed
// pointers, here string literals.
struct ListLook {
  const char* object;
  const char* title;
  const char* buttonPrefix;
  Color accent;
};

// A window of ten level buttons in two rows; each button's second child is its lock mark.
SceneObject& LevelList(SceneObject& parent, const ListLook& look, int won, std::vector<SceneObject*>& buttons,
                       std::vector<SceneObject*>& locks) {
  SceneObject& body =
      Window(parent, look.object, Centered({0.5f, 0.5f}, {900, 430}, {0, -10}), look.title, look.accent);
  for (int i = 0; i < CityLevels::kLevelCount; ++i) {
    const int n = i + 1;
    // Columns 0 to 4 less 2 give x = -336, -168, 0, 168, 336, which leaves 18 between buttons 150
    // wide. Level 8 (i = 7) falls in column 2 of the lower row, so it sits at x = 0.
    const float x = (static_cast<float>(i % kColumns) - 2.0f) * 168.0f;
    const float y = i < kColumns ? 60.0f : -100.0f;
    // The store holds a count, not a set of levels: with won = 3, levels 1 to 3 are marked.
    const bool done = n <= won;
    engine::Button& b =
        ButtonAt(body, look.buttonPrefix + std::to_string(n), Centered({0.5f, 0.5f}, {150, 140}, {x, y - 20}),
                 std::to_string(n), done ? colors::kGo : colors::kButton, 60.0f);
    // Added before the "Won" label, because the lock has to stay the button's second child; in the
    // other order the label would take that place on won levels.
    SceneObject& lock = UiBuild::AddLockMark(b.Object());
    if (done)
      Label(b.Object(), "Won", {{0, 1}, {1, 1}, {0, -30}, {0, -4}}, "WON", 18.0f, colors::kInk).SetBold(true);
    buttons.push_back(&b.Object());
    // Level 1 has no entry, so locks[k] belongs to level k + 2: locks[0] is the mark of level 2.
    if (n >= 2) locks.push_back(&lock);
  }
  // Window returns the inner body; the panel the GUIManager is given is the object around it.
  return *body.Parent();
}

}  // namespace

void LevelSelectionScene::Build(engine::Scene& scene) {
  engine::Engine& engine = scene.GetEngine();
  auto* store = engine.Service<platform::PreferenceStore>();
  // Without a preference store each count reads as 0: the scene still builds, with no level marked
  // as won.
  const auto stored = [store](const char* key) {
    return store != nullptr ? StoredProgress::Read(*store, key) : 0;
  };

  // Created first: the layout notes where a "next" came back from before CityLevels clears it.
  auto& layout = scene.CreateObject("LevelListLayout").AddComponent<LevelListLayout>();
  SceneObject& lists = scene.CreateObject("LevelLists");
  // Kept as pointers so that the button callbacks can copy them; those run after Build has
  // returned, when its locals are gone.
  auto* levels = &lists.AddComponent<CityLevels>();
  auto* manager = &lists.AddComponent<LevelManager>();

  SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<engine::UiRect>();
  auto& ui = canvas.AddComponent<GUIManager>();
  layout.uiManager = &ui;
  ui.audioSourceForSound = &canvas.AddComponent<engine::AudioSource>("Click");
  SceneObject& music = canvas.CreateChild("Music");
  ui.audioSourceForMusic = &music.AddComponent<engine::AudioSource>("MenuMusic", 0.6f, true);
  MainMenuScene::Backdrop(scene, canvas);

  ui.TotalCash = &CashPanel(canvas, "TotalCash");
  Title(canvas, "Title", Centered({0.5f, 1}, {900, 90}, {0, -58}), "CAREER", 72.0f);

  SceneObject& overlay = Element(canvas, "LevelSelectionPanel", Fill());
  ui.modeSelectionPanel = &overlay;

  // LevelList fills these in level order, so index i of a button list is level i + 1.
  std::vector<SceneObject*> withinButtons, cityButtons, withinLocks, cityLocks;
  const int withinWon = stored(StoredProgress::kWithinCity);
  const int cityWon = stored(StoredProgress::kCityToCity);
  ui.lvlSelectionPanelWithinCity =
      &LevelList(overlay, {"WithinCityLevels", "BUS-STOP LEVELS", "WithinCity", Color::Rgb(60, 170, 90)},
                 withinWon, withinButtons, withinLocks);
  ui.lvlSelectionPanelCityToCity =
      &LevelList(overlay, {"CityToCityLevels", "CITY-TO-CITY LEVELS", "CityToCity", Color::Rgb(40, 110, 200)},
                 cityWon, cityButtons, cityLocks);

  SceneObject& modes = Window(overlay, "ModesPanel", Centered({0.5f, 0.5f}, {800, 400}, {0, -30}),
                              "CHOOSE A SET", colors::kQuiet);
  ui.modesPanel = modes.Parent();
  // Only the city-to-city scene is looked up in the catalogue; the bus-stop card below is passed
  // built = true.
  const bool cityBuilt = engine.Catalogue().Find(SceneNames::kCityToCity) != nullptr;
  const auto modeCard = [&](const char* name, const char* label, const std::string& line, float x,
                            Color color, bool cityToCity, bool built) {
    engine::Button& b =
        ButtonAt(modes, name, Centered({0.5f, 0.5f}, {340, 180}, {x, 0}), label, color, 34.0f);
    Label(b.Object(), "Line", {{0, 0}, {1, 0}, {0, 16}, {0, 48}}, built ? line : "coming soon", 20.0f,
          colors::kInk);
    if (!built) {
      // Returns before the binding below, so the card of an unbuilt set has no action at all.
      b.SetInteractable(false);
      b.Object().GetComponent<engine::Image>()->SetColor(colors::kLocked);
      return;
    }
    // The bound flag comes back as c. The level data is loaded on each press, before the mode is
    // selected.
    b.BindBool(
        [manager](bool c) {
          manager->LoadLevelData();
          manager->SelectMode(c);
        },
        cityToCity, "LevelManager.SelectMode");
  };
  // The 10 is written into the text and has to follow CityLevels::kLevelCount.
  modeCard("WithinCityMode", "BUS STOPS", std::to_string(withinWon) + " of 10 won", -185, colors::kGo, false,
           true);
  modeCard("CityToCityMode", "CITY TO CITY", std::to_string(cityWon) + " of 10 won", 185, colors::kButton,
           true, cityBuilt);
  engine::Button& modeBack =
      ButtonAt(modes, "ModeBackButton", Centered({0.5f, 0}, {220, 54}, {0, 42}), "BACK", colors::kQuiet);
  modeBack.Bind([levels] { levels->ModeBack(); }, "CityLevels.ModeBack");
  modeBack.SetCancel(true);

  engine::Button& back =
      ButtonAt(overlay, "ListBackButton", Centered({0.5f, 0}, {220, 54}, {0, 52}), "BACK", colors::kQuiet);
  back.Bind([manager] { manager->BackButton(); }, "LevelManager.BackButton");
  back.SetCancel(true);
  ui.backButton = &back.Object();

  const Loading loading = LoadingPanel(canvas);
  ui.loadingPanel = loading.panel;
  ui.loadingBar = loading.bar;

  levels->uiManager = &ui;
  levels->WithinCityLevel = withinButtons;
  levels->CityLevel = cityButtons;
  levels->LoadingPanel = loading.panel;
  manager->uiManager = &ui;
  // lockButtons takes the city-to-city marks; both lists start at level 2.
  manager->lockButtons = cityLocks;
  manager->lockButtonsWithinCity = withinLocks;
  // Both lists hold exactly kLevelCount buttons, so the index stays in range. The bound number is
  // the level, counted from 1: the third button passes k = 3.
  for (int i = 0; i < CityLevels::kLevelCount; ++i) {
    const int n = i + 1;
    withinButtons[static_cast<std::size_t>(i)]->GetComponent<engine::Button>()->BindInt(
        [levels, manager](int k) {
          levels->LoadWithinCitylevel(k);
          manager->RecordLaunch(std::string(SceneNames::kWithinCity), k);
        },
        n, "CityLevels.LoadWithinCitylevel");
    cityButtons[static_cast<std::size_t>(i)]->GetComponent<engine::Button>()->BindInt(
        [levels, manager](int k) {
          levels->LoadCityLevel(k);
          manager->RecordLaunch(std::string(SceneNames::kCityToCity), k);
        },
        n, "CityLevels.LoadCityLevel");
  }
}
