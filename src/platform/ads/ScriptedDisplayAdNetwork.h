#pragma once

#include <string>

#include "platform/ads/CallLog.h"
#include "platform/ads/DisplayAdNetwork.h"
#include "platform/ads/DisplayAdRegistry.h"

namespace platform {

/// Test double of the display network: records every call in Log() and changes nothing by itself.
/// Tests say which ads are loaded (SetLoaded) and fire their events by hand. Showing an ad does not
/// unload it. Call names in the log: "Initialize" (app id), "CreateBanner", "CreateInterstitial"
/// (unit id), "Load" (ad id), "LoadRewardedVideo" (unit id), "Show", "Hide", "Destroy" (ad id),
/// "SetBannerPosition" (ad id ":" position code).
class ScriptedDisplayAdNetwork : public DisplayAdNetwork {
 public:
  void Initialize(const std::string& appId) override;
  AdId CreateBanner(const std::string& unitId, BannerSize size, AdPosition position) override;
  AdId CreateInterstitial(const std::string& unitId) override;
  AdId SharedRewardedVideo() override { return ads_.SharedRewardedVideo(); }
  void AddHandlers(AdId ad, DisplayAdHandlers handlers) override {
    ads_.AddHandlers(ad, std::move(handlers));
  }
  void Load(AdId ad, const AdRequest& request) override;
  void LoadRewardedVideo(const AdRequest& request, const std::string& unitId) override;
  bool IsLoaded(AdId ad) const override;
  void Show(AdId ad) override;
  void Hide(AdId ad) override;
  void Destroy(AdId ad) override;
  void SetBannerPosition(AdId ad, AdPosition position) override;

  // Script ------------------------------------------------------------------------------------
  void SetLoaded(AdId ad, bool loaded);
  void FireLoaded(AdId ad) { ads_.FireLoaded(ad); }
  void FireFailedToLoad(AdId ad, const std::string& message) { ads_.FireFailedToLoad(ad, message); }
  void FireClosed(AdId ad) { ads_.FireClosed(ad); }
  void FireRewarded(AdId ad) { ads_.FireRewarded(ad); }

  // Inspection --------------------------------------------------------------------------------
  const CallLog& Log() const { return log_; }
  CallLog& Log() { return log_; }
  /// The newest ad of a kind, or kNoAd.
  AdId Newest(DisplayAdKind kind) const;
  /// The ad's record (unit id, size, position, destroyed, handlers), or null.
  const DisplayAdRegistry::Ad* Describe(AdId ad) const { return ads_.Find(ad); }
  /// Every request passed to a load, in order (they should all be empty).
  const std::vector<AdRequest>& Requests() const { return requests_; }

 private:
  DisplayAdRegistry ads_;
  CallLog log_;
  std::vector<AdRequest> requests_;
};

}  // namespace platform
