#pragma once

#include <optional>
#include <set>
#include <string>

#include "platform/ads/AdScreen.h"
#include "platform/ads/PendingLoads.h"
#include "platform/ads/VideoAdNetwork.h"

namespace platform {

/// The desktop stand-in for the video ad network. Initialising takes InitSeconds() of Tick time;
/// a placement load takes LoadSeconds() and then makes the placement ready, unless loads are set to
/// fail (the placement then stays not ready and the message goes to the debug log). Loads asked for
/// before the network is up wait for it. A shown placement goes on the shared AdScreen for
/// PresentSeconds() and stops being ready; its result is kFinished when it ran to its end, kSkipped
/// when the player closed it, kFailed at once when it was not ready or the screen was taken.
///
/// Nothing happens between Tick calls (unscaled seconds, once per frame in the desktop game).
class DesktopVideoAdNetwork : public VideoAdNetwork {
 public:
  explicit DesktopVideoAdNetwork(AdScreen& screen) : screen_(screen) {}

  bool IsInitialized() const override { return initialized_; }
  /// Starts the network once; later calls do nothing.
  void Initialize(const std::string& gameId) override;
  bool IsReady(const std::string& placement) const override { return ready_.count(placement) > 0; }
  /// Starts a load of a placement that is neither ready nor loading.
  void Load(const std::string& placement) override;
  void Show(const std::string& placement) override;
  void Show(const std::string& placement, std::function<void(VideoResult)> onResult) override;

  /// Advances the start-up and the loads.
  void Tick(double seconds);

  /// Seconds the start-up takes (default 0.5).
  void SetInitSeconds(double seconds) { initSeconds_ = seconds; }
  /// Seconds a placement load takes (default 2).
  void SetLoadSeconds(double seconds) { loadSeconds_ = seconds; }
  /// While set, every load that ends fails with this message.
  void SetLoadFailure(std::optional<std::string> message) { failure_ = std::move(message); }
  /// Seconds a video stays on screen before it has run to its end (default 5).
  void SetPresentSeconds(double seconds) { presentSeconds_ = seconds; }

  /// The game id given to Initialize (empty before).
  const std::string& GameId() const { return gameId_; }
  AdScreen& Screen() { return screen_; }

 private:
  AdScreen& screen_;
  PendingLoads<std::string> loads_;
  std::set<std::string> ready_;
  std::optional<std::string> failure_;
  std::string gameId_;
  std::optional<double> initLeft_;  // set while starting up
  double initSeconds_ = 0.5;
  double loadSeconds_ = 2.0;
  double presentSeconds_ = 5.0;
  bool initialized_ = false;
};

}  // namespace platform
