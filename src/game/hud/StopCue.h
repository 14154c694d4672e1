#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
class Text;
}  // namespace engine

/// The bus-stop level's cue for the halt: a marker floating over the right bay of the next stop as
/// the bus comes near, and a line in the middle of the screen while the bus is inside the stop's
/// volume, which turns green at the moment the halt is taken.
///
/// It reads, every late frame, the running DropPassengers (stops, with their volumes) and
/// BusManager (the bus, its speed and the halt flags); it changes nothing in either.
class StopCue : public engine::Component {
 public:
  /// What the cue shows.
  enum class State {
    kNone,    ///< no stop near, or none left
    kNear,    ///< within kMarkerDistance of the next stop: the bay marker and the distance line
    kInside,  ///< inside the stop's volume, faster than the halt speed: "slow down" line
    kHalted,  ///< the halt was taken; until the bus is released: green line
  };

  /// The line's panel and text, and the 3D marker placed over the right bay; null ones are skipped.
  engine::SceneObject* cuePanel = nullptr;
  engine::Text* cueText = nullptr;
  engine::SceneObject* bayMarker = nullptr;

  /// The marker shows while the bus's centre is this near the stop volume's centre, metres.
  static constexpr float kMarkerDistance = 90.0f;
  /// Height of the marker over the bay, metres (above the navigation arrow as the chase camera
  /// sees it, which points the same way), and how far it bobs up and down.
  static constexpr float kMarkerHeight = 7.0f;
  static constexpr float kMarkerBob = 0.5f;

  static constexpr const char* kSlowDownLine = "Halt in the WHITE bay: slow to 2 km/h";
  /// Where the right bay lies across the road from the bus: more than kSideMetres to a side.
  enum class Side { kAhead, kLeft, kRight };
  static constexpr float kSideMetres = 1.5f;
  /// The line while near: "Bus stop in 45 m: slow down" (", keep left" when the bay is to a side).
  static std::string NearLine(float metres, Side side = Side::kAhead);
  /// The line inside the stop: kSlowDownLine, or "... WHITE bay on your left ..." to a side.
  static std::string InsideLine(Side side);
  static constexpr const char* kHaltedLine = "HALTED - passengers are getting off and on";

  State GetState() const { return state_; }

 protected:
  void OnLateFrame() override;

 private:
  void Show(State state);

  int shownMetres_ = -1;
  Side shownSide_ = Side::kAhead;
  State state_ = State::kNone;
  bool shownOnce_ = false;
  double bobTime_ = 0.0;
};
