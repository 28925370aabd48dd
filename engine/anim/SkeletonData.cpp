/*
 * Looks up parts of a skeleton definition by name with linear scans, giving an index or a pointer
 * into the definition's own vectors.
 */
#include "engine/anim/SkeletonData.h"

namespace eng {
namespace {

// The first match wins when names repeat.
template <class T>
int indexByName(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return int(i);
    return -1;
}

}  // namespace

int SkinData::find(int slot, const std::string& name) const {
    // Uses find at both levels, as operator[] would insert entries and is not available on a const
    // map.
    auto s = attachments.find(slot);
    if (s == attachments.end()) return -1;
    auto a = s->second.find(name);
    return a == s->second.end() ? -1 : a->second;
}

int SkeletonData::findBone(const std::string& name) const { return indexByName(bones, name); }

int SkeletonData::findSlot(const std::string& name) const { return indexByName(slots, name); }

const SkinData* SkeletonData::findSkin(const std::string& name) const {
    int i = indexByName(skins, name);
    // The pointer is good only until the skins vector grows or is replaced.
    return i < 0 ? nullptr : &skins[i];
}

const AnimationData* SkeletonData::findAnimation(const std::string& name) const {
    int i = indexByName(animations, name);
    return i < 0 ? nullptr : &animations[i];
}

}  // namespace eng
