/*
 * Guards a level's outcome: each transition checks the current state first and returns whether it
 * took effect.
 */
#include "game/state/LevelEnd.h"

bool LevelEnd::BeginFinish() {
  if (state_ != State::kPlaying) return false;
  state_ = State::kFinishing;
  return true;
}

bool LevelEnd::Win() {
  // Testing Ended lets a win follow either kPlaying or kFinishing.
  if (Ended()) return false;
  state_ = State::kWon;
  return true;
}

bool LevelEnd::Fail() {
  if (state_ != State::kPlaying) return false;
  state_ = State::kFailed;
  return true;
}
