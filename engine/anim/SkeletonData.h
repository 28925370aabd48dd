#pragma once
// The setup definition of a Spine skeleton as read from its JSON file: bones (parents first),
// slots in draw order, region attachments grouped by skin, and the animations. Plain data: a
// live Skeleton poses a copy of it, nothing here changes while it plays.
//
// Conventions are Spine's: y up, angles in degrees counter-clockwise.
#include <map>
#include <string>
#include <vector>

#include "engine/anim/AnimationData.h"

namespace eng {

// An RGBA colour with channels in 0..1.
struct SpineColor {
    float r = 1, g = 1, b = 1, a = 1;
};

// How a bone takes its parent's transform.
enum class InheritMode { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct BoneData {
    std::string name;
    int parent = -1;  // index of an earlier bone, -1 for a root
    float length = 0;
    float x = 0, y = 0, rotation = 0;
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    InheritMode inherit = InheritMode::Normal;
};

enum class SpineBlend { Normal, Additive, Multiply, Screen };

struct SlotData {
    std::string name;
    int bone = -1;
    SpineColor color;
    std::string attachment;  // setup attachment's name in the skin, empty for none
    SpineBlend blend = SpineBlend::Normal;
};

// A textured rectangle centred at (x, y) in its bone's space.
struct RegionAttachmentData {
    std::string name;
    std::string path;  // atlas region name (the attachment name when the JSON gives no path)
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    float width = 0, height = 0;
    SpineColor color;
};

struct SkinData {
    std::string name;
    // slot index -> attachment name -> index into SkeletonData::attachments
    std::map<int, std::map<std::string, int>> attachments;

    // -1 when the skin has no such attachment for the slot.
    int find(int slot, const std::string& name) const;
};

struct SkeletonData {
    std::string version;  // the editor version the file names, e.g. "3.8.99"
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<RegionAttachmentData> attachments;
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;

    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    const SkinData* findSkin(const std::string& name) const;
    const SkinData* defaultSkin() const { return findSkin("default"); }
    const AnimationData* findAnimation(const std::string& name) const;
};

}  // namespace eng
