/*
 * Switches between play and pause by changing the panel, the HUD, the paused flag and the engine's
 * time scale together. OnCreate sets only the two objects, leaving the time scale as it finds it.
 */
#include "game/hud/PauseMenu.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "game/state/SceneNames.h"

namespace {

void Show(engine::SceneObject* o, bool shown) {
  if (o != nullptr) o->SetActive(shown);
}

}  // namespace

PauseMenu::PauseMenu() {
  DefineOperation("OnPauseClick", [this] { OnPauseClick(); });
  DefineOperation("OnResumeClick", [this] { OnResumeClick(); });
  DefineOperation("OnMenuClick", [this] { OnMenuClick(); });
}

void PauseMenu::OnCreate() {
  Show(pausePanel, false);
  Show(hud, true);
}

void PauseMenu::OnPauseClick() {
  paused_ = true;
  Show(pausePanel, true);
  Show(hud, false);
  GetEngine().SetTimeScale(kPausedTimeScale);
}

void PauseMenu::OnResumeClick() {
  paused_ = false;
  Show(pausePanel, false);
  Show(hud, true);
  GetEngine().SetTimeScale(1.0f);
}

void PauseMenu::OnMenuClick() {
  // The scale is set on the engine, not on this scene, so it goes back to 1 before the load rather
  // than leaving at 0.001.
  GetEngine().SetTimeScale(1.0f);
  GetEngine().LoadScene(std::string(SceneNames::kMainMenu));
}
