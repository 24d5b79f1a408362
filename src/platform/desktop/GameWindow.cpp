/*
 * Owns the SDL window and its OpenGL context, and converts the window's size to and from one line
 * of text. open() starts SDL, the window and the context in that order, and close() undoes
 * whatever part of it succeeded. The windowed size is kept apart from the live one, so that it
 * survives a spell in fullscreen. On X11 a lost display ends the process through a handler of its
 * own.
 */
#include "platform/desktop/GameWindow.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <epoxy/gl.h>

namespace volley::desktop {

namespace {

// A global, because Xlib's handler receives only the display and no pointer of ours.
void (*g_displayLost)() = nullptr;

// Xlib does not allow a return from this handler. The callback runs first so that what it writes
// is flushed; _Exit then skips destructors and exit handlers, which could touch the dead
// connection.
int displayGone(Display*) {
  std::fputs("volley: the display went away: the game saves and closes (start it again, or use --headless)\n", stderr);
  if (g_displayLost) g_displayLost();
  std::fflush(nullptr);
  std::_Exit(3);
}

constexpr int MinSide = 320;
constexpr int MaxSide = 16384;

// Takes one number off the front of `text`, so calls can be chained. Blanks are skipped by hand
// because from_chars does not; a number too large for int fails.
bool readInt(std::string_view& text, int& out) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\n')) text.remove_prefix(1);
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc()) return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return true;
}

}  // namespace

// All or nothing: "1280 720 0" gives a 1280x720 window, while "100 720 0", "1280 720 2" or extra
// text gives the default size.
WindowSize ParseWindowSize(std::string_view text) {
  WindowSize parsed;
  int w = 0, h = 0, full = 0;
  if (!readInt(text, w) || !readInt(text, h) || !readInt(text, full)) return WindowSize{};
  for (const char c : text)
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return WindowSize{};
  if (w < MinSide || h < MinSide || w > MaxSide || h > MaxSide || (full != 0 && full != 1)) return WindowSize{};
  parsed.width = w;
  parsed.height = h;
  parsed.fullscreen = full == 1;
  return parsed;
}

// Writes the three numbers ParseWindowSize() reads; even the longest ints fit the buffer.
std::string FormatWindowSize(const WindowSize& size) {
  char text[64];
  std::snprintf(text, sizeof text, "%d %d %d\n", size.width, size.height, size.fullscreen ? 1 : 0);
  return text;
}

GameWindow::~GameWindow() { close(); }

bool GameWindow::open(const std::string& title, const WindowSize& size, std::string& error) {
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive as fingers, not as a mouse too
  SDL_SetHint(SDL_HINT_VIDEO_HIGHDPI_DISABLED, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display to open the game window on (") + SDL_GetError() + ")";
    return false;
  }
  videoStarted_ = true;
  // The attributes must be set before the window is created, since SDL picks the window's pixel
  // format from them.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  windowed_ = size;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  // Desktop fullscreen covers the screen without changing its video mode.
  if (size.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.width, size.height, flags);
  if (!window_) {
    error = std::string("the game window could not be opened (") + SDL_GetError() + ")";
    close();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, MinSide, MinSide * 3 / 4);
  SDL_SysWMinfo wm;
  // SDL checks this version before filling in the structure, so it must be set first.
  SDL_VERSION(&wm.version);
  // The handler applies to the whole process and is installed only where SDL really runs on X11.
  if (SDL_GetWindowWMInfo(window_, &wm) && wm.subsystem == SDL_SYSWM_X11) XSetIOErrorHandler(&displayGone);
  context_ = SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("no OpenGL 3.3 core context (") + SDL_GetError() + ")";
    close();
    return false;
  }
  // Needs the context created above to be current. The version is major times ten plus minor, so
  // 3.3 reads as 33.
  if (epoxy_gl_version() < 33) {
    error = "the OpenGL driver offers version " + std::to_string(epoxy_gl_version()) + ", 33 is needed";
    close();
    return false;
  }
  // A driver that refuses vsync is no failure; the result is only remembered.
  vsync_ = SDL_GL_SetSwapInterval(1) == 0;
  return true;
}

void GameWindow::SetDisplayLost(void (*onLost)()) { g_displayLost = onLost; }

// The context goes before its window, and the window before SDL's video. Clearing each member
// makes a second call harmless, as when the destructor follows a failed open().
void GameWindow::close() {
  if (context_) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS);
  videoStarted_ = false;
}

void GameWindow::toggleFullscreen() {
  if (!window_) return;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  // Saved before the switch, because afterwards the window reports the fullscreen size.
  if (!full) SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
  SDL_SetWindowFullscreen(window_, full ? 0u : static_cast<Uint32>(SDL_WINDOW_FULLSCREEN_DESKTOP));
}

void GameWindow::drawableSize(int& width, int& height) const {
  // Never below 1 on either side, with or without a window, so callers can divide by the result.
  width = height = 1;
  if (window_) SDL_GL_GetDrawableSize(window_, &width, &height);
  width = std::max(width, 1);
  height = std::max(height, 1);
}

// In fullscreen this gives the last windowed size with the flag set. An open window's size is
// clamped to the range ParseWindowSize() accepts: 400x260 is reported as 400x320.
WindowSize GameWindow::size() const {
  WindowSize s = windowed_;
  if (!window_) return s;
  s.fullscreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (!s.fullscreen) SDL_GetWindowSize(window_, &s.width, &s.height);
  s.width = std::clamp(s.width, MinSide, MaxSide);
  s.height = std::clamp(s.height, MinSide, MaxSide);
  return s;
}

void GameWindow::swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace volley::desktop
