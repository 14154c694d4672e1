#pragma once

#include "engine/core/Component.h"

/// Starts crash reporting: at its first-frame set-up it starts the asynchronous dependency check of
/// the engine's platform::CrashReportingApp service, once per creation, never retried. When the
/// check ends (on another thread) the continuation, which touches no game state, either creates the
/// default application and logs "Firebase Successfully Initialized...", or logs the error line
/// "Could not resolve all Firebase dependencies: <status name>".
class FirebaseCrashlytics : public engine::Component {
 protected:
  void OnFirstFrame() override;
};
