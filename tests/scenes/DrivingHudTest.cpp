#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "NewCityLevelFixture.h"
#include "engine/math/Quat.h"
#include "engine/render/Mesh.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/ui/Text.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/RouteProgressDisplay.h"
#include "game/hud/Speedometer.h"
#include "game/hud/StopCue.h"
#include "game/route/DropPassengers.h"
#include "game/route/NavigationArrowHover.h"

TEST(Speedometer, ReadsWholeKilometresPerHourNeverBelowTheSpeedAndNamesTheGear) {
  struct Case {
    float kmh;
    int shown;
  } cases[] = {{0.0f, 0},  {0.3f, 0},   {0.6f, 1},   {1.99f, 2}, {2.0f, 2},
               {2.05f, 3}, {29.5f, 30}, {80.0f, 80}, {-3.0f, 0}};
  for (const Case& c : cases) EXPECT_EQ(Speedometer::Reading(c.kmh), c.shown) << c.kmh << " km/h";
  EXPECT_EQ(Speedometer::GearName(-1), "R");
  EXPECT_EQ(Speedometer::GearName(0), "N");
  EXPECT_EQ(Speedometer::GearName(3), "D3");
  EXPECT_EQ(RouteProgressDisplay::StopLine(0, 3), "Stop 1 / 3");
  EXPECT_EQ(RouteProgressDisplay::StopLine(2, 3), "Stop 3 / 3");
  EXPECT_EQ(RouteProgressDisplay::StopLine(3, 3), "Terminal");
}

// The line turns from "bus stop in" to "slow down" to "BRAKE" as the deceleration a halt in time
// needs grows: at 30 km/h the slow-down line comes 58 m before the halting place.
TEST(StopCue, TheApproachLineAsksForTheBrakeOnlyWhenAHaltInTimeNeedsIt) {
  using S = StopCue::Side;
  struct Case {
    float metres, kmh;
    S side;
    std::string line;
  } cases[] = {
      {80.0f, 0.0f, S::kLeft, "Bus stop in 80 m: keep left"},
      {62.0f, 30.0f, S::kAhead, "Bus stop in 60 m"},
      {56.0f, 30.0f, S::kLeft, "Slow down, keep left: stop in 55 m"},
      {13.4f, 30.0f, S::kRight, "BRAKE, keep right: stop in 13 m"},
      {13.0f, 10.0f, S::kAhead, "Bus stop in 13 m"},
      {4.0f, 10.0f, S::kAhead, "Slow down: stop in 4 m"},
      {-2.0f, 15.0f, S::kAhead, "BRAKE: stop in 0 m"},
      {5.2f, 1.0f, S::kLeft, "Roll on 5 m, keep left"},
      {45.0f, 0.0f, S::kAhead, "Bus stop in 45 m"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StopCue::NearLine(c.metres, c.kmh, c.side), c.line) << c.metres << " m";
  EXPECT_EQ(StopCue::ApproachFor(58.5f, 30.0f), StopCue::Approach::kDriveOn);
  EXPECT_EQ(StopCue::ApproachFor(57.0f, 30.0f), StopCue::Approach::kSlowDown);
  EXPECT_EQ(StopCue::InsideLine(S::kLeft), "Pull in left to the WHITE bay");
  EXPECT_EQ(StopCue::TurnLine(25.4f, S::kRight), "Turn right in 25 m");
  EXPECT_EQ(StopCue::TurnLine(StopCue::kTurnNowMetres, S::kLeft), "Turn left now");
}

// Level 3 (two stops) played by the autopilot: the HUD's readouts follow the bus and the route,
// and the halt cue goes through its states in order at each stop.
TEST(DrivingHud, SpeedRouteAndHaltCueFollowTheBusThroughALevel) {
  NewCityLevelFixture f(/*autoplay=*/true);
  f.Open(3);
  auto text = [&](const char* name) { return f.Find(name).GetComponent<engine::Text>()->Value(); };
  auto* car = f.engine.FindComponent<engine::VehicleController>();
  auto* cue = f.engine.FindComponent<StopCue>();
  ASSERT_NE(car, nullptr);
  ASSERT_NE(cue, nullptr);
  f.Seconds(0.1);
  EXPECT_EQ(text("StopNumberText"), "Stop 1 / 2");
  EXPECT_EQ(text("NextStationText"), "Next: " + DropPassengers::instance->busStations[0]->Name());

  std::vector<StopCue::State> seen;
  std::set<std::string> stopLines;
  bool speedFollowed = true, markerNearBay = false, cueShownInside = false, markerAtTerminal = false;
  std::vector<std::string> terminalLines;
  const int frames = static_cast<int>(200.0 / NewCityLevelFixture::kFrame);
  for (int i = 0; i < frames && !f.Shown(f.Ui().lvlCompletePanel); ++i) {
    f.engine.RunFrames(1, NewCityLevelFixture::kFrame);
    if (text("SpeedText") != std::to_string(Speedometer::Reading(car->CurrentSpeed()))) speedFollowed = false;
    stopLines.insert(text("StopNumberText"));
    if (seen.empty() || seen.back() != cue->GetState()) seen.push_back(cue->GetState());
    if (cue->GetState() == StopCue::State::kTerminal) {
      markerAtTerminal = markerAtTerminal || f.Shown(cue->bayMarker);
      const std::string& line = cue->cueText->Value();
      if (f.Shown(cue->cuePanel) && (terminalLines.empty() || terminalLines.back() != line))
        terminalLines.push_back(line);
    }
    if (cue->GetState() == StopCue::State::kInBay) {
      cueShownInside =
          cueShownInside || (f.Shown(cue->cuePanel) && cue->cueText->Value() == StopCue::kHaltNowLine);
    }
    if (cue->GetState() == StopCue::State::kNear && f.Shown(cue->bayMarker)) {
      for (engine::SceneObject* bay : f.engine.FindAllWithTag("RightParking")) {
        // The bay's trigger lies behind its white marking, which runs from 2 to 16 m ahead of it.
        const engine::Vec3 d = cue->bayMarker->Position() - bay->Position();
        const float along = engine::Vec3::Dot(d, bay->Forward());
        const float across = engine::Vec3::Dot(d, bay->Rotation().Rotate(engine::Vec3::Right()));
        markerNearBay =
            markerNearBay || (along > 6.0f && along < 12.0f && std::abs(across) < 0.1f && d.y > 3.0f);
      }
    }
  }
  ASSERT_TRUE(f.Shown(f.Ui().lvlCompletePanel));
  EXPECT_TRUE(speedFollowed);
  EXPECT_EQ(stopLines, (std::set<std::string>{"Stop 1 / 2", "Stop 2 / 2", "Terminal"}));
  EXPECT_TRUE(markerNearBay) << "the marker floats over the middle of a white bay";
  EXPECT_TRUE(cueShownInside);
  // Per stop: near (marker), over the white bay while still too fast, halted; then none until the
  // next; after the last, the way to the terminal. The autopilot pulls in to the kerb before the
  // stop, so it is never told to pull in.
  using S = StopCue::State;
  ASSERT_GE(seen.size(), 6u);
  std::vector<S> stops(seen.begin(), seen.end());
  std::erase_if(stops, [](S s) { return s == S::kNone; });
  EXPECT_EQ(stops,
            (std::vector<S>{S::kNear, S::kInBay, S::kHalted, S::kNear, S::kInBay, S::kHalted, S::kTerminal}));
  // The distance to the terminal counts down, then it says to halt there; no bay marker meanwhile.
  EXPECT_FALSE(markerAtTerminal);
  ASSERT_GE(terminalLines.size(), 2u);
  EXPECT_TRUE(terminalLines.front().find("terminal in ") != std::string::npos ||
              terminalLines.front().starts_with("Terminal in "))
      << terminalLines.front();
  EXPECT_EQ(terminalLines.back(), StopCue::kTerminalHaltLine);
  EXPECT_EQ(text("NextStationText"), "Next: " + DropPassengers::instance->finishStop->Name());
}

namespace {

// The corners and mesh points of every shape drawn on o and its shown descendants, in world space.
void AddDrawnPoints(const engine::SceneObject& at, std::vector<engine::Vec3>& points) {
  if (!at.ActiveInHierarchy()) return;
  for (const auto& c : at.Components()) {
    const auto* r = dynamic_cast<const engine::ShapeRenderer*>(c.get());
    if (r == nullptr) continue;
    if (const auto& mesh = r->GetMesh()) {
      for (const engine::MeshVertex& v : mesh->vertices) {
        const engine::Vec3 p = v.position;
        points.push_back(at.TransformPoint(
            r->Offset() + engine::Vec3{p.x * r->Size().x, p.y * r->Size().y, p.z * r->Size().z}));
      }
      continue;
    }
    for (int c = 0; c < 8; ++c) {
      const engine::Vec3 corner{(c & 1 ? 0.5f : -0.5f) * r->Size().x, (c & 2 ? 0.5f : -0.5f) * r->Size().y,
                                (c & 4 ? 0.5f : -0.5f) * r->Size().z};
      points.push_back(at.TransformPoint(r->Offset() + corner));
    }
  }
  for (const auto& child : at.Children()) AddDrawnPoints(*child, points);
}
std::vector<engine::Vec3> DrawnPoints(const engine::SceneObject& o) {
  std::vector<engine::Vec3> points;
  AddDrawnPoints(o, points);
  return points;
}

}  // namespace

// Level 5's first stop lies round a corner: the cue counts the metres along the route, not in a
// straight line; inside the stop it says which way the white bay is; past it, that the bus went
// too far. A bus set down at rest within a few metres of the halting place is taken, as the cue's
// "HALT NOW" promises, a few degrees askew too; one in the traffic lane is not, nor one whose tail
// stands so far askew that the parking ray looks past the bay, and the cue says to straighten up.
TEST(StopCue, MeasuresAlongTheRouteAndMatchesTheHaltThatCounts) {
  NewCityLevelFixture f(/*autoplay=*/false);
  f.Open(5);
  f.Seconds(0.2);
  auto* cue = f.engine.FindComponent<StopCue>();
  ASSERT_NE(cue, nullptr);
  ASSERT_EQ(cue->GetState(), StopCue::State::kNear);
  const engine::Vec3 toBay = DropPassengers::instance->busStops[0]->Position() - f.Bus().Object().Position();
  const float straight = std::sqrt(toBay.x * toBay.x + toBay.z * toBay.z);
  EXPECT_GT(cue->MetresToGo(), straight + 10.0f) << "round the corner the way is longer than the crow flies";
  // The bus halts with its parking ray 31 m into the next street, 52 m to the junction for its
  // middle, which the ray trails by 6.3 m.
  EXPECT_NEAR(cue->MetresToGo(), 52.0f + 6.3f + 31.0f, 4.0f);
  EXPECT_TRUE(cue->cueText->Value().starts_with("Bus stop in ")) << cue->cueText->Value();

  // The same bus moved about the stop: the line follows each new place (the bay is looked up once
  // per stop, the metres are not kept), and the halt is still taken over the bay.
  // A null line: "Roll on N m" with N the metres short of the halting place, give or take one.
  struct Step {
    float along, across;
    const char* line;
  } steps[] = {
      {-25.0f, 0.0f, nullptr},
      {-12.0f, 0.0f, nullptr},
      {0.0f, 3.5f, "Pull in left to the WHITE bay"},
      {9.0f, 0.0f, StopCue::kPassedLine},
      {-6.0f, 0.0f, nullptr},
  };
  for (const Step& s : steps) {
    f.PlaceAtFirstStop(s.along, s.across);
    f.Seconds(0.5);
    const std::string shown = cue->cueText->Value();
    if (s.line != nullptr) {
      EXPECT_EQ(shown, s.line) << s.along << " m along, " << s.across << " m across";
    } else {
      ASSERT_TRUE(shown.starts_with("Roll on ")) << shown;
      EXPECT_NEAR(std::stof(shown.substr(8)), -s.along, 1.0f) << shown;
      EXPECT_NEAR(cue->MetresToGo(), -s.along, 1.0f) << shown;
    }
    EXPECT_EQ(BusManager::busStopCount, 0) << s.along << " m along";
  }
  f.PlaceAtFirstStop(0.0f, 0.0f);
  f.Seconds(1.0);
  EXPECT_EQ(BusManager::busStopCount, 1);
  EXPECT_EQ(cue->GetState(), StopCue::State::kHalted);

  struct Case {
    float along, across, yaw;
    StopCue::State state;
    const char* line;  // while still set down; null: not checked
    bool taken;
  } cases[] = {
      {0.0f, 0.0f, 0.0f, StopCue::State::kHalted, StopCue::kHaltedLine, true},
      {-3.0f, 0.0f, 0.0f, StopCue::State::kHalted, nullptr, true},
      {-4.0f, 0.0f, 0.0f, StopCue::State::kNear, nullptr, false},
      {3.0f, 0.5f, 0.0f, StopCue::State::kHalted, nullptr, true},
      {0.0f, 0.0f, 5.0f, StopCue::State::kHalted, nullptr, true},
      {0.0f, 0.0f, -5.0f, StopCue::State::kHalted, nullptr, true},
      {0.0f, 0.0f, 12.0f, StopCue::State::kAskew, StopCue::kStraightenLine, false},
      {0.0f, 0.0f, -12.0f, StopCue::State::kAskew, StopCue::kStraightenLine, false},
      {0.0f, 3.5f, 0.0f, StopCue::State::kInside, "Pull in left to the WHITE bay", false},
      {9.0f, 0.0f, 0.0f, StopCue::State::kPassed, StopCue::kPassedLine, false},
      {9.0f, 3.5f, 0.0f, StopCue::State::kPassed, StopCue::kPassedLine, false},
  };
  for (const Case& c : cases) {
    NewCityLevelFixture g(/*autoplay=*/false);
    g.Open(5);
    g.Seconds(0.2);
    g.PlaceAtFirstStop(c.along, c.across, c.yaw);
    g.Seconds(1.0);
    auto* shown = g.engine.FindComponent<StopCue>();
    EXPECT_EQ(shown->GetState(), c.state) << c.along << " m along, " << c.across << " m across, " << c.yaw;
    if (c.line != nullptr) {
      EXPECT_EQ(shown->cueText->Value(), c.line) << c.along << " m along";
    }
    EXPECT_EQ(BusManager::busStopCount == 1, c.taken)
        << c.along << " m along, " << c.across << " m across, " << c.yaw << " degrees";
  }
}

// Level 1's route turns right 30 m past its first stop. A bus that drives straight on past the bay
// leaves the route there: the cue keeps saying it is past the bay (it once measured the crow's
// distance back to the bay and said "Bus stop in 55 m"), also while it reverses, until the bus is
// back over the bay. Set down at rest, then driven and reversed frame by frame.
TEST(StopCue, PastTheBayStaysPastOffTheRouteUntilTheBusIsBack) {
  NewCityLevelFixture f(/*autoplay=*/false);
  f.Open(1);
  f.Seconds(0.2);
  auto* cue = f.engine.FindComponent<StopCue>();
  ASSERT_NE(cue, nullptr);
  struct Place {
    float along;       // past the halting place, metres
    const char* line;  // null: the cue is hidden
  } places[] = {
      {9.0f, StopCue::kPassedLine},  {28.0f, StopCue::kPassedLine},  {45.0f, StopCue::kPassedLine},
      {60.0f, StopCue::kPassedLine}, {110.0f, StopCue::kPassedLine}, {130.0f, nullptr},
      {-6.0f, "Roll on 6 m"},
  };
  for (const Place& p : places) {
    f.PlaceAtFirstStop(p.along, 0.0f);
    f.Seconds(0.5);
    if (p.line == nullptr) {
      EXPECT_FALSE(f.Shown(cue->cuePanel)) << p.along << " m past: " << cue->cueText->Value();
    } else {
      EXPECT_TRUE(f.Shown(cue->cuePanel)) << p.along << " m past";
      EXPECT_EQ(cue->cueText->Value(), p.line) << p.along << " m past";
    }
  }

  // Driven from 30 m short of the halting place to 50 m past it, braked, then reversed onto the bay.
  f.PlaceAtFirstStop(-30.0f, 0.0f);
  f.Seconds(0.2);
  engine::SceneObject* bay = f.FirstStopBay();
  ASSERT_NE(bay, nullptr);
  BusManager& bus = f.Bus();
  engine::VehicleController& car = *bus.busManager;
  // How far the parking ray's origin is past the halting place, by the test's own measure.
  auto past = [&] {
    const engine::Vec3 place = bay->Position() + bay->Forward() * StopCue::kHaltPastBay;
    return engine::Vec3::Dot(bus.ray->Position() - place, bay->Forward());
  };
  bool sawPassed = false, backOverBay = false;
  int passedFrames = 0, wrongFrames = 0;
  std::string firstWrong;
  auto check = [&](const char* phase) {
    f.engine.Frame(NewCityLevelFixture::kFrame);
    const std::string line = f.Shown(cue->cuePanel) ? cue->cueText->Value() : "";
    if (line == StopCue::kHaltNowLine && sawPassed) backOverBay = true;
    if (past() < 8.0f) return;  // near the bay the ray, not the metres, decides
    sawPassed = true;
    ++passedFrames;
    if (line != StopCue::kPassedLine && wrongFrames++ == 0)
      firstWrong = std::string(phase) + ", " + std::to_string(past()) + " m past: \"" + line + "\"";
  };
  car.Input().throttle = 0.6f;
  for (int i = 0; i < 1000 && past() < 50.0f; ++i) check("driving on");
  car.Input().throttle = 0.0f;
  car.Input().brake = 1.0f;
  for (int i = 0; i < 200; ++i) check("braking");
  car.Input().brake = 0.0f;
  car.Gears().Engage(-1);
  car.Input().throttle = 0.4f;
  for (int i = 0; i < 1000 && !backOverBay; ++i) check("reversing");
  EXPECT_EQ(wrongFrames, 0) << "first: " << firstWrong;
  EXPECT_GT(passedFrames, 200);
  EXPECT_TRUE(backOverBay) << "reversed onto the bay, the cue says to halt";
}

// Level 5's first stop lies round a right-hand corner: on the way the cue names the turn, then says
// when to turn, and the stop is taken after it.
TEST(StopCue, NamesTheCornerBeforeAStopRoundIt) {
  NewCityLevelFixture f(/*autoplay=*/true);
  f.Open(5);
  auto* cue = f.engine.FindComponent<StopCue>();
  ASSERT_NE(cue, nullptr);
  std::vector<std::string> lines;
  for (int i = 0; i < static_cast<int>(60.0 / NewCityLevelFixture::kFrame) && BusManager::busStopCount == 0;
       ++i) {
    f.engine.RunFrames(1, NewCityLevelFixture::kFrame);
    const std::string& line = cue->cueText->Value();
    if (f.Shown(cue->cuePanel) && (lines.empty() || lines.back() != line)) lines.push_back(line);
  }
  ASSERT_EQ(BusManager::busStopCount, 1);
  auto first = [&](const std::string& start) {
    return std::find_if(lines.begin(), lines.end(),
                        [&](const std::string& l) { return l.starts_with(start); });
  };
  const auto named = first("Turn right in "), now = first("Turn right now"),
             halted = first(StopCue::kHaltedLine);
  ASSERT_NE(named, lines.end());
  ASSERT_NE(now, lines.end());
  ASSERT_NE(halted, lines.end());
  EXPECT_LT(named, now);
  EXPECT_LT(now, halted);
  EXPECT_EQ(first("Turn left"), lines.end());
  EXPECT_TRUE(lines.front().starts_with("Bus stop in ")) << "the corner is more than 40 m off at the start";
}

// After the last stop the line leads to the terminal and says to halt only where the halt counts:
// beside the terminal's volume it says which way to pull in, over it the halt is taken.
TEST(StopCue, TheTerminalLineSaysHaltOnlyOverTheTerminal) {
  struct Case {
    float across;  // metres to the bus's right of the terminal's middle
    bool halt;
  } cases[] = {{0.0f, true}, {6.0f, false}, {-6.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.across);
    NewCityLevelFixture f(/*autoplay=*/false);
    f.Open(1);
    f.Seconds(0.2);
    // Level 1's one stop served, as the sequencer leaves it: the count, and the terminal shown.
    BusManager::busStopCount = 1;
    DropPassengers::instance->finishStop->SetActive(true);
    engine::SceneObject* finish = nullptr;
    for (engine::SceneObject* o : f.engine.FindAllWithTag("Finish"))
      if (o->ActiveInHierarchy()) finish = o;
    ASSERT_NE(finish, nullptr);
    const engine::Vec3 right = finish->Rotation().Rotate(engine::Vec3::Right());
    engine::Vec3 at = finish->Position() + right * c.across;
    at.y = 0.0f;
    f.Bus().busManager->PlaceAt(at, finish->Rotation());
    f.Seconds(0.5);
    auto* cue = f.engine.FindComponent<StopCue>();
    EXPECT_EQ(cue->GetState(), StopCue::State::kTerminal);
    if (c.halt) {
      EXPECT_EQ(cue->cueText->Value(), StopCue::kTerminalHaltLine);
    } else {
      EXPECT_EQ(cue->cueText->Value(),
                c.across > 0.0f ? "Terminal: pull in left" : "Terminal: pull in right");
    }
    f.Seconds(1.0);
    EXPECT_EQ(!BusManager::levelEnd.Playing(), c.halt) << "the finish halt is taken where the line says halt";
  }
}

// Past the first stop's bay the arrow over the bus turns back to the stop, and reads so from the
// chase camera: its tip is the end nearer the camera and stands clear above the bus's roof (tilted
// to face the camera, a tip pointing back once sank into the roof, and the shaft above it read as
// an arrow pointing ahead). Once the stop is served, it points ahead again.
TEST(NavigationArrow, PointsBackAtAStopLeftBehindTipClearOfTheRoofThenAheadOnceServed) {
  NewCityLevelFixture f(/*autoplay=*/false);
  f.Open(1);
  f.Seconds(0.2);
  auto* hover = f.engine.FindComponent<NavigationArrowHover>();
  ASSERT_NE(hover, nullptr);
  ASSERT_NE(hover->shape, nullptr);
  ASSERT_NE(hover->chaseCamera, nullptr);
  BusManager& bus = f.Bus();
  // Horizontal metres from the camera to the arrow's drawn points farthest along and against the
  // way it points, and the tip's height above the bus's highest drawn point.
  struct Reading {
    float tipFromCamera, tailFromCamera, tipOverRoof;
  };
  auto read = [&] {
    const float rad = hover->ShownHeading() / 57.2957795f;
    const engine::Vec3 way{std::sin(rad), 0.0f, std::cos(rad)};
    const std::vector<engine::Vec3> arrow = DrawnPoints(*hover->shape);
    engine::Vec3 tip = arrow.front(), tail = arrow.front();
    for (const engine::Vec3& p : arrow) {
      if (engine::Vec3::Dot(p, way) > engine::Vec3::Dot(tip, way)) tip = p;
      if (engine::Vec3::Dot(p, way) < engine::Vec3::Dot(tail, way)) tail = p;
    }
    float roof = -1e9f;
    for (const engine::Vec3& p : DrawnPoints(bus.Object())) roof = std::max(roof, p.y);
    const engine::Vec3 camera = hover->chaseCamera->Position();
    auto flat = [&](engine::Vec3 p) {
      p = p - camera;
      p.y = 0.0f;
      return p.Length();
    };
    return Reading{flat(tip), flat(tail), tip.y - roof};
  };
  for (float past : {9.0f, 30.0f, 60.0f}) {
    SCOPED_TRACE(std::to_string(past) + " m past the halting place");
    f.PlaceAtFirstStop(past, 0.0f);
    f.Seconds(1.5);
    ASSERT_TRUE(hover->shape->ActiveInHierarchy());
    const Reading r = read();
    EXPECT_LT(r.tipFromCamera, r.tailFromCamera - 2.0f) << "points back, towards the camera";
    EXPECT_GT(r.tipOverRoof, 0.3f) << "the tip stands clear above the roof";
  }

  f.PlaceAtFirstStop(0.0f, 0.0f);
  f.Seconds(6.0);
  ASSERT_EQ(BusManager::busStopCount, 1);
  f.Ui().OnFadeOutBtnClicked();
  for (int i = 0; i < 500 && !hover->shape->ActiveInHierarchy(); ++i)
    f.engine.Frame(NewCityLevelFixture::kFrame);
  f.Seconds(2.0);
  ASSERT_TRUE(hover->shape->ActiveInHierarchy()) << "the chase camera is back";
  const Reading r = read();
  const engine::Vec3 to = DropPassengers::instance->finishStop->Position() - bus.Object().Position();
  // The terminal lies round the corner ahead, to the right.
  EXPECT_NEAR(hover->ShownHeading(), std::atan2(to.x, to.z) * 57.2957795f, 3.0f) << "at the terminal";
  EXPECT_GT(r.tipFromCamera, r.tailFromCamera + 0.5f) << "served, it points ahead, away from the camera";
}
