#pragma once
// One paragraph of text (no line breaks inside), split into runs of one direction, script
// and face, each shaped with HarfBuzz. Widths are kept per cluster so lines can be broken
// without shaping again.
#include <hb.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/text/FallbackFamilies.h"

namespace eng {

class FontFace;
class FontLibrary;

struct ShapedGlyph {
    FontFace* face = nullptr;
    uint32_t id = 0;       // glyph index in the face; 0 is .notdef
    uint32_t cluster = 0;  // paragraph index of the first code point of its cluster
    float advance = 0;     // pixels
    float offsetX = 0;     // pixels, to the right
    float offsetY = 0;     // pixels, upwards
};

struct ShapedRun {
    size_t start = 0, end = 0;  // code points [start, end) of the paragraph
    int level = 0;              // bidi embedding level; odd runs go right to left
    hb_script_t script = HB_SCRIPT_COMMON;
    FontFace* face = nullptr;
    std::vector<ShapedGlyph> glyphs;  // left to right as drawn, for either direction
};

class ShapedParagraph {
public:
    ShapedParagraph(std::u32string text, FontFace& base, float size, FontLibrary& fonts,
                    CjkLocale cjk);

    const std::u32string& text() const { return text_; }
    const std::vector<ShapedRun>& runs() const { return runs_; }
    FontFace& base() const { return *base_; }
    float size() const { return size_; }
    bool rightToLeft() const { return rightToLeft_; }  // paragraph direction, from its first strong letter
    int missingGlyphs() const { return missing_; }

    // True where a cluster (a character with its marks, a syllable, a ligature) starts.
    bool clusterStart(size_t i) const { return i >= clusterStart_.size() || clusterStart_[i]; }
    // Advance width of the code points [start, end); both ends should be cluster starts.
    float width(size_t start, size_t end) const { return prefix_[end] - prefix_[start]; }

private:
    std::vector<int> resolveLevels();
    std::vector<hb_script_t> resolveScripts() const;
    std::vector<FontFace*> chooseFaces(const std::vector<hb_script_t>& scripts, CjkLocale cjk);
    void buildRuns(const std::vector<int>& levels, const std::vector<hb_script_t>& scripts,
                   const std::vector<FontFace*>& faces);
    void shape(ShapedRun& run, CjkLocale cjk);
    void measure();

    std::u32string text_;
    FontFace* base_;
    float size_;
    FontLibrary& fonts_;
    bool rightToLeft_ = false;
    int missing_ = 0;
    std::vector<ShapedRun> runs_;
    std::vector<bool> clusterStart_;
    std::vector<float> prefix_;  // prefix_[i] = advance of the code points before i
};

}  // namespace eng
