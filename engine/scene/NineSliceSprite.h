#pragma once
// A sprite that stretches only its middle: the image is cut into nine parts by the cap insets;
// corners keep their size, edges stretch along one axis and the centre along both, so a frame
// or a scroll bar can be any size without blurring its rounded ends.
#include <string>

#include "engine/render/DrawQuad.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture;

class NineSliceSprite : public Node {
public:
    // `capInsets` is the stretchable centre, in texels from the image's top-left corner; an
    // empty rectangle means the middle third of each side.
    static NineSliceSprite* create(const std::string& file, const Rect& capInsets);
    static NineSliceSprite* create(const std::string& file) { return create(file, Rect()); }
    ~NineSliceSprite() override;

    const char* className() const override { return "NineSliceSprite"; }
    std::string inspectImage() const override { return file_; }

    // The size the sprite is drawn at (its content size).
    void setPreferredSize(Size s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }
    // The image's own size.
    Size getOriginalSize() const;
    const Rect& getCapInsets() const { return insets_; }
    void setCapInsets(const Rect& insets);
    void setBlendFunc(BlendFunc b) { blend_ = b; }

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) override;
    void listTextures(std::vector<Texture*>& out) const override { out.push_back(texture_.get()); }

private:
    NineSliceSprite() = default;
    RefPtr<Texture> texture_;
    std::string file_;
    Rect insets_;
    BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace eng
