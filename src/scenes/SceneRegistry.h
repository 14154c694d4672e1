#pragma once

#include <string>

namespace engine {
class Engine;
}

/// Registers the game's scenes in the engine's catalogue. The game's own scenes (SceneNames) come in
/// their build order, those that have a builder; the launcher comes first while the splash does
/// not exist, and the test drive last. While "MainMenu" and "LevelSelection" have no builders of
/// their own, the launcher is built under those names.
class SceneRegistry {
 public:
  static void RegisterAll(engine::Engine& engine);
  /// The scene the game opens with: the splash when registered, otherwise the launcher.
  static std::string FirstScene(const engine::Engine& engine);
};
