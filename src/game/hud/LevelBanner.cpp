/*
 * Copies both strings on activation; later edits show only at the next one.
 */
#include "game/hud/LevelBanner.h"

#include "engine/ui/Text.h"

void LevelBanner::OnActivate() {
  if (target != nullptr) target->SetValue(text);
  if (hintTarget != nullptr) hintTarget->SetValue(hint);
}
