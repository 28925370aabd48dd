#pragma once
// A scene node that shows and plays a Spine skeleton (JSON + atlas). The skeleton's origin sits
// at the node's position; inside, Spine's y-up counter-clockwise convention holds, and the
// node's own transform (clockwise rotation, scale) applies on top.
//
// A file that is missing or broken, a missing atlas region or page image gives an empty node:
// one log line, size 0 x 0, nothing drawn, and the animation calls do nothing.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Atlas.h"
#include "engine/anim/Skeleton.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture;

class SkeletonNode : public Node {
public:
    // `scale` multiplies the skeleton's positions and sizes as it is read (1 = as authored).
    static SkeletonNode* create(const std::string& jsonFile, const std::string& atlasFile, float scale = 1);
    ~SkeletonNode() override;

    const char* className() const override { return "SkeletonAnimation"; }
    std::string inspectImage() const override { return jsonFile_; }

    bool isLoaded() const { return skeleton_ != nullptr; }

    // Track 0 is the first track. See AnimationState for the timing of queued entries.
    bool setAnimation(int track, const std::string& name, bool loop);
    bool addAnimation(int track, const std::string& name, bool loop, float delay = 0);
    void clearTracks();
    // Speed of play: 1 normal, 0.5 half speed.
    void setTimeScale(float s);
    float getTimeScale() const;
    // Puts bones and slots back to the setup pose (animations then pose it again each update).
    void setToSetupPose();

    // Plays from entering a running scene on: update(dt) runs every frame.
    void onEnter() override;
    // Advances the animations by dt seconds.
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) override;
    void listTextures(std::vector<Texture*>& out) const override {
        for (const auto& page : pages_) out.push_back(page.get());
    }

    // The pose as last computed; null when nothing was loaded.
    const Skeleton* skeleton() const { return skeleton_.get(); }
    const AnimationState* animationState() const { return state_.get(); }
    // The box around every visible attachment, in the node's own space (empty when none).
    Rect skeletonBounds() const;
    Rect localBounds() const override { return skeletonBounds(); }

protected:
    SkeletonNode() = default;

private:
    bool load(const std::string& atlasFile, float scale);
    bool loadPages(const std::string& atlasPath);
    bool bindRegions();
    // Logs the skins that are not drawn, and says so when nothing of the skeleton can be drawn.
    void reportWhatIsNotDrawn();
    void refreshPose();
    void fail(const std::string& why);
    // The slot's attachment: page texels of its region -> skeleton space; false when none shows.
    bool attachmentTransform(const Slot& slot, Affine& out, Rect& source) const;

    std::string jsonFile_;
    std::shared_ptr<const SkeletonData> data_;
    std::unique_ptr<Skeleton> skeleton_;
    std::unique_ptr<AnimationState> state_;
    Atlas atlas_;
    std::vector<RefPtr<Texture>> pages_;         // one per atlas page
    std::vector<const AtlasRegion*> regionOf_;  // per attachment of data_
};

}  // namespace eng
