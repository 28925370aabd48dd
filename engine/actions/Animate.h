#pragma once
// Frame animation: a sprite shows a list of images one after another, each for the same delay.
#include <string>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace eng {

class Sprite;

// The frames of an animation: image file names or textures, a delay per frame in seconds, the
// number of loops, and whether the sprite gets its original image back at the end.
class Animation : public Ref {
public:
    struct Frame {
        std::string file;
        RefPtr<Texture> texture;  // used instead of the file when set
    };

    static Animation* create();
    static Animation* create(const std::vector<std::string>& files, float delayPerFrame, unsigned loops = 1);

    void addSpriteFrameWithFile(const std::string& file) { frames_.push_back({file, nullptr}); }
    void addSpriteFrameWithTexture(Texture* texture);
    const std::vector<Frame>& getFrames() const { return frames_; }

    void setDelayPerUnit(float seconds) { delay_ = seconds; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }
    // One loop: frames times delay.
    float getDuration() const { return float(frames_.size()) * delay_; }

private:
    Animation() = default;
    std::vector<Frame> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

// Plays an animation on a Sprite: frame i shows from i * delay on (frame 0 from the first
// update). The animation's frames and settings are copied when the action is created.
class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    Animate* clone() const override;
    Animate* reverse() const override;  // the frames in reverse order
    void startWithTarget(Node* target) override;
    void update(float t) override;

    size_t frameCount() const { return frames_.size(); }

private:
    Animate(std::vector<Animation::Frame> frames, float delay, unsigned loops, bool restore);
    void show(const Animation::Frame& frame);
    void restoreOriginal();

    std::vector<Animation::Frame> frames_;
    float delay_;
    unsigned loops_;
    bool restore_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    long shown_ = -1;           // index of the frame last shown in this run
    RefPtr<Texture> originalTexture_;
    std::string originalFile_;
    Rect originalRect_;
};

}  // namespace eng
