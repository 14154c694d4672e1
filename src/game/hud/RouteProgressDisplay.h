#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}  // namespace engine

/// The bus-stop level's route line on the HUD: which stop the bus is heading for out of the
/// level's stops ("Stop 2 / 5", then "Terminal") and the name of the next station, read every late
/// frame from the running DropPassengers (its stations and the finish) and BusManager's count of
/// accepted halts.
class RouteProgressDisplay : public engine::Component {
 public:
  /// "Stop n / N" and "Next: <station>"; null ones are skipped.
  engine::Text* stopText = nullptr;
  engine::Text* nextText = nullptr;

  /// The stop line for halts made of stops in the level: "Stop 1 / 3" … "Terminal".
  static std::string StopLine(int halts, int stops);

 protected:
  void OnLateFrame() override;

 private:
  int shownHalts_ = -1;
  std::string shownNext_;
};
