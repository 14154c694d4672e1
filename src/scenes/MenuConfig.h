#pragma once

#include <array>
#include <filesystem>
#include <string>

namespace engine {
class AssetSource;
}

/// The release configuration of the main menu, read from assets/menu.json: the outbound links, the
/// two cross-promoted games (a button name and a store page each) and the share texts.
///
/// A file that cannot be read, or a field of the wrong type, writes one debug log line naming the
/// file and the field; what could be read is kept and the rest stays at these defaults (empty
/// links open nothing useful, but the menu works).
struct MenuConfig {
  std::string moreGamesLink;
  std::string rateUsLink;
  std::string privacyPolicyLink;
  struct Promotion {
    std::string name = "MORE GAMES";
    std::string link;
  };
  std::array<Promotion, 2> promotions;
  std::string shareSubject = "Bus Route";
  std::string shareBody = "GAME LINK HERE + DESCRIPTION";

  /// Reads the asset called name (e.g. "menu.json") from assets.
  static MenuConfig Read(const engine::AssetSource& assets, const std::string& name);
  /// The same from a plain file (AssetPaths::Files()).
  static MenuConfig Read(const std::filesystem::path& file);
};
