/*
 * Keeps ad records in a vector whose slots fix the ids, and passes events on to the attached
 * handlers. Records are never removed, so ids stay valid and are not reused. Pointers from Find,
 * FindLive and Newest last only until the next Add, which may reallocate the vector.
 */
#include "platform/ads/DisplayAdRegistry.h"

namespace platform {

DisplayAdRegistry::AdId DisplayAdRegistry::Add(DisplayAdKind kind, const std::string& unitId, BannerSize size,
                                               AdPosition position) {
  Ad ad;
  // The first ad gets id 1 at index 0, which leaves kNoAd (0) free to mean none.
  ad.id = static_cast<AdId>(ads_.size() + 1);
  ad.kind = kind;
  ad.unitId = unitId;
  ad.size = size;
  ad.position = position;
  ads_.push_back(std::move(ad));
  return ads_.back().id;
}

DisplayAdRegistry::AdId DisplayAdRegistry::SharedRewardedVideo() {
  // A destroyed rewarded video keeps its id here, so no replacement is created.
  if (rewardedVideo_ == DisplayAdNetwork::kNoAd) rewardedVideo_ = Add(DisplayAdKind::kRewardedVideo, "");
  return rewardedVideo_;
}

DisplayAdRegistry::Ad* DisplayAdRegistry::Find(AdId id) {
  // Ids run from 1 to size(), so with three ads 3 is accepted and 4 gives null.
  if (id == DisplayAdNetwork::kNoAd || id > ads_.size()) return nullptr;
  return &ads_[id - 1];
}

const DisplayAdRegistry::Ad* DisplayAdRegistry::Find(AdId id) const {
  return const_cast<DisplayAdRegistry*>(this)->Find(id);
}

DisplayAdRegistry::Ad* DisplayAdRegistry::FindLive(AdId id) {
  Ad* ad = Find(id);
  return ad != nullptr && !ad->destroyed ? ad : nullptr;
}

const DisplayAdRegistry::Ad* DisplayAdRegistry::FindLive(AdId id) const {
  return const_cast<DisplayAdRegistry*>(this)->FindLive(id);
}

const DisplayAdRegistry::Ad* DisplayAdRegistry::Newest(DisplayAdKind kind) const {
  for (auto it = ads_.rbegin(); it != ads_.rend(); ++it) {
    if (it->kind == kind) return &*it;
  }
  return nullptr;
}

void DisplayAdRegistry::AddHandlers(AdId id, DisplayAdHandlers handlers) {
  if (Ad* ad = FindLive(id)) ad->handlers.push_back(std::move(handlers));
}

namespace {

// Copies the handler list first: a handler may attach more handlers or create ads, which moves the
// vectors around.
template <class Pick, class... Args>
void Fire(DisplayAdRegistry& registry, DisplayAdRegistry::AdId id, Pick pick, const Args&... args) {
  DisplayAdRegistry::Ad* ad = registry.FindLive(id);
  if (ad == nullptr) return;
  // The ad is looked up once, so a handler that destroys it does not stop the rest of this round;
  // sets attached meanwhile wait for the next event.
  std::vector<DisplayAdHandlers> handlers = ad->handlers;
  for (const DisplayAdHandlers& h : handlers) {
    const auto& fn = pick(h);
    if (fn) fn(args...);
  }
}

}  // namespace

void DisplayAdRegistry::FireLoaded(AdId id) {
  Fire(
      *this, id, [](const DisplayAdHandlers& h) -> const auto& { return h.loaded; });
}

void DisplayAdRegistry::FireFailedToLoad(AdId id, const std::string& message) {
  Fire(
      *this, id, [](const DisplayAdHandlers& h) -> const auto& { return h.failedToLoad; }, message);
}

void DisplayAdRegistry::FireClosed(AdId id) {
  Fire(
      *this, id, [](const DisplayAdHandlers& h) -> const auto& { return h.closed; });
}

void DisplayAdRegistry::FireRewarded(AdId id) {
  Fire(
      *this, id, [](const DisplayAdHandlers& h) -> const auto& { return h.rewarded; });
}

}  // namespace platform
