#include "game/hud/CityUIManager.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/levelselect/CityLevels.h"
#include "game/route/BusManager.h"
#include "game/route/DropPassengers.h"
#include "game/route/LevelMilestones.h"
#include "game/state/StoredProgress.h"
#include "platform/PreferenceStore.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

}  // namespace

CityUIManager::CityUIManager() {
  DefineOperation("EnableFadeOutBtn", [this] { EnableFadeOutBtn(); });
  DefineOperation("OnLevelFail", [this] { OnLevelFail(); });
  DefineOperation("OnLevelComplete", [this] { OnLevelComplete(); });
}

void CityUIManager::OnCreate() {
  instance = this;
}

void CityUIManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void CityUIManager::EnableFadeOutBtn() {
  Show(fadeOutBtn, true);
}

void CityUIManager::OnLevelFail() {
  Show(gamePlayPanel, false);
  Show(pauseMenuPanel, false);
  Show(lvlFailPanel, true);
  Show(lvlCompletePanel, false);
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  if (store != nullptr && store->ReadInt(StoredProgress::kWithinCity) == 9) {
    LevelMilestones::Send(9, "FailedLevel ");
  }
  GetEngine().Device().SetListenerVolume(0.0f);
}

void CityUIManager::OnLevelComplete() {
  Show(gamePlayPanel, false);
  Show(pauseMenuPanel, false);
  Show(lvlFailPanel, false);
  Show(fadeOutBtn, false);
  Show(lvlCompletePanel, true);
  GetEngine().Device().SetListenerVolume(0.0f);
  if (finalCashText != nullptr && cashText != nullptr) finalCashText->SetValue(cashText->Value());
  if (finalPassengers != nullptr) finalPassengers->SetValue(std::to_string(DropPassengers::totalPassengers));
  auto* store = GetEngine().Service<platform::PreferenceStore>();
  // The level list's controller owns this rule; it is the same one-step advance.
  if (store != nullptr)
    StoredProgress::Advance(*store, StoredProgress::kWithinCity, CityLevels::WithinCityLoadLevel);
  BusManager::LevelCompleteBol = true;
  if (store != nullptr && store->ReadInt(StoredProgress::kWithinCity) == 9) {
    LevelMilestones::Send(9, "CompletedLevel ");
  }
}
