// The language chooser through the real program, headless: opened from the title's language
// button, scrolled by dragging rows, a row chosen, closed with its button or the back key, and
// the choice carried into the next launch.
#include <algorithm>
#include <string>
#include <vector>

#include "ChooserResources.h"
#include "tests/game/GameTestSupport.h"

namespace {
using nlohmann::json;
using td::test::hostCalls;
using namespace language_test;
using namespace mainscreen_test;

std::string at(float x, float y) { return std::to_string(x) + " " + std::to_string(y) + "\n"; }
std::string tapAt(float x, float y) { return "tap " + at(x, y); }

// The title is up and takes touches after 2 s; the chooser opens at the language button.
const std::string kOpenChooser = "wait 2.6\n" + tapAt(kLanguageX, kLanguageY) + "frames 2\n";

// Scrolls the list `distance` towards its last rows: drags that begin on a row, each stopping
// dead before it lifts, so the list does not coast.
std::string scrollBy(float distance) {
    std::string s;
    while (distance > 0) {
        float d = std::min(distance, 500.0f);
        s += "down " + at(512, 130) + "move " + at(512, 130 + d) + "move " + at(512, 130 + d) + "up " + at(512, 130 + d) +
             "frames 1\n";
        distance -= d;
    }
    return s;
}

// The scroll that brings row `index` to the window's centre, y 384.
float scrollToCentre(int index) { return std::max(0.0f, kRowHeight * index - (kWindowTop - kRowHeight / 2 - 384)); }

std::vector<const json*> nodesOfClass(const json& dump, const std::string& cls) {
    std::vector<const json*> out;
    for (const json& n : dump["nodes"])
        if (n["class"] == cls) out.push_back(&n);
    return out;
}

const json* nodeNamed(const json& dump, const std::string& name) {
    for (const json& n : dump["nodes"])
        if (n["name"] == name) return &n;
    return nullptr;
}

// The row (tag 10000 + index) whose box holds the point.
int rowAt(const json& dump, float x, float y) {
    for (const json& n : dump["nodes"]) {
        if (n["name"] != "row") continue;
        const json& b = n["box"];
        if (x >= b[0] && x < b[0].get<double>() + b[2].get<double>() && y >= b[1] && y < b[1].get<double>() + b[3].get<double>())
            return n["tag"].get<int>() - 10000;
    }
    return -1;
}

std::vector<std::string> callsSince(const json& dump, long frame) {
    std::vector<std::string> out;
    for (const json& h : dump["host"])
        if (h["frame"] >= frame) out.push_back(h["call"].get<std::string>());
    return out;
}

class ChooserRun : public ::testing::Test {
protected:
    td::test::GameRun run(const std::string& script, std::vector<std::string> args = {}, const std::string& dataDir = "") {
        args.insert(args.begin(), {"--resources", resources.path()});
        td::test::GameRun r = td::test::runGame(script, args, dataDir);
        EXPECT_EQ(r.exitCode, 0) << r.stderrText;
        return r;
    }
    ChooserResources resources;
};

TEST_F(ChooserRun, OpensOverTheTitleWithAllFiftyFiveRowsInOrder) {
    td::test::GameRun r = run(kOpenChooser + "dump -\n", {"--lang", "en"});
    const json& d = r.dumps.at(0);
    EXPECT_EQ(d["globals"]["isMultiLanguagePopupOpen"], true);
    auto chooser = nodesOfClass(d, "LanguageSelection");
    ASSERT_EQ(chooser.size(), 1u);
    EXPECT_EQ((*chooser[0])["z"], 500);
    EXPECT_EQ(d["globals"]["MultiLangObj1"], (*chooser[0])["id"]);
    // The host hears that the title is covered, then that its promotion button goes.
    EXPECT_EQ(callsSince(d, d["frame"].get<long>() - 3), (std::vector<std::string>{"mainScreenFalse", "hideMore"}));

    std::vector<int> tags;
    std::vector<std::string> codes, names;
    for (const json& n : d["nodes"]) {
        if (n["name"] == "row") {
            tags.push_back(n["tag"]);
            EXPECT_EQ(n["image"], "RoundBox.png");
        }
        if (n["name"] == "code") codes.push_back(n["text"]);
        if (n["name"] == "name") names.push_back(n["text"]);
    }
    ASSERT_EQ(tags.size(), 55u);
    for (int i = 0; i < 55; ++i) EXPECT_EQ(tags[i], 10000 + i);
    ASSERT_EQ(codes.size(), 55u);
    EXPECT_EQ(codes[0], "ad");
    EXPECT_EQ(codes[12], "em");
    EXPECT_EQ(codes[39], "px");
    EXPECT_EQ(codes[54], "zh");
    EXPECT_EQ(names[10], "Deutsch");
    EXPECT_EQ(names[2], "العربية");
    EXPECT_EQ(names[54], "简体中文");
    EXPECT_EQ(rowAt(d, 512, kWindowTop - 1), 0);
}

struct ChoiceCase {
    int index;
    const char* code;
    const char* titleShown;
};

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.index << " " << c.code; }

class ChooserChoice : public ChooserRun, public ::testing::WithParamInterface<ChoiceCase> {};

// German has its own title picture; the two placeholder columns show the label.
TEST_P(ChooserChoice, ADraggedListThenATapChoosesThatRowAndRebuildsTheTitleInIt) {
    const ChoiceCase& c = GetParam();
    const std::string scroll = scrollBy(scrollToCentre(c.index));
    td::test::GameRun r = run(kOpenChooser + scroll + "dump -\n" + tapAt(512, 384) + "frames 2\ndump -\n" +
                                  "wait 2.6\n" + tapAt(kPlayX, kPlayY) + "wait 6\ndump -\n",
                              {"--lang", "it"});
    ASSERT_EQ(r.dumps.size(), 3u);

    // Drags that start on rows only scroll.
    const json& scrolled = r.dumps[0];
    EXPECT_EQ(scrolled["globals"]["isMultiLanguagePopupOpen"], true);
    EXPECT_FALSE(scrolled["defaults"].contains("IsLocalAppLanguage"));
    EXPECT_EQ(hostCalls(scrolled, "call_multilang").size(), 1u);  // launch's
    EXPECT_EQ(rowAt(scrolled, 512, 384), c.index);

    const json& chosen = r.dumps[1];
    EXPECT_EQ(chosen["scene"], "MainScreen");
    EXPECT_EQ(chosen["transition"], false);
    EXPECT_TRUE(nodesOfClass(chosen, "LanguageSelection").empty());
    EXPECT_EQ(chosen["globals"]["isMultiLanguagePopupOpen"], false);
    EXPECT_TRUE(chosen["globals"]["MultiLangObj1"].is_null());
    EXPECT_EQ(chosen["defaults"]["IsLocalAppLanguage"], true);
    EXPECT_EQ(chosen["defaults"]["MyMultiLanguageID"], c.index);
    EXPECT_EQ(chosen["globals"]["LanguageID"], c.index);
    auto told = hostCalls(chosen, "call_multilang");
    ASSERT_EQ(told.size(), 2u);
    EXPECT_EQ(told[1]["args"], json::array({std::to_string(c.index)}));
    // The new title says so and looks its text up in the chosen column.
    int titles = 0;
    for (const json& s : hostCalls(chosen, "sendScreen")) titles += s["args"][0] == "tiaradash_MainScreen";
    EXPECT_EQ(titles, 2);
    const json* label = nodeNamed(chosen, "titleLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ((*label)["text"], std::string("tiara dash [") + c.code + "]");
    const json* shown = nodeNamed(chosen, c.titleShown);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ((*shown)["visible"], true);
    bool clicked = false;
    for (const json& a : chosen["audio"])
        clicked = clicked || (a["call"] == "playEffect" && a["file"] == "Other button.mp3" &&
                              a["frame"] > scrolled["frame"]);
    EXPECT_TRUE(clicked);

    // Later screens look their texts up in the same column.
    const json& room = r.dumps[2];
    EXPECT_EQ(room["scene"], "HiddenView1");
    bool roomText = false;
    for (const json& n : room["nodes"]) roomText = roomText || n["text"] == std::string("hey birthday girl! [") + c.code + "]";
    EXPECT_TRUE(roomText);
    EXPECT_EQ(room["globals"]["LanguageID"], c.index);
}

INSTANTIATE_TEST_SUITE_P(Rows, ChooserChoice,
                         ::testing::Values(ChoiceCase{10, "de", "titleImage"}, ChoiceCase{12, "em", "titleLabel"},
                                           ChoiceCase{39, "px", "titleLabel"}),
                         [](const ::testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.code); });

TEST_F(ChooserRun, CloseButtonAndBackKeyLeaveTheChoiceAsItWasAndBringThePromotionBack) {
    struct Way {
        const char* name;
        std::string action;
        std::vector<std::string> calls;
    };
    const Way ways[] = {
        {"close button", tapAt(kCloseX, kCloseY), {"showMore", "mainScreenTrue"}},
        {"back key", "back\nframes 1\n", {"mainScreenTrue", "showMore"}},
    };
    for (const Way& w : ways) {
        SCOPED_TRACE(w.name);
        // A choice made before (Japanese) stays as it is.
        td::test::GameRun r = run(kOpenChooser + scrollBy(400) + "dump -\n" + w.action + "dump -\n" + tapAt(kVoiceX, kVoiceY) +
                                      "dump -\n",
                                  {"--set", "IsLocalAppLanguage=true", "--set", "MyMultiLanguageID=26"});
        ASSERT_EQ(r.dumps.size(), 3u);
        const json& closed = r.dumps[1];
        EXPECT_EQ(closed["scene"], "MainScreen");
        EXPECT_TRUE(nodesOfClass(closed, "LanguageSelection").empty());
        EXPECT_TRUE(nodesOfClass(closed, "VEScrollView").empty());
        EXPECT_EQ(closed["globals"]["isMultiLanguagePopupOpen"], false);
        EXPECT_TRUE(closed["globals"]["MultiLangObj1"].is_null());
        EXPECT_EQ(closed["defaults"]["IsLocalAppLanguage"], true);
        EXPECT_EQ(closed["defaults"]["MyMultiLanguageID"], 26);
        EXPECT_EQ(hostCalls(closed, "call_multilang").size(), 2u);  // launch's two
        EXPECT_EQ(callsSince(closed, r.dumps[0]["frame"].get<long>()), w.calls);
        // The title answers its own buttons again.
        EXPECT_EQ(r.dumps[2]["globals"]["musicVocal"], 0);
    }
}

TEST_F(ChooserRun, TheLanguageButtonBehindTheChooserOpensNoSecondOne) {
    td::test::GameRun r = run(kOpenChooser + tapAt(kLanguageX, kLanguageY) + "frames 2\ndump -\n");
    const json& d = r.dumps.at(0);
    EXPECT_EQ(nodesOfClass(d, "LanguageSelection").size(), 1u);
    EXPECT_EQ(hostCalls(d, "hideMore").size(), 2u);  // the splash's and the first press
}

TEST_F(ChooserRun, TheChoiceHoldsAtTheNextLaunch) {
    td::test::TempDir data;
    td::test::GameRun first = run(kOpenChooser + scrollBy(scrollToCentre(10)) + tapAt(512, 384) + "frames 2\ndump -\n",
                                  {"--lang", "it"}, data.path());
    ASSERT_EQ(first.dumps.at(0)["defaults"]["MyMultiLanguageID"], 10);

    td::test::GameRun second = run("wait 2.6\ndump -\n", {"--lang", "it"}, data.path());
    const json& d = second.dumps.at(0);
    EXPECT_EQ(d["globals"]["LanguageID"], 10);
    auto told = hostCalls(d, "call_multilang");
    ASSERT_EQ(told.size(), 2u);  // both launch passes use the choice
    for (const json& t : told) EXPECT_EQ(t["args"], json::array({"10"}));
    const json* image = nodeNamed(d, "titleImage");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ((*image)["image"], "German.png");
    EXPECT_EQ((*image)["shown"], true);
}

}  // namespace
