#include "engine/text/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/base/Log.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextPainter.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {

// Glyph bitmaps kept across labels before the caches start over.
constexpr size_t kMaxCachedGlyphs = 20000;

// A label's picture is at most this large; a text that would need more is cut. No screen text
// comes near (the longest lines are a few hundred points), but a data file can hold anything.
constexpr int kMaxPictureSide = 8192;
constexpr double kMaxPicturePixels = 8.0 * 1024 * 1024;
// The characters laid out at most, so that the layout's own work stays bounded too.
constexpr size_t kMaxCharacters = 4096;

bool fitsPicture(double w, double h) {
    return w <= kMaxPictureSide && h <= kMaxPictureSide && w * h <= kMaxPicturePixels;
}

// The share of the text that can stay when its box is w x h: the box shrinks about as the text.
double shareThatFits(double w, double h) {
    double share = 1;
    if (w > kMaxPictureSide) share = std::min(share, kMaxPictureSide / w);
    if (h > kMaxPictureSide) share = std::min(share, kMaxPictureSide / h);
    if (w * h > kMaxPicturePixels) share = std::min(share, kMaxPicturePixels / (w * h));
    return share * 0.9;
}

// The style with its box no larger than a picture may be.
TextStyle boundedBox(const TextStyle& style, const std::u32string& text) {
    TextStyle out = style;
    Size& d = out.dimensions;
    if (!(d.width >= 0)) d.width = 0;  // negative or not a number: no box that way
    if (!(d.height >= 0)) d.height = 0;
    if (fitsPicture(d.width, d.height)) return out;
    logOnce("label-box:" + std::to_string(d.width) + "x" + std::to_string(d.height),
            "Label box " + std::to_string(d.width) + " x " + std::to_string(d.height) + " is larger than " +
                std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide) +
                " or 8 megapixels; kept to that (text \"" + encodeUtf8(text.substr(0, 40)) + "\")");
    d.width = std::min<float>(d.width, kMaxPictureSide);
    d.height = std::min<float>(d.height, kMaxPictureSide);
    if (double(d.width) * d.height > kMaxPicturePixels) d.height = float(kMaxPicturePixels / std::max(1.0f, d.width));
    return out;
}

void logCut(const std::u32string& text, size_t kept, const std::string& why) {
    logOnce("label-cut:" + std::to_string(text.size()) + ":" + encodeUtf8(text.substr(0, 40)),
            "Label text of " + std::to_string(text.size()) + " characters cut to " + std::to_string(kept) + " (" +
                why + "): \"" + encodeUtf8(text.substr(0, 40)) + "...\"");
}

std::u32string withoutControls(const std::u32string& in) {
    std::u32string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        char32_t c = in[i];
        if (c == U'\r') {
            // Drops the first half of a "\r\n" pair, as the next round adds its '\n'. So
            // "a\r\nb\rc" becomes "a\nb\nc", with no empty paragraph in between.
            if (i + 1 < in.size() && in[i + 1] == U'\n') continue;
            c = U'\n';
        }
        if (c == U'\t') c = U' ';
        bool control = (c < 0x20 && c != U'\n') || (c >= 0x7F && c <= 0x9F);
        if (!control) out.push_back(c);
    }
    return out;
}

// Log lines quote the text re-encoded, so they are valid UTF-8 themselves.
std::u32string decodeLabelText(const std::string& utf8) {
    int invalid = 0;
    std::u32string text = decodeUtf8(utf8, &invalid);
    // The key holds the label's raw bytes, so different broken labels are reported separately.
    if (invalid)
        logOnce("utf8:" + utf8, "Label text has " + std::to_string(invalid) +
                                    " invalid UTF-8 sequence(s), shown as U+FFFD: \"" +
                                    encodeUtf8(text) + "\"");
    return withoutControls(text);
}

// The box a label keeps when nothing can be drawn in it.
RenderedText emptyBox(const TextStyle& given, float scale) {
    const TextStyle style = boundedBox(given, {});
    RenderedText out;
    int w = std::max(0, int(std::ceil(style.dimensions.width)));
    int h = std::max(0, int(std::ceil(style.dimensions.height)));
    const float pictureScale = scale > 0 ? scale : 1;
    out.image = Image(TextPainter::pictureSide(w, pictureScale), TextPainter::pictureSide(h, pictureScale));
    out.scale = pictureScale;
    out.contentSize = Size(float(w), float(h));
    return out;
}

}  // namespace

TextRenderer::TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}

RenderedText TextRenderer::render(const std::string& utf8, const TextStyle& style) { return layOut(utf8, style, 1); }

RenderedText TextRenderer::render(const std::string& utf8, const TextStyle& style, float scale) {
    return layOut(utf8, style, scale > 0 ? scale : 1);
}

RenderedText TextRenderer::measure(const std::string& utf8, const TextStyle& style) {
    return layOut(utf8, style, 0);
}

RenderedText TextRenderer::layOut(const std::string& utf8, const TextStyle& style, float scale) {
    std::u32string text = decodeLabelText(utf8);
    if (!(style.fontSize > 0)) {
        logOnce("font-size:" + utf8, "Label \"" + encodeUtf8(text) + "\" has font size " +
                                         std::to_string(style.fontSize) + "; nothing drawn");
        return emptyBox(style, scale);
    }
    FontFace* base = fonts_.face(style.fontName);
    if (!base) return emptyBox(style, scale);
    if (fonts_.cachedGlyphs() > kMaxCachedGlyphs) fonts_.clearGlyphCaches();

    const size_t length = text.size();
    if (text.size() > kMaxCharacters) text.resize(kMaxCharacters);
    const TextStyle bounded = boundedBox(style, text);
    auto layout = std::make_unique<TextLayout>(text, bounded, *base, fonts_);
    // Cut until the picture fits; each pass keeps a share of the text the box's size allows.
    while (!fitsPicture(layout->boxWidth(), layout->boxHeight()) && !text.empty()) {
        text.resize(size_t(double(text.size()) * shareThatFits(layout->boxWidth(), layout->boxHeight())));
        layout = std::make_unique<TextLayout>(text, bounded, *base, fonts_);
    }
    if (text.size() < length)
        logCut(decodeLabelText(utf8), text.size(),
               "a label lays out at most " + std::to_string(kMaxCharacters) + " characters into a picture of at most " +
                   std::to_string(kMaxPictureSide) + " points a side and 8 megapixels");
    RenderedText out;
    if (scale > 1) {
        // A picture painted larger stays within the same bounds as one at scale 1.
        const double w = std::max(1, layout->boxWidth()), h = std::max(1, layout->boxHeight());
        const double fits = std::min({kMaxPictureSide / w, kMaxPictureSide / h, std::sqrt(kMaxPicturePixels / (w * h))});
        scale = float(std::max(1.0, std::min(double(scale), std::floor(fits * 64) / 64)));
    }
    if (scale > 0) {
        out.image = TextPainter::paint(*layout, bounded, scale);
        out.scale = scale;
    }
    out.contentSize = Size(float(layout->boxWidth()), float(layout->boxHeight()));
    out.textWidth = layout->textWidth();
    out.textHeight = layout->textHeight();
    out.lineCount = layout->lineCount();
    out.missingGlyphs = layout->missingGlyphs();
    return out;
}

namespace {
TextRenderer& sharedRenderer() {
    // Built on the first call with the default library, then shared by both free functions.
    static TextRenderer renderer;
    return renderer;
}
}  // namespace

RenderedText renderText(const std::string& utf8, const TextStyle& style, float scale) {
    return sharedRenderer().render(utf8, style, scale);
}
RenderedText measureText(const std::string& utf8, const TextStyle& style) { return sharedRenderer().measure(utf8, style); }

}  // namespace eng
