#pragma once
// One call the game made on the audio engine, as the automation dump prints it.
#include <string>

namespace eng {

struct AudioCall {
    long frame = 0;    // director frame when the call was made
    std::string call;  // the AudioEngine method's name, e.g. "playEffect"
    std::string file;  // the name as the game passed it
    std::string path;  // the file played, relative to the resources ("" when none was found)
    int id = 0;        // effect id: returned by playEffect, passed to stopEffect
    bool loop = false;
    float volume = 0;  // the volume applied, 0..1
    bool hasFile = false, hasPath = false, hasId = false, hasLoop = false, hasVolume = false;
};

}  // namespace eng
