#pragma once

#include <functional>
#include <string>

namespace platform {

/// What the dependency check found.
enum class DependencyStatus {
  kAvailable,              ///< everything the crash reporter needs is there
  kUnavailableDisabled,    ///< a needed service is turned off on the device
  kUnavailableInvalid,     ///< a needed service is broken
  kUnavailableMissing,     ///< a needed service is not there
  kUnavailablePermission,  ///< the game may not use a needed service
  kUnavailableUpdateRequired,
  kUnavailableUpdating,
  kUnavailableOther,
};

/// The status's name as it appears in log lines, e.g. "UnavailableMissing".
std::string DependencyStatusName(DependencyStatus status);

/// The application behind crash reporting and analytics: an asynchronous check that the device has
/// what it needs, and the default application on which the crash reporter rests.
class CrashReportingApp {
 public:
  using Continuation = std::function<void(DependencyStatus)>;

  virtual ~CrashReportingApp() = default;

  /// Checks (and where it can, fixes) the device's dependencies in the background and then runs
  /// continuation once with the result, on another thread. The continuation must touch no game
  /// state; the app waits for it before it is destroyed.
  virtual void CheckAndFixDependenciesAsync(Continuation continuation) = 0;
  /// Creates and initialises the default application (starting the crash reporter). May be called
  /// from the continuation's thread; a second call does nothing.
  virtual void CreateDefaultApp() = 0;
};

}  // namespace platform
