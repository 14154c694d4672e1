#pragma once

namespace platform {
class PreferenceStore;
}

/// The four settings of the game as the preference store keeps them, and the one place their
/// defaults are written.
///
/// One rule for every reader: a setting is on, or a scheme or quality chosen, only when its key
/// reads 1; an absent key reads 0 like every integer. So that an absent key never silences a game
/// by accident, every run writes the defaults before the first scene that reads them starts: the
/// main menu at each of its starts, and the program itself when it opens a level or another scene
/// directly (without the menu).
class GameSettings {
 public:
  static constexpr const char* kMusic = "Music";
  static constexpr const char* kSound = "Sound";
  static constexpr const char* kSteeringWheel = "SteeringWheel";
  static constexpr const char* kTilt = "Tilt";
  static constexpr const char* kButtons = "Buttons";
  static constexpr const char* kControlCount = "ControlCount";
  static constexpr const char* kLow = "Low";
  static constexpr const char* kMedium = "Medium";
  static constexpr const char* kHigh = "High";
  static constexpr const char* kQualityCount = "QualityCount";

  /// Which defaults WriteDefaults wrote (each step only when its keys were missing).
  struct Written {
    bool music = false;
    bool sound = false;
    bool controls = false;  ///< "SteeringWheel" 1 and "ControlCount" 1
    bool quality = false;   ///< "High" 1 and "QualityCount" 3
  };

  /// The default pass, in this order: "Music" 1 if absent; "Sound" 1 if absent; if any of
  /// "SteeringWheel", "Tilt", "Buttons" is absent, "SteeringWheel" 1 and "ControlCount" 1; if any
  /// of "Low", "Medium", "High" is absent, "High" 1 and "QualityCount" 3. The keys of the schemes
  /// and qualities not chosen stay absent until the player first changes the setting, so the last
  /// two steps write the same values again at every start.
  static Written WriteDefaults(platform::PreferenceStore& store);

  /// The rule for "Music", "Sound" and the one-hot scheme and quality keys: on when it reads 1.
  static bool IsOn(platform::PreferenceStore& store, const char* key);
  /// The same, with no store counting as off.
  static bool IsOn(platform::PreferenceStore* store, const char* key);
};
