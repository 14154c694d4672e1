/*
 * Turns a level typed as KIND:N into a table row and a number. Finding, listing and parsing walk
 * the same constant table, so the accepted names and the error text stay in step. Parsing opens no
 * file; counting hands the row's level file and the game's asset source to AssetPaths.
 */
#include "app/LevelKinds.h"

#include <array>
#include <limits>

#include "app/assets/SdlAssetSource.h"
#include "game/levelselect/CityLevels.h"
#include "game/levelselect/ParkingLevel.h"
#include "game/state/SceneNames.h"
#include "scenes/AssetPaths.h"

namespace app {

namespace {

// Row order shows in messages: Names lists it as it stands, and the first row gives the example in
// Parse's error text. levelFlag is the address of a global of the game, so a write through it
// changes that global.
const std::array kKinds = {
    LevelKind{"within-city", "bus-stop levels", SceneNames::kWithinCity, "levels/within_city.json",
              &CityLevels::WithinCityLoadLevel},
    LevelKind{"city-to-city", "city-to-city journeys", SceneNames::kCityToCity, "levels/city_to_city.json",
              &CityLevels::CityLoadedLevel, "CareerRide"},
    // As from the parking list: the free-ride mode, so the win advances the parking progress.
    LevelKind{"parking", "parking levels", SceneNames::kFreeRide, "levels/parking.json", &ParkingLevel::loadedlevel,
              "FreeRide"},
};

}  // namespace

std::span<const LevelKind> LevelKinds::All() {
  return kKinds;
}

const LevelKind* LevelKinds::Find(std::string_view name) {
  for (const LevelKind& k : kKinds) {
    if (k.name == name) return &k;
  }
  return nullptr;
}

std::string LevelKinds::Names() {
  std::string names;
  for (const LevelKind& k : kKinds) names += (names.empty() ? "" : ", ") + std::string(k.name);
  return names;
}

bool LevelKinds::Parse(const std::string& text, const LevelKind*& kind, int& number, std::string& message) {
  const std::string quoted = "--level \"" + text + "\": ";
  const std::size_t colon = text.find(':');
  const LevelKind* found =
      colon == std::string::npos ? nullptr : Find(std::string_view(text).substr(0, colon));
  if (found == nullptr) {
    message = quoted + "expected KIND:N with KIND one of " + Names() + ", e.g. " +
              std::string(kKinds.front().name) + ":1";
    return false;
  }
  const std::string_view digits = std::string_view(text).substr(colon + 1);
  long long n = 0;
  bool ok = !digits.empty();
  for (char c : digits) {
    if (c < '0' || c > '9') {
      ok = false;
      break;
    }
    n = n * 10 + (c - '0');
    // Checked after every digit, so n never goes into the next multiplication above the int limit
    // and cannot overflow, however long the text: 2147483648 is refused at its last digit.
    if (n > std::numeric_limits<int>::max()) {
      ok = false;
      break;
    }
  }
  if (!ok || n < 1) {
    message = quoted + "the level number must be a whole number from 1, written with digits only";
    return false;
  }
  // The outputs are written only here, so a refused text leaves the caller's kind and number as
  // they were.
  kind = found;
  number = static_cast<int>(n);
  return true;
}

int LevelKinds::Count(const LevelKind& kind, std::string* why) {
  return AssetPaths::LevelCount(SdlAssetSource::Game(), std::string(kind.levelFile), why);
}

}  // namespace app
