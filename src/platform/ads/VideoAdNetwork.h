#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace platform {

/// How a shown video ended.
enum class VideoResult : std::int32_t {
  kFailed = 0,    ///< could not be shown
  kSkipped = 1,   ///< closed before its end
  kFinished = 2,  ///< watched to the end
};

/// The video ad network, as the game uses it: named placements that are loaded and shown.
/// Result callbacks come on the main thread.
class VideoAdNetwork {
 public:
  virtual ~VideoAdNetwork() = default;

  virtual bool IsInitialized() const = 0;
  /// Starts the network with the game id; IsInitialized turns true when it is up.
  virtual void Initialize(const std::string& gameId) = 0;

  /// Whether the placement holds a video that can be shown now.
  virtual bool IsReady(const std::string& placement) const = 0;
  virtual void Load(const std::string& placement) = 0;

  /// Shows the placement's video; nothing is reported back.
  virtual void Show(const std::string& placement) = 0;
  /// Shows the placement's video and reports how it ended (kFailed at once when it is not ready).
  virtual void Show(const std::string& placement, std::function<void(VideoResult)> onResult) = 0;
};

}  // namespace platform
