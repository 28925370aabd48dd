#pragma once
#include "engine/platform/LaunchOptions.h"

namespace eng {

// Runs the game in a resizable SDL window with real sound, 60 frames a second: the design frame
// stretched to the window, the mouse as one finger, Escape and Backspace as the back key, the
// arrow keys as the game's arrow keys, minimising and restoring as background and foreground.
// The window closes when the host asks to leave the game. A script, when given, drives it as it
// does headless. Without a display it says so and suggests --headless. Returns the process exit
// code.
int runDesktop(const LaunchOptions& options);

}  // namespace eng
