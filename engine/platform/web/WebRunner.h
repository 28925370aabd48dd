#pragma once
// The game in a browser page. The page's script drives it through the td_web_* functions
// (WebRunner.cpp): it steps frames on its own clock, or, in automation mode, runs scripts of the
// headless commands on the fixed 1/60 s clock, and copies each drawn frame to its canvas.
#include <functional>

#include "engine/platform/LaunchOptions.h"

namespace eng {

// Prepares and launches the game; the page's frames then drive it. False when it cannot start.
bool startWeb(const LaunchOptions& options);

// Work the first screens do the first time and that is slow in the browser (parsing the texts,
// loading line-breaking rules and fonts), done ahead when the page calls td_web_prepare (while
// the splash shows, or before an automation page is ready). It must leave the game's state as it
// was.
void setWebPrepare(std::function<void()> prepare);

}  // namespace eng
