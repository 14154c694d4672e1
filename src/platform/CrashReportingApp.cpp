/*
 * Maps each dependency status to fixed text through one switch.
 */
#include "platform/CrashReportingApp.h"

namespace platform {

std::string DependencyStatusName(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::kAvailable:
      return "Available";
    case DependencyStatus::kUnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::kUnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::kUnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::kUnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::kUnavailableUpdateRequired:
      return "UnavailableUpdateRequired";
    case DependencyStatus::kUnavailableUpdating:
      return "UnavailableUpdating";
    // Leaves the switch to share the final return with values outside the enumerators. Without a
    // default label, compilers can warn when a new status has no case.
    case DependencyStatus::kUnavailableOther:
      break;
  }
  return "UnavailableOther";
}

}  // namespace platform
