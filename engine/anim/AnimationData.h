#pragma once
// One named Spine animation: keyed timelines over bones and slots. Values are Spine's: a
// rotation adds degrees to the setup rotation, a translation adds to the setup position, a
// scale multiplies the setup scale, a shear adds; colours and attachments replace the slot's.
#include <string>
#include <vector>

#include "engine/anim/CurveTimeline.h"

namespace eng {

class Skeleton;

struct BoneTimeline {
    enum class Property { Rotate, Translate, Scale, Shear };
    // Which of the bone's x / y the channels drive: both (channel 0 = x, 1 = y) or one of them
    // (channel 0). Rotate uses X.
    enum class Axes { Both, X, Y };

    int bone = -1;
    Property property = Property::Rotate;
    Axes axes = Axes::X;
    CurveTimeline keys{1};
};

struct SlotColorTimeline {
    // RGBA: four channels; RGB: three (alpha untouched); Alpha: one.
    enum class Channels { RGBA, RGB, Alpha };

    int slot = -1;
    Channels channels = Channels::RGBA;
    CurveTimeline keys{4};
};

struct AttachmentTimeline {
    int slot = -1;
    std::vector<float> times;
    std::vector<std::string> names;  // empty name = no attachment
};

struct AnimationData {
    std::string name;
    float duration = 0;  // the last key time over every timeline, unsupported ones included
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<AttachmentTimeline> attachments;

    // Poses `skeleton` at `time` seconds into the animation. Properties no timeline keys at that
    // time are left as they are (the caller starts from the setup pose).
    void apply(Skeleton& skeleton, float time) const;
};

}  // namespace eng
