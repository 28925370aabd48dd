/*
 * Turns a paragraph of code points into positioned glyphs and running widths. The constructor does
 * the work in a fixed order: each character gets a bidi level, a script and a face, neighbours
 * that agree on all three become a run, HarfBuzz shapes each run, and the glyph advances are
 * summed. Runs stay in logical order, and glyphs refer back to the text by cluster, an index into
 * the whole paragraph.
 */
#include "engine/text/ShapedParagraph.h"

#include <fribidi.h>

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/text/FontFace.h"
#include "engine/text/FontLibrary.h"

namespace eng {
namespace {

hb_unicode_funcs_t* unicode() { return hb_unicode_funcs_get_default(); }

bool isMark(hb_unicode_general_category_t gc) {
    return gc == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           gc == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool isMark(char32_t cp) { return isMark(hb_unicode_general_category(unicode(), cp)); }

// Joiners, bidi controls and variation selectors: HarfBuzz hides them, and they only work
// inside the run of the character before them, whatever font that is.
bool isIgnorable(char32_t cp) {
    // Unicode classes variation selectors as non-spacing marks, not format characters, so their
    // two ranges are listed. Otherwise they would stay in the previous character's font only if it
    // maps them.
    return hb_unicode_general_category(unicode(), cp) == HB_UNICODE_GENERAL_CATEGORY_FORMAT ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || (cp >= 0xE0100 && cp <= 0xE01EF);
}

hb_language_t languageFor(hb_script_t script, CjkLocale cjk) {
    if (!FallbackFamilies::isCjk(script)) return HB_LANGUAGE_INVALID;
    // Hangul and kana fix the language whatever the label's locale. The locale decides for the
    // rest, such as Han, where the language can select regional glyph forms.
    if (script == HB_SCRIPT_HANGUL) cjk = CjkLocale::Korean;
    if (script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA) cjk = CjkLocale::Japanese;
    const char* tag = cjk == CjkLocale::Japanese ? "ja" : cjk == CjkLocale::Korean ? "ko" : "zh-cn";
    return hb_language_from_string(tag, -1);
}

}  // namespace

ShapedParagraph::ShapedParagraph(std::u32string text, FontFace& base, float size,
                                 FontLibrary& fonts, CjkLocale cjk)
    : text_(std::move(text)), base_(&base), size_(size), fonts_(fonts) {
    std::vector<int> levels = resolveLevels();
    std::vector<hb_script_t> scripts = resolveScripts();
    std::vector<FontFace*> faces = chooseFaces(scripts, cjk);
    buildRuns(levels, scripts, faces);
    for (ShapedRun& run : runs_) shape(run, cjk);
    measure();
}

std::vector<int> ShapedParagraph::resolveLevels() {
    size_t n = text_.size();
    std::vector<int> levels(n, 0);
    if (n == 0) return levels;
    const FriBidiChar* chars = reinterpret_cast<const FriBidiChar*>(text_.data());
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> resolved(n, 0);
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;  // from the first strong character
    if (!fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction,
                                             resolved.data())) {
        log("Bidi analysis failed for a label; its text is laid out left to right");
        return levels;
    }
    // fribidi replaces the neutral input direction with the one it resolved, so this is read only
    // once the call has succeeded.
    rightToLeft_ = FRIBIDI_IS_RTL(direction);
    for (size_t i = 0; i < n; ++i) levels[i] = resolved[i];
    return levels;
}

// Common and inherited characters (spaces, digits, punctuation, marks) join the script
// around them: the one before, or for leading ones the first real script after.
std::vector<hb_script_t> ShapedParagraph::resolveScripts() const {
    size_t n = text_.size();
    std::vector<hb_script_t> scripts(n, HB_SCRIPT_COMMON);
    hb_script_t last = HB_SCRIPT_INVALID;
    for (size_t i = 0; i < n; ++i) {
        hb_script_t s = hb_unicode_script(unicode(), text_[i]);
        bool weak = s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
        if (weak) {
            // Leading weak characters hold HB_SCRIPT_INVALID for now. In "12 " before a Hebrew
            // word, indices 0 to 2 wait until index 3 sets them to Hebrew. A text with no real
            // script becomes Common at the end.
            scripts[i] = last;
            continue;
        }
        if (last == HB_SCRIPT_INVALID)
            for (size_t j = 0; j < i; ++j) scripts[j] = s;
        scripts[i] = last = s;
    }
    if (last == HB_SCRIPT_INVALID)
        for (hb_script_t& s : scripts) s = HB_SCRIPT_COMMON;
    return scripts;
}

std::vector<FontFace*> ShapedParagraph::chooseFaces(const std::vector<hb_script_t>& scripts,
                                                    CjkLocale cjk) {
    size_t n = text_.size();
    std::vector<FontFace*> faces(n, base_);
    for (size_t i = 0; i < n; ++i) {
        char32_t cp = text_[i];
        // A mark stays in its base letter's font when it can, so they shape as one cluster.
        if (i > 0 && (isIgnorable(cp) || (isMark(cp) && faces[i - 1]->hasChar(cp)))) {
            faces[i] = faces[i - 1];
            continue;
        }
        // faceForScript caches one face per script and base, not per character, hence the hasChar
        // test on its answer. A digit in Arabic text takes the Arabic face if that has digits,
        // then the base, then any font that does.
        FontFace* preferred = fonts_.faceForScript(scripts[i], cjk, *base_, cp);
        if (preferred && preferred->hasChar(cp)) {
            faces[i] = preferred;
        } else if (base_->hasChar(cp)) {
            faces[i] = base_;
        } else if (FontFace* any = fonts_.faceForChar(cp, *base_)) {
            faces[i] = any;
        } else {
            faces[i] = preferred ? preferred : base_;  // drawn as .notdef, counted as missing
        }
    }
    return faces;
}

void ShapedParagraph::buildRuns(const std::vector<int>& levels,
                                const std::vector<hb_script_t>& scripts,
                                const std::vector<FontFace*>& faces) {
    size_t n = text_.size();
    for (size_t i = 0; i < n;) {
        size_t j = i + 1;
        // Runs are never empty and together cover the text without gaps. With equal scripts and
        // faces, levels 0 0 1 1 0 give [0, 2), [2, 4) and [4, 5).
        while (j < n && levels[j] == levels[i] && scripts[j] == scripts[i] && faces[j] == faces[i])
            ++j;
        ShapedRun run;
        run.start = i;
        run.end = j;
        run.level = levels[i];
        run.script = scripts[i];
        run.face = faces[i];
        runs_.push_back(std::move(run));
        i = j;
    }
}

void ShapedParagraph::shape(ShapedRun& run, CjkLocale cjk) {
    hb_buffer_t* buffer = hb_buffer_create();
    // The whole paragraph goes in as context, so joining and reordering see the neighbours.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text_.data()),
                        static_cast<int>(text_.size()), static_cast<unsigned>(run.start),
                        static_cast<int>(run.end - run.start));
    // Odd bidi levels run right to left. HarfBuzz returns the glyphs of such a run in visual
    // order, so their clusters descend.
    hb_buffer_set_direction(buffer, run.level % 2 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.script == HB_SCRIPT_INVALID ? HB_SCRIPT_COMMON : run.script);
    hb_buffer_set_language(buffer, languageFor(run.script, cjk));
    unsigned flags = HB_BUFFER_FLAG_DEFAULT;
    if (run.start == 0) flags |= HB_BUFFER_FLAG_BOT;
    if (run.end == text_.size()) flags |= HB_BUFFER_FLAG_EOT;
    hb_buffer_set_flags(buffer, hb_buffer_flags_t(flags));
    hb_shape(run.face->shapingFont(size_), buffer, nullptr, 0);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &count);
    run.glyphs.resize(count);
    for (unsigned k = 0; k < count; ++k) {
        ShapedGlyph& g = run.glyphs[k];
        g.face = run.face;
        g.id = infos[k].codepoint;
        // The cluster counts from the paragraph's start, not the run's, because the full text was
        // added with an offset. The lookup in text_ below and measure rely on this.
        g.cluster = infos[k].cluster;
        // Positions come in 1/64 pixel, so 640 becomes 10 pixels.
        g.advance = positions[k].x_advance / 64.0f;
        g.offsetX = positions[k].x_offset / 64.0f;
        g.offsetY = positions[k].y_offset / 64.0f;
        // Glyph 0 is .notdef. Every occurrence is counted, while the log key holds the code point,
        // so a repeated character is reported once.
        if (g.id == 0) {
            ++missing_;
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", unsigned(text_[g.cluster]));
            logOnce(std::string("glyph:") + name,
                    std::string("No installed font has a glyph for ") + name);
        }
    }
    hb_buffer_destroy(buffer);
}

// A cluster's whole advance sits on its first character and the others add 0. An fi ligature 12
// pixels wide at index 0 gives advances 12, 0 and prefix sums 0, 12, 12, so the advance of [a, b)
// is prefix_[b] - prefix_[a].
void ShapedParagraph::measure() {
    size_t n = text_.size();
    std::vector<float> advance(n, 0);
    clusterStart_.assign(n, false);
    if (n) clusterStart_[0] = true;
    for (const ShapedRun& run : runs_)
        for (const ShapedGlyph& g : run.glyphs) {
            advance[g.cluster] += g.advance;
            clusterStart_[g.cluster] = true;
        }
    prefix_.assign(n + 1, 0);
    for (size_t i = 0; i < n; ++i) prefix_[i + 1] = prefix_[i] + advance[i];
}

}  // namespace eng
