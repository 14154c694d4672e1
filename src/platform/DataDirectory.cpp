#include "platform/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "engine/core/DebugLog.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

fs::path Absolute(const fs::path& path) {
  std::error_code ec;
  fs::path absolute = fs::absolute(path, ec);
  return ec ? path : absolute;
}

fs::path HomeDirectory() {
  std::string home = Environment("HOME");
  if (!home.empty()) return home;
  // getpwuid_r needs a caller buffer; the suggested size may be -1 (no limit known).
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir) {
    return found->pw_dir;
  }
  return Absolute(".");
}

bool HoldsSave(const fs::path& dir) {
  std::error_code ec;
  return fs::is_regular_file(dir / "preferences.db", ec);
}

}  // namespace

DataDirectory::DataDirectory(const fs::path& explicitPath, const PrefPathProvider& prefPath) {
  if (!explicitPath.empty()) {
    path_ = Absolute(explicitPath);
    source_ = Source::kExplicit;
    return;
  }
  const std::string fromEnvironment = Environment(kEnvironmentVariable);
  if (!fromEnvironment.empty()) {
    path_ = Absolute(fromEnvironment);
    source_ = Source::kEnvironment;
    return;
  }
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  const fs::path xdg = Environment("XDG_DATA_HOME");
  if (!xdg.empty() && xdg.is_absolute()) {
    path_ = xdg / "busroute";
    source_ = Source::kXdgDataHome;
  } else {
    path_ = HomeDirectory() / ".local" / "share" / "busroute";
    source_ = Source::kHome;
  }
  const fs::path device = prefPath ? prefPath() : fs::path();
  if (device.empty()) return;
  // The earlier default stays in use while it holds the only save: moving a live store (and its
  // journal, log and crash reports) is a step that can fail halfway, and keeping it loses nothing.
  if (HoldsSave(path_) && !HoldsSave(device)) {
    note_ = "Data directory: keeping the earlier save in " + path_.string() + " (the device folder " +
            device.string() + " holds none)";
    return;
  }
  path_ = Absolute(device);
  source_ = Source::kPrefPath;
}

bool DataDirectory::Create(std::string* message) const {
  std::error_code ec;
  const fs::file_status status = fs::status(path_, ec);
  std::string line;
  if (fs::is_directory(status)) return true;
  if (status.type() == fs::file_type::not_found) {
    fs::create_directories(path_, ec);
    if (!ec && fs::is_directory(path_, ec)) return true;
    line = "Data directory " + path_.string() +
           " cannot be created: " + (ec ? ec.message() : std::string("a file of that name is in the way"));
  } else if (ec) {
    // Not knowing is not the same as missing: a folder on the way may not be entered.
    line = "Data directory " + path_.string() + " cannot be checked: " + ec.message();
  } else {
    line = "Data directory " + path_.string() + " is not a directory (a file of that name is in the way)";
  }
  engine::DebugLog::Write(line);
  if (message) *message = line;
  return false;
}

}  // namespace platform
