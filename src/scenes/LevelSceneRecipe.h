#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/SceneCatalogue.h"
#include "scenes/AssetPaths.h"

namespace engine {
class AssetSource;
}

/// What a level scene's loading step read from its level file, handed to its build step.
template <class Data>
struct PreparedLevels {
  /// What the file's loader returned (an optional where the loader can refuse the whole file).
  Data data{};
  /// Every fault the loader found, "file: level n: field: what"; the build step reports them.
  std::vector<std::string> errors;
};

/// The recipe every level scene shares: the level file is read by `load(assets, file, errors)` on
/// the loader's thread while the loading bar runs (0.1, then 0.9 when read), and the scene is laid out
/// by `build(scene, prepared)` on the main thread. A load without a prepared payload (a direct
/// load) builds from an empty result, which the scene reports as levels it cannot play. assets: where
/// the file is read from (it must outlive the catalogue); null: AssetPaths::Files().
template <class Data, class LoadFn, class BuildFn>
engine::SceneRecipe LevelSceneRecipe(std::string_view name, const engine::AssetSource* assets,
                                     std::string file, LoadFn load, BuildFn build) {
  engine::SceneRecipe recipe;
  recipe.name = std::string(name);
  if (assets == nullptr) assets = &AssetPaths::Files();
  recipe.prepare = [assets, file = std::move(file),
                    load](engine::LoadProgress& progress) -> engine::ScenePayload {
    auto prepared = std::make_shared<PreparedLevels<Data>>();
    progress.Report(0.1f);
    prepared->data = load(*assets, file, prepared->errors);
    progress.Report(0.9f);
    return prepared;
  };
  recipe.build = [build](engine::Scene& scene, const engine::ScenePayload& payload) {
    auto prepared = std::static_pointer_cast<PreparedLevels<Data>>(payload);
    if (!prepared) prepared = std::make_shared<PreparedLevels<Data>>();
    build(scene, *prepared);
  };
  return recipe;
}
