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
    // For render targets that draw into the texture's own pixels.
    Image& mutableImage() { return image_; }
    const std::string& name() const { return name_; }
    int pixelsWide() const { return image_.width; }
    int pixelsHigh() const { return image_.height; }
    Size contentSize() const { return Size(float(image_.width), float(image_.height)); }

private:
    Image image_;
    std::string name_;
};

}  // namespace eng
