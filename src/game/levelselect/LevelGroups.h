#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

/// The level groups of a level scene (entry i for level i + 1), one of which is active.
class LevelGroups {
 public:
  /// Shows the group of level `chosen` (from 1) and hides every other one; hides first, so that
  /// the chosen group is the only active one when its controllers run. A number with no group
  /// writes one debug log line naming `owner` and the set ("within-city") and leaves every group hidden.
  static void ActivateOnly(const std::vector<engine::SceneObject*>& groups, int chosen,
                           const std::string& owner, const std::string& setName);
};
