#pragma once

#include "engine/core/Component.h"

/// The career level lists of "LevelSelection". Its carry-over flags name the level to play.
class CityLevels : public engine::Component {
 public:
  /// City-to-city level to play, from 1.
  static inline int CityLoadedLevel = 0;
  /// Within-city (bus-stop) level to play, from 1.
  static inline int WithinCityLoadLevel = 0;
};
