/*
 * Turns font names, scripts and single characters into loaded faces. Every lookup first tries its
 * own cache, then asks fontconfig for a file and passes it to load(), which opens each file and
 * index once and owns the result. The caches hold plain pointers into that store, null answers
 * included, so a failed search is not repeated until the caches are cleared. When font files
 * arrive, addFontFiles() empties the caches and runs the waiting callbacks.
 */
#include "engine/text/FontLibrary.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cctype>
#include <vector>

#include "engine/base/Log.h"

namespace eng {
namespace {

// The casts matter: std::tolower is undefined for negative values, which bytes of non-ASCII names
// can be where char is signed.
bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Takes a trailing style word ("Bold", "Italic", ...) off `family`; false when there is none.
bool stripStyleWord(std::string& family, int& weight, int& slant) {
    static const std::pair<const char*, int> kWords[] = {
        {"Bold", 0}, {"Italic", 1}, {"Oblique", 2}, {"Regular", 3}};
    // Only a word after a space counts, so a family called just "Bold" keeps its name. Called
    // repeatedly, "Arial Bold Italic" loses "Italic", then "Bold", leaving "Arial" with both
    // styles set.
    size_t space = family.find_last_of(' ');
    if (space == std::string::npos) return false;
    std::string word = family.substr(space + 1);
    for (const auto& w : kWords) {
        if (!equalsIgnoreCase(word, w.first)) continue;
        if (w.second == 0) weight = FC_WEIGHT_BOLD;
        if (w.second == 1) slant = FC_SLANT_ITALIC;
        if (w.second == 2) slant = FC_SLANT_OBLIQUE;
        family.erase(space);
        return true;
    }
    return false;
}

// Judged from the family name alone. The answer decides which design faceForScript() tries first
// and which sorted list faceForChar() walks.
bool isSerif(const FontFace& face) {
    const std::string& f = face.family();
    return f.find("Serif") != std::string::npos || f.find("Naskh") != std::string::npos;
}

bool isBold(const FontFace& face) { return face.weight() >= FC_WEIGHT_DEMIBOLD; }

// Gives an empty string when there is no n-th value, which matchFamily() uses to end its loop. The
// text is copied because fontconfig's pointer belongs to the pattern.
std::string patternString(FcPattern* p, const char* object, int n = 0) {
    FcChar8* s = nullptr;
    if (FcPatternGetString(p, object, n, &s) != FcResultMatch || !s) return {};
    return reinterpret_cast<const char*>(s);
}

int patternInt(FcPattern* p, const char* object, int fallback) {
    int v = fallback;
    FcPatternGetInteger(p, object, 0, &v);
    return v;
}

}  // namespace

FontLibrary& FontLibrary::shared() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() {
    if (FT_Init_FreeType(&ft_) != 0) {
        log("FreeType could not be initialised; labels will be empty");
        ft_ = nullptr;
    }
    fc_ = FcInitLoadConfigAndFonts();
    if (!fc_) log("fontconfig could not load its configuration; labels will be empty");
}

// Faces, replaced ones included, must go before FT_Done_FreeType, which frees the library they
// were opened from.
FontLibrary::~FontLibrary() {
    for (auto& entry : sorted_)
        if (entry.second) FcFontSetDestroy(entry.second);
    faces_.clear();
    replaced_.clear();
    if (fc_) FcConfigDestroy(fc_);
    if (ft_) FT_Done_FreeType(ft_);
}

FontFace* FontLibrary::face(const std::string& name) {
    auto it = byName_.find(name);
    if (it != byName_.end()) return it->second;
    FontFace* f = resolve(name);
    byName_[name] = f;
    return f;
}

FontFace* FontLibrary::resolve(const std::string& name) {
    if (!ft_ || !fc_) return nullptr;
    Request request{name, FC_WEIGHT_REGULAR, FC_SLANT_ROMAN};
    // A family whose own name ends in a style word is taken as it is.
    Match match;
    if (!name.empty() && matchFamily(request, true, match)) return load(match);
    while (stripStyleWord(request.family, request.weight, request.slant)) continue;
    if (FontFace* f = resolveRequest(request)) return f;
    // The requested weight and slant are kept, so a missing bold font still falls back to a bold
    // face. The match is not exact because "sans-serif" is an alias that fontconfig answers with a
    // real family.
    Request fallback{"sans-serif", request.weight, request.slant};
    if (!matchFamily(fallback, false, match)) {
        log("No font is installed; labels in '%s' will be empty", name.c_str());
        return nullptr;
    }
    if (!name.empty())
        logOnce("font:" + name,
                "Font '" + name + "' is not installed; using '" + match.family + "' instead");
    return load(match);
}

void FontLibrary::setSubstitutes(std::vector<FontSubstitute> substitutes) {
    substitutes_ = std::move(substitutes);
    // Only lookups by name consult the substitutes, so the script and character caches stay valid.
    byName_.clear();
}

FontFace* FontLibrary::resolveRequest(const Request& request) {
    // Reached with an empty name, or one such as " Bold" that is nothing but a style word; the
    // caller then uses the default face.
    if (request.family.empty()) return nullptr;
    Match match;
    if (matchFamily(request, true, match)) return load(match);
    for (const FontSubstitute& s : substitutes_) {
        if (!equalsIgnoreCase(request.family, s.family)) continue;
        for (const std::string& substitute : s.substitutes) {
            Request r{substitute, request.weight, request.slant};
            if (matchFamily(r, true, match)) return load(match);
        }
    }
    return nullptr;
}

// Asks fontconfig for the best face of a family; with `exactFamily` the answer counts only
// when it really is that family (fontconfig otherwise answers with its default font).
bool FontLibrary::matchFamily(const Request& request, bool exactFamily, Match& out) const {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(request.family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, request.weight);
    FcPatternAddInteger(pattern, FC_SLANT, request.slant);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // fontconfig requires both substitution calls before FcFontMatch: the first applies the
    // configured rules, the second fills in values still unset.
    FcConfigSubstitute(fc_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(fc_, pattern, &result);
    FcPatternDestroy(pattern);
    if (!found) return false;
    bool ok = !exactFamily;
    // A font can list several family names, for example in different languages, and a match on any
    // of them counts.
    for (int i = 0; !ok; ++i) {
        std::string family = patternString(found, FC_FAMILY, i);
        if (family.empty()) break;
        ok = equalsIgnoreCase(family, request.family);
    }
    if (ok) {
        out.path = patternString(found, FC_FILE);
        out.index = patternInt(found, FC_INDEX, 0);
        out.family = patternString(found, FC_FAMILY);
        out.weight = patternInt(found, FC_WEIGHT, FC_WEIGHT_REGULAR);
        ok = !out.path.empty();
    }
    FcPatternDestroy(found);
    return ok;
}

// The key includes the index because one collection file holds several faces. Different names that
// lead to the same file and index share one face and its glyph cache.
FontFace* FontLibrary::load(const Match& match) {
    auto key = std::make_pair(match.path, match.index);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    std::unique_ptr<FontFace> f = FontFace::open(ft_, match.path, match.index, match.family,
                                                 match.weight);
    // Taken before the move below, which leaves f empty.
    FontFace* raw = f.get();
    if (f) faces_[key] = std::move(f);
    return raw;
}

FontFace* FontLibrary::faceForScript(hb_script_t script, CjkLocale cjk, FontFace& base,
                                     char32_t sample) {
    if (FallbackFamilies::fromBase(script)) return &base;
    // Only CJK scripts depend on the locale; the others use -1 and so share one entry across
    // locales.
    int locale = FallbackFamilies::isCjk(script) ? int(cjk) : -1;
    // The base's address can serve as a key because faces are not destroyed before the library is,
    // not even when their file is replaced.
    auto key = std::make_tuple(int(script), locale, &base);
    auto it = byScript_.find(key);
    if (it != byScript_.end()) return it->second;
    FontFace* chosen = nullptr;
    int weight = isBold(base) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
    std::vector<std::string> families = FallbackFamilies::forScript(script, isSerif(base), cjk);
    for (const std::string& family : families) {
        Match match;
        if (matchFamily({family, weight, FC_SLANT_ROMAN}, true, match)) chosen = load(match);
        if (chosen) break;
    }
    // The base is tried before the wider search, so text stays in its own font when that has the
    // character.
    if (!chosen && base.hasChar(sample)) chosen = &base;
    if (!chosen) chosen = faceForChar(sample, base);
    byScript_[key] = chosen;
    return chosen;
}

// Returns the installed fonts ordered by closeness to the style. Sorting them is costly, so each
// serif and bold combination is sorted once; sorted_ owns the set and callers must not destroy it.
FcFontSet* FontLibrary::sortedFonts(bool serif, bool bold) {
    auto key = std::make_pair(serif, bold);
    auto it = sorted_.find(key);
    if (it != sorted_.end()) return it->second;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(serif ? "serif" : "sans-serif"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(fc_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(fc_, pattern, FcFalse, nullptr, &result);
    FcPatternDestroy(pattern);
    sorted_[key] = set;
    return set;
}

FontFace* FontLibrary::faceForChar(char32_t cp, const FontFace& base) {
    if (!ft_ || !fc_) return nullptr;
    // The key holds the base's style, not the base itself, so all bases of the same style share an
    // answer.
    auto key = std::make_pair(cp, std::make_pair(isSerif(base), isBold(base)));
    auto it = byChar_.find(key);
    if (it != byChar_.end()) return it->second;
    FontFace* chosen = nullptr;
    FcFontSet* set = sortedFonts(key.second.first, key.second.second);
    for (int i = 0; set && i < set->nfont && !chosen; ++i) {
        FcCharSet* charset = nullptr;
        if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &charset) != FcResultMatch ||
            !FcCharSetHasChar(charset, cp))
            continue;
        Match match;
        match.path = patternString(set->fonts[i], FC_FILE);
        match.index = patternInt(set->fonts[i], FC_INDEX, 0);
        match.family = patternString(set->fonts[i], FC_FAMILY);
        match.weight = patternInt(set->fonts[i], FC_WEIGHT, FC_WEIGHT_REGULAR);
        chosen = load(match);
        // The opened face has the last word: if it lacks the character despite fontconfig's
        // coverage data, the loop moves on to the next font.
        if (chosen && !chosen->hasChar(cp)) chosen = nullptr;
    }
    byChar_[key] = chosen;
    return chosen;
}

void FontLibrary::addFontFiles(const std::vector<std::string>& paths) {
    if (fc_) {
        for (const std::string& path : paths) {
            for (auto it = faces_.begin(); it != faces_.end();) {
                if (it->first.first != path) {
                    ++it;
                    continue;
                }
                // Moved aside, not destroyed, because callers may still hold plain pointers to the
                // face. With its key gone from faces_, the next load() opens the new file.
                replaced_.push_back(std::move(it->second));
                it = faces_.erase(it);
            }
            if (!FcConfigAppFontAddFile(fc_, reinterpret_cast<const FcChar8*>(path.c_str())))
                log("fontconfig cannot read the font %s", path.c_str());
        }
        // The sorted sets were made without the new fonts, and the other caches may hold null or
        // second-best answers, so all are dropped.
        for (auto& entry : sorted_)
            if (entry.second) FcFontSetDestroy(entry.second);
        sorted_.clear();
        byName_.clear();
        byScript_.clear();
        byChar_.clear();
    }
    // Cleared before the callbacks run, so a whenFontsArrive() made inside one runs at once
    // instead of waiting.
    expecting_ = false;
    std::vector<std::function<void()>> ready;
    // The swap lets a callback queue new work without changing the vector being looped over; such
    // work waits for the next addFontFiles().
    ready.swap(waiting_);
    for (auto& then : ready) then();
}

void FontLibrary::whenFontsArrive(std::function<void()> then) {
    if (expecting_) waiting_.push_back(std::move(then));
    else then();
}

void FontLibrary::clearGlyphCaches() {
    for (auto& entry : faces_) entry.second->clearGlyphCache();
}

size_t FontLibrary::cachedGlyphs() const {
    size_t n = 0;
    for (const auto& entry : faces_) n += entry.second->cachedGlyphs();
    return n;
}

}  // namespace eng
