#include "game/route/AutopilotDriver.h"

#include <algorithm>

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/vehicle/VehicleController.h"
#include "game/hud/CityUIManager.h"
#include "game/route/BusAutopilot.h"
#include "game/route/BusManager.h"
#include "game/route/RoutePath.h"

void AutopilotDriver::OnFirstFrame() {
  startedAt_ = GetEngine().Clock().GameTime();
  car_ = GetEngine().FindComponent<engine::VehicleController>();
  if (car_ == nullptr || marks.empty() || path.size() < 2) {
    GiveUp("no bus, no marks or no path");
    return;
  }
  pilot_ = car_->Object().GetComponent<BusAutopilot>();
  if (pilot_ == nullptr) pilot_ = &car_->Object().AddComponent<BusAutopilot>();
  pilot_->car = car_;
  pilot_->cruiseSpeed = cruiseSpeed;
  RoutePath route(path);
  for (const Mark& m : marks) markAlong_.push_back(route.Project(m.position).along);
  leg_ = 0;
  DriveLeg();
}

namespace {

// Corners of the level's path are right angles at the junctions; a bus cannot follow those, and
// one that cuts them comes out at an angle and halts crooked in the bay. Each corner is replaced by
// a curve that leaves and rejoins the path up to kCornerCut metres from it (less on short legs), so
// the bus is straight again well before the next mark.
constexpr float kCornerCut = 10.0f;
constexpr int kCurvePoints = 8;

std::vector<engine::Vec3> RoundCorners(const std::vector<engine::Vec3>& p) {
  if (p.size() < 3) return p;
  std::vector<engine::Vec3> out{p.front()};
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    engine::Vec3 in = p[i] - p[i - 1];
    engine::Vec3 next = p[i + 1] - p[i];
    in.y = next.y = 0.0f;
    const float lin = in.Length(), lout = next.Length();
    if (lin < 0.01f || lout < 0.01f) {
      out.push_back(p[i]);
      continue;
    }
    const float cut = std::min(kCornerCut, 0.4f * std::min(lin, lout));
    const engine::Vec3 a = p[i] - in * (cut / lin);
    const engine::Vec3 b = p[i] + next * (cut / lout);
    for (int k = 0; k <= kCurvePoints; ++k) {
      const float t = static_cast<float>(k) / kCurvePoints;
      out.push_back(a * ((1 - t) * (1 - t)) + p[i] * (2 * t * (1 - t)) + b * (t * t));
    }
  }
  out.push_back(p.back());
  return out;
}

}  // namespace

void AutopilotDriver::DriveLeg() {
  // From where the bus stands, along the path points between the previous mark and this one.
  RoutePath route(path);
  const float from = leg_ == 0 ? -1.0f : markAlong_[leg_ - 1];
  std::vector<engine::Vec3> points{car_->Object().Position()};
  for (std::size_t i = 0; i < route.Points().size(); ++i) {
    const float along = route.AlongAt(i);
    if (along > from + 0.5f && along < markAlong_[leg_] - 0.5f) points.push_back(route.Points()[i]);
  }
  points.push_back(marks[leg_].position);
  points = RoundCorners(points);
  points.pop_back();
  pilot_->Drive(points, marks[leg_].position, marks[leg_].heading);
  state_ = State::kDriving;
  pressed_ = false;
  waitedOnMark_ = 0.0f;
}

void AutopilotDriver::GiveUp(const std::string& why) {
  state_ = State::kStuck;
  report_ =
      "AutopilotDriver on \"" + Object().Name() + "\" gave up at mark " + std::to_string(leg_) + ": " + why;
  engine::DebugLog::Write(report_);
}

void AutopilotDriver::PressFadeOut() {
  if (pressContinue) {
    if (pressContinue()) {
      pressed_ = true;
      ++presses_;
    }
    return;
  }
  CityUIManager* ui = CityUIManager::instance;
  if (ui == nullptr || ui->fadeOutBtn == nullptr || !ui->fadeOutBtn->ActiveInHierarchy()) return;
  // Through the button's own binding when it has one, as a tap would.
  auto* button = ui->fadeOutBtn->GetComponent<engine::Button>();
  if (button == nullptr || !button->Click()) ui->OnFadeOutBtnClicked();
  pressed_ = true;
  ++presses_;
}

void AutopilotDriver::OnFrame() {
  if (state_ == State::kDriving) {
    const bool lastLeg = leg_ + 1 == marks.size();
    if (pilot_->GetState() == BusAutopilot::State::kStuck) {
      GiveUp(pilot_->Report());
    } else if (!lastLeg && (stopsTaken ? stopsTaken() : BusManager::busStopCount) > static_cast<int>(leg_)) {
      state_ = State::kAtStop;
    } else if (pilot_->GetState() == BusAutopilot::State::kArrived) {
      if (lastLeg) {
        state_ = State::kFinished;
        finishedAt_ = GetEngine().Clock().GameTime();
      } else if ((waitedOnMark_ += GetEngine().DeltaTime()) > acceptSeconds) {
        GiveUp("halted on the mark but the stop was not accepted");
      }
    }
    return;
  }
  if (state_ != State::kAtStop) return;
  if (!pressed_) {
    PressFadeOut();
    return;
  }
  if (car_->ControlEnabled()) {
    ++leg_;
    DriveLeg();
  }
}
