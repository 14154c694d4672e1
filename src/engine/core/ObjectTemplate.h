#pragma once

#include <functional>
#include <string>

#include "engine/math/Quat.h"

namespace engine {

class SceneObject;

/// A recipe for copies of an object (a passenger figure, a walker). Copies are made with
/// Scene::CreateCopy; the recipe fills a fresh object with components and children.
struct ObjectTemplate {
  std::string name;
  /// The template's own rotation (a copy made "with no rotation" can be given it later).
  Quat rotation{};
  std::function<void(SceneObject&)> build;
};

}  // namespace engine
