#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// What the engine knows of the device: graphics quality, network reachability, the overall
/// listener volume, outbound links, the quit request and whether play is by touch. The desktop front end and
/// tests read and set these directly.
class DeviceState {
 public:
  /// Graphics quality level: 1 low, 3 medium, 5 high (default 3). Other values are kept as given;
  /// the renderer treats them as the nearest level.
  int QualityLevel() const { return qualityLevel_; }
  void SetQualityLevel(int level) { qualityLevel_ = level; }

  /// Whether the device reports any network reachability (default true; tests flip it).
  bool NetworkReachable() const { return networkReachable_; }
  void SetNetworkReachable(bool reachable) { networkReachable_ = reachable; }

  /// Overall listener volume, 0..1 (default 1); values outside are clamped.
  float ListenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume) { listenerVolume_ = volume < 0 ? 0 : (volume > 1 ? 1 : volume); }

  /// Opens a link in the device's browser; every request is also kept for tests.
  void OpenUrl(const std::string& url);
  void SetUrlOpener(std::function<void(const std::string&)> opener) { urlOpener_ = std::move(opener); }
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }

  /// Whether the player plays by touch (a phone, or a finger seen on the screen; default false):
  /// texts then name the on-screen controls instead of keys.
  bool TouchFirst() const { return touchFirst_; }
  void SetTouchFirst(bool touch) { touchFirst_ = touch; }

  /// Asks the application to quit after the current frame.
  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

 private:
  int qualityLevel_ = 3;
  bool networkReachable_ = true;
  float listenerVolume_ = 1.0f;
  bool quitRequested_ = false;
  bool touchFirst_ = false;
  std::vector<std::string> openedUrls_;
  std::function<void(const std::string&)> urlOpener_;
};

}  // namespace engine
