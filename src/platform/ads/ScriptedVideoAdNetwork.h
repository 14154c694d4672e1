#pragma once

#include <functional>
#include <set>
#include <string>

#include "platform/ads/CallLog.h"
#include "platform/ads/VideoAdNetwork.h"

namespace platform {

/// Test double of the video ad network: records every call in Log() and changes nothing by itself.
/// Tests set initialisation and readiness and end a shown video with FinishShow. Call names in the
/// log: "Initialize" (game id), "Load" (placement), "Show" (placement, no callback),
/// "ShowWithResult" (placement).
class ScriptedVideoAdNetwork : public VideoAdNetwork {
 public:
  bool IsInitialized() const override { return initialized_; }
  void Initialize(const std::string& gameId) override { log_.Add("Initialize", gameId); }
  bool IsReady(const std::string& placement) const override { return ready_.count(placement) > 0; }
  void Load(const std::string& placement) override { log_.Add("Load", placement); }
  void Show(const std::string& placement) override { log_.Add("Show", placement); }
  void Show(const std::string& placement, std::function<void(VideoResult)> onResult) override;

  // Script ------------------------------------------------------------------------------------
  void SetInitialized(bool initialized) { initialized_ = initialized; }
  void SetReady(const std::string& placement, bool ready);
  /// Ends the latest show that asked for a result, reporting result; false when there is none.
  bool FinishShow(VideoResult result);

  const CallLog& Log() const { return log_; }
  CallLog& Log() { return log_; }

 private:
  CallLog log_;
  std::set<std::string> ready_;
  std::function<void(VideoResult)> pendingResult_;
  bool initialized_ = false;
};

}  // namespace platform
