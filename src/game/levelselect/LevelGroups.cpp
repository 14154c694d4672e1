/*
 * Switches a scene's level groups over to a single chosen one, in two passes so that the new group
 * joins no other active one.
 */
#include "game/levelselect/LevelGroups.h"

#include "engine/core/DebugLog.h"
#include "engine/core/SceneObject.h"

void LevelGroups::ActivateOnly(const std::vector<engine::SceneObject*>& groups, int chosen,
                               const std::string& owner, const std::string& setName) {
  // With chosen 12 and ten groups, the log line is followed by both passes: the first hides all
  // ten, the second matches none.
  if (chosen < 1 || static_cast<std::size_t>(chosen) > groups.size() ||
      groups[static_cast<std::size_t>(chosen - 1)] == nullptr) {
    engine::DebugLog::Write(owner + ": no level group for " + setName + " level " + std::to_string(chosen) +
                            " (the scene has " + std::to_string(groups.size()) + "); no level is active");
  }
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i] != nullptr && static_cast<int>(i) + 1 != chosen) groups[i]->SetActive(false);
  }
  for (std::size_t i = 0; i < groups.size(); ++i) {
    if (groups[i] != nullptr && static_cast<int>(i) + 1 == chosen) groups[i]->SetActive(true);
  }
}
