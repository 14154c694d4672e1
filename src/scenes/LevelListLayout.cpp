/*
 * Picks the career level list to show in two steps: OnCreate copies the static flags into due_,
 * and OnFirstFrame applies that choice to the panels.
 */
#include "scenes/LevelListLayout.h"

#include "engine/core/SceneObject.h"
#include "game/hud/GUIManager.h"
#include "game/levelselect/CityToCityLevels.h"
#include "game/levelselect/WithInCityLevels.h"

void LevelListLayout::OnCreate() {
  // The within-city flag wins if both are set.
  due_ = WithInCityLevels::withInCityBol   ? Front::kWithinCity
         : CityToCityLevels::cityTocitybol ? Front::kCityToCity
                                           : Front::kNone;
}

void LevelListLayout::OnFirstFrame() {
  if (uiManager == nullptr) return;
  // A missing modes panel counts as being in front, which hides both lists and the back button.
  const bool modesInFront = uiManager->modesPanel == nullptr || uiManager->modesPanel->ActiveSelf();
  const auto keep = [&](engine::SceneObject* list, Front which) {
    if (list != nullptr) list->SetActive(!modesInFront && due_ == which);
  };
  keep(uiManager->lvlSelectionPanelWithinCity, Front::kWithinCity);
  keep(uiManager->lvlSelectionPanelCityToCity, Front::kCityToCity);
  if (uiManager->backButton != nullptr) uiManager->backButton->SetActive(!modesInFront);
}
