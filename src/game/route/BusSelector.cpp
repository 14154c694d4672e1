/*
 * Turns the garage's selected index into one activated bus at creation, leaving the others
 * untouched.
 */
#include "game/route/BusSelector.h"

#include <string>

#include "engine/core/DebugLog.h"
#include "engine/core/SceneObject.h"
#include "game/garage/StoreManager.h"

void BusSelector::OnCreate() {
  const int index = StoreManager::selectedBus;
  // The tests run left to right, so the entry is read only once index is known to lie within
  // buses.
  if (index < 0 || static_cast<std::size_t>(index) >= buses.size() ||
      buses[static_cast<std::size_t>(index)] == nullptr) {
    engine::DebugLog::Write("BusSelector on \"" + Object().Name() + "\" has no bus at index " +
                            std::to_string(index) + " (it has " + std::to_string(buses.size()) +
                            "); no bus is shown");
    return;
  }
  buses[static_cast<std::size_t>(index)]->SetActive(true);
}
