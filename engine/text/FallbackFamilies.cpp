/*
 * Maps a script to an ordered list of Noto family names. CJK scripts are handled apart, because
 * their family depends on the locale as well as the script; the others are looked up in a fixed
 * table. Scripts that fromBase() accepts have no table row, so forScript() returns an empty list
 * for them.
 */
#include "engine/text/FallbackFamilies.h"

namespace eng {
namespace {

// One row per script, and the first match is used. `sans` must be set, while `serif` may be null.
struct ScriptFamilies {
    hb_script_t script;
    const char* sans;
    const char* serif;  // nullptr: no serif design installed with the Noto set
};

// The Noto families Debian's fonts-noto-core installs for the game's languages and their
// neighbours.
const ScriptFamilies kTable[] = {
    {HB_SCRIPT_ARABIC, "Noto Sans Arabic", "Noto Naskh Arabic"},
    {HB_SCRIPT_HEBREW, "Noto Sans Hebrew", "Noto Serif Hebrew"},
    {HB_SCRIPT_DEVANAGARI, "Noto Sans Devanagari", "Noto Serif Devanagari"},
    {HB_SCRIPT_BENGALI, "Noto Sans Bengali", "Noto Serif Bengali"},
    {HB_SCRIPT_GURMUKHI, "Noto Sans Gurmukhi", "Noto Serif Gurmukhi"},
    {HB_SCRIPT_GUJARATI, "Noto Sans Gujarati", "Noto Serif Gujarati"},
    {HB_SCRIPT_KANNADA, "Noto Sans Kannada", "Noto Serif Kannada"},
    {HB_SCRIPT_MALAYALAM, "Noto Sans Malayalam", "Noto Serif Malayalam"},
    {HB_SCRIPT_ORIYA, "Noto Sans Oriya", nullptr},
    {HB_SCRIPT_TAMIL, "Noto Sans Tamil", "Noto Serif Tamil"},
    {HB_SCRIPT_TELUGU, "Noto Sans Telugu", "Noto Serif Telugu"},
    {HB_SCRIPT_SINHALA, "Noto Sans Sinhala", "Noto Serif Sinhala"},
    {HB_SCRIPT_THAI, "Noto Sans Thai", "Noto Serif Thai"},
    {HB_SCRIPT_LAO, "Noto Sans Lao", "Noto Serif Lao"},
    {HB_SCRIPT_KHMER, "Noto Sans Khmer", "Noto Serif Khmer"},
    {HB_SCRIPT_MYANMAR, "Noto Sans Myanmar", "Noto Serif Myanmar"},
    {HB_SCRIPT_GEORGIAN, "Noto Sans Georgian", "Noto Serif Georgian"},
    {HB_SCRIPT_ARMENIAN, "Noto Sans Armenian", "Noto Serif Armenian"},
    {HB_SCRIPT_ETHIOPIC, "Noto Sans Ethiopic", "Noto Serif Ethiopic"},
};

// Hangul and kana identify their language, so they override the locale passed in; Han and Bopomofo
// follow it. Han with Korean and serif set gives "Noto Serif CJK KR", then "Noto Sans CJK KR".
std::vector<std::string> cjkFamilies(hb_script_t script, bool serif, CjkLocale cjk) {
    if (script == HB_SCRIPT_HANGUL) cjk = CjkLocale::Korean;
    if (script == HB_SCRIPT_HIRAGANA || script == HB_SCRIPT_KATAKANA) cjk = CjkLocale::Japanese;
    // Chinese has no test of its own and takes the final "SC" branch.
    const char* region = cjk == CjkLocale::Japanese ? "JP" : cjk == CjkLocale::Korean ? "KR" : "SC";
    std::string sans = std::string("Noto Sans CJK ") + region;
    std::string serifName = std::string("Noto Serif CJK ") + region;
    if (serif) return {serifName, sans};
    return {sans, serifName};
}

}  // namespace

// Unknown and invalid scripts also count as base, so text that cannot be classified stays with the
// label's font.
bool FallbackFamilies::fromBase(hb_script_t script) {
    switch (script) {
        case HB_SCRIPT_LATIN:
        case HB_SCRIPT_CYRILLIC:
        case HB_SCRIPT_GREEK:
        case HB_SCRIPT_COMMON:
        case HB_SCRIPT_INHERITED:
        case HB_SCRIPT_UNKNOWN:
        case HB_SCRIPT_INVALID:
            return true;
        default:
            return false;
    }
}

// Every script accepted here must be one cjkFamilies() can name, since forScript() sends them
// there without consulting the table.
bool FallbackFamilies::isCjk(hb_script_t script) {
    return script == HB_SCRIPT_HAN || script == HB_SCRIPT_HIRAGANA ||
           script == HB_SCRIPT_KATAKANA || script == HB_SCRIPT_HANGUL ||
           script == HB_SCRIPT_BOPOMOFO;
}

std::vector<std::string> FallbackFamilies::forScript(hb_script_t script, bool serif,
                                                     CjkLocale cjk) {
    if (isCjk(script)) return cjkFamilies(script, serif, cjk);
    for (const ScriptFamilies& entry : kTable) {
        if (entry.script != script) continue;
        // Must come before the returns below, because building a std::string from a null pointer
        // is undefined. Oriya therefore yields its sans family alone, even when serif is
        // requested.
        if (!entry.serif) return {entry.sans};
        if (serif) return {entry.serif, entry.sans};
        return {entry.sans, entry.serif};
    }
    // A script without a row gives an empty list, which callers have to expect.
    return {};
}

}  // namespace eng
