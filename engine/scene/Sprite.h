#pragma once
// A node that shows an image (or a rectangle of one) at its own size. The content size follows
// the image; a missing image gives an empty 0 x 0 sprite and one log line.
#include <string>

#include "engine/base/Ref.h"
#include "engine/render/DrawQuad.h"
#include "engine/scene/Node.h"

namespace eng {

class Texture;

class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    ~Sprite() override;

    bool init() override;
    bool initWithFile(const std::string& file);
    bool initWithTexture(Texture* texture, const Rect& rect);

    const char* className() const override { return "Sprite"; }
    std::string inspectImage() const override { return file_; }

    // Changes the image; the content size becomes the new image's size.
    void setTexture(const std::string& file);
    void setTexture(Texture* texture);
    Texture* getTexture() const;
    // The rectangle of the texture shown, in texels from its top-left corner.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    const std::string& getFileName() const { return file_; }
    void setFileName(const std::string& name) { file_ = name; }

    void setBlendFunc(BlendFunc b) { blend_ = b; }
    BlendFunc getBlendFunc() const { return blend_; }

    // Mirrors the image without changing the node's scale.
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) override;
    void listTextures(std::vector<Texture*>& out) const override { out.push_back(texture_.get()); }

protected:
    Sprite();

private:
    RefPtr<Texture> texture_;
    Rect rect_;
    std::string file_;
    BlendFunc blend_ = BlendFunc::normal();
    bool flipX_ = false, flipY_ = false;
};

}  // namespace eng
