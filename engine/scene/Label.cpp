/*
 * Measures text as soon as it is set and rasterises it only when a picture is needed. Changes to
 * the text or style go through render(), which drops the cached pictures and updates the content
 * size. draw() then asks pictureAt() for a picture at the target's scale and places it, snapped to
 * whole pixels where the transform allows.
 */
#include "engine/scene/Label.h"

#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Renderer.h"
#include "engine/text/TextRenderer.h"

namespace eng {

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return create(text, fontName, fontSize, Size(), HAlign::Center, VAlign::Center);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                     HAlign hAlign, VAlign vAlign) {
    auto* l = new Label();
    l->init();
    l->text_ = text;
    l->style_.fontName = fontName;
    l->style_.fontSize = fontSize;
    l->style_.dimensions = dimensions;
    l->style_.hAlign = hAlign;
    l->style_.vAlign = vAlign;
    // Comes after the style is filled in, because it measures with it and sets the content size.
    l->render();
    l->autorelease();
    return l;
}

void Label::render() {
    renderedFor_ = Director::instance().frameScale().y;
    rendered_ = measureText(text_, style_);
    painted_ = false;
    other_ = Image();
    // Scale 0 marks `other_` as unfilled, so the next request for a nonzero scale other than
    // `renderedFor_` paints it anew.
    otherFor_ = 0;
    setContentSize(rendered_.contentSize);
}

void Label::paint() const {
    if (painted_) return;
    rendered_ = renderText(text_, style_, renderedFor_);
    painted_ = true;
}

// Keeps two pictures: one for the scale noted by render(), one for the last other scale asked for.
// Alternating between two other scales repaints each time. The returned reference points into the
// label, so a later render() or repaint changes what it shows.
const Image& Label::pictureAt(float scale, float& pictureScale) {
    if (scale == renderedFor_) {
        paint();
        pictureScale = rendered_.scale;
        return rendered_.image;
    }
    if (scale != otherFor_) {
        RenderedText r = renderText(text_, style_, scale);
        other_ = std::move(r.image);
        otherScale_ = r.scale;
        otherFor_ = scale;
    }
    pictureScale = otherScale_;
    return other_;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setFontSize(float size) {
    if (size == style_.fontSize) return;
    style_.fontSize = size;
    render();
}

void Label::setFontName(const std::string& name) {
    style_.fontName = name;
    render();
}

void Label::setDimensions(Size d) {
    style_.dimensions = d;
    render();
}

void Label::setHorizontalAlignment(HAlign a) {
    style_.hAlign = a;
    render();
}

void Label::setVerticalAlignment(VAlign a) {
    style_.vAlign = a;
    render();
}

void Label::enableShadow(Vec2 offset, float opacity, float blur) {
    style_.shadow = true;
    style_.shadowOffset = offset;
    style_.shadowOpacity = opacity;
    style_.shadowBlur = blur;
    render();
}

void Label::disableShadow() {
    style_.shadow = false;
    render();
}

void Label::draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) {
    // Leaves before pictureAt(), so a fully faded label is not rasterised.
    if (opacity == 0) return;
    float pictureScale = 1;
    const Image& img = pictureAt(renderer.targetScale().y, pictureScale);
    if (img.empty()) return;
    if (pictureScale == 1) {
        renderer.drawImage(img, Rect(0, 0, float(img.width), float(img.height)), world, getContentSize(), opacity,
                           color, BlendFunc::normal());
        return;
    }
    // Picture pixels (y down from the box's top-left) -> local points -> target pixels.
    const float t = 1 / pictureScale;
    // At picture scale 2 and a box 20 points high, `t` is 0.5: picture row 0 lands at y = 20 and
    // row 40 at y = 0.
    Affine m = renderer.pointsToTarget() * world * Affine{t, 0, 0, -t, 0, getContentSize().height};
    // A label neither scaled nor turned by its nodes lands one picture pixel on one target pixel,
    // on whole pixels, so its letters keep the edges they were rasterised with.
    const float near = 0.002f;
    // The tolerance moves the far edge of a 500-pixel picture by less than one pixel when the
    // scale is set to exactly 1.
    if (m.b == 0 && m.c == 0 && std::fabs(m.a - 1) < near && std::fabs(m.d - 1) < near) {
        m.a = m.d = 1;
        m.tx = std::round(m.tx);
        m.ty = std::round(m.ty);
    }
    renderer.drawImageInTarget(img, m, opacity, color, BlendFunc::normal());
}

}  // namespace eng
