#include "scenes/MenuConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/DebugLog.h"

MenuConfig MenuConfig::Read(const std::filesystem::path& file) {
  MenuConfig c;
  std::ifstream in(file);
  if (!in) {
    engine::DebugLog::Write("Menu configuration " + file.string() + " cannot be read; the links stay empty");
    return c;
  }
  const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    engine::DebugLog::Write("Menu configuration " + file.string() +
                            " is not a JSON object; the links stay empty");
    return c;
  }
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
    if (!p.is_array() || p.size() != c.promotions.size()) {
      engine::DebugLog::Write("Menu configuration " + file.string() +
                              ": field \"promotions\" must list exactly two games");
    } else {
      for (std::size_t i = 0; i < c.promotions.size(); ++i) {
        const std::string where = "promotions[" + std::to_string(i) + "].";
        if (!p[i].is_object()) {
          engine::DebugLog::Write("Menu configuration " + file.string() + ": field \"promotions[" +
                                  std::to_string(i) + "]\" is not an object");
          continue;
        }
        text(p[i], where, "name", c.promotions[i].name);
        text(p[i], where, "link", c.promotions[i].link);
      }
    }
  }
  return c;
}
