/*
 * Maps a stored quality level to a fixed row of renderer settings, rounding unknown levels down
 * first: 4 becomes 3, 0 becomes 1.
 */
#include "app/render/QualitySettings.h"

#include <string>

#include "engine/core/DebugLog.h"

namespace app {

QualitySettings QualitySettings::ForLevel(int level) {
  int known = 1;
  if (level >= 5) {
    known = 5;
  } else if (level >= 3) {
    known = 3;
  }
  if (known != level) {
    engine::DebugLog::Write("Graphics quality " + std::to_string(level) + " unknown, using " +
                            std::to_string(known));
  }
  // The values follow the field order of QualitySettings, so reordering its fields would silently
  // change these rows.
  switch (known) {
    case 1:
      return {1, 0.5f, 0, false, false, 0.45f, true, true, 2, 0.6f};
    case 3:
      return {3, 0.75f, 0, false, true, 0.85f, true, false, 2, 0.85f};
    default:
      return {5, 1.0f, 0, true, false, 1.0f, false, false, 1, 1.0f};
  }
}

}  // namespace app
