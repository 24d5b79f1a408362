// GameWindow: the SDL2 window with its OpenGL 3.3 core context, and the size it remembers.
#pragma once

#include <string>
#include <string_view>

struct SDL_Window;

namespace volley::desktop {

// The size a window opens at: what the player left it at, kept in a small text file of the data
// folder ("1280 720 0": width, height, full screen).
struct WindowSize {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
};

// Damaged, partial or absurd text gives the default size; sizes are held to 320 … 16384.
WindowSize ParseWindowSize(std::string_view text);
std::string FormatWindowSize(const WindowSize& size);

class GameWindow {
 public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // Starts SDL's video, opens a resizable high-DPI window and makes its context current, with
  // vsync where the driver offers it. False with the reason when there is no display or no
  // OpenGL 3.3 core context.
  bool open(const std::string& title, const WindowSize& size, std::string& error);
  void close();

  void toggleFullscreen();
  // Pixels of the framebuffer (larger than the window's size on a high-DPI screen); ≥ 1.
  void drawableSize(int& width, int& height) const;
  // The window's size in screen points, for remembering; the full-screen flag as it is now.
  WindowSize size() const;
  void swap();
  bool vsync() const { return vsync_; }
  SDL_Window* handle() const { return window_; }

  // What runs when the display goes away under the window (the X server ends, the connection
  // breaks): the game can no longer draw, so it says so in one line, runs `onLost` (save what
  // must not be lost) and ends with exit code 3, instead of Xlib's bare exit.
  static void SetDisplayLost(void (*onLost)());

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  bool vsync_ = false;
  bool videoStarted_ = false;
  WindowSize windowed_;  // size before going full screen
};

}  // namespace volley::desktop
