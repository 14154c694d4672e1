#pragma once

#include <string>

#include "platform/AndroidBridge.h"
#include "platform/ShareSheet.h"

namespace platform {

/// The Android share: a plain-text send intent started on the current activity, through the bridge,
/// in seven calls: new android.content.Intent(); setAction(Intent.ACTION_SEND);
/// setType("text/plain"); putExtra(Intent.EXTRA_SUBJECT, subject); putExtra(Intent.EXTRA_TEXT,
/// body); the activity from the player class's static "currentActivity"; startActivity(intent).
/// No chooser is built around the intent.
class AndroidShareSheet : public ShareSheet {
 public:
  /// The engine's Android player class, whose static field "currentActivity" is the running activity.
  static constexpr const char* kPlayerClass = "com.busroute.engine.GamePlayer";
  static constexpr const char* kIntentClass = "android.content.Intent";

  explicit AndroidShareSheet(AndroidBridge& bridge) : bridge_(bridge) {}
  std::string Share(const std::string& subject, const std::string& body) override;

 private:
  AndroidBridge& bridge_;
};

}  // namespace platform
