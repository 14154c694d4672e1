/*
 * Keeps scene recipes in a vector whose position is the build index, and looks them up by linear
 * search on the name or directly by index.
 */
#include "engine/core/SceneCatalogue.h"

namespace engine {

// Replacing in place keeps the existing index: adding A, B, then A again returns 0, and B stays at
// 1. Appending may reallocate the vector, so pointers from Find or At must not be held across an
// Add.
int SceneCatalogue::Add(SceneRecipe recipe) {
  for (std::size_t i = 0; i < recipes_.size(); ++i) {
    if (recipes_[i].name == recipe.name) {
      recipes_[i] = std::move(recipe);
      return static_cast<int>(i);
    }
  }
  recipes_.push_back(std::move(recipe));
  return static_cast<int>(recipes_.size() - 1);
}

const SceneRecipe* SceneCatalogue::Find(std::string_view name) const {
  for (const auto& r : recipes_) {
    if (r.name == name) return &r;
  }
  return nullptr;
}

const SceneRecipe* SceneCatalogue::At(int buildIndex) const {
  if (buildIndex < 0 || static_cast<std::size_t>(buildIndex) >= recipes_.size()) return nullptr;
  return &recipes_[static_cast<std::size_t>(buildIndex)];
}

std::optional<int> SceneCatalogue::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < recipes_.size(); ++i) {
    if (recipes_[i].name == name) return static_cast<int>(i);
  }
  return std::nullopt;
}

std::vector<std::string> SceneCatalogue::Names() const {
  std::vector<std::string> out;
  for (const auto& r : recipes_) out.push_back(r.name);
  return out;
}

}  // namespace engine
