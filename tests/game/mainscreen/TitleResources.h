#pragma once
// A resource directory for the title screen's tests: the shared test texts, plain pictures at
// the title's sizes (so that the buttons and the title can be hit) and a small princess
// skeleton with the three animations the title plays ("Idle" 2 s, "Idle_Eb" 2 s, "Hi" 2.4 s).
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/game/GameTestSupport.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"

namespace mainscreen_test {

// Design points of the controls the tests touch: the centres the title screen places them at.
constexpr float kPlayX = 708, kPlayY = 354;
constexpr float kVoiceX = 709, kVoiceY = 202;
constexpr float kMusicX = 576, kMusicY = 202;
constexpr float kLanguageX = 57, kLanguageY = 540;
constexpr float kTitleX = 708, kTitleY = 584;

class TitleResources {
public:
    // withSkeleton false leaves the princess's files out.
    explicit TitleResources(bool withSkeleton = true) {
        namespace fs = std::filesystem;
        fs::copy_file(td::test::fixtureResources() + "/MultiLanguage.plist", dir.file("MultiLanguage.plist"));
        picture("MS_bg.png", 1024, 768, 250, 200, 230);
        picture("MS_play.png", 230, 120, 255, 80, 150);
        for (const char* b : {"MS_mulity.png", "MS_vocal_on.png", "MS_vocal_off.png", "MS_sound_on.png", "MS_sound_off.png"})
            picture(b, 110, 110, 60, 170, 255);
        for (const char* t : {"title.png", "German.png", "Japanese.png"}) picture(t, 600, 240, 200, 0, 120);
        if (withSkeleton) writeSkeleton();
    }

    const std::string& path() const { return dir.path(); }

private:
    void picture(const std::string& name, int w, int h, uint8_t r, uint8_t g, uint8_t b) {
        eng::Image img(w, h, eng::packRGBA(r, g, b, 255));
        eng::savePng(img, dir.file(name));
    }

    void writeSkeleton() {
        picture("tiara dash.png", 4, 4, 255, 150, 200);
        std::ofstream(dir.file("tiara dash.atlas")) << "tiara dash.png\nsize:4,4\nfilter:Linear,Linear\nbody\nbounds:0,0,4,4\n";
        auto still = [](const char* seconds) {
            return std::string("{\"bones\":{\"root\":{\"rotate\":[{\"value\":0},{\"time\":") + seconds + ",\"value\":0}]}}}";
        };
        std::ofstream(dir.file("tiara dash.json"))
            << "{\"skeleton\":{\"spine\":\"4.1.24\"},\"bones\":[{\"name\":\"root\"}],"
               "\"slots\":[{\"name\":\"body\",\"bone\":\"root\",\"attachment\":\"body\"}],"
               "\"skins\":[{\"name\":\"default\",\"attachments\":{\"body\":{\"body\":{\"y\":300,\"width\":300,\"height\":600}}}}],"
               "\"animations\":{\"Idle\":"
            << still("2") << ",\"Idle_Eb\":" << still("2") << ",\"Hi\":" << still("2.4") << "}}";
    }

    td::test::TempDir dir;
};

}  // namespace mainscreen_test
