#pragma once
// An off-screen image that nodes can be drawn into, shown by its own sprite (a child centred on
// the render texture's position). One point is one pixel of the image.
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace eng {

class Texture;

class RenderTexture : public Node {
public:
    enum class Format { Png, Jpeg };
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;
    const char* className() const override { return "RenderTexture"; }

    // Drawing between begin and end goes into the image; nodes are drawn with visitStandalone,
    // i.e. with their own transform only, in the image's points (origin bottom-left).
    void begin();
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Clears the whole image (outside begin/end as well).
    void clear(float r, float g, float b, float a);

    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const { return texture_.get(); }
    const Image& image() const;
    int pixelsWide() const;
    int pixelsHigh() const;

    // Writes the image to the writable directory; false (and a log line) when it cannot.
    bool saveToFile(const std::string& name, Format format);
    // The format follows the extension: ".jpg" / ".jpeg" JPEG, anything else PNG.
    bool saveToFile(const std::string& name);
    // A copy of the contents, rows top-down, alpha kept.
    Image newImage() const;

private:
    RenderTexture() = default;
    bool initWithSize(int width, int height);
    RefPtr<Texture> texture_;
    Sprite* sprite_ = nullptr;    // child
    bool drawing_ = false;
};

}  // namespace eng
