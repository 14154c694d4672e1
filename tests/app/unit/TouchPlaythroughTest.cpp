#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

#include "SdlTouchPlayer.h"
#include "engine/core/DebugLog.h"
#include "engine/math/Quat.h"
#include "engine/vehicle/SteeringInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hazards/CrashManager.h"
#include "game/hud/LevelHints.h"
#include "game/hud/TouchPedals.h"
#include "game/route/AutopilotDriver.h"
#include "game/route/BusAutopilot.h"
#include "game/route/RoutePath.h"
#include "game/state/GameSettings.h"
#include "scenes/NewCityLevelFixture.h"
#include "scenes/WithinCityLevelData.h"

using engine::Vec3;

namespace {

// A player's thumbs on a phone, deciding before every frame from what the screen shows: where the
// bus is and how fast it goes, and where the road goes next (the level's route, as the arrow and
// the map show it). It steers by turning the phone, aiming at a point a little way up the road, and
// keeps its speed with the on/off pedals by pressing one or the other in short dabs; it slows for
// the bends and brakes to a halt on each stop's mark.
class ThumbDriver {
 public:
  // What the player is doing.
  enum class Phase {
    kDriving,    // on the way to marks[leg]
    kAtStop,     // halted at a stop: waits for CONTINUE, taps it, waits for the bus to be handed back
    kFinishing,  // halted at the finish: hands off, waits for the level's end
  };
  struct Mark {
    Vec3 position;
    float heading;  // degrees about y
  };

  // Cruise speed, km/h; planned braking, m/s² (the brake gives about 6).
  static constexpr float kCruiseKmh = 28.0f;
  static constexpr float kPlannedBraking = 2.0f;
  // From this close to the mark the brake stays down, metres.
  static constexpr float kHoldBrakeAt = 0.4f;
  // Speed for a turn at a junction, km/h.
  static constexpr float kCornerKmh = 9.0f;
  // How far past a junction's corner point the turn still goes on, metres.
  static constexpr float kCornerLength = 8.0f;

  ThumbDriver(SdlTouchPlayer& player, std::vector<Vec3> path, std::vector<Mark> marks)
      : p_(player), path_(std::move(path)), marks_(std::move(marks)) {
    RoutePath whole(path_);
    for (const Mark& m : marks_) markAlong_.push_back(whole.Project(m.position).along);
  }

  Phase GetPhase() const { return phase_; }
  std::size_t Leg() const { return leg_; }
  int Dabs() const { return dabs_; }

  // Decides this frame's fingers and tilt.
  void Decide(engine::VehicleController& car, bool stopAccepted, bool continueShown,
              const engine::SceneObject* continueButton) {
    switch (phase_) {
      case Phase::kDriving:
        if (stopAccepted) {
          Pedal(kNone);
          phase_ = leg_ + 1 == marks_.size() ? Phase::kFinishing : Phase::kAtStop;
          tapped_ = false;
          break;
        }
        Drive(car);
        break;
      case Phase::kAtStop:
        Pedal(kNone);
        Tilt(0.0f);
        if (!tapped_ && continueShown) tapped_ = p_.Tap("", continueButton);
        if (tapped_ && car.ControlEnabled()) {
          ++leg_;
          route_ = RoutePath();
          phase_ = Phase::kDriving;
        }
        break;
      case Phase::kFinishing:
        Pedal(kNone);
        Tilt(0.0f);
        break;
    }
  }

 private:
  enum Which { kNone, kGas, kBrake };

  void PlanLeg(const engine::VehicleController& car) {
    RoutePath whole(path_);
    const float from = leg_ == 0 ? -1.0f : markAlong_[leg_ - 1];
    std::vector<Vec3> points{car.Object().Position()};
    for (std::size_t i = 0; i < whole.Points().size(); ++i) {
      const float along = whole.AlongAt(i);
      if (along > from + 0.5f && along < markAlong_[leg_] - 0.5f) points.push_back(whole.Points()[i]);
    }
    const Mark& m = marks_[leg_];
    points.push_back(m.position);
    route_ = RoutePath(points);
    markAlongLeg_ = route_.Length();
    // Past the mark the player keeps looking along the kerb.
    points.push_back(m.position +
                     engine::Quat::AngleAxis(m.heading, Vec3::Up()).Rotate(Vec3::Forward()) * 30.0f);
    route_ = RoutePath(points);
  }

  void Drive(engine::VehicleController& car) {
    if (route_.Empty()) PlanLeg(car);
    const engine::SceneObject& bus = car.Object();
    const engine::VehicleSettings& s = car.Settings();
    const float remaining = markAlongLeg_ - route_.Project(bus.Position()).along;
    const float speed = car.ForwardSpeed();  // m/s

    // Aim at a point up the road from the rear axle: the turn that reaches it.
    const Vec3 rearAxle = bus.TransformPoint({0.0f, 0.0f, s.rearAxleZ});
    const float lookAhead = std::clamp(6.0f + 0.7f * speed, 7.0f, 14.0f);
    const Vec3 aim = route_.PointAt(route_.Project(rearAxle).along + lookAhead);
    const Vec3 local = bus.InverseTransformPoint(aim) - Vec3{0.0f, 0.0f, s.rearAxleZ};
    const float bearing = std::atan2(local.x, std::max(local.z, 0.1f));
    const float wheelbase = s.frontAxleZ - s.rearAxleZ;
    const float wheelAngle =
        std::atan(2.0f * wheelbase * std::sin(bearing) / lookAhead) * 180.0f / std::numbers::pi_v<float>;
    Tilt(std::clamp(wheelAngle / std::max(car.SteerLock(), 0.01f), -1.0f, 1.0f));

    // Speed: cruise, what the bends ahead allow, and what still stops on the mark.
    if (remaining <= kHoldBrakeAt) {
      Pedal(kBrake);
      return;
    }
    const float along = markAlongLeg_ - remaining;
    float wanted = kCruiseKmh / 3.6f;
    wanted = std::min(wanted, CornerSpeed(along));
    wanted = std::min(wanted, 0.5f + std::sqrt(2.0f * kPlannedBraking * (remaining - kHoldBrakeAt)));
    if (speed < wanted - 0.3f) {
      Pedal(kGas);
    } else if (speed > wanted + 0.3f) {
      Pedal(kBrake);
    } else {
      Pedal(kNone);
    }
  }

  // Slow enough now to be down to kCornerKmh at each junction turn ahead, and no faster until
  // the turn is done.
  float CornerSpeed(float along) const {
    float wanted = 1e9f;
    const auto& pts = route_.Points();
    for (std::size_t i = 1; i + 1 < pts.size(); ++i) {
      const float at = route_.AlongAt(i);
      if (at < along - kCornerLength || at > along + 60.0f) continue;
      Vec3 in = pts[i] - pts[i - 1], out = pts[i + 1] - pts[i];
      const float turn = std::acos(std::clamp(
          (in.x * out.x + in.z * out.z) / std::max(std::hypot(in.x, in.z) * std::hypot(out.x, out.z), 1e-3f),
          -1.0f, 1.0f));
      if (turn < 0.4f) continue;  // a bend the bus takes at speed
      const float corner = kCornerKmh / 3.6f;
      wanted =
          std::min(wanted, std::sqrt(corner * corner + 2.0f * kPlannedBraking * std::max(at - along, 0.0f)));
    }
    return wanted;
  }

  // The phone turned so that the steering asks for demand (-1 full left .. 1 full right).
  void Tilt(float demand) {
    p_.Hold(engine::SteeringInput::TiltFor(demand) * app::TiltSensor::kFullTiltDegrees);
  }

  // One thumb over the pedals: lifted off one before it presses the other.
  void Pedal(Which which) {
    if (which == held_) return;
    if (held_ != kNone) p_.Finger(SDL_FINGERUP, kThumb, x_, y_);
    held_ = which;
    if (which == kNone) return;
    if (!p_.Centre(which == kGas ? TouchPedals::kAcceleratorName : TouchPedals::kBrakeName, x_, y_)) {
      held_ = kNone;  // not drawn this frame: try again next frame
      return;
    }
    p_.Finger(SDL_FINGERDOWN, kThumb, x_, y_);
    ++dabs_;
  }

  static constexpr SDL_FingerID kThumb = 1;
  SdlTouchPlayer& p_;
  std::vector<Vec3> path_;
  std::vector<Mark> marks_;
  std::vector<float> markAlong_;
  RoutePath route_;
  float markAlongLeg_ = 0.0f;
  Phase phase_ = Phase::kDriving;
  std::size_t leg_ = 0;
  bool tapped_ = false;
  Which held_ = kNone;
  float x_ = 0.0f, y_ = 0.0f;
  int dabs_ = 0;
};

}  // namespace

// Bus-stop level 1 played from its start to its complete panel on a phone held in landscape at
// 1280 × 720: nothing but SDL finger events (the GAS and BRAKE pedals, CONTINUE, the hints' OK) and
// accelerometer readings (the tilt scheme steers). No key, no pointer, no autopilot.
TEST(TouchPlaythrough, BusStopLevelOneIsWonByFingersAndTiltAloneAndPaidOnce) {
  NewCityLevelFixture f(/*autoplay=*/false);
  SdlTouchPlayer player(f.engine);
  ASSERT_TRUE(player.Started()) << SDL_GetError();
  for (const char* key : {GameSettings::kSteeringWheel, GameSettings::kButtons}) f.store.WriteInt(key, 0);
  f.store.WriteInt(GameSettings::kTilt, 1);
  f.store.WriteInt(GameSettings::kControlCount, 1);
  f.store.WriteInt("Cash", 500);
  f.store.WriteInt("newwithincitylevel", 0);

  const WithinCityLevelData::Level* level = NewCityLevelFixture::GameLevels().Find(1);
  ASSERT_NE(level, nullptr);
  std::vector<ThumbDriver::Mark> marks;
  for (const auto& s : level->stops) marks.push_back({s.mark, s.heading});
  marks.push_back({level->finish.mark, level->finish.heading});

  f.Open(1);
  player.Layout();
  auto* car = f.engine.FindComponent<engine::VehicleController>();
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(car->SteeringSource(), engine::SteeringInput::Source::kTilt);
  auto* hints = f.engine.FindComponent<LevelHints>();
  ASSERT_NE(hints, nullptr);
  ThumbDriver thumbs(player, level->path, marks);
  const double startedAt = f.engine.Clock().GameTime();

  const int frames = static_cast<int>(level->Timer / NewCityLevelFixture::kFrame);
  int completeShown = 0, hintsDismissed = 0, keyboardSteer = 0;
  bool completeBefore = false;
  for (int i = 0; i < frames && !completeBefore; ++i) {
    ASSERT_FALSE(f.Shown(f.Ui().lvlFailPanel)) << "failed at frame " << i << ", leg " << thumbs.Leg();
    // A newcomer reads a hint and taps its OK.
    if (hints->Showing() >= 0 && player.Tap("HintOkButton")) ++hintsDismissed;
    thumbs.Decide(*car, BusManager::busStopCount > static_cast<int>(thumbs.Leg()) || BusManager::isFinished,
                  f.Shown(f.Ui().fadeOutBtn), f.Ui().fadeOutBtn);
    player.Frame(NewCityLevelFixture::kFrame);
    keyboardSteer += player.driver.keyboardSteer != 0.0f ? 1 : 0;
    const bool complete = f.Shown(f.Ui().lvlCompletePanel);
    completeShown += complete && !completeBefore ? 1 : 0;
    completeBefore = complete;
  }
  ASSERT_TRUE(f.Shown(f.Ui().lvlCompletePanel))
      << "phase " << static_cast<int>(thumbs.GetPhase()) << " leg " << thumbs.Leg() << ", bus at "
      << car->Object().Position().x << ", " << car->Object().Position().z << ", " << car->CurrentSpeed()
      << " km/h, stops taken " << BusManager::busStopCount;

  std::printf(
      "touch play, level 1: complete panel at %.1f s of %.0f, %.1f s left, %d pedal dabs, %d knocks\n",
      f.engine.Clock().GameTime() - startedAt, level->Timer, f.Bus().timer, thumbs.Dabs(),
      20 - CrashManager::crashes);

  // Played by hand: no autopilot in the scene, nothing but fingers and the sensor on the queue.
  EXPECT_EQ(f.engine.FindComponent<BusAutopilot>(), nullptr);
  EXPECT_EQ(f.engine.FindComponent<AutopilotDriver>(), nullptr);
  EXPECT_EQ(player.OtherThanTouchAndSensor(), "");
  EXPECT_EQ(keyboardSteer, 0);
  EXPECT_GT(player.Seen(SDL_SENSORUPDATE), 1000);
  EXPECT_GT(thumbs.Dabs(), 20) << "the speed was held by dabbing the pedals";
  const auto taps = [&](const std::string& name) {
    return std::count(player.clicked.begin(), player.clicked.end(), name);
  };
  EXPECT_EQ(taps(f.Ui().fadeOutBtn->Name()), 1) << "CONTINUE tapped once, at the one stop";
  EXPECT_GT(taps(TouchPedals::kAcceleratorName), 0);
  EXPECT_GT(taps(TouchPedals::kBrakeName), 0);
  EXPECT_GT(hintsDismissed, 0) << "the first level's hints were tapped away";

  // Won once, paid once: the stop's cash and the start's 150, less any knocks, with the progress.
  const int crashes = 20 - CrashManager::crashes;
  const int earned = 150 + level->stops[0].cash - 10 * crashes;
  EXPECT_EQ(completeShown, 1);
  EXPECT_TRUE(BusManager::levelEnd.Won());
  EXPECT_EQ(f.store.ReadInt("Cash"), 500 + earned);
  EXPECT_EQ(f.store.ReadInt("newwithincitylevel"), 1);
  EXPECT_EQ(engine::DebugLog::Count("Total Cash Money=" + std::to_string(500 + earned)), 1);
  // Fingers still on the glass and the phone still turning change nothing after the end.
  player.Finger(SDL_FINGERDOWN, 9, 640, 300);
  for (int i = 0; i < 300; ++i) {
    player.Hold(20.0f);
    player.Frame(NewCityLevelFixture::kFrame);
  }
  EXPECT_TRUE(BusManager::levelEnd.Won());
  EXPECT_EQ(f.store.ReadInt("Cash"), 500 + earned);
  EXPECT_EQ(f.store.ReadInt("newwithincitylevel"), 1);
  EXPECT_EQ(engine::DebugLog::Count("Total Cash Money=" + std::to_string(500 + earned)), 1);
  EXPECT_FALSE(f.Shown(f.Ui().lvlFailPanel));

  // NEXT on the complete panel, tapped as well, moves on with level 2 chosen.
  ASSERT_TRUE(player.Tap("NextButton"));
  for (int i = 0; i < 160; ++i) player.Frame(NewCityLevelFixture::kFrame);
  EXPECT_EQ(CityLevels::WithinCityLoadLevel, 2);
  EXPECT_TRUE(engine::DebugLog::Contains(
      "Scene \"LevelSelection\" is not in the scene catalogue; nothing was loaded"));
  EXPECT_EQ(player.OtherThanTouchAndSensor(), "");
}
