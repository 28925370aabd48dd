#pragma once
// Masks one picture by another. The node draws a background and an object into an off-screen
// render texture as large as the window, then cuts away, in that texture's alpha channel, every
// pixel where the mask sprite is opaque. The texture is a child of the node, centred on the
// window, so the result shows wherever the node stands.
//
// The inputs are usually children of another node as well; they are only drawn into the
// texture, each with its own position, scale and rotation but none of its parents' transforms,
// so their coordinates are read as coordinates of the node that holds the mask node. Nothing is
// redrawn by itself: after the inputs change, the owner calls one of the drawing operations.
//
// The node holds one reference on each input and on the texture.
#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

namespace eng {
class RenderTexture;
class Sprite;
}  // namespace eng

class MaskNode : public eng::Node {
public:
    // A new node for the three inputs (see initWithObject); nothing is drawn until mask().
    static MaskNode* createMaskForObject(eng::Node* background, eng::Node* object, eng::Sprite* mask);
    ~MaskNode() override;

    const char* className() const override { return "MaskNode"; }

    // Keeps the inputs, gives the mask the blend (zero, one minus source alpha) and creates the
    // masked texture (window size, truncated) with the blend (source alpha, one minus source
    // alpha), placed at the window's centre. A null object or mask is reported by assertion
    // ("Invalid sprite for object" / "Invalid sprite for mask") and false is returned; the node
    // then draws nothing until setObject / setMask supply what was missing. The background may
    // be null.
    bool initWithObject(eng::Node* background, eng::Node* object, eng::Sprite* mask);

    // Redraws the texture from scratch: clear to (r, g, b, a) (each 0-1), background, object,
    // then the mask in the alpha channel only.
    void maskWithClear(float r, float g, float b, float a);
    // maskWithClear(0, 0, 0, 0).
    void mask();
    // The same drawing over the texture's present contents, without a clear.
    void maskWithoutClear();
    // The mask alone once more over the present contents.
    void reDrawMask();

    void setObject(eng::Node* object);
    eng::Node* getObject() const { return object_.get(); }
    // Replaces the mask and gives it the blend (zero, one minus source alpha).
    void setMask(eng::Sprite* mask);
    eng::Sprite* maskSprite() const { return mask_.get(); }
    eng::Node* getBackground() const { return background_.get(); }

    eng::RenderTexture* getMasked() const { return masked_.get(); }
    // Replaces the masked texture (a reference on the new one, the old one given up; the same
    // texture again changes nothing). A new texture without a parent takes the old one's place
    // as the child at the window's centre.
    void setMasked(eng::RenderTexture* masked);

private:
    MaskNode() = default;
    // Whether there is something to draw; logs once per node when there is not.
    bool canDraw() const;
    void drawInputs(bool clear, float r, float g, float b, float a);
    void drawMaskAlpha();

    eng::RefPtr<eng::Sprite> mask_;
    eng::RefPtr<eng::Node> object_;
    eng::RefPtr<eng::Node> background_;
    eng::RefPtr<eng::RenderTexture> masked_;  // and a child
    mutable bool reportedIncomplete_ = false;
};
