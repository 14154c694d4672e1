#include "app/assets/SdlAssetSource.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "scenes/AssetPaths.h"

namespace app {

SdlAssetSource& SdlAssetSource::Game() {
#if defined(__ANDROID__)
  // Relative names are read from the APK's assets/ folder, where the build copies assets/.
  static SdlAssetSource game([] { return std::filesystem::path(); });
#else
  static SdlAssetSource game([] { return AssetPaths::Root(); });
#endif
  return game;
}

engine::AssetBytes SdlAssetSource::Read(std::string_view name) const {
  engine::AssetBytes out;
  out.where = Join(root_ ? root_() : std::filesystem::path(), name);
  errno = 0;
  SDL_RWops* file = SDL_RWFromFile(out.where.c_str(), "rb");
  if (file == nullptr) {
    // On the desktop SDL opens with stdio and errno says why; inside an APK only SDL's text does.
    out.problem = errno != 0 ? std::strerror(errno) : SDL_GetError();
    if (out.problem.empty()) out.problem = "cannot be opened";
    return out;
  }
  // The size only sizes the buffer: some streams cannot tell it, and a directory tells nonsense.
  const Sint64 size = SDL_RWsize(file);
  if (size > 0 && size <= static_cast<Sint64>(kMaxBytes)) out.bytes.reserve(static_cast<std::size_t>(size));
  SDL_ClearError();
  char chunk[16384];
  for (;;) {
    const std::size_t got = SDL_RWread(file, chunk, 1, sizeof chunk);
    if (got == 0) break;
    if (out.bytes.size() + got > kMaxBytes) {
      out.bytes.clear();
      out.problem = "larger than " + std::to_string(kMaxBytes >> 20) + " MiB";
      break;
    }
    out.bytes.append(chunk, got);
  }
  // SDL_RWread gives 0 both at the end and on an error (a directory, an I/O fault); only the
  // error sets SDL's message.
  if (out.ok() && *SDL_GetError() != '\0') {
    out.bytes.clear();
    out.problem = errno != 0 ? std::strerror(errno) : SDL_GetError();
  }
  SDL_RWclose(file);
  return out;
}

}  // namespace app
