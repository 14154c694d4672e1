#pragma once

#include "engine/core/SceneCatalogue.h"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

/// The scenes of the way into the game: "Splash" (title art, then the menu) and "MainMenu".
///
/// "MainMenu" root objects: "MenuCamera" (sky), "Canvas" holding the MenuManager, its audio
/// sources ("Click", the looping "MenuMusic") and the Share, then "Backdrop" (skyline, road, the
/// title bus), "MenuPanel" with "Title", "CashPanel" (PlayerCash), "PlayButton" (clips
/// "PlayButtonDown"/"PlayButtonUp"), "MenuButtons" (clips "ButtonsSwipeLeft"/"ButtonsSwipeRight":
/// "SettingsButton", "StoreButton", "ShareButton", "QuitButton", "ModeBackQuitButton", the links
/// "MoreGamesButton", "RateUsButton", "PrivacyButton" and the promotions "Promo0", "Promo1"),
/// the sliding windows "SelectModePanel" ("CareerButton", "FreeRideButton", "ModeBackButton"),
/// "SettingsPanel" (the toggles "MusicOn"/"MusicOff", "SoundOn"/"SoundOff", the carousels
/// "ControlPrev"/"ControlNext" around "WheelScheme", "TiltScheme", "ButtonsScheme" with the direct
/// choices "Scheme0".."Scheme2", and "QualityPrev"/"QualityNext" around "LowQuality",
/// "MediumQuality", "HighQuality" with "Quality0".."Quality2"; "SettingsBackButton") and
/// "QuitPanel" ("QuitYesButton", "QuitNoButton"); "ShareNotice"; and "LoadingPanel" with
/// "LoadingBar".
///
/// The sliding windows are laid out in place and hidden; their "SelectModeRight" clip shows them
/// and slides them in from the right, "SelectModeLeft" slides them out and hides them.
class MainMenuScene {
 public:
  static void BuildSplash(engine::Scene& scene);
  static void BuildMenu(engine::Scene& scene);
  /// The sky, the skyline and the road with the title bus, behind everything of a menu scene.
  static engine::SceneObject& Backdrop(engine::Scene& scene, engine::SceneObject& canvas);
};
