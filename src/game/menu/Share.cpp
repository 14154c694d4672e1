/*
 * Passes the configured texts to the device's share service and shows any message it returns in
 * the notice, which a delayed call to a registered operation hides again.
 */
#include "game/menu/Share.h"

#include "engine/core/DebugLog.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "platform/ShareSheet.h"

Share::Share() {
  DefineOperation("shareText", [this] { shareText(); });
  DefineOperation("HideNotice", [this] { HideNotice(); });
}

void Share::shareText() {
  auto* sheet = GetEngine().Service<platform::ShareSheet>();
  if (sheet == nullptr) {
    engine::DebugLog::Write("Share.shareText: this device offers no share function");
    return;
  }
  const std::string message = sheet->Share(subject, body);
  if (message.empty() || notice == nullptr) return;
  notice->SetValue(message);
  notice->Object().SetActive(true);
  // Sharing again while the notice is up restarts its full time; the earlier pending call would
  // otherwise hide the new message too soon.
  CancelCall("HideNotice");
  CallLater("HideNotice", kNoticeSeconds);
}

void Share::HideNotice() {
  if (notice != nullptr) notice->Object().SetActive(false);
}
