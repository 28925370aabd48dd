/*
 * Renders a string and its style to a picture once and draws that picture until something changes.
 * Setters store their value in text_ or style_ and call render(), which replaces the cached result
 * and the content size together, while draw() only places the result. Changing several properties
 * therefore costs one render per setter call.
 */
#include "engine/scene/Label.h"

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
    // Runs once the style is complete, so creation renders a single time and the label already has
    // its size when the caller gets it.
    l->render();
    l->autorelease();
    return l;
}

void Label::render() {
    rendered_ = renderText(text_, style_);
    setContentSize(rendered_.contentSize);
}

void Label::setString(const std::string& text) {
    // Equal text returns early, so setting an unchanged string every frame costs no render.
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
    // The source rectangle is in image pixels and the target is the content size, so the picture
    // may have a different resolution from its box.
    const Image& img = rendered_.image;
    if (img.empty() || opacity == 0) return;
    renderer.drawImage(img, Rect(0, 0, float(img.width), float(img.height)), world, getContentSize(), opacity,
                       color, BlendFunc::normal());
}

}  // namespace eng
