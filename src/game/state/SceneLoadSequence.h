#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneLoad.h"
#include "engine/core/TimedSequence.h"

namespace engine {
class Engine;
class Image;
}  // namespace engine

/// The one way every menu, level list and end panel moves to another scene behind a loading panel.
///
/// The sequence starts an asynchronous load of the named scene (replacing the current one; the new
/// scene activates on its own when loaded). Then, once per frame until the load reports done, it
/// sets the bar's fill to clamp(progress / 0.9, 0, 1), so the bar is full once the engine reports
/// 0.9. The frame in which the load is found done leaves the bar as it was. Without a bar nothing
/// is shown. The starter shows its loading panel itself and never waits on the sequence, which ends
/// by itself or dies with the scene it runs in.
class SceneLoadSequence {
 public:
  /// Starts the load of a scene by name; null when the scene cannot be loaded.
  using Loader = std::function<std::shared_ptr<engine::SceneLoad>(const std::string&)>;

  /// The sequence on the engine's own asynchronous loads. bar may be null.
  static engine::TimedSequence Run(engine::Engine& engine, std::string sceneName, engine::Image* bar);
  /// The sequence on any loader (tests script the load).
  static engine::TimedSequence Run(Loader loader, std::string sceneName, engine::Image* bar);

  /// Bar fill for a reported progress: clamp(progress / 0.9, 0, 1).
  static float BarFill(float progress);
};
