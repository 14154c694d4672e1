#pragma once

#include <array>
#include <string_view>

/// The game's scenes, in build order: the build index of each is its position here. The restart of
/// a level reloads the current scene by its build index.
struct SceneNames {
  static constexpr std::string_view kSplash = "Splash";
  static constexpr std::string_view kMainMenu = "MainMenu";
  static constexpr std::string_view kGarage = "Garage_F";
  static constexpr std::string_view kLevelSelection = "LevelSelection";
  static constexpr std::string_view kWithinCity = "NewCityLevel";
  static constexpr std::string_view kCityToCity = "CitytoCityNew";
  static constexpr std::string_view kFreeRide = "Free Ride";

  static constexpr std::array<std::string_view, 7> kBuildOrder = {
      kSplash, kMainMenu, kGarage, kLevelSelection, kWithinCity, kCityToCity, kFreeRide};
};
