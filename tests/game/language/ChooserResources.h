#pragma once
// The title's test resources plus what the language chooser shows: its backdrop, box, close
// button, row and scroll-bar pictures at the game's sizes, and the game's own
// "LanguageName.plist". Flags are left out (a row then shows none). The shared test texts gain
// the phone's first line, tagged by column like the others ("hey birthday girl! [de]"), so a
// test sees which column the first room reads.
#include <filesystem>
#include <fstream>
#include <string>

#include "GameApplication.h"
#include "engine/data/PropertyList.h"

#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"
#include "tests/game/mainscreen/TitleResources.h"

namespace language_test {

// Design points of the chooser: its close button and its list window (600 x 568 at (512, 384)).
constexpr float kCloseX = 850, kCloseY = 680;
constexpr float kWindowTop = 384 + 284;
constexpr float kRowHeight = 90;

class ChooserResources {
public:
    ChooserResources() {
        std::filesystem::copy_file(std::string(TD_SOURCE_DIR) + "/Resources/data/LanguageName.plist",
                                   title.path() + "/LanguageName.plist");
        addPhoneLine();
        picture("Complete_PopupBg_new.png", 1024, 768, 20, 0, 30, 150);
        picture("PopUp_Box.png", 640, 720, 255, 224, 240, 255);
        picture("PopUp_Close.png", 80, 80, 226, 74, 74, 255);
        picture("RoundBox.png", 580, 90, 255, 255, 255, 255);
        picture("scrollbar_vertical.png", 12, 40, 217, 72, 143, 255);
    }
    const std::string& path() const { return title.path(); }

private:
    void addPhoneLine() {
        const std::string file = path() + "/MultiLanguage.plist";
        eng::Value texts = eng::loadPlistFile(file);
        eng::ValueVector line;
        for (int i = 0; i < GameApplication::kLanguageCount; ++i)
            line.emplace_back(std::string("hey birthday girl! [") + GameApplication::languageCode(i) + "]");
        texts.mutableMap()["hey birthday girl!"] = eng::Value(line);
        std::ofstream(file, std::ios::trunc) << eng::writePlist(texts);
    }

    void picture(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        eng::savePng(eng::Image(w, h, eng::premultiply(eng::packRGBA(r, g, b, a))), path() + "/" + name);
    }

    mainscreen_test::TitleResources title;
};

}  // namespace language_test
