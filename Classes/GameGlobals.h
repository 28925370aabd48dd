#pragma once
// The globals every screen shares: the design size, the sound switches and the language index
// (ScalePixels, the height percentage for the ad-banner scaling, is the host's: HostCallbacks.h).
#include "HostCallbacks.h"
#include "engine/base/Geometry.h"

// The design size every screen lays itself out in: 1024 x 768 once launch has run.
extern eng::Size My_ScreenSize;
// Sound switches, 1 = on, 0 = off: background music, and effects with voice lines.
extern int musicBG;
extern int musicVocal;
// The current language index, 0-54 (GameApplication's table); 13 at start.
extern int LanguageID;
