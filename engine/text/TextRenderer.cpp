/*
 * Takes a label from UTF-8 bytes to an image and its measurements. Rendering and measuring share
 * one path: decode and clean the text, check the size, find the base face, lay out, and paint only
 * if asked. Both therefore report the same sizes for the same label. Failures before layout return
 * a box made from the style's dimensions alone.
 */
#include "engine/text/TextRenderer.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextPainter.h"
#include "engine/text/Utf8.h"

namespace eng {
namespace {

// Glyph bitmaps kept across labels before the caches start over.
constexpr size_t kMaxCachedGlyphs = 20000;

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
RenderedText emptyBox(const TextStyle& style) {
    RenderedText out;
    // Negative dimensions become 0, and fractions round up: 10.2 gives 11.
    int w = std::max(0, int(std::ceil(style.dimensions.width)));
    int h = std::max(0, int(std::ceil(style.dimensions.height)));
    out.image = Image(w, h);
    out.contentSize = Size(float(w), float(h));
    return out;
}

}  // namespace

TextRenderer::TextRenderer(FontLibrary& fonts) : fonts_(fonts) {}

RenderedText TextRenderer::render(const std::string& utf8, const TextStyle& style) {
    return layOut(utf8, style, true);
}

RenderedText TextRenderer::measure(const std::string& utf8, const TextStyle& style) {
    return layOut(utf8, style, false);
}

RenderedText TextRenderer::layOut(const std::string& utf8, const TextStyle& style, bool paint) {
    std::u32string text = decodeLabelText(utf8);
    // Written as a negation so that a NaN size is caught too, as it fails every comparison.
    if (!(style.fontSize > 0)) {
        logOnce("font-size:" + utf8, "Label \"" + encodeUtf8(text) + "\" has font size " +
                                         std::to_string(style.fontSize) + "; nothing drawn");
        return emptyBox(style);
    }
    FontFace* base = fonts_.face(style.fontName);
    if (!base) return emptyBox(style);
    // Checked between labels, before any glyph of this one is fetched. The limit is therefore
    // soft: a single label can take the caches past it, and the next call clears them.
    if (fonts_.cachedGlyphs() > kMaxCachedGlyphs) fonts_.clearGlyphCaches();

    TextLayout layout(text, style, *base, fonts_);
    RenderedText out;
    if (paint) out.image = TextPainter::paint(layout, style);
    out.contentSize = Size(float(layout.boxWidth()), float(layout.boxHeight()));
    out.textWidth = layout.textWidth();
    out.textHeight = layout.textHeight();
    out.lineCount = layout.lineCount();
    out.missingGlyphs = layout.missingGlyphs();
    return out;
}

namespace {
TextRenderer& sharedRenderer() {
    // Built on the first call with the default library, then shared by both free functions.
    static TextRenderer renderer;
    return renderer;
}
}  // namespace

RenderedText renderText(const std::string& utf8, const TextStyle& style) { return sharedRenderer().render(utf8, style); }
RenderedText measureText(const std::string& utf8, const TextStyle& style) { return sharedRenderer().measure(utf8, style); }

}  // namespace eng
