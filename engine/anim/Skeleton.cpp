/*
 * Turns local bone values into world matrices and resolves each slot's attachment name to an
 * index. Setup values, or changes a caller makes through bones(), land in the local fields first;
 * updateWorldTransform then derives the world fields from them. World fields therefore stay stale
 * after a local change until it runs again, and the constructor runs both stages so that a new
 * skeleton is ready to read.
 */
#include "engine/anim/Skeleton.h"

#include <cmath>

namespace eng {
namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
constexpr float kRadToDeg = 180.0f / 3.14159265358979323846f;

}  // namespace

// (a, c) is where the bone's x axis lands, so a = 0, c = 1 reads as 90. The result lies within
// -180..180, and whole turns are lost.
float Bone::worldRotationX() const { return std::atan2(c, a) * kRadToDeg; }
// A column's length has no sign: a bone mirrored with scaleX -1 still reads 1.
float Bone::worldScaleX() const { return std::sqrt(a * a + c * c); }
float Bone::worldScaleY() const { return std::sqrt(b * b + d * d); }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    // The raw pointers into the shared data stay valid because data_ keeps it alive.
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].data = &data_->bones[i];
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) slots_[i].data = &data_->slots[i];
    setToSetupPose();
    updateWorldTransform();
}

const Bone* Skeleton::findBone(const std::string& name) const {
    int i = data_->findBone(name);
    return i < 0 ? nullptr : &bones_[i];
}

const Slot* Skeleton::findSlot(const std::string& name) const {
    int i = data_->findSlot(name);
    return i < 0 ? nullptr : &slots_[i];
}

void Skeleton::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void Skeleton::setBonesToSetupPose() {
    for (Bone& b : bones_) {
        const BoneData& d = *b.data;
        b.x = d.x;
        b.y = d.y;
        b.rotation = d.rotation;
        b.scaleX = d.scaleX;
        b.scaleY = d.scaleY;
        b.shearX = d.shearX;
        b.shearY = d.shearY;
    }
}

void Skeleton::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = slots_[i].data->color;
        setAttachment(int(i), slots_[i].data->attachment);
    }
}

void Skeleton::setAttachment(int slot, const std::string& name) {
    if (slot < 0 || size_t(slot) >= slots_.size()) return;
    // Without a skin named "default" the slot ends up empty, whatever the name.
    const SkinData* skin = data_->defaultSkin();
    slots_[slot].attachment = (name.empty() || !skin) ? -1 : skin->find(slot, name);
}

void Skeleton::updateWorldTransform() {
    // Going forward is enough: a parent sits before its children, so its matrix is already fresh.
    for (Bone& b : bones_) updateBone(b);
}

// The local 2x2 matrix from rotation, scale and shear; a child then composes it with its
// parent's world matrix (only the translation for bones that inherit nothing else).
void Skeleton::updateBone(Bone& bone) {
    float rx = (bone.rotation + bone.shearX) * kDegToRad;
    // The y axis has its own angle, 90 degrees ahead of x, so unequal shears skew the bone. With
    // rotation 90, scaleX 2 and no shear, the x column (la, lc) is (0, 2).
    float ry = (bone.rotation + 90 + bone.shearY) * kDegToRad;
    float la = std::cos(rx) * bone.scaleX, lb = std::cos(ry) * bone.scaleY;
    float lc = std::sin(rx) * bone.scaleX, ld = std::sin(ry) * bone.scaleY;
    int parent = bone.data->parent;
    if (parent < 0) {
        bone.a = la; bone.b = lb; bone.c = lc; bone.d = ld;
        bone.worldX = bone.x;
        bone.worldY = bone.y;
        return;
    }
    const Bone& p = bones_[parent];
    // The position goes through the parent's full matrix even for OnlyTranslation, which differs
    // only in the 2x2 part.
    bone.worldX = p.a * bone.x + p.b * bone.y + p.worldX;
    bone.worldY = p.c * bone.x + p.d * bone.y + p.worldY;
    if (bone.data->inherit == InheritMode::OnlyTranslation) {
        bone.a = la; bone.b = lb; bone.c = lc; bone.d = ld;
        return;
    }
    bone.a = p.a * la + p.b * lc;
    bone.b = p.a * lb + p.b * ld;
    bone.c = p.c * la + p.d * lc;
    bone.d = p.c * lb + p.d * ld;
}

}  // namespace eng
