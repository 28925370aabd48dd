#pragma once
#include "engine/platform/LaunchOptions.h"

namespace eng {

// Runs the game without a window or sound device on a fixed 1/60 s clock, driven by the
// options' script. Returns the process exit code.
int runHeadless(const LaunchOptions& options);

// Draws the current frame and writes it as a PNG (the 1024 x 768 design frame).
bool writeShot(const std::string& path);

}  // namespace eng
