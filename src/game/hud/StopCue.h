#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Vec3.h"
#include "engine/render/Color.h"
#include "game/route/RoutePath.h"

namespace engine {
class BoxCollider;
class SceneObject;
class Text;
}  // namespace engine
class BusManager;
class WithInCity;

/// The bus-stop level's cue for the halt: a marker floating over the right bay of the next stop as
/// the bus comes near, and one line under the countdown that tells the driver what to do next: how
/// far the bus still has to go to its halting place (measured along the level's route), when to
/// slow down and when to brake, which way the white bay lies, "HALT NOW" once the bus is in the
/// bay, that it has driven past the bay, and, green, that the halt was taken.
///
/// It reads, every late frame, the running DropPassengers (stops, with their volumes), BusManager
/// (the bus, its parking ray, its speed and the halt flags) and the active WithInCity (the route);
/// it changes nothing in any of them.
class StopCue : public engine::Component {
 public:
  /// What the cue shows.
  enum class State {
    kNone,      ///< no stop near, or none left
    kNear,      ///< coming up to the next stop: marker and the distance line (see Approach)
    kInside,    ///< inside the stop's volume but not over the white bay: "pull in" line
    kInBay,     ///< over the white bay, faster than the halt speed: "HALT NOW"
    kAskew,     ///< over the white bay at such an angle that the parking ray misses it: "Straighten up"
    kPassed,    ///< beyond the bay without a halt: "stop and reverse" line
    kHalted,    ///< the halt was taken; until the bus is released: green line
    kTerminal,  ///< every stop served: the way to the terminal, its corners, and where to halt
  };
  /// How urgently the approach line asks for the brake (its colour follows).
  enum class Approach {
    kDriveOn,   ///< no need to slow yet: blue
    kSlowDown,  ///< stopping in time needs more than kSlowDownDecel: orange
    kBrake,     ///< stopping in time needs more than kBrakeDecel: red
  };
  /// Where the right bay lies across the road from the bus: more than kSideMetres to a side.
  enum class Side { kAhead, kLeft, kRight };

  /// The line's panel and text, and the 3D marker placed over the right bay; null ones are skipped.
  engine::SceneObject* cuePanel = nullptr;
  engine::Text* cueText = nullptr;
  engine::SceneObject* bayMarker = nullptr;

  /// The cue shows while the bus has at most this far to go to (or is this far past) its halting
  /// place, metres. Beyond the first slow-down distance at 50 km/h (see kSlowDownDecel).
  static constexpr float kMarkerDistance = 120.0f;
  /// Height of the marker over the bay, metres (above the navigation arrow as the chase camera
  /// sees it, which points the same way), and how far it bobs up and down.
  static constexpr float kMarkerHeight = 7.0f;
  static constexpr float kMarkerBob = 0.5f;
  static constexpr float kSideMetres = 1.2f;
  /// The halting place: the parking ray's origin this far beyond the right bay's trigger, metres.
  /// The ray (BusManager::kParkingRayLength, cast backwards) finds the 1 m trigger from just past
  /// it to 7.5 m past its middle, so a halt within 3.5 m either side of this place counts.
  static constexpr float kHaltPastBay = 4.0f;
  /// Deceleration a stop in time needs before the line says "slow down" / "BRAKE", m/s². With the
  /// bus's brakes (about 6 m/s² at full, 2-3 at half) and a second to react, a driver who slows when
  /// told halts in time: at 30 km/h the line turns at 58 m, a half-brake stop takes about 26 m.
  static constexpr float kSlowDownDecel = 0.6f;
  static constexpr float kBrakeDecel = 2.5f;
  /// Slower than this short of the halting place, the line says "Roll on", km/h.
  static constexpr float kCrawlKmh = 4.0f;
  /// Farther from the route than this, distances are measured in a straight line, metres.
  static constexpr float kOffRoute = 12.0f;

  /// The urgency for a bus at speedKmh with metres to go.
  static Approach ApproachFor(float metres, float speedKmh);
  /// "Bus stop in 80 m: keep left", "Slow down, keep left: stop in 30 m", "BRAKE: stop in 9 m",
  /// "Roll on 5 m, keep left" (crawling short of it).
  /// Whole metres under 20 m, steps of 5 above.
  static std::string NearLine(float metres, float speedKmh, Side side = Side::kAhead);
  /// Inside the stop, not over the white bay: "Pull in left to the WHITE bay".
  static std::string InsideLine(Side side);
  /// A corner of the route metres ahead of the bus's middle: "Turn left in 25 m", "Turn left now".
  static std::string TurnLine(float metres, Side side);
  /// A corner turns the route by at least this much, degrees; it is named this far ahead of the
  /// bus's middle, and "now" from this far (where a bus in its lane starts to turn), until the
  /// middle is this far past it, metres.
  static constexpr float kTurnDegrees = 45.0f;
  static constexpr float kTurnCueMetres = 40.0f;
  static constexpr float kTurnNowMetres = 10.0f;
  static constexpr float kTurnPassed = 6.0f;
  /// The bus's middle over the terminal's volume: halt there; this close to it along the route but
  /// beside it: pull in, metres.
  static constexpr float kTerminalHere = 7.0f;
  static constexpr const char* kTerminalHaltLine = "Terminal: halt here at 2 km/h or less";
  static constexpr const char* kTerminalPassedLine = "Past the terminal - stop, reverse (2)";
  static constexpr const char* kHaltNowLine = "HALT NOW - brake to a stop";
  static constexpr const char* kStraightenLine = "Straighten up in the WHITE bay";
  static constexpr const char* kPassedLine = "Past the bay - stop, reverse (2)";
  static constexpr const char* kHaltedLine = "HALTED - passengers get off and on";

  State GetState() const { return state_; }
  /// What the last frame measured: metres still to drive to the halting place (negative: past it).
  float MetresToGo() const { return metresToGo_; }

 protected:
  void OnLateFrame() override;

 private:
  void Show(State state);
  void SetLine(std::string_view line, engine::Color plate);
  /// Metres from the parking ray's origin to the halting place of bay, along the route when the
  /// bus is on it; off it, in a straight line, negative when the place lies behind along the bay.
  float MetresToHalt(const engine::Vec3& rayOrigin, const engine::SceneObject& bay, std::size_t stopIndex);
  /// Follows the parking ray's origin along the level's route (originAlong_); false off it.
  bool FollowRoute(const engine::Vec3& rayOrigin);
  /// After the last stop: the line leads to the terminal.
  void TowardsTerminal(const BusManager& bus);

  // What the approach line (or, after the last stop, the terminal's line) shows; it is built again
  // only when one of these changes.
  struct NearWords {
    Approach approach;
    bool rollOn;
    Side side;
    int metres;
    bool turn;
    int turnMetres;  // -1: "now"
    Side turnSide;
    int terminal = 0;  // the terminal's line: 0 none (the approach line), else its kind
    bool operator==(const NearWords&) const = default;
  };
  NearWords nearWords_{};
  bool nearShown_ = false;  // the line shown is the one nearWords_ gave

  State state_ = State::kNone;
  bool shownOnce_ = false;
  std::string shownLine_;
  double bobTime_ = 0.0;
  float metresToGo_ = 0.0f;
  float originAlong_ = -1.0f;  // the parking ray's origin along the route; negative: off it
  int takenStops_ = 0;
  bool holding_ = false;  // a stop was taken and the bus is not released yet
  // The route of the active level, read once; the ray's last segment on it and the bay's place.
  const WithInCity* routeOf_ = nullptr;
  RoutePath route_;
  std::size_t segment_ = 0;
  std::size_t bayStop_ = static_cast<std::size_t>(-1);
  // The stop volume whose right bay bayOf_ is, and their box colliders (read with the bay).
  const engine::SceneObject* bayVolume_ = nullptr;
  engine::SceneObject* bayOf_ = nullptr;
  const engine::BoxCollider* volumeBox_ = nullptr;
  const engine::BoxCollider* bayBox_ = nullptr;
  float bayAlong_ = 0.0f;
  // The terminal whose place along the route finishAlong_ holds (it does not move).
  const engine::SceneObject* finishOf_ = nullptr;
  const engine::BoxCollider* finishBox_ = nullptr;
  float finishAlong_ = 0.0f;
};
