#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

/// Reports the preparation progress of a scene (0..1) from the worker thread.
class LoadProgress {
 public:
  virtual ~LoadProgress() = default;
  virtual void Report(float fraction) = 0;
};

/// What a scene's preparation hands to its build step (level data, meshes). Any type will do.
using ScenePayload = std::shared_ptr<void>;

/// How to make one scene: an optional preparation that may run on a worker thread (parse files,
/// build meshes; it must not touch the engine), and the build that creates the scene objects on the
/// main thread.
struct SceneRecipe {
  std::string name;
  std::function<ScenePayload(LoadProgress&)> prepare;
  std::function<void(Scene&, const ScenePayload&)> build;
};

/// The scenes of the game by name and build index (the order they were added, from 0).
class SceneCatalogue {
 public:
  /// Adds a scene and returns its build index. A name already present is replaced in place.
  int Add(SceneRecipe recipe);
  const SceneRecipe* Find(std::string_view name) const;
  const SceneRecipe* At(int buildIndex) const;
  std::optional<int> BuildIndexOf(std::string_view name) const;
  std::vector<std::string> Names() const;
  std::size_t Size() const { return recipes_.size(); }

 private:
  std::vector<SceneRecipe> recipes_;
};

}  // namespace engine
