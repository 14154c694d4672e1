#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

/// The share button's controller: hands subject and body to the device's share function (the
/// platform::ShareSheet service: the Android send intent on a phone, the clipboard on the desktop).
/// When the device has something to tell the player (the desktop's "copied"), notice shows it for
/// kNoticeSeconds.
class Share : public engine::Component {
 public:
  Share();

  /// Subject line handed to the share function (configuration of a release).
  std::string subject = "Bus Route";
  std::string body = "GAME LINK HERE + DESCRIPTION";
  /// Where the device's answer is shown; its object is hidden again after kNoticeSeconds. May be null.
  engine::Text* notice = nullptr;

  static constexpr double kNoticeSeconds = 3.0;

  /// Starts the share. Without a share service it writes one debug log line and does nothing.
  void shareText();
  void HideNotice();
};
