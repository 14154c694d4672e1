/*
 * Reads a whole file into memory in 16 KiB chunks and reports failure through the result's problem
 * text. An absolute name, or an empty root, leaves the name as given.
 */
#include "engine/assets/AssetSource.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace engine {

std::string AssetSource::Join(const std::filesystem::path& root, std::string_view name) {
  const std::filesystem::path asset(name);
  if (asset.is_absolute() || root.empty()) return std::string(name);
  return (root / asset).string();
}

AssetBytes FileAssetSource::Read(std::string_view name) const {
  AssetBytes out;
  out.where = Join(root_ ? root_() : std::filesystem::path(), name);
  // Cleared so that a failed open cannot report an error left by an earlier call.
  errno = 0;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(out.where.c_str(), "rb"),
                                                             &std::fclose);
  if (!file) {
    out.problem = errno != 0 ? std::strerror(errno) : "cannot be opened";
    return out;
  }
  char chunk[16384];
  std::size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) {
    // Tested before appending, so bytes never exceeds the limit; exactly 64 MiB still passes.
    // Partial data is dropped on refusal.
    if (out.bytes.size() + got > kMaxBytes) {
      out.bytes.clear();
      out.problem = "larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
      return out;
    }
    out.bytes.append(chunk, got);
  }
  // A directory opens on some systems and reads as an error, not as an empty file.
  if (std::ferror(file.get())) {
    out.bytes.clear();
    out.problem = errno != 0 ? std::strerror(errno) : "read error";
  }
  return out;
}

}  // namespace engine
