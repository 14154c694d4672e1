#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "SdlTouchPlayer.h"
#include "engine/core/DebugLog.h"
#include "engine/math/Quat.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/SteeringInput.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hazards/CrashManager.h"
#include "game/hud/LevelHints.h"
#include "game/hud/TouchPedals.h"
#include "game/route/AutopilotDriver.h"
#include "game/route/BusAutopilot.h"
#include "game/route/GameController.h"
#include "game/route/LevelTimerCash.h"
#include "game/route/ParkingAutopilot.h"
#include "game/route/RoutePath.h"
#include "game/state/GameSettings.h"
#include "scenes/CityToCityFixture.h"
#include "scenes/CityToCityLevelData.h"
#include "scenes/FreeRideFixture.h"
#include "scenes/NewCityLevelFixture.h"
#include "scenes/ParkingLevelData.h"
#include "scenes/WithinCityLevelData.h"

using engine::Vec3;

namespace {

constexpr float kFrame = NewCityLevelFixture::kFrame;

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

// What a touch playthrough reads of its level, and how it went.
struct LevelView {
  std::function<bool()> halted;         // the level took the halt at the mark driven to
  std::function<bool()> continueShown;  // a stop's CONTINUE is up (never, where there are none)
  const engine::SceneObject* continueButton = nullptr;
  std::function<bool()> complete, failed;
};
struct Playthrough {
  int completePanels = 0;  // times the complete panel came up
  int keyboardSteer = 0;   // frames in which the keys or the stick steered
  double seconds = 0.0;    // game time to the complete panel
};

// Plays on, frame by frame, until the complete panel or `limit` game seconds; before each frame
// `look` may tap what the player sees (a hint).
Playthrough PlayToTheEnd(SdlTouchPlayer& player, ThumbDriver& thumbs, engine::VehicleController& car,
                         const LevelView& level, double limit, const std::function<void()>& look = {}) {
  Playthrough run;
  const double start = player.engine.Clock().GameTime();
  bool before = false;
  for (int i = 0; i < static_cast<int>(limit / kFrame) && !before; ++i) {
    if (level.failed()) {
      ADD_FAILURE() << "failed at " << player.engine.Clock().GameTime() - start << " s, leg " << thumbs.Leg();
      return run;
    }
    if (look) look();
    thumbs.Decide(car, level.halted(), level.continueShown(), level.continueButton);
    player.Frame(kFrame);
    run.keyboardSteer += player.driver.keyboardSteer != 0.0f ? 1 : 0;
    const bool complete = level.complete();
    run.completePanels += complete && !before ? 1 : 0;
    before = complete;
  }
  run.seconds = player.engine.Clock().GameTime() - start;
  EXPECT_TRUE(level.complete()) << "phase " << static_cast<int>(thumbs.GetPhase()) << " leg " << thumbs.Leg()
                                << ", bus at " << car.Object().Position().x << ", "
                                << car.Object().Position().z << ", " << car.CurrentSpeed() << " km/h";
  return run;
}

// The proof that a person's phone played it: no machine driver in the scene, nothing but fingers
// and the sensor on SDL's queue, the keys never steering, the pedals dabbed.
void ExpectPlayedByTouchAlone(const SdlTouchPlayer& player, engine::Engine& e, const ThumbDriver& thumbs,
                              const Playthrough& run) {
  EXPECT_EQ(e.FindComponent<BusAutopilot>(), nullptr);
  EXPECT_EQ(e.FindComponent<AutopilotDriver>(), nullptr);
  EXPECT_EQ(e.FindComponent<ParkingAutopilot>(), nullptr);
  EXPECT_EQ(player.OtherThanTouchAndSensor(), "");
  EXPECT_EQ(run.keyboardSteer, 0);
  EXPECT_GT(player.Seen(SDL_SENSORUPDATE), static_cast<int>(run.seconds / kFrame) / 2);
  EXPECT_GT(player.Seen(SDL_FINGERDOWN), 0);
  EXPECT_GT(thumbs.Dabs(), 1) << "the pedals were pressed by a thumb";
  EXPECT_GT(std::count(player.clicked.begin(), player.clicked.end(), TouchPedals::kAcceleratorName), 0);
  EXPECT_EQ(run.completePanels, 1);
}

// A finger left on the glass and the phone turning on for 6 s after the end.
void KeepTouchingAfterTheEnd(SdlTouchPlayer& player) {
  player.Finger(SDL_FINGERDOWN, 9, 640, 300);
  for (int i = 0; i < 300; ++i) {
    player.Hold(20.0f);
    player.Frame(kFrame);
  }
  player.Finger(SDL_FINGERUP, 9, 640, 300);
}

void PlayInTheTiltScheme(platform::PreferenceStore& store) {
  for (const char* key : {GameSettings::kSteeringWheel, GameSettings::kButtons}) store.WriteInt(key, 0);
  store.WriteInt(GameSettings::kTilt, 1);
  store.WriteInt(GameSettings::kControlCount, 1);
}

}  // namespace

// Bus-stop level 1 played from its start to its complete panel on a phone held in landscape at
// 1280 × 720: nothing but SDL finger events (the GAS and BRAKE pedals, CONTINUE, the hints' OK,
// NEXT) and accelerometer readings (the tilt scheme steers). No key, no pointer, no autopilot.
TEST(TouchPlaythrough, BusStopLevelOneIsWonByFingersAndTiltAloneAndPaidOnce) {
  NewCityLevelFixture f(/*autoplay=*/false);
  SdlTouchPlayer player(f.engine);
  ASSERT_TRUE(player.Started()) << SDL_GetError();
  PlayInTheTiltScheme(f.store);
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
  int hintsDismissed = 0;
  std::vector<std::string> hintTexts;
  const LevelView view{
      [&] { return BusManager::busStopCount > static_cast<int>(thumbs.Leg()) || BusManager::isFinished; },
      [&] { return f.Shown(f.Ui().fadeOutBtn); }, f.Ui().fadeOutBtn,
      [&] { return f.Shown(f.Ui().lvlCompletePanel); }, [&] { return f.Shown(f.Ui().lvlFailPanel); }};
  // A newcomer reads each hint and taps its OK.
  const Playthrough run = PlayToTheEnd(player, thumbs, *car, view, level->Timer, [&] {
    if (hints->Showing() < 0) return;
    hintTexts.push_back(hints->hintText->Value());
    if (player.Tap("HintOkButton")) ++hintsDismissed;
  });
  ASSERT_TRUE(view.complete());
  std::printf(
      "touch play, bus-stop level 1: complete panel at %.1f s of %.0f, %.1f s left, %d pedal dabs, %d "
      "knocks\n",
      run.seconds, level->Timer, f.Bus().timer, thumbs.Dabs(), 20 - CrashManager::crashes);

  ExpectPlayedByTouchAlone(player, f.engine, thumbs, run);
  EXPECT_GT(std::count(player.clicked.begin(), player.clicked.end(), TouchPedals::kBrakeName), 0);
  EXPECT_GT(thumbs.Dabs(), 20) << "the speed was held by dabbing the pedals";
  EXPECT_EQ(std::count(player.clicked.begin(), player.clicked.end(), f.Ui().fadeOutBtn->Name()), 1)
      << "CONTINUE tapped once, at the one stop";
  EXPECT_GT(hintsDismissed, 0) << "the first level's hints were tapped away";
  for (const std::string& text : hintTexts)
    for (const auto hint : {LevelHints::Hint::kFollowArrow, LevelHints::Hint::kSlowDown})
      EXPECT_NE(text, LevelHints::TextOf(hint)) << "a phone has no keys";
  EXPECT_NE(std::find(hintTexts.begin(), hintTexts.end(), "Hold GAS to drive: follow the green arrow"),
            hintTexts.end());

  // Won once, paid once: the stop's cash and the start's 150, less any knocks, with the progress.
  const int crashes = 20 - CrashManager::crashes;
  const int total = 500 + 150 + level->stops[0].cash - 10 * crashes;
  const auto paidOnce = [&] {
    EXPECT_TRUE(BusManager::levelEnd.Won());
    EXPECT_EQ(f.store.ReadInt("Cash"), total);
    EXPECT_EQ(f.store.ReadInt("newwithincitylevel"), 1);
    EXPECT_EQ(engine::DebugLog::Count("Total Cash Money=" + std::to_string(total)), 1);
    EXPECT_FALSE(f.Shown(f.Ui().lvlFailPanel));
  };
  paidOnce();
  KeepTouchingAfterTheEnd(player);
  paidOnce();

  // NEXT on the complete panel, tapped as well, moves on with level 2 chosen.
  ASSERT_TRUE(player.Tap("NextButton"));
  for (int i = 0; i < 160; ++i) player.Frame(kFrame);
  EXPECT_EQ(CityLevels::WithinCityLoadLevel, 2);
  EXPECT_TRUE(engine::DebugLog::Contains(
      "Scene \"LevelSelection\" is not in the scene catalogue; nothing was loaded"));
  EXPECT_EQ(player.OtherThanTouchAndSensor(), "");
}

// Parking level 1 ("Straight in") the same way: the bus steered by the phone between the cones
// into the bay on the pedals alone; the reward credited once, the progress advanced, no cone hit.
TEST(TouchPlaythrough, ParkingLevelOneIsWonByFingersAndTiltAlone) {
  FreeRideFixture f(/*autoplay=*/false);
  SdlTouchPlayer player(f.engine);
  ASSERT_TRUE(player.Started()) << SDL_GetError();
  PlayInTheTiltScheme(f.store);
  f.store.WriteInt("Cash", 500);
  f.store.WriteInt("Level1", 0);
  std::vector<std::string> errors;
  const auto data = ParkingLevelData::Load(ParkingLevelData::DefaultPath(), errors);
  ASSERT_TRUE(data.has_value()) << (errors.empty() ? "" : errors.front());
  const ParkingLevelData::Level& level = data->levels.at(0);

  f.Open(1);
  player.Layout();
  auto* car = f.engine.FindComponent<engine::VehicleController>();
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(car->SteeringSource(), engine::SteeringInput::Source::kTilt);
  // The way in: straight from where the bus stands to the bay, as the bay's arrow shows.
  ThumbDriver thumbs(player, {car->Object().Position(), level.bay.position},
                     {{level.bay.position, level.bay.heading}});
  const LevelView view{[&] { return !f.Parking().End().Playing(); }, [] { return false; }, nullptr,
                       [&] { return f.Shown(f.Ui().lvlCompletePanel); },
                       [&] { return f.Shown(f.Ui().lvlFailPanel); }};
  const Playthrough run = PlayToTheEnd(player, thumbs, *car, view, 60.0);
  ASSERT_TRUE(view.complete());
  std::printf("touch play, parking level 1: complete panel at %.1f s, %d pedal dabs\n", run.seconds,
              thumbs.Dabs());

  ExpectPlayedByTouchAlone(player, f.engine, thumbs, run);
  const auto paidOnce = [&] {
    EXPECT_TRUE(f.Parking().End().Won());
    EXPECT_EQ(f.Parking().counter, 0) << "a cone was touched";
    EXPECT_EQ(f.store.ReadInt("Cash"), 500 + level.cash);
    EXPECT_EQ(f.store.ReadInt("Level1"), 1);
    EXPECT_FALSE(f.Shown(f.Ui().lvlFailPanel));
  };
  paidOnce();
  KeepTouchingAfterTheEnd(player);
  paidOnce();
}

// City-to-city journey 1 the same way: to the stop, DRIVE ON tapped once the passengers have boarded,
// on to the station; the journey's cash credited once and the progress advanced.
TEST(TouchPlaythrough, CityToCityJourneyOneIsWonByFingersAndTiltAlone) {
  CityToCityFixture f(/*autoplay=*/false);
  SdlTouchPlayer player(f.engine);
  ASSERT_TRUE(player.Started()) << SDL_GetError();
  PlayInTheTiltScheme(f.store);
  f.store.WriteInt("Cash", 500);
  f.store.WriteInt("newcitylevel", 0);
  std::vector<std::string> errors;
  const CityToCityLevelData data = CityToCityLevelData::Load(CityToCityLevelData::DefaultPath(), errors);
  const CityToCityLevelData::Level* level = data.Find(1);
  ASSERT_NE(level, nullptr) << (errors.empty() ? "" : errors.front());

  f.Open(1);
  player.Layout();
  auto* car = f.engine.FindComponent<engine::VehicleController>();
  ASSERT_NE(car, nullptr);
  ASSERT_EQ(car->SteeringSource(), engine::SteeringInput::Source::kTilt);
  ThumbDriver thumbs(player, level->path,
                     {{level->stop.mark, level->stop.heading}, {level->finish.mark, level->finish.heading}});
  const engine::SceneObject* driveOn = f.engine.Find("DriveOnButton");
  ASSERT_NE(driveOn, nullptr);
  const LevelView view{
      [&] { return thumbs.Leg() == 0 ? GameController::isParked : GameController::isFinished; },
      [&] { return driveOn->ActiveInHierarchy(); }, driveOn, [&] { return f.Shown(f.Ui().lvlCompletePanel); },
      [&] { return f.Shown(f.Ui().lvlFailPanel); }};
  const Playthrough run = PlayToTheEnd(player, thumbs, *car, view, level->Timer);
  ASSERT_TRUE(view.complete());
  std::printf("touch play, city-to-city journey 1: complete panel at %.1f s of %.0f, %d pedal dabs\n",
              run.seconds, level->Timer, thumbs.Dabs());

  ExpectPlayedByTouchAlone(player, f.engine, thumbs, run);
  EXPECT_EQ(std::count(player.clicked.begin(), player.clicked.end(), "DriveOnButton"), 1)
      << "DRIVE ON tapped once";
  const int cash = f.engine.FindComponent<LevelTimerCash>()->Cash;
  const auto paidOnce = [&] {
    EXPECT_TRUE(f.Game().Outcome().Won());
    EXPECT_EQ(f.store.ReadInt("Cash"), 500 + cash);
    EXPECT_EQ(f.store.ReadInt("newcitylevel"), 1);
    EXPECT_FALSE(f.Shown(f.Ui().lvlFailPanel));
  };
  paidOnce();
  KeepTouchingAfterTheEnd(player);
  paidOnce();
}
