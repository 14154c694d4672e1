#pragma once

namespace engine {
class Scene;
}

/// The scene "LevelSelection": the career level lists.
///
/// Root objects, in creation order: "LevelListLayout", "LevelLists" (CityLevels and LevelManager),
/// "Canvas" with the GUIManager and the audio sources ("Click", the looping "MenuMusic"), then
/// "MenuCamera" (sky); "Canvas" holds "Backdrop",
/// "CashPanel" (TotalCash) and "LevelSelectionPanel" (the manager's modeSelectionPanel) with
/// "ModesPanel" ("WithinCityMode", "CityToCityMode", "ModeBackButton"), the lists
/// "WithinCityLevels" and "CityToCityLevels" (buttons "WithinCity1".."WithinCity10",
/// "CityToCity1".."CityToCity10", each with its lock mark "Lock" as child 1) and "ListBackButton";
/// then "LoadingPanel" with "LoadingBar".
///
/// A set whose level scene is not built into this version shows its mode button as "coming soon"
/// and cannot be opened.
class LevelSelectionScene {
 public:
  static void Build(engine::Scene& scene);
};
