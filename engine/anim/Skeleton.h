#pragma once
// A live pose of a SkeletonData: each bone's local transform (what animations change) and its
// world transform (what drawing uses), each slot's colour and attachment. Spine conventions:
// y up, angles counter-clockwise; "world" is the skeleton's own space, which the node that
// shows it maps into the scene.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace eng {

struct Bone {
    const BoneData* data = nullptr;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    // World transform: a point (px, py) in bone space lands at
    // (a*px + b*py + worldX, c*px + d*py + worldY).
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;

    // Direction of the bone's x axis in the world, degrees counter-clockwise.
    float worldRotationX() const;
    float worldScaleX() const;
    float worldScaleY() const;
};

struct Slot {
    const SlotData* data = nullptr;
    SpineColor color;
    int attachment = -1;  // index into SkeletonData::attachments, -1 for none
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const SkeletonData& data() const { return *data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    // Null when there is no bone of that name.
    const Bone* findBone(const std::string& name) const;
    const Slot* findSlot(const std::string& name) const;

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    // Shows the attachment of that name from the default skin in the slot (empty = none). An
    // attachment the skin lacks leaves the slot empty.
    void setAttachment(int slot, const std::string& name);

    // Recomputes every bone's world transform, parents first.
    void updateWorldTransform();

private:
    void updateBone(Bone& bone);

    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
};

}  // namespace eng
