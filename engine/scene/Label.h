#pragma once
// A line or block of text in a system font. The text is rendered white and tinted by the node's
// colour; the content size is the rendered box, and changing the text, font size or box renders
// it again.
#include <string>

#include "engine/scene/Node.h"
#include "engine/text/RenderedText.h"
#include "engine/text/TextStyle.h"

namespace eng {

class Label : public Node {
public:
    using HAlign = TextStyle::HAlign;
    using VAlign = TextStyle::VAlign;

    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions, HAlign hAlign = HAlign::Center, VAlign vAlign = VAlign::Center);

    const char* className() const override { return "Label"; }
    std::string inspectText() const override { return text_; }
    std::string inspectFont() const override { return style_.fontName; }
    float inspectFontSize() const override { return style_.fontSize; }

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontSize(float size);
    float getFontSize() const { return style_.fontSize; }
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return style_.fontName; }
    void setDimensions(Size d);
    Size getDimensions() const { return style_.dimensions; }
    void setHorizontalAlignment(HAlign a);
    void setVerticalAlignment(VAlign a);
    // A black drop shadow: offset in points, opacity 0..1, blur radius in points.
    void enableShadow(Vec2 offset, float opacity, float blur);
    void disableShadow();

    // Advance width of the widest rendered line, in points.
    float getTextWidth() const { return rendered_.textWidth; }
    // The sizes, and the picture painted at the frame's scale.
    const RenderedText& rendered() const {
        paint();
        return rendered_;
    }

    void draw(Renderer& renderer, const Affine& world, uint8_t opacity, Color3B color) override;

private:
    Label();
    // Lays the text out (its sizes are needed at once); the picture is painted when first asked
    // for, so that labels set up in several steps, or built hidden, paint once and when shown.
    void render();
    void paint() const;
    // The text's picture for a target of `scale` pixels a point, and the scale it has.
    const Image& pictureAt(float scale, float& pictureScale);

    std::string text_;
    TextStyle style_;
    // Painted at the frame's scale of when the text was set (the sizes are in points at any scale).
    mutable RenderedText rendered_;
    mutable bool painted_ = false;
    float renderedFor_ = 1;
    // Painted when first drawn into a target of another scale (a render texture, a frame made
    // larger since).
    Image other_;
    float otherFor_ = 0, otherScale_ = 1;
};

}  // namespace eng
