#pragma once

#include <string>

namespace engine {
class Engine;
}
namespace platform {
class PreferenceStore;
}

/// Registers the game's scenes in the engine's catalogue: the game's own scenes (SceneNames) in
/// their build order, those that have a builder, then the test drive and the developer's launcher.
class SceneRegistry {
 public:
  /// The level scenes read their files from the asset source provided to engine at this call
  /// (AssetPaths::Source), which must outlive the catalogue.
  static void RegisterAll(engine::Engine& engine);
  /// The scene the game opens with: the splash.
  static std::string FirstScene(const engine::Engine& engine);
  /// Readies the store for a run that starts at scene first: the menu writes the settings defaults
  /// at its start; a run that opens another scene directly (a level, the test drive, the launcher)
  /// gets the same defaults written here, so it never finds them absent and plays in silence.
  static void PrepareStore(platform::PreferenceStore& store, const std::string& first);
};
