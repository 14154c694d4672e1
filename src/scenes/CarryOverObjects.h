#pragma once

#include <filesystem>

namespace engine {
class Engine;
}

/// Creates the objects that survive every scene change, as the game's first scenes hold them: the
/// ad manager (configured from assets/ads.json), the analytics logger and the crash-reporting
/// start-up. Creating them again later makes copies that remove themselves, as the first scenes do
/// when revisited.
class CarryOverObjects {
 public:
  /// A broken or missing configuration file is reported with its path and field; the ad manager
  /// then runs with what could be read (an empty id leaves that ad type out).
  static void Create(engine::Engine& engine, const std::filesystem::path& adsConfig);
};
