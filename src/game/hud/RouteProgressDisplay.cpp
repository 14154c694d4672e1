#include "game/hud/RouteProgressDisplay.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/route/BusManager.h"
#include "game/route/DropPassengers.h"

std::string RouteProgressDisplay::StopLine(int halts, int stops) {
  if (stops <= 0 || halts >= stops) return "Terminal";
  return "Stop " + std::to_string(std::max(halts, 0) + 1) + " / " + std::to_string(stops);
}

void RouteProgressDisplay::OnLateFrame() {
  const DropPassengers* route = DropPassengers::instance;
  if (route == nullptr) return;
  const int halts = BusManager::busStopCount;
  if (stopText != nullptr && halts != shownHalts_)
    stopText->SetValue(StopLine(halts, route->busStopsInLevel));
  shownHalts_ = halts;
  // The next station's sign is named after it; past the last stop the terminal is next.
  // Read in place and copied only when it changed, not every frame.
  static const std::string kNone;
  const std::string* next = &kNone;
  if (halts >= 0 && halts < route->busStopsInLevel) {
    const auto k = static_cast<std::size_t>(halts);
    if (k < route->busStations.size() && route->busStations[k] != nullptr)
      next = &route->busStations[k]->Name();
  } else if (route->finishStop != nullptr) {
    next = &route->finishStop->Name();
  }
  if (*next == shownNext_) return;
  if (nextText != nullptr) nextText->SetValue(next->empty() ? "" : "Next: " + *next);
  shownNext_ = *next;
}
