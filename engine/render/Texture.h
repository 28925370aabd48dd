#pragma once
// A decoded image shared by the sprites that show it. Reference counted: the texture cache holds
// one reference, and every sprite that shows the texture holds its own.
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"

namespace eng {

class Texture : public Ref {
public:
    // Takes the pixels; `name` is how the texture was asked for (empty for made-up textures).
    Texture(Image image, std::string name = {});

    const Image& image() const { return image_; }
    // For render targets that draw into the texture's own pixels. A texture handed out this
    // way reports its whole image as visible from then on.
    Image& mutableImage() {
        drawnInto_ = true;
        return image_;
    }
    // The texels (from the top-left, whole texels) outside of which every texel is fully clear
    // (all four channels 0), grown by one texel on each side where the image allows, so that
    // sampling at the edge of the rectangle blends with the same clear texels as before. Found
    // once, on first use; an image with no visible texel gives an empty rectangle.
    Rect visibleBounds() const;
    const std::string& name() const { return name_; }
    int pixelsWide() const { return image_.width; }
    int pixelsHigh() const { return image_.height; }
    Size contentSize() const { return Size(float(image_.width), float(image_.height)); }

private:
    Image image_;
    std::string name_;
    bool drawnInto_ = false;
    mutable bool boundsKnown_ = false;
    mutable Rect bounds_;
};

}  // namespace eng
