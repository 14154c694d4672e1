#pragma once

#include <filesystem>

namespace engine {
class Engine;
}

/// Creates the objects that survive every scene change, as the game's first scenes hold them: the
/// ad manager (configured from assets/ads.json), the analytics logger, the crash-reporting start-up
/// and the standard analytics events, which send "game_start" and "Game Start" as they are created.
/// Creating them again later makes ad-manager copies that remove themselves, as the first scenes do
/// when revisited (and sends the start-of-game events again): call it once, at start-up.
class CarryOverObjects {
 public:
  /// A broken or missing configuration file is reported with its path and field; the ad manager
  /// then runs with what could be read (an empty id leaves that ad type out).
  static void Create(engine::Engine& engine, const std::filesystem::path& adsConfig);
};
