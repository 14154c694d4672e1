#pragma once

namespace app {

/// The fonts the interface is drawn with, as names for the asset source (SdlAssetSource): on the
/// desktop Debian's DejaVu files (package fonts-dejavu-core), read from the file system; on Android
/// the same two files, which the package build copies into its assets/fonts/.
struct GameFonts {
#if defined(__ANDROID__)
  static constexpr const char* kRegular = "fonts/DejaVuSans.ttf";
  static constexpr const char* kBold = "fonts/DejaVuSans-Bold.ttf";
#else
  static constexpr const char* kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
#endif
};

}  // namespace app
