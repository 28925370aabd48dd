#pragma once
// The automation dump: the game's state as one JSON object (frame and time, the running screen,
// the globals and host calls registered with StateRegistry, the user-defaults store, the node tree,
// the audio calls and the engine log).
#include <string>

namespace eng {

class StateDump {
public:
    static StateDump& instance();

    // The whole dump as JSON text.
    std::string dumpJson(bool pretty) const;

};

}  // namespace eng
