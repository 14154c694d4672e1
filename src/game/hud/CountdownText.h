#pragma once

#include <string>

namespace engine {
class Text;
}

/// How a level's countdown reads on the HUD, the same in the bus-stop and city-to-city levels:
/// minutes and seconds as at least two digits each ("05", "09"), the seconds rounded to the
/// nearest whole number with halves to even, and a remainder that rounds up to 60 shown as "59".
class CountdownText {
 public:
  /// Whole minutes of `seconds` and the remainder rounded to the nearest whole number (halves to
  /// even), so 0..60.
  static void Split(float seconds, float& minutes, float& secs);
  /// A whole number as the countdown shows it: at least two digits ("07", "12").
  static std::string TwoDigits(float whole);
  /// Splits `seconds` into minutes and secs (kept by the caller as the values last shown) and
  /// writes both texts; null texts are skipped.
  static void Write(float seconds, float& minutes, float& secs, engine::Text* minText, engine::Text* secText);
};
