#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace platform {

/// Loads in progress in a desktop stand-in network, each with the seconds it still needs. Keys are
/// ad ids or placement names.
template <class Key>
class PendingLoads {
 public:
  /// Starts a load; a key already loading keeps its own time.
  void Start(const Key& key, double seconds) {
    if (!Contains(key)) loads_.emplace_back(key, seconds);
  }
  bool Contains(const Key& key) const {
    return std::any_of(loads_.begin(), loads_.end(), [&](const auto& l) { return l.first == key; });
  }
  void Drop(const Key& key) {
    std::erase_if(loads_, [&](const auto& l) { return l.first == key; });
  }
  /// Counts every load down by seconds; returns the keys whose time is up, in the order started.
  std::vector<Key> Advance(double seconds) {
    std::vector<Key> done;
    for (auto& l : loads_) {
      l.second -= seconds;
      if (l.second <= 1e-9) done.push_back(l.first);
    }
    std::erase_if(loads_, [](const auto& l) { return l.second <= 1e-9; });
    return done;
  }

 private:
  std::vector<std::pair<Key, double>> loads_;
};

}  // namespace platform
