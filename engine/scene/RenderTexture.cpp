/*
 * Pairs a blank texture with a child sprite that shows it, and lets callers redirect drawing into
 * the texture's pixels. begin() pushes the texture's image onto the Renderer's target stack and
 * end() pops it. The Renderer queues quads and clears, and popping flushes them, so pixels are
 * complete for image(), newImage() or saveToFile() only after end().
 */
#include "engine/scene/RenderTexture.h"

#include <algorithm>
#include <cctype>

#include "engine/base/Log.h"
#include "engine/data/FileUtils.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Texture.h"
#include "engine/scene/Renderer.h"

namespace eng {

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    rt->initWithSize(width, height);
    rt->autorelease();
    return rt;
}

RenderTexture::~RenderTexture() {
    // The target stack holds a raw pointer to the image, so an open drawing is popped here, while
    // texture_ still exists.
    if (drawing_) Renderer::instance().popTarget();
}

bool RenderTexture::initWithSize(int width, int height) {
    init();
    // Negative sizes become 0: (-5, 10) gives a 0 x 10 image.
    width = std::max(0, width);
    height = std::max(0, height);
    // Its pixels come with the first drawing into it (a window-sized target is 3 MB of pages).
    texture_ = RefPtr<Texture>::adopt(Texture::createBlank(width, height));
    sprite_ = Sprite::createWithTexture(texture_.get());
    sprite_->setFileName("<render texture>");
    addChild(sprite_);
    setContentSize(Size(float(width), float(height)));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(true);
    return true;
}

const Image& RenderTexture::image() const { return texture_->image(); }
int RenderTexture::pixelsWide() const { return texture_->pixelsWide(); }
int RenderTexture::pixelsHigh() const { return texture_->pixelsHigh(); }

void RenderTexture::begin() {
    // Calls don't nest: a repeated begin() pushes nothing, so a single end() closes the drawing.
    if (drawing_) return;
    drawing_ = true;
    Renderer::instance().pushTarget(&texture_->mutableImage());
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    Renderer::instance().clear(Color4F{r, g, b, a});
}

void RenderTexture::end() {
    if (!drawing_) return;
    drawing_ = false;
    Renderer::instance().popTarget();
}

void RenderTexture::clear(float r, float g, float b, float a) {
    Renderer& rr = Renderer::instance();
    // Pushed even when drawing is open, so the clear reaches this image whatever target is
    // current; the pop carries out the waiting clear.
    rr.pushTarget(&texture_->mutableImage());
    rr.clear(Color4F{r, g, b, a});
    rr.popTarget();
}

Image RenderTexture::newImage() const { return texture_->image(); }

bool RenderTexture::saveToFile(const std::string& name, Format format) {
    std::string path = FileUtils::instance().writablePath() + name;
    bool ok = format == Format::Jpeg ? saveJpeg(texture_->image(), path, 90) : savePng(texture_->image(), path);
    if (!ok) log("could not write image: %s", path.c_str());
    return ok;
}

bool RenderTexture::saveToFile(const std::string& name) {
    auto dot = name.find_last_of('.');
    std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
    // "shot.JPG" gives "jpg" and so JPEG; a name without a dot gives an empty extension and PNG.
    // The unsigned char cast matters because tolower is undefined for negative values.
    for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return saveToFile(name, ext == "jpg" || ext == "jpeg" ? Format::Jpeg : Format::Png);
}

}  // namespace eng
