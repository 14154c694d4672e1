/*
 * Reads the menu's links, share texts and two promotions from a JSON file. Faults go to the debug
 * log and not to the caller: a bad field keeps its default, and a file that cannot be read or
 * parsed leaves the whole configuration at its defaults.
 */
#include "scenes/MenuConfig.h"

#include <nlohmann/json.hpp>

#include "engine/assets/AssetSource.h"
#include "engine/core/DebugLog.h"
#include "scenes/AssetPaths.h"

// Reads through the shared AssetPaths::Files(), with the path passed on as the asset's name.
MenuConfig MenuConfig::Read(const std::filesystem::path& file) {
  return Read(AssetPaths::Files(), file.string());
}

MenuConfig MenuConfig::Read(const engine::AssetSource& assets, const std::string& name) {
  MenuConfig c;
  const engine::AssetBytes bytes = assets.Read(name);
  // Messages name the place the menu was read from.
  const std::filesystem::path file = bytes.where;
  if (!bytes.ok()) {
    engine::DebugLog::Write("Menu configuration " + bytes.Error() + "; the links stay empty");
    return c;
  }
  // The false turns exceptions off: a syntax error gives a discarded value, which the next check
  // catches.
  const nlohmann::json j = nlohmann::json::parse(bytes.bytes, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::DebugLog::Write("Menu configuration " + file.string() +
                            " is not a JSON object; the links stay empty");
    return c;
  }
  // A missing field is passed over silently, one of the wrong type is logged. `where` is the
  // prefix for the message, as in "promotions[1].link".
  const auto text = [&](const nlohmann::json& from, const std::string& where, const char* name,
                        std::string& to) {
    if (!from.contains(name)) return;
    if (!from[name].is_string()) {
      engine::DebugLog::Write("Menu configuration " + file.string() + ": field \"" + where + name +
                              "\" is not text");
      return;
    }
    to = from[name].get<std::string>();
  };
  text(j, "", "moreGamesLink", c.moreGamesLink);
  text(j, "", "rateUsLink", c.rateUsLink);
  text(j, "", "privacyPolicyLink", c.privacyPolicyLink);
  text(j, "", "shareSubject", c.shareSubject);
  text(j, "", "shareBody", c.shareBody);
  if (j.contains("promotions")) {
    const auto& p = j["promotions"];
    // A list of any other length is ignored as a whole, so no entry is taken from it.
    if (!p.is_array() || p.size() != c.promotions.size()) {
      engine::DebugLog::Write("Menu configuration " + file.string() +
                              ": field \"promotions\" must list exactly two games");
    } else {
      for (std::size_t i = 0; i < c.promotions.size(); ++i) {
        const std::string where = "promotions[" + std::to_string(i) + "].";
        if (!p[i].is_object()) {
          engine::DebugLog::Write("Menu configuration " + file.string() + ": field \"promotions[" +
                                  std::to_string(i) + "]\" is not an object");
          // Only this entry keeps its defaults; the other is still read.
          continue;
        }
        text(p[i], where, "name", c.promotions[i].name);
        text(p[i], where, "link", c.promotions[i].link);
      }
    }
  }
  return c;
}
