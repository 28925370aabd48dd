/*
 * Poses a skeleton by sampling keyed timelines at one time and writing the results into its bones
 * and slots. Bones come first, then colours, then attachments; if two timelines drive the same
 * value, the later one in its list wins. Bone values are built from the setup data and not from
 * the current pose, so applying the same time again does not accumulate.
 */
#include "engine/anim/AnimationData.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"

namespace eng {
namespace {

// Sets the bone's x and/or y from the sampled channels, relative to the setup values.
void setAxes(BoneTimeline::Axes axes, const CurveTimeline::Values& v, float& x, float& y,
             float setupX, float setupY, bool multiply) {
    auto combine = [multiply](float setup, float keyed) { return multiply ? setup * keyed : setup + keyed; };
    switch (axes) {
        case BoneTimeline::Axes::Both:
            x = combine(setupX, v[0]);
            y = combine(setupY, v[1]);
            break;
        // A timeline for a single axis has one channel, so Y also reads v[0].
        case BoneTimeline::Axes::X: x = combine(setupX, v[0]); break;
        case BoneTimeline::Axes::Y: y = combine(setupY, v[0]); break;
    }
}

void applyBone(const BoneTimeline& t, Bone& bone, float time) {
    CurveTimeline::Values v{};
    if (!t.keys.sample(time, v)) return;
    const BoneData& d = *bone.data;
    switch (t.property) {
        // With a setup rotation of 30 and a key of 15 the bone gets 45, however often this runs.
        case BoneTimeline::Property::Rotate: bone.rotation = d.rotation + v[0]; break;
        case BoneTimeline::Property::Translate: setAxes(t.axes, v, bone.x, bone.y, d.x, d.y, false); break;
        case BoneTimeline::Property::Scale:
            setAxes(t.axes, v, bone.scaleX, bone.scaleY, d.scaleX, d.scaleY, true);
            break;
        case BoneTimeline::Property::Shear:
            setAxes(t.axes, v, bone.shearX, bone.shearY, d.shearX, d.shearY, false);
            break;
    }
}

void applyColor(const SlotColorTimeline& t, Slot& slot, float time) {
    CurveTimeline::Values v{};
    if (!t.keys.sample(time, v)) return;
    switch (t.channels) {
        case SlotColorTimeline::Channels::RGBA: slot.color = {v[0], v[1], v[2], v[3]}; break;
        // Keeping the current alpha lets separate RGB and Alpha timelines drive one slot in either
        // order.
        case SlotColorTimeline::Channels::RGB: slot.color = {v[0], v[1], v[2], slot.color.a}; break;
        case SlotColorTimeline::Channels::Alpha: slot.color.a = v[0]; break;
    }
}

void applyAttachment(const AttachmentTimeline& t, Skeleton& skeleton, float time) {
    if (t.times.empty() || time < t.times.front()) return;
    // Picks the last key at or before time, without blending: for times 0, 0.5 and 1, time 0.5
    // gives key 1. The times must be ascending with one name each. The early return above
    // guarantees that subtracting 1 does not go below zero.
    size_t key = size_t(std::upper_bound(t.times.begin(), t.times.end(), time) - t.times.begin()) - 1;
    skeleton.setAttachment(t.slot, t.names[key]);
}

}  // namespace

// The indices are used directly, so each timeline must have its default of -1 replaced by a valid
// bone or slot. The time is passed on without looping or clamping to duration.
void AnimationData::apply(Skeleton& skeleton, float time) const {
    for (const BoneTimeline& t : bones) applyBone(t, skeleton.bones()[t.bone], time);
    for (const SlotColorTimeline& t : colors) applyColor(t, skeleton.slots()[t.slot], time);
    for (const AttachmentTimeline& t : attachments) applyAttachment(t, skeleton, time);
}

}  // namespace eng
