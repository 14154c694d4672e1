/*
 * Resolves the asset directory, picks the source that files are read through, and counts a level
 * file's entries. A source provided by the engine wins over the plain files under Root().
 */
#include "scenes/AssetPaths.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <system_error>

#include "engine/assets/AssetSource.h"
#include "engine/core/Engine.h"

std::filesystem::path AssetPaths::Root() {
  if (const char* env = std::getenv(kEnvironmentVariable); env != nullptr && *env != '\0') {
    std::error_code ec;
    // The error_code overload reports failure without throwing a filesystem error; the path is
    // then used as given.
    const std::filesystem::path absolute = std::filesystem::absolute(env, ec);
    return ec ? std::filesystem::path(env) : absolute;
  }
  return BUSROUTE_ASSET_DIR;
}

const engine::AssetSource& AssetPaths::Files() {
  static const engine::FileAssetSource files([] { return Root(); });
  return files;
}

const engine::AssetSource& AssetPaths::Source(const engine::Engine& engine) {
  const engine::AssetSource* provided = engine.Service<engine::AssetSource>();
  return provided != nullptr ? *provided : Files();
}

int AssetPaths::LevelCount(const engine::AssetSource& assets, const std::string& name, std::string* why) {
  const engine::AssetBytes file = assets.Read(name);
  if (!file.ok()) {
    if (why) *why = file.where + " cannot be read (" + file.problem + ")";
    return 0;
  }
  // With exceptions turned off, malformed JSON comes back as a discarded value, which is tested
  // below.
  const nlohmann::json j = nlohmann::json::parse(file.bytes, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
    if (why) *why = file.where + " has no \"levels\" list";
    return 0;
  }
  // An empty list also returns 0 but gets its own reason; with entries present, *why is left
  // untouched.
  if (j["levels"].empty() && why) *why = file.where + " holds no levels";
  return static_cast<int>(j["levels"].size());
}

int AssetPaths::LevelCount(const std::filesystem::path& relative, std::string* why) {
  return LevelCount(Files(), relative.string(), why);
}
