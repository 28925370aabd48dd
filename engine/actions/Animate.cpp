/*
 * Plays a list of images on a sprite by turning normalised time into a frame index. Starting the
 * action saves the sprite's current image. Each update then works out a slot counted across all
 * loops and touches the sprite only when that slot changes. At the end the last frame stays, or
 * the saved image comes back if restoring was asked for.
 */
#include "engine/actions/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Sprite.h"

namespace eng {

Animation* Animation::create() {
    auto* a = new Animation();
    a->autorelease();
    return a;
}

Animation* Animation::create(const std::vector<std::string>& files, float delayPerFrame, unsigned loops) {
    Animation* a = create();
    for (const std::string& f : files) a->addSpriteFrameWithFile(f);
    a->setDelayPerUnit(delayPerFrame);
    a->setLoops(loops);
    return a;
}

void Animation::addSpriteFrameWithTexture(Texture* texture) {
    if (!texture) {
        log("Animation: a null texture frame was skipped");
        return;
    }
    // The name is stored beside the texture so that show() can give the sprite a matching file
    // name.
    frames_.push_back({texture->name(), texture});
}

Animate* Animate::create(Animation* animation) {
    if (!animation) {
        log("Animate of a null animation");
        return nullptr;
    }
    if (animation->getFrames().empty()) log("Animate of an animation with no frames");
    float delay = animation->getDelayPerUnit();
    // A negative delay would make the whole action's duration negative.
    if (delay < 0) {
        log("Animation delay %g is negative; using 0", double(delay));
        delay = 0;
    }
    return autoreleased(new Animate(animation->getFrames(), delay, animation->getLoops(),
                                    animation->getRestoreOriginalFrame()));
}

// The duration covers every loop: 4 frames at 0.1 s for 3 loops take 1.2 s. The base is
// initialised before the members, so frames.size() is read before the vector is moved from.
Animate::Animate(std::vector<Animation::Frame> frames, float delay, unsigned loops, bool restore)
    : ActionInterval(float(frames.size()) * delay * float(loops)),
      frames_(std::move(frames)), delay_(delay), loops_(loops), restore_(restore) {}

Animate* Animate::clone() const { return autoreleased(new Animate(frames_, delay_, loops_, restore_)); }

Animate* Animate::reverse() const {
    std::vector<Animation::Frame> back(frames_.rbegin(), frames_.rend());
    return autoreleased(new Animate(std::move(back), delay_, loops_, restore_));
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_) log("Animate runs on a %s, not a sprite; it shows nothing", target->className());
    // No slot is -1, so the first update of each run shows its frame even if the previous run
    // ended on the same one.
    shown_ = -1;
    if (sprite_) {
        originalTexture_ = sprite_->getTexture();
        originalFile_ = sprite_->getFileName();
        originalRect_ = sprite_->getTextureRect();
    }
}

void Animate::update(float t) {
    if (!target_ || !sprite_ || frames_.empty() || loops_ == 0) return;
    // With restoring on, the final update skips the frame lookup, so the last frame is visible
    // only from updates before t reaches 1.
    if (t >= 1 && restore_) {
        restoreOriginal();
        return;
    }
    // Frame boundaries fall at whole multiples of the delay; the small bias keeps a step that
    // lands exactly on one (up to float rounding) on the later frame.
    long total = long(frames_.size()) * long(loops_);
    // With 4 frames and 2 loops, total is 8; t = 0.625 gives slot 5, which the modulo below turns
    // into frame 1 of the second loop.
    long slot = long(std::floor(double(t) * double(total) + 1e-4));
    // At t = 1 the floor gives total, one past the end, so it is pulled back to the last slot; an
    // eased time below 0 stays on slot 0.
    slot = std::clamp(slot, 0L, total - 1);
    if (slot == shown_) return;
    shown_ = slot;
    show(frames_[size_t(slot) % frames_.size()]);
}

void Animate::show(const Animation::Frame& frame) {
    if (frame.texture) {
        sprite_->setTexture(frame.texture.get());
        sprite_->setFileName(frame.file);
    } else {
        sprite_->setTexture(frame.file);
    }
}

void Animate::restoreOriginal() {
    sprite_->setTexture(originalTexture_.get());
    sprite_->setTextureRect(originalRect_);
    sprite_->setFileName(originalFile_);
}

}  // namespace eng
