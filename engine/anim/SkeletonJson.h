#pragma once
// Reads a Spine skeleton JSON file (3.7, 3.8 and 4.x layouts) into a SkeletonData. Positions,
// lengths, sizes and translations are multiplied by `scale`. What this runtime does not play
// (meshes, constraints, events, draw-order keys, ...) is skipped and named in `warnings`;
// errors (malformed JSON, unknown bone or slot names, unsorted keys) fail the whole read.
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace eng {

class SkeletonJson {
public:
    struct Result {
        bool ok = false;
        std::string error;                  // why the read failed, when !ok
        std::vector<std::string> warnings;  // features skipped, each named once
    };

    static Result parse(const std::string& text, float scale, SkeletonData& out);
};

}  // namespace eng
