#pragma once

#include <string>

namespace platform {

/// Hands a subject and a text to the device's way of sharing them with another app.
class ShareSheet {
 public:
  virtual ~ShareSheet() = default;

  /// Starts the share. Returns what the game should tell the player afterwards ("" when the
  /// device's own share screen speaks for itself).
  virtual std::string Share(const std::string& subject, const std::string& body) = 0;
};

}  // namespace platform
