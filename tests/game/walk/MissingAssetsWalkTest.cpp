// The story with no pictures, no sounds and no text table: only the property lists, skeletons
// and atlases are there. Nothing can be tapped (every sprite is empty), so each screen of the
// story is opened in turn with the keys and stage it is reached with, and its steps are tried
// for as long as they would take. The game must go on to the end without a crash, and every
// missing file is logged, each in one line.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>

#include "StoryWalk.h"
#include "engine/base/Log.h"

namespace walk {
namespace {

namespace fs = std::filesystem;

// The built assets but their pictures, sounds and "MultiLanguage.plist".
class StrippedAssets {
public:
    StrippedAssets() {
        char d[] = "/tmp/story-bare-XXXXXX";
        dir_ = mkdtemp(d) ? d : "";
        for (const fs::directory_entry& e : fs::directory_iterator(std::string(TD_BINARY_DIR) + "/assets")) {
            const std::string name = e.path().filename().string(), ext = e.path().extension().string();
            const bool kept = (ext == ".plist" && name != "MultiLanguage.plist") || ext == ".json" || ext == ".atlas";
            if (kept) fs::copy_file(e.path(), dir_ + "/" + name);
            else removed_.insert(name);
        }
    }
    ~StrippedAssets() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }
    bool removed(const std::string& name) const { return removed_.count(name) > 0; }

private:
    std::string dir_;
    std::set<std::string> removed_;
};

// The missing file a log line names, by its kind ("" when the line is about something else).
std::pair<std::string, std::string> missingFile(const std::string& line) {
    const std::pair<const char*, const char*> kinds[] = {
        {"missing image: ", "image"}, {"audio: sound file not found: ", "sound"}, {"plist: file not found: ", "plist"}};
    for (const auto& [prefix, kind] : kinds)
        if (line.rfind(prefix, 0) == 0) return {kind, line.substr(std::string(prefix).size())};
    return {"", ""};
}

TEST(StoryWalkMissingAssets, EveryScreenRunsAndEachMissingFileIsLoggedOnce) {
    eng::setLogToStderr(false);
    eng::clearLogLines();
    StrippedAssets assets;
    WalkOptions o;
    o.resources = assets.dir();
    Player p(o);
    ASSERT_TRUE(p.launch());

    // Each screen as the story reaches it; a room or ride finds the stage before its own.
    const std::vector<Step> table = storySteps();
    std::vector<std::string> stalled;
    for (size_t i = 0; i < table.size(); ++i) {
        const Step& s = table[i];
        Progress at = storyArrivals()[i];
        if (at.screen == "CarRideView" || at.screen == "HiddenView2" || at.screen == "RiverSideHiddenObject")
            at.whichLevel -= 1;
        p.openAt(at);
        p.step = s.name;
        ASSERT_TRUE(p.waitForScreen(s.screen)) << p.error();
        if (!s.play(p)) stalled.push_back(std::string(s.name) + ": " + p.error());
        p.clearError();
        p.wait(3);  // whatever the screen does next, it does without its files
    }
    EXPECT_FALSE(stalled.empty()) << "with no pictures nothing can be tapped";

    std::map<std::string, int> lines;  // kind + name -> lines
    std::set<std::string> kinds;
    for (const std::string& l : eng::logLines()) {
        auto [kind, name] = missingFile(l);
        if (kind.empty()) continue;
        kinds.insert(kind);
        ++lines[kind + ":" + name];
        EXPECT_TRUE(assets.removed(name)) << "logged as missing but there: " << l;
    }
    for (const auto& [file, n] : lines) EXPECT_EQ(n, 1) << file;
    EXPECT_EQ(kinds, (std::set<std::string>{"image", "sound", "plist"}));
    EXPECT_EQ(lines.count("plist:MultiLanguage.plist"), 1u);
    // Pictures and lines of every screen of the story were asked for.
    for (const char* f : {"image:MS_bg.png", "image:HiddenView1_i-pad.png", "image:map_1.png", "image:CarPhase_iPadBG_1.png",
                          "image:Spa_Panel_cream1.png", "image:MakupView_i-pad.png", "image:HiddenView2_i-pad.png",
                          "image:MV_Character.png", "image:RiverSide_CANDLE.png", "sound:main music.mp3",
                          "sound:Car sound.mp3", "sound:TIME TO DO MAKE UP NOW.mp3", "sound:Night ambiance.mp3"})
        EXPECT_EQ(lines.count(f), 1u) << f;
}

}  // namespace
}  // namespace walk
