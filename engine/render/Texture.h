#pragma once
// A decoded image shared by the sprites that show it. Reference counted: the texture cache holds
// one reference, and every sprite that shows the texture holds its own.
//
// A texture made from a file may still be decoding: its size (from the file's header) is known
// at once, and its pixels are awaited the first time they are asked for.
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Image.h"
#include "engine/render/TexelRows.h"

namespace eng {

class ImageDecodeJob;

class Texture : public Ref {
public:
    // Takes the pixels; `name` is how the texture was asked for (empty for made-up textures).
    Texture(Image image, std::string name = {});
    // A texture of the given size, every texel clear, whose pixels are allocated only when first
    // asked for (render targets that may not be drawn into for a while).
    static Texture* createBlank(int width, int height);
    // A texture of the given size whose pixels `job` is decoding.
    Texture(int width, int height, std::shared_ptr<ImageDecodeJob> job, std::string name);
    ~Texture() override;

    // The pixels, waiting for their decoding if it is not done yet. A picture that turns out
    // not to decode logs why and is empty.
    const Image& image() const;
    // For render targets that draw into the texture's own pixels. A texture handed out this
    // way reports its whole image as visible from then on.
    Image& mutableImage();
    // True when image() would not wait.
    bool isReady() const;

    // The file the pixels came from; a texture with one can give its pixels back while nothing
    // shows it and read them again when asked for (set by the texture cache).
    void setSourceFile(std::string path) { sourceFile_ = std::move(path); }
    // Frees the pixels of a texture loaded from a file (on another thread, see freeOffThread),
    // keeping its size and what was found in its texels; false for a texture that cannot (made
    // up, drawn into, or still decoding). image() then reads and decodes the file again on the
    // spot; queueReload() has the decoding workers do it ahead.
    bool givePixelsBack();
    // True once givePixelsBack() has freed the pixels and nothing has asked for them since.
    bool pixelsGivenBack() const { return givenBack_; }
    void queueReload();
    // The texels (from the top-left, whole texels) outside of which every texel is fully clear
    // (all four channels 0), grown by one texel on each side where the image allows, so that
    // sampling at the edge of the rectangle blends with the same clear texels as before. Found
    // once, on first use (waiting for the pixels); an image with no visible texel gives an
    // empty rectangle.
    Rect visibleBounds() const;
    // The visible and opaque runs of each row, found once on first use within the frame's scan
    // budget (TexelRowBudget); null until then, and once the texture has been drawn into.
    const TexelRows* texelRows() const;
    // The same for the part `area` of the image (an atlas region), each area scanned once.
    const TexelRows* texelRows(const PixelRect& area) const;
    // Every texel fully opaque (found once, on first use; false once drawn into).
    bool isOpaque() const;
    const std::string& name() const { return name_; }
    int pixelsWide() const { return job_ || givenBack_ || blank_ ? width_ : image_.width; }
    int pixelsHigh() const { return job_ || givenBack_ || blank_ ? height_ : image_.height; }
    Size contentSize() const { return Size(float(pixelsWide()), float(pixelsHigh())); }

private:
    void awaitPixels() const;
    void forgetTexels() const;

    mutable Image image_;
    mutable std::shared_ptr<ImageDecodeJob> job_;
    int width_ = 0, height_ = 0;
    std::string name_;
    std::string sourceFile_;
    mutable uint64_t sourceSum_ = 0;  // of the file's bytes when the pixels were last decoded
    mutable bool givenBack_ = false;
    mutable bool blank_ = false;  // clear pixels not allocated yet
    bool drawnInto_ = false;
    mutable bool boundsKnown_ = false;
    mutable signed char opaque_ = -1;  // -1 not known yet
    mutable Rect bounds_;
    mutable bool rowsKnown_ = false;
    mutable TexelRows rows_;
    mutable std::vector<std::unique_ptr<TexelRows>> areaRows_;
};

}  // namespace eng
