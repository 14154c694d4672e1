/*
 * Keeps a journey's texts and figures in step with its stop, whose disabled collider is the sign
 * that it was taken. The first frame writes both texts, and a later one rewrites them once when
 * that sign appears. Arrived boarders are hidden in OnFrame, and OnLateFrame then corrects the
 * heights of those still shown.
 */
#include "scenes/JourneyWiring.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/navigation/PathFindingWalker.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Text.h"
#include "game/route/GameController.h"

bool JourneyWiring::StopTaken() const {
  return stopVolume != nullptr && !stopVolume->Enabled();
}

void JourneyWiring::OnFirstFrame() {
  if (GameController::instance != nullptr) GameController::instance->finishPassengers = finishPassengers;
  WriteTexts();
}

void JourneyWiring::WriteTexts() {
  engine::Text* next = nullptr;
  engine::Text* overlay = nullptr;
  if (auto* o = GetEngine().Find("NextPlaceText")) next = o->GetComponent<engine::Text>();
  if (auto* o = GetEngine().Find("NextLegText")) overlay = o->GetComponent<engine::Text>();
  // Rounds to tenths of a kilometre in whole numbers: 1,250 m gives 12.5, rounded to 13, shown as
  // "1.3 km".
  const std::string km = std::to_string(static_cast<int>(std::lround(legMetres / 100.0f)) / 10) + "." +
                         std::to_string(static_cast<int>(std::lround(legMetres / 100.0f)) % 10) + " km";
  if (next != nullptr)
    next->SetValue(StopTaken() ? "Next: " + stationName + " station" : "Next: pick up at " + stopName);
  if (overlay != nullptr) overlay->SetValue("Drive on to " + stationName + " station, " + km);
}

void JourneyWiring::OnFrame() {
  if (!shownTaken_ && StopTaken()) {
    shownTaken_ = true;
    WriteTexts();
  }
  for (engine::SceneObject* figure : boarders) {
    auto* walker = figure->GetComponent<engine::PathFindingWalker>();
    if (walker != nullptr && walker->Arrived() && figure->ActiveSelf()) figure->SetActive(false);
  }
}

void JourneyWiring::OnLateFrame() {
  if (!groundAt) return;
  for (engine::SceneObject* figure : walkers) {
    if (figure == nullptr || !figure->ActiveInHierarchy()) continue;
    engine::Vec3 at = figure->Position();
    const float y = groundAt(at);
    // A figure already at ground height is left alone; otherwise only its height changes, keeping
    // its course.
    if (at.y == y) continue;
    at.y = y;
    figure->SetPosition(at);
  }
}
