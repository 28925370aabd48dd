/*
 * Wraps one FreeType face for two jobs: HarfBuzz shaping and metrics at any size, and rasterised
 * glyph bitmaps cached by size, glyph and subpixel position. Sizes pass through as 26.6 fixed
 * point, so shaping and rasterising round them alike. The HarfBuzz font and the FreeType size are
 * shared state that changes with the size last asked for.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/base/Log.h"

namespace eng {
namespace {

// Rounds to 1/64 pixel: 12.5 becomes 800.
long toSize26(float size) { return std::lround(size * 64.0f); }

// Copies a rendered 8-bit bitmap; FreeType's pitch may be negative (rows bottom-up in memory).
void copyCoverage(const FT_Bitmap& bm, GlyphBitmap& out) {
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.coverage.resize(size_t(out.width) * out.height);
    const unsigned char* src = bm.buffer;
    // Moves to the top row, which is last in memory here; adding the negative pitch then steps
    // back. With 3 rows and pitch -8 the offsets are 16, 8 and 0. The copy is packed to `width`
    // bytes per row, without padding.
    if (bm.pitch < 0) src -= ptrdiff_t(bm.pitch) * (out.height - 1);
    for (int y = 0; y < out.height; ++y, src += bm.pitch)
        std::memcpy(out.coverage.data() + size_t(y) * out.width, src, out.width);
}

}  // namespace

// Returns null after logging when the file cannot be opened or has no outlines. On success the
// FontFace owns the FreeType face.
std::unique_ptr<FontFace> FontFace::open(FT_Library library, const std::string& path, int index,
                         const std::string& family, int weight) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), index, &face) != 0) {
        logOnce("font-open:" + path, "Font file '" + path + "' could not be opened");
        return nullptr;
    }
    if (!FT_IS_SCALABLE(face)) {
        logOnce("font-open:" + path, "Font file '" + path + "' has no outlines; not used");
        // No FontFace exists yet to close the face, so it is released here.
        FT_Done_Face(face);
        return nullptr;
    }
    return std::unique_ptr<FontFace>(new FontFace(face, path, index, family, weight));
}

FontFace::FontFace(FT_Face face, std::string path, int index, std::string family, int weight)
    : face_(face), path_(std::move(path)), index_(index), family_(std::move(family)),
      weight_(weight) {
    // Shaping uses HarfBuzz's own OpenType metrics, so it does not depend on FreeType's size.
    hb_face_t* hbFace = hb_ft_face_create_referenced(face_);
    hbFont_ = hb_font_create(hbFace);
    // The font holds its own reference to the HarfBuzz face, so the local one can go.
    hb_face_destroy(hbFace);
}

FontFace::~FontFace() {
    hb_font_destroy(hbFont_);
    // The FreeType library has to outlive this object, because shutting it down destroys its
    // faces.
    FT_Done_Face(face_);
}

// Glyph index 0 is the font's missing-glyph entry.
bool FontFace::hasChar(char32_t cp) const { return FT_Get_Char_Index(face_, cp) != 0; }

// Each call rescales the same font object, so shape with the result before asking for another
// size. Positions come out in 1/64 pixel.
hb_font_t* FontFace::shapingFont(float size) {
    int scale = static_cast<int>(toSize26(size));
    hb_font_set_scale(hbFont_, scale, scale);
    return hbFont_;
}

FaceMetrics FontFace::metrics(float size) const {
    float perUnit = size / face_->units_per_EM;
    FaceMetrics m;
    m.ascent = face_->ascender * perUnit;
    // FreeType's descender is normally negative; the sign is flipped to give a positive depth. For
    // 1000 units per em, ascender 800, descender -200, height 1200 and size 20, this gives 16, 4
    // and a line gap of 4.
    m.descent = -face_->descender * perUnit;
    m.lineGap = std::max(0.0f, face_->height * perUnit - m.ascent - m.descent);
    return m;
}

void FontFace::setPixelSize(long size26) {
    // Relies on every size change of the face going through here, or the remembered size would no
    // longer match.
    if (size26 == ftSize26_) return;
    FT_Set_Char_Size(face_, 0, size26, 72, 72);  // 72 dpi: one point is one pixel
    ftSize26_ = size26;
}

const GlyphBitmap& FontFace::glyph(uint32_t glyph, float size, int subpixel) {
    long size26 = toSize26(size);
    // Size takes the upper 32 bits, the glyph index starts at bit 3 and the subpixel step fills
    // the low three bits.
    uint64_t key = (uint64_t(size26) << 32) | (uint64_t(glyph) << 3) | uint64_t(subpixel & 7);
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) return it->second;
    // A failed rasterisation is cached as an empty bitmap too, so it is not tried again.
    return glyphs_.emplace(key, rasterise(glyph, size26, subpixel)).first->second;
}

GlyphBitmap FontFace::rasterise(uint32_t glyph, long size26, int subpixel) {
    GlyphBitmap out;
    setPixelSize(size26);
    // Light hinting snaps only vertically, so advances keep HarfBuzz's unhinted widths.
    if (FT_Load_Glyph(face_, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0) return out;
    FT_GlyphSlot slot = face_->glyph;
    // The shift is a fraction of a pixel in 1/64 units, and it must precede rendering, which turns
    // the outline into a bitmap.
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE && subpixel != 0)
        FT_Outline_Translate(&slot->outline, subpixel * 64 / kSubpixelSteps, 0);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return out;
    // copyCoverage() reads one byte per pixel, so other formats yield an empty bitmap.
    if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) return out;
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    copyCoverage(slot->bitmap, out);
    return out;
}

}  // namespace eng
