#pragma once

#include <string>

struct SDL_Window;

namespace app {

/// The game's window with its OpenGL 3.3 core context, or an OpenGL ES 3.0 context (as phones
/// have) when asked. Works on Mesa's software renderer either way.
class SdlWindow {
 public:
  struct Options {
    std::string title = "Bus Route";
    int width = 1280;         ///< logical pixels
    int height = 720;         ///< logical pixels
    bool fullscreen = false;  ///< desktop-sized borderless fullscreen
    bool vsync = true;        ///< swap waits for the display (adaptive when offered)
    bool hidden = false;      ///< no visible window (still renders), for tools
    bool gles = false;        ///< OpenGL ES 3.0 through EGL instead of desktop GL 3.3 core
  };

  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Initialises SDL video, opens the window and makes the context current. Returns false and fills
  /// Error() when any step fails (no display, no GL 3.3 or ES 3.0).
  bool Open(const Options& options);
  void Close();

  void SwapBuffers();
  void ToggleFullscreen();
  /// Covers the whole display (on) or returns to the window's earlier size and place (off).
  void SetFullscreen(bool on);
  bool Fullscreen() const { return fullscreen_; }

  /// Size of the GL framebuffer in pixels (differs from the window size on high-DPI screens).
  void DrawableSize(int& width, int& height) const;
  /// Size of the window in the pointer's units.
  void WindowSize(int& width, int& height) const;
  /// The GL renderer string, e.g. "llvmpipe (LLVM ...)".
  std::string GlRendererName() const;
  /// The GL version string, e.g. "OpenGL ES 3.2 Mesa 22.3.6".
  std::string GlVersionName() const;

  const std::string& Error() const { return error_; }
  SDL_Window* Handle() const { return window_; }

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool fullscreen_ = false;
  int windowedX_ = 0, windowedY_ = 0, windowedW_ = 1280, windowedH_ = 720;
  std::string error_;
};

}  // namespace app
