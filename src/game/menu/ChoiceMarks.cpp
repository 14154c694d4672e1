/*
 * Copies each display's own active flag to its mark, calling SetActive only on a difference.
 */
#include "game/menu/ChoiceMarks.h"

#include "engine/core/SceneObject.h"

void ChoiceMarks::OnLateFrame() {
  for (const Pair& p : pairs) {
    if (p.display == nullptr || p.mark == nullptr) continue;
    const bool chosen = p.display->ActiveSelf();
    if (p.mark->ActiveSelf() != chosen) p.mark->SetActive(chosen);
  }
}
