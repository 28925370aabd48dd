#pragma once
#include "engine/platform/LaunchOptions.h"

namespace eng {

// Runs the game in a resizable SDL window with real sound: the design frame stretched to the
// window, the mouse as one finger, Escape and Backspace as the back key, minimising and
// restoring as background and foreground. A script, when given, drives it as it does headless.
// Returns the process exit code.
int runDesktop(const LaunchOptions& options);

}  // namespace eng
