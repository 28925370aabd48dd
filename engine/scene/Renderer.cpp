#include "engine/scene/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Rasterizer.h"
#include "engine/render/TexelRows.h"

namespace eng {

Renderer& Renderer::instance() {
    static Renderer r;
    return r;
}

namespace {

// Whether the quad writes every pixel of the target with a value that does not depend on what
// was there: opaque texels, full opacity, a blend that then keeps nothing of the destination,
// every channel written, no scissor, and axis-aligned edges on or beyond the target's.
bool coversWithOwnPixels(const DrawQuad& q, const Image& target) {
    const bool keepsNoDestination = q.blend == BlendFunc::normal() || q.blend == BlendFunc::disabled() ||
                                    q.blend == BlendFunc{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
    // A solid quad has no image and so never qualifies.
    if (!q.image || q.opacity != 255 || !keepsNoDestination || !q.mask.isAll() || q.scissorOn) return false;
    const Affine& m = q.toTarget;
    if (m.b != 0 || m.c != 0) return false;
    // A negative scale swaps the edges, hence the min and max below. On a target 800 wide, a span
    // from -10 to 810 covers it and one from 0 to 799 does not.
    const float x0 = m.tx, x1 = m.tx + m.a * q.source.size.width;
    const float y0 = m.ty, y1 = m.ty + m.d * q.source.size.height;
    return std::min(x0, x1) <= 0 && std::max(x0, x1) >= float(target.width) && std::min(y0, y1) <= 0 &&
           std::max(y0, y1) >= float(target.height);
}

}  // namespace

void Renderer::flush() {
    if (queueTarget_ && !queue_.empty()) {
        // A waiting clear of this target is done band by band with its quads.
        const bool withClear = pendingClear_ == queueTarget_;
        Rasterizer::drawQuads(*queueTarget_, queue_, withClear ? &pendingColour_ : nullptr);
        queueTarget_->markChanged();
        if (withClear) pendingClear_ = nullptr;
    }
    queue_.clear();
    queueTarget_ = nullptr;
    if (pendingClear_) {
        Rasterizer::clear(*pendingClear_, pendingColour_);
        pendingClear_->markChanged();
        pendingClear_ = nullptr;
    }
}

bool Renderer::clearPending() const {
    // A kept picture starts as clear pixels.
    if (picture_ && currentTarget() == picture_) return pictureQuads_.empty();
    if (keepingFrame()) return frameCleared_ && frameQuads_.empty();
    return pendingClear_ && pendingClear_ == currentTarget() && queue_.empty();
}

void Renderer::beginFrame(Image& frame, Vec2 scale) {
    flush();
    if (frame_) stopKeepingFrame();  // a frame begun inside another one
    TexelRowBudget::newFrame();
    targets_.clear();
    targets_.push_back(&frame);
    frameScale_ = scale;
    mask_ = ColorMask::all();
    scissorOn_ = false;
    savedScissors_.clear();
    frame_ = &frame;
    frameQuads_.clear();
    frameCleared_ = false;
    firstQuadCovers_ = false;
}

void Renderer::endFrame() {
    flush();
    if (frame_) drawFrame();
    frame_ = nullptr;
    targets_.clear();
    frameScale_ = Vec2(1, 1);
}

void Renderer::setDamageTracking(bool on) {
    tracking_ = on;
    compared_.forget();
}

PixelRegion Renderer::takeDamage() {
    PixelRegion taken = std::move(untaken_);
    untaken_.clear();
    return taken;
}

void Renderer::drawFrame() {
    Image& target = *frame_;
    frame_ = nullptr;
    if (target.empty()) return;
    // Only a frame drawn over a clear, into the image as the last frame left it, can be drawn in
    // part: the pixels left alone must hold what this frame would draw there.
    const bool comparable = tracking_ && frameCleared_ && lastFrame_ == &target && lastFrameVersion_ == target.version();
    if (!comparable) compared_.forget();
    damage_ = compared_.compare(frameQuads_, frameCleared_ ? frameClear_ : 0, target.width, target.height);
    if (!frameCleared_) compared_.forget();
    // Most of the frame changed: drawing it all costs less than keeping to the damage's runs,
    // and gives the same pixels outside the damage as are there.
    const long long area = damage_.area();
    const bool whole = area * 8 > (long long)target.width * target.height * 7;
    const std::vector<DrawQuad>* quads = &frameQuads_;
    if (!whole) {
        damaged_.clear();
        const std::vector<PixelRect>& reaches = compared_.reaches();
        for (size_t i = 0; i < frameQuads_.size(); ++i)
            if (damage_.intersects(reaches[i])) damaged_.push_back(frameQuads_[i]);
        quads = &damaged_;
    }
    if (!damage_.empty()) {
        const bool withClear = frameCleared_ && !firstQuadCovers_;
        Rasterizer::drawQuads(target, *quads, withClear ? &frameClear_ : nullptr, whole ? nullptr : &damage_);
        target.markChanged();
        framePixels_ += whole ? (long long)target.width * target.height : area;
    }
    lastFrame_ = &target;
    lastFrameVersion_ = target.version();
    lastFrameScale_ = frameScale_;
    lastFrameClear_ = frameClear_;
    untaken_.add(damage_);
    frameQuads_.clear();
    damaged_.clear();
}

void Renderer::stopKeepingFrame() {
    if (!frame_) return;
    Image& target = *frame_;
    frame_ = nullptr;
    // What was kept so far goes into the drawing queue, as if drawn as it came.
    if (frameCleared_ && !firstQuadCovers_) {
        pendingClear_ = &target;
        pendingColour_ = frameClear_;
    }
    if (!frameQuads_.empty()) {
        flush();
        queueTarget_ = &target;
        queue_ = std::move(frameQuads_);
    }
    frameQuads_.clear();
    compared_.forget();
    lastFrame_ = nullptr;
    damage_ = PixelRegion::whole(target.width, target.height);
    untaken_.add(damage_);
}

Image Renderer::drawPicture(int width, int height, const std::function<void()>& draw, Image buffer) {
    flush();
    // The buffer's memory is reused by every assignment of the pixels below.
    Image picture;
    if (buffer.pixels.size() == size_t(width) * size_t(height)) picture.pixels.swap(buffer.pixels);
    picture.width = width;
    picture.height = height;
    // Inside a frame, or nested in another picture, the picture is drawn as it goes.
    const bool kept = !frame_ && !picture_;
    if (kept) {
        picture_ = &picture;
        pictureQuads_.clear();
        pictureFirstCovers_ = false;
    } else {
        picture.pixels.assign(size_t(width) * height, 0);
    }
    pushTarget(&picture);
    draw();
    popTarget();
    if (picture_ != &picture) return picture;
    picture_ = nullptr;
    // The last frame's pixels are what its quads draw over its clear; where the picture's quads
    // are the same, in the same order, over the same clear, the picture has those pixels. The
    // picture's clear is transparent, but when its first quad covers it with its own pixels the
    // clear shows nowhere, and the frame's serves as well.
    const uint32_t clear = pictureFirstCovers_ ? lastFrameClear_ : 0;
    const bool fromFrame = tracking_ && lastFrame_ && lastFrame_->version() == lastFrameVersion_ &&
                           lastFrame_->width == width && lastFrame_->height == height &&
                           lastFrameScale_.x == 1 && lastFrameScale_.y == 1 && !pictureQuads_.empty();
    if (fromFrame) {
        FrameDamage probe = compared_;  // the frame's own comparison stays as it is
        const PixelRegion damage = probe.compare(pictureQuads_, clear, width, height);
        if (damage.area() * 8 <= (long long)width * height * 7) {
            picture.pixels = lastFrame_->pixels;
            damaged_.clear();
            const std::vector<PixelRect>& reaches = probe.reaches();
            for (size_t i = 0; i < pictureQuads_.size(); ++i)
                if (damage.intersects(reaches[i])) damaged_.push_back(pictureQuads_[i]);
            if (!damage.empty())
                Rasterizer::drawQuads(picture, damaged_, pictureFirstCovers_ ? nullptr : &clear, &damage);
            damaged_.clear();
            pictureQuads_.clear();
            picture.markChanged();
            return picture;
        }
    }
    picture.pixels.assign(size_t(width) * height, 0);
    if (!pictureQuads_.empty()) Rasterizer::drawQuads(picture, pictureQuads_);
    pictureQuads_.clear();
    picture.markChanged();
    return picture;
}

void Renderer::stopKeepingPicture() {
    if (!picture_) return;
    Image& target = *picture_;
    picture_ = nullptr;
    target.pixels.assign(size_t(target.width) * target.height, 0);
    if (!pictureQuads_.empty()) {
        flush();
        queueTarget_ = &target;
        queue_ = std::move(pictureQuads_);
    }
    pictureQuads_.clear();
}

void Renderer::pushTarget(Image* target) {
    flush();
    if (picture_ && target)
        for (const DrawQuad& q : pictureQuads_)
            if (q.image == target) {
                stopKeepingPicture();
                flush();
                break;
            }
    // A picture the kept frame already shows is about to change: what was kept is drawn now,
    // with the picture as it was.
    if (frame_ && target)
        for (const DrawQuad& q : frameQuads_)
            if (q.image == target) {
                stopKeepingFrame();
                flush();
                break;
            }
    targets_.push_back(target);
}

// Flushing first completes the inner image before the outer target can draw from it. An extra pop
// on an empty stack does nothing.
void Renderer::popTarget() {
    flush();
    if (!targets_.empty()) targets_.pop_back();
}

Vec2 Renderer::targetScale() const {
    const Image* t = currentTarget();
    return t && t == targets_.front() ? frameScale_ : Vec2(1, 1);
}

Affine Renderer::pointsToTarget() const {
    Image* t = currentTarget();
    float h = t ? static_cast<float>(t->height) : 0.0f;
    const Vec2 s = targetScale();
    Affine m;
    m.a = s.x;
    m.d = -s.y;
    m.ty = h;
    return m;
}

void Renderer::setScissor(const Rect& points) {
    Image* t = currentTarget();
    if (!t) return;
    // Points (y up) to whole target pixels (y down), rounded outwards.
    const Vec2 s = targetScale();
    float x0 = std::floor(points.minX() * s.x), x1 = std::ceil(points.maxX() * s.x);
    float y0 = std::floor(t->height - points.maxY() * s.y), y1 = std::ceil(t->height - points.minY() * s.y);
    scissor_ = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
    scissorOn_ = true;
}

// Nested scissors can only shrink the area. An outer x range 0 to 100 with a new one of 50 to 150
// leaves x = 50, width 50. Ranges that do not meet give width 0 with the scissor still on, so
// nothing shows.
void Renderer::pushScissor(const Rect& points) {
    savedScissors_.push_back({scissorOn_, scissor_});
    bool wasOn = scissorOn_;
    // Copied before setScissor overwrites the member.
    PixelRect outer = scissor_;
    setScissor(points);
    if (!wasOn || !scissorOn_) return;
    int x0 = std::max(outer.x, scissor_.x), y0 = std::max(outer.y, scissor_.y);
    int x1 = std::min(outer.x + outer.w, scissor_.x + scissor_.w);
    int y1 = std::min(outer.y + outer.h, scissor_.y + scissor_.h);
    scissor_ = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Restores both the flag and the rectangle saved by the matching push; with nothing saved, the
// scissor is switched off.
void Renderer::popScissor() {
    if (savedScissors_.empty()) {
        scissorOn_ = false;
        return;
    }
    scissorOn_ = savedScissors_.back().on;
    scissor_ = savedScissors_.back().rect;
    savedScissors_.pop_back();
}

void Renderer::clear(Color4F c) {
    Image* t = currentTarget();
    if (!t) return;
    auto ch = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    float a = std::clamp(c.a, 0.0f, 1.0f);
    uint32_t px = packRGBA(ch(c.r * a), ch(c.g * a), ch(c.b * a), ch(a));
    if (picture_ && t == picture_) stopKeepingPicture();
    if (keepingFrame()) {
        if (scissorOn_) {
            stopKeepingFrame();
        } else {
            // Nothing drawn before a clear of the whole frame shows.
            frameQuads_.clear();
            frameCleared_ = true;
            frameClear_ = px;
            firstQuadCovers_ = false;
            return;
        }
    }
    flush();
    if (scissorOn_) {
        Rasterizer::clear(*t, px, &scissor_);
        t->markChanged();
        return;
    }
    pendingClear_ = t;
    pendingColour_ = px;
}

void Renderer::draw(DrawQuad q) { queue(q, false); }

void Renderer::queue(const DrawQuad& quad, bool opaqueTexels) {
    Image* t = currentTarget();
    if (!t) return;
    DrawQuad q = quad;
    q.mask = mask_;
    if (!rowsUsed_) q.rows = nullptr;
    if (scissorOn_) {
        q.scissorOn = true;
        q.scissor = scissor_;
    }
    ++quads_;
    if (picture_ && t == picture_) {
        if (pictureQuads_.empty()) pictureFirstCovers_ = opaqueTexels && coversWithOwnPixels(q, *t);
        pictureQuads_.push_back(q);
        return;
    }
    if (keepingFrame()) {
        if (frameCleared_ && frameQuads_.empty()) firstQuadCovers_ = opaqueTexels && coversWithOwnPixels(q, *t);
        frameQuads_.push_back(q);
        return;
    }
    if (queueTarget_ && queueTarget_ != t) flush();
    if (opaqueTexels && clearPending() && coversWithOwnPixels(q, *t)) pendingClear_ = nullptr;
    queueTarget_ = t;
    queue_.push_back(q);
}

void Renderer::drawImage(const Image& image, const Rect& source, const Affine& world, Size size,
                         uint8_t opacity, Color3B color, BlendFunc blend, bool opaqueTexels,
                         const TexelRows* rows) {
    drawSource(&image, source, world, size, opacity, color, blend, opaqueTexels, rows);
}

void Renderer::drawImageInTarget(const Image& image, const Affine& texelsToTarget, uint8_t opacity, Color3B color,
                                  BlendFunc blend) {
    if (image.empty()) return;
    DrawQuad q;
    q.image = &image;
    q.source = Rect(0, 0, float(image.width), float(image.height));
    q.toTarget = texelsToTarget;
    q.r = color.r;
    q.g = color.g;
    q.b = color.b;
    q.opacity = opacity;
    q.blend = blend;
    queue(q, false);
}

// Tests the bounding box of the four transformed corners, so a rotated quad may be reported as
// reaching the target when only its box does. A true result means it may be visible, not that it
// is.
bool Renderer::reachesTarget(const Affine& world, Size size) const {
    const Image* target = currentTarget();
    if (!target) return false;
    Affine m = pointsToTarget() * world;
    float xs[4], ys[4];
    const float lx[4] = {0, size.width, 0, size.width}, ly[4] = {0, 0, size.height, size.height};
    for (int i = 0; i < 4; ++i) {
        Vec2 p = m.apply(Vec2(lx[i], ly[i]));
        xs[i] = p.x;
        ys[i] = p.y;
    }
    float x0 = *std::min_element(xs, xs + 4), x1 = *std::max_element(xs, xs + 4);
    float y0 = *std::min_element(ys, ys + 4), y1 = *std::max_element(ys, ys + 4);
    if (!(x1 > x0) || !(y1 > y0)) return false;  // no area (scale 0) or not a number
    // A pixel of margin: edge pixels are covered in part.
    float left = 0, top = 0, right = float(target->width), bottom = float(target->height);
    if (scissorOn_) {
        left = std::max(left, float(scissor_.x));
        top = std::max(top, float(scissor_.y));
        right = std::min(right, float(scissor_.x + scissor_.w));
        bottom = std::min(bottom, float(scissor_.y + scissor_.h));
    }
    // A box ending at x = -0.5 still passes on a target starting at 0, while one ending at -1 does
    // not.
    return x1 > left - 1 && x0 < right + 1 && y1 > top - 1 && y0 < bottom + 1;
}

// A null image marks a plain colour. The source has the same size as the quad, so the texel step
// below becomes a scale of 1 with a y flip.
void Renderer::drawSolid(const Affine& world, Size size, Color3B color, uint8_t opacity, BlendFunc blend) {
    drawSource(nullptr, Rect(0, 0, size.width, size.height), world, size, opacity, color, blend);
}

void Renderer::drawSource(const Image* image, const Rect& source, const Affine& world, Size size,
                          uint8_t opacity, Color3B color, BlendFunc blend, bool opaqueTexels,
                          const TexelRows* rows) {
    // Also guards the divisions by the source size below.
    if (source.size.width <= 0 || source.size.height <= 0 || size.width <= 0 || size.height <= 0) return;
    if (image && image->empty()) return;  // a picture that failed to decode
    // Source texels (y down) -> node-local points (y up) -> world -> target pixels.
    Affine texelToLocal;
    // A 64 x 32 source shown at 128 x 64 gives a = 2, d = -2 and ty = 64, so row 0 lands at local
    // y 64, the top, and row 32 at 0.
    texelToLocal.a = size.width / source.size.width;
    texelToLocal.d = -size.height / source.size.height;
    texelToLocal.ty = size.height;
    DrawQuad q;
    // The image is kept by pointer, not copied, so it must stay alive until the queue is flushed.
    q.image = image;
    q.source = source;
    // Applied right to left: texels to local points, then to world, then to target pixels.
    q.toTarget = pointsToTarget() * world * texelToLocal;
    q.r = color.r;
    q.g = color.g;
    q.b = color.b;
    q.opacity = opacity;
    q.blend = blend;
    q.rows = rows;
    queue(q, opaqueTexels);
}

}  // namespace eng
