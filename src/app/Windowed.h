// Windowed: the game and `volley watch` in the desktop client's window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace volley::app {

// True when this build has the desktop client (VOLLEY_BUILD_DESKTOP).
bool DesktopAvailable();

// The game in its window: the real start-up, played with mouse, keyboard or pad. Exit codes:
// 0 closed (or the screenshot was written), 1 the game could not start, 2 no display.
int RunGameWindow(const CommandLine& options);

// `volley watch --mode io|battleroyale|arena|bossfight [--bots N] [--bottles N]`: the window
// on matches that the autopilot plays, one after another, over a temporary data folder unless
// --data-dir is given. With --benchmark it runs --frames frames as fast as it can and prints the
// frame times. Exit codes as RunGameWindow, and 2 for bad arguments.
int RunWatchCommand(const CommandLine& options);

// `volley --script FILE` (without --headless): the UI driver's steps on the game in its window,
// each frame drawn; `screenshot FILE` steps write PNGs. Exit codes as the headless driver's, and
// 2 without a display.
int RunScriptInWindow(const CommandLine& options);

}  // namespace volley::app
