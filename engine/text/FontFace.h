#pragma once
// One loaded font face: FreeType for coverage and rasterising, HarfBuzz for shaping.
// Used from the engine's one thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct FT_LibraryRec_* FT_Library;
typedef struct FT_FaceRec_* FT_Face;
typedef struct hb_font_t hb_font_t;

namespace eng {

// A rasterised glyph: 8-bit coverage, rows top-down, placed relative to the pen position.
struct GlyphBitmap {
    int left = 0;  // pixels from the pen position to the bitmap's left edge
    int top = 0;   // pixels from the baseline up to the bitmap's top row
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

// Vertical metrics at one size, in pixels; ascent and descent both positive.
struct FaceMetrics {
    float ascent = 0;
    float descent = 0;
    float lineGap = 0;
};

class FontFace {
public:
    // Horizontal pen positions are rasterised in steps of 1 / kSubpixelSteps pixel.
    static constexpr int kSubpixelSteps = 4;

    // Opens face `index` of the font file; nullptr (and a log line) when FreeType cannot.
    static std::unique_ptr<FontFace> open(FT_Library library, const std::string& path, int index,
                          const std::string& family, int weight);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& path() const { return path_; }
    int index() const { return index_; }
    const std::string& family() const { return family_; }
    int weight() const { return weight_; }  // fontconfig weight (80 regular, 200 bold)
    bool hasChar(char32_t cp) const;

    // The HarfBuzz font scaled so that positions come out in 1/64 pixel at `size` points.
    hb_font_t* shapingFont(float size);
    FaceMetrics metrics(float size) const;
    // Glyph `glyph` at `size`, its pen position `subpixel` / kSubpixelSteps pixel right of a
    // whole pixel. The reference stays valid until clearGlyphCache().
    const GlyphBitmap& glyph(uint32_t glyph, float size, int subpixel);
    void clearGlyphCache() { glyphs_.clear(); }
    size_t cachedGlyphs() const { return glyphs_.size(); }

private:
    FontFace(FT_Face face, std::string path, int index, std::string family, int weight);
    GlyphBitmap rasterise(uint32_t glyph, long size26, int subpixel);
    void setPixelSize(long size26);

    FT_Face face_;
    hb_font_t* hbFont_;
    std::string path_;
    int index_;
    std::string family_;
    int weight_;
    long ftSize26_ = 0;
    std::unordered_map<uint64_t, GlyphBitmap> glyphs_;
};

}  // namespace eng
