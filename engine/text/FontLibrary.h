#pragma once
// Finds system fonts by name through fontconfig, loads them with FreeType and keeps them.
// Also picks the fallback faces for scripts and characters a label's own font lacks.
// Used from the engine's one thread only.
#include <hb.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "engine/text/FallbackFamilies.h"
#include "engine/text/FontFace.h"

typedef struct _FcConfig FcConfig;
typedef struct _FcFontSet FcFontSet;

namespace eng {

// A font name the application uses and the families that stand in for it, in order, when the
// system lacks it.
struct FontSubstitute {
    std::string family;
    std::vector<std::string> substitutes;
};

class FontLibrary {
public:
    // The library the engine's labels share.
    static FontLibrary& shared();

    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The substitutes the application gives for the names it uses (none by default). Faces
    // already looked up by name are looked up again.
    void setSubstitutes(std::vector<FontSubstitute> substitutes);

    // The face for a label font name: a family, optionally with "Bold" and/or "Italic" after it.
    // A name the system lacks takes the first installed family of its substitutes; any other
    // missing name logs once and gives the default sans-serif face. Empty names give the
    // default silently. nullptr only when no font at all is installed.
    FontFace* face(const std::string& name);

    // The face for a run of `script` set in `base`: the base itself for Latin, Cyrillic, Greek
    // and common characters, otherwise a family from FallbackFamilies in the base's weight,
    // then any font that has `sample`. nullptr when nothing has it.
    FontFace* faceForScript(hb_script_t script, CjkLocale cjk, FontFace& base, char32_t sample);

    // Any installed face with a glyph for `cp`, close to the base's style; nullptr when none.
    FontFace* faceForChar(char32_t cp, const FontFace& base);

    size_t loadedFaces() const { return faces_.size(); }
    // Makes fonts that arrived after start-up available (the browser fetches some later). The
    // choices made so far are made again; faces already loaded stay, except those of a file that
    // was replaced (a face cut to a few characters, now whole): they are kept for whoever still
    // holds them but no longer chosen. Runs what waited in whenFontsArrive().
    void addFontFiles(const std::vector<std::string>& paths);

    // The platform is fetching fonts (the browser fetches a language's when the game switches to
    // it): whenFontsArrive() waits until addFontFiles().
    void expectFonts() { expecting_ = true; }
    bool expectingFonts() const { return expecting_; }
    // Runs `then` at once, or once the fonts expected are in.
    void whenFontsArrive(std::function<void()> then);

    // Drops every cached glyph bitmap (the faces stay loaded).
    void clearGlyphCaches();
    size_t cachedGlyphs() const;

private:
    struct Match {
        std::string path;
        int index = 0;
        std::string family;
        int weight = 0;
    };
    struct Request {
        std::string family;
        int weight = 0;
        int slant = 0;
    };

    FontFace* resolve(const std::string& name);
    FontFace* resolveRequest(const Request& request);
    bool matchFamily(const Request& request, bool exactFamily, Match& out) const;
    FontFace* load(const Match& match);
    FcFontSet* sortedFonts(bool serif, bool bold);

    FT_Library ft_ = nullptr;
    FcConfig* fc_ = nullptr;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
    std::vector<std::unique_ptr<FontFace>> replaced_;  // faces of files written anew
    bool expecting_ = false;
    std::vector<std::function<void()>> waiting_;
    std::map<std::string, FontFace*> byName_;
    std::map<std::tuple<int, int, const FontFace*>, FontFace*> byScript_;
    std::map<std::pair<char32_t, std::pair<bool, bool>>, FontFace*> byChar_;
    std::map<std::pair<bool, bool>, FcFontSet*> sorted_;
    std::vector<FontSubstitute> substitutes_;
};

}  // namespace eng
