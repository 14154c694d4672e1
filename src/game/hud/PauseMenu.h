#pragma once

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}  // namespace engine

/// The pause of a scene without a level manager of its own (the test drive): the pause button
/// opens the panel and slows game time to 0.001, as every pause of the game does; resume closes
/// it at full time; the menu button leaves for the main menu. Its operations, for the buttons:
/// "OnPauseClick", "OnResumeClick", "OnMenuClick".
class PauseMenu : public engine::Component {
 public:
  PauseMenu();

  /// The pause panel, and the HUD hidden while it is open; null ones are skipped.
  engine::SceneObject* pausePanel = nullptr;
  engine::SceneObject* hud = nullptr;

  static constexpr float kPausedTimeScale = 0.001f;

  void OnPauseClick();
  void OnResumeClick();
  void OnMenuClick();
  bool Paused() const { return paused_; }

 protected:
  void OnCreate() override;

 private:
  bool paused_ = false;
};
