/*
 * Turns a countdown in seconds into two short texts: 125.4 reads 02 and 05.
 */
#include "game/hud/CountdownText.h"

#include <cmath>

#include "engine/ui/Text.h"

void CountdownText::Split(float seconds, float& minutes, float& secs) {
  minutes = std::floor(seconds / 60.0f);
  // nearbyint follows the default rounding mode: to nearest, halves to even.
  secs = std::nearbyint(std::fmod(seconds, 60.0f));
}

std::string CountdownText::TwoDigits(float whole) {
  const int v = static_cast<int>(whole);
  return (v < 10 ? "0" : "") + std::to_string(v);
}

void CountdownText::Write(float seconds, float& minutes, float& secs, engine::Text* minText,
                          engine::Text* secText) {
  Split(seconds, minutes, secs);
  if (minText != nullptr) minText->SetValue(TwoDigits(minutes));
  // Rounding never carries into the minutes: 119.7 splits into 1 and 60 and is written as 01 and
  // 59, while the caller's secs keeps 60.
  if (secText != nullptr) secText->SetValue(secs == 60.0f ? std::string("59") : TwoDigits(secs));
}
