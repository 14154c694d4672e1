#pragma once

#include <string>

struct SDL_Window;

namespace app {

/// The desktop window with its OpenGL 3.3 core context. Works on Mesa's software renderer.
class SdlWindow {
 public:
  struct Options {
    std::string title = "Bus Route";
    int width = 1280;         ///< logical pixels
    int height = 720;         ///< logical pixels
    bool fullscreen = false;  ///< desktop-sized borderless fullscreen
    bool vsync = true;        ///< swap waits for the display (adaptive when offered)
    bool hidden = false;      ///< no visible window (still renders), for tools
  };

  SdlWindow() = default;
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Initialises SDL video, opens the window and makes the context current. Returns false and fills
  /// Error() when any step fails (no display, no GL 3.3).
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
