#include "platform/StoreFileRescue.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/UtcTime.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanions[] = {"-wal", "-journal", "-shm"};

fs::path WithSuffix(const fs::path& path, const std::string& suffix) {
  return fs::path(path.string() + suffix);
}

bool AnyTaken(const fs::path& base) {
  if (StoreFileRescue::Exists(base)) return true;
  for (const char* suffix : kCompanions) {
    if (StoreFileRescue::Exists(WithSuffix(base, suffix))) return true;
  }
  return false;
}

}  // namespace

bool StoreFileRescue::Exists(const fs::path& path) {
  std::error_code ec;
  return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

StoreFileRescue::Look StoreFileRescue::LookAt(const fs::path& file, std::string* reason) {
  std::error_code ec;
  // Follows links, so a store kept elsewhere through a link is judged by what it points to.
  const fs::file_status status = fs::status(file, ec);
  if (status.type() == fs::file_type::not_found) return Look::kAbsentOrEmpty;
  if (ec) {
    *reason = ec.message();
    return Look::kCannotCheck;
  }
  if (status.type() != fs::file_type::regular) {
    *reason = "it is not a regular file";
    return Look::kNotAStore;
  }
  const std::uintmax_t size = fs::file_size(file, ec);
  if (!ec && size == 0) return Look::kAbsentOrEmpty;
  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in.is_open()) {
    *reason = errno != 0 ? std::strerror(errno) : "it cannot be opened for reading";
    return Look::kUnreadable;
  }
  char header[100] = {};
  if (!in.read(header, sizeof header)) {
    *reason = "it is too short to be a database";
    return Look::kNotAStore;
  }
  if (std::memcmp(header, "SQLite format 3", 16) != 0) {
    *reason = "it is not an SQLite database";
    return Look::kNotAStore;
  }
  // On a file shorter than one page SQLite sees an empty database and deletes the log next to it,
  // which may hold the only copy of the data; such a file is moved aside with its log instead.
  // The page size is big-endian at offset 16, where 1 stands for 65536.
  const unsigned raw = (static_cast<unsigned char>(header[16]) << 8) | static_cast<unsigned char>(header[17]);
  const std::uintmax_t pageSize = raw == 1 ? 65536 : raw;
  if (ec || size < pageSize) {
    *reason = "it is shorter than one database page";
    return Look::kNotAStore;
  }
  return Look::kMaybeSqlite;
}

bool StoreFileRescue::HasLogs(const fs::path& file) {
  return Exists(WithSuffix(file, "-wal")) || Exists(WithSuffix(file, "-journal"));
}

fs::path StoreFileRescue::MoveAside(const fs::path& file, const std::string& tag, std::string* error) {
  const fs::path stem =
      WithSuffix(file, "." + tag + "-" + FormatFileStampUtc(std::chrono::system_clock::now()));
  fs::path target = stem;
  for (int n = 2; AnyTaken(target); ++n) target = WithSuffix(stem, "-" + std::to_string(n));

  std::error_code ec;
  if (Exists(file)) {
    fs::rename(file, target, ec);
    if (ec) {
      *error = "could not move " + file.string() + " to " + target.string() + ": " + ec.message();
      return {};
    }
  }
  // The logs belong to the moved file: left behind, SQLite would replay them into the new store.
  for (const char* suffix : kCompanions) {
    const fs::path companion = WithSuffix(file, suffix);
    if (!Exists(companion)) continue;
    fs::rename(companion, WithSuffix(target, suffix), ec);
    if (ec && std::strcmp(suffix, "-shm") != 0) {
      *error =
          (Exists(target) ? "moved " + file.string() + " to " + target.string() + " but " : std::string()) +
          "could not move " + companion.string() + ": " + ec.message();
      return {};
    }
  }
  return target;
}

}  // namespace platform
