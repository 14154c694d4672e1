/*
 * Install notes the directory even when it is set to answer false.
 */
#include "platform/RecordingCrashReporter.h"

namespace platform {

bool RecordingCrashReporter::Install(const std::filesystem::path& dataDir) {
  installs_.push_back(dataDir);
  return installResult_;
}

}  // namespace platform
