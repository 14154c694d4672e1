#include "scenes/AssetPaths.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <system_error>

std::filesystem::path AssetPaths::Root() {
  if (const char* env = std::getenv(kEnvironmentVariable); env != nullptr && *env != '\0') {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(env, ec);
    return ec ? std::filesystem::path(env) : absolute;
  }
  return BUSROUTE_ASSET_DIR;
}

int AssetPaths::LevelCount(const std::filesystem::path& relative, std::string* why) {
  const std::filesystem::path file = File(relative);
  std::ifstream in(file);
  if (!in) {
    if (why) *why = file.string() + " cannot be read";
    return 0;
  }
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("levels") || !j["levels"].is_array()) {
    if (why) *why = file.string() + " has no \"levels\" list";
    return 0;
  }
  if (j["levels"].empty() && why) *why = file.string() + " holds no levels";
  return static_cast<int>(j["levels"].size());
}
