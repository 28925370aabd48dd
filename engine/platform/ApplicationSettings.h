#pragma once
// What the application tells the platform about itself before it starts: the engine names no
// game of its own. The application defines applicationSettings() (Application.h).
#include <string>
#include <vector>

#include "engine/text/FontLibrary.h"

namespace eng {

struct ApplicationSettings {
    // The desktop window's title.
    std::string windowTitle;
    // The writable directory's name under $XDG_DATA_HOME (or ~/.local/share) when no data
    // directory is given; "./<name>-data" when neither is set.
    std::string dataFolderName;
    // A file that only the application's resources folder holds: the "assets" folder beside
    // the program is taken as the resources folder when it has this file.
    std::string resourcesMarker;
    // Stand-ins for the font names the application uses, when the system lacks them.
    std::vector<FontSubstitute> fontSubstitutes;
};

}  // namespace eng
