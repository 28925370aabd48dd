// The bridge on the desktop host: calls recorded under their Java names, the analytics file,
// the share sheet, the device language, and the host's callbacks into the game.
#include "GameApplication.h"
#include "GameTestSupport.h"
#include "GoogleAnalytics.h"
#include "HostCallbacks.h"
#include "demoClass.h"
#include "engine/data/PropertyList.h"
#include "engine/scene/Layer.h"

namespace {
using td::test::GameTest;

// Fixture for the bridge tests. Its two helpers read results from opposite ends: one goes back to
// the plist file, so a value that was set but never flushed does not show up, and the other reads
// the host's in-memory record of calls.
class HostBridge : public GameTest {
protected:
    // The store as it is on disk (what a flush wrote).
    eng::Value stored() const { return eng::loadPlistFile(dir.file("UserDefault.plist")); }
    // Drops the arguments and frame numbers but keeps the recording order, so one equality check
    // covers both which calls were made and their sequence.
    static std::vector<std::string> callNames() {
        std::vector<std::string> out;
        for (const Host::Call& c : Host::calls()) out.push_back(c.call);
        return out;
    }
};

TEST_F(HostBridge, EveryCallIsRecordedUnderItsJavaNameWithStringArguments) {
    // Moves the frame counter off zero, so the frame 3 expected below must have been taken from
    // the counter and cannot be a default.
    frames(3);
    demoClass::ORBPromotion_ShowMoreButton();
    demoClass::ORBPromotion_HideMoreButton();
    demoClass::ORBPromotion_ShowHomeScreenPopup(true);
    demoClass::ORBPromotion_ShowHomeScreenPopup(false);
    demoClass::My_LanguageCodeIs(41);
    demoClass::Open_Share_Sheet();
    demoClass::getInstance();
    AppDelegate app;
    app.ShowFullScreenAd();
    GoogleAnalytics::setTrackerWithTrackingId("UA-1");
    GoogleAnalytics::sendScreen("tiaradash_LevelScreen");
    // Comparing the complete list also fails on an extra call. The popup's bool has no argument of
    // its own: it selects between two names, "mainScreenTrue" and "mainScreenFalse".
    EXPECT_EQ(callNames(), (std::vector<std::string>{"showMore", "hideMore", "mainScreenTrue", "mainScreenFalse",
                                                     "call_multilang", "SaveImageAndroidJNI", "getInstance",
                                                     "showInterstitialAd", "setTrackerWithTrackingId", "sendScreen"}));
    const auto& calls = Host::calls();
    // Index 4 is the language call; its integer 41 is recorded as the text "41".
    EXPECT_EQ(calls[4].args, std::vector<std::string>{"41"});
    EXPECT_EQ(calls[5].args, std::vector<std::string>{"Image_Save.png"});
    EXPECT_TRUE(calls[0].args.empty());
    EXPECT_EQ(calls[0].frame, 3);
    // The dump's list carries the same.
    eng::Value list = Host::callsValue();
    // Must stop the test on a mismatch, because entry 4 is read next.
    ASSERT_EQ(list.size(), calls.size());
    EXPECT_EQ(list[4]["call"].asString(), "call_multilang");
    EXPECT_EQ(list[4]["args"][0].asString(), "41");
    EXPECT_EQ(list[4]["frame"].asInt(), 3);
}

TEST_F(HostBridge, DesktopHostWritesAnalyticsLinesAndReportsTheSharedFile) {
    GoogleAnalytics::sendScreen("tiaradash_MainScreen");
    frames(2);
    GoogleAnalytics::sendScreen("tiaradash_HiddenView1");
    // The whole file is compared, so the second screen must be appended after the first. The frame
    // is the one current at sending: 0 before any frame has run, then 2.
    EXPECT_EQ(td::test::readFile(dir.file("analytics.jsonl")),
              "{\"frame\":0,\"screen\":\"tiaradash_MainScreen\"}\n{\"frame\":2,\"screen\":\"tiaradash_HiddenView1\"}\n");

    demoClass::Open_Share_Sheet();
    EXPECT_TRUE(logged("asked for " + dir.path() + "/Image_Save.png, which does not exist"));
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before the sheet is opened again.
    std::ofstream(dir.file("Image_Save.png")) << "png";
    demoClass::Open_Share_Sheet();
    EXPECT_TRUE(logged("share sheet opened with " + dir.path() + "/Image_Save.png"));
}

TEST_F(HostBridge, DesktopLanguageComesFromTheOptionThenTheLocale) {
    struct Case {
        const char* locale;
        const char* code;
    };
    // The code is the part before the first "_", "@" or ".". "C" and "POSIX" name no language and
    // give an empty code, and so does "C.UTF-8" with its suffix.
    for (const Case& c : {Case{"de_DE.UTF-8", "de"}, Case{"pt_BR", "pt"}, Case{"sr@latin", "sr"}, Case{"ja.UTF-8", "ja"},
                          Case{"C", ""}, Case{"POSIX", ""}, Case{"C.UTF-8", ""}})
        EXPECT_EQ(DesktopHost::languageOfLocale(c.locale), c.code) << c.locale;

    DesktopHost host;
    ::setenv("LC_ALL", "fr_FR.UTF-8", 1);
    EXPECT_EQ(host.currentLanguage(), "fr");
    // LC_ALL still says French here, so getting "ko" shows that the option wins over the locale.
    eng::LaunchOptions::current().lang = "ko";
    EXPECT_EQ(host.currentLanguage(), "ko");
    ::unsetenv("LC_ALL");
}

TEST_F(HostBridge, LanguageCodesMapToTheirTableIndex) {
    struct Case {
        const char* code;
        int index;
    };
    // Matching is exact: "EN" and "en-US" are not reduced to "en". Like "ms" and the empty code,
    // they get the fallback 13, which is also the index of "en".
    for (const Case& c : {Case{"ad", 0}, Case{"de", 10}, Case{"en", 13}, Case{"it", 25}, Case{"px", 39},
                          Case{"zh", 54}, Case{"ms", 13}, Case{"", 13}, Case{"EN", 13}, Case{"en-US", 13}})
        EXPECT_EQ(GameApplication::languageIndexForCode(c.code), c.index) << c.code;
}

// The code at each index must be the language of that column of every text: the column list
// the translations are built from, the chooser's "LanguageCode" list and the texts of
// "MultiLanguage.plist" in each column all agree with the table.
TEST_F(HostBridge, LanguageCodeTableAgreesWithTheTranslationColumns) {
    const std::string data = std::string(TD_SOURCE_DIR) + "/Resources/data/";
    const nlohmann::json columns = nlohmann::json::parse(td::test::readFile(data + "translations/columns.json"))["columns"];
    const eng::ValueVector names = eng::loadPlistFile(data + "LanguageName.plist").asMap().at("LanguageCode").asArray();
    const eng::ValueMap texts = eng::loadPlistFile(data + "MultiLanguage.plist").asMap();
    // The loop below indexes both lists up to kLanguageCount, so a wrong length has to end the
    // test first.
    ASSERT_EQ(columns.size(), size_t(GameApplication::kLanguageCount));
    ASSERT_EQ(names.size(), size_t(GameApplication::kLanguageCount));
    ASSERT_FALSE(texts.empty());
    for (int i = 0; i < GameApplication::kLanguageCount; ++i) {
        const std::string code = GameApplication::languageCode(i);
        // The round trip also catches a code listed twice, since one code can map back to only one
        // of its two indexes.
        EXPECT_EQ(GameApplication::languageIndexForCode(code), i) << code;
        EXPECT_EQ(columns[i]["code"], code) << "column " << i;
        EXPECT_EQ(names[i].asString(), code) << "LanguageName.plist entry " << i;
        // Every text of the column is the one its translation file gives.
        const std::string from = columns[i]["from"];
        const nlohmann::json translation = nlohmann::json::parse(td::test::readFile(data + "translations/" + from + ".json"));
        int checked = 0;
        for (const auto& [key, strings] : texts) {
            // Keys that the translation lacks, or holds as something other than a string, are
            // skipped. The count of checked texts keeps a column from passing when every key was
            // skipped.
            if (!translation.contains(key) || !translation[key].is_string()) continue;
            ASSERT_GT(strings.asArray().size(), size_t(i)) << key;
            EXPECT_EQ(strings.asArray()[i].asString(), translation[key].get<std::string>()) << key << " in column " << i << " (" << code << ")";
            ++checked;
        }
        EXPECT_GT(checked, 0) << "no text of " << from << ".json is in column " << i;
    }
}

TEST_F(HostBridge, ScaleMyViewScalesTheRunningSceneOnceToTheBannerHeight) {
    eng::UserDefaults::instance().setBoolForKey("Ad_Gravity_Bottom", true);
    eng::Scene* scene = eng::Scene::create();
    scene->addChild(eng::Layer::create());
    eng::Director::instance().runWithScene(scene);

    HostCallbacks::ScaleMyView("89");
    EXPECT_EQ(ScalePixels, 90);
    EXPECT_EQ(scene->getNumberOfRunningActions(), 1);
    // The ratio is already on disk when the call returns, before the scaling action has run.
    EXPECT_NEAR(stored()["Scale_Ratio"].asDouble(), 0.91, 1e-6);
    wait(0.5f);
    EXPECT_EQ(scene->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.91f);
    // Anchored at the top: the banner has the bottom of the screen.
    eng::Rect box = scene->getWorldBoundingBox();
    // The top edge stays at 768 while the height becomes 768 * 0.91 = 698.88, which leaves about
    // 69 units free at the bottom.
    EXPECT_NEAR(box.origin.y + box.size.height, 768, 1e-3);
    EXPECT_NEAR(box.size.height, 768 * 0.91, 1e-2);

    // The same again changes nothing: no action, nothing stored.
    eng::UserDefaults::instance().setFloatForKey("Scale_Ratio", 0.5f);
    // The 0.5 set just above exists only in memory. If this call flushed the store without setting
    // the ratio again, the file would read 0.5 instead of 0.91.
    HostCallbacks::ScaleMyView("89");
    EXPECT_EQ(scene->getNumberOfRunningActions(), 0);
    EXPECT_NEAR(stored()["Scale_Ratio"].asDouble(), 0.91, 1e-6);

    // With the banner on top the scene keeps its bottom edge.
    eng::UserDefaults::instance().setBoolForKey("Ad_Gravity_Bottom", false);
    // Uses a different number because repeating "89" has just been shown to start no action.
    HostCallbacks::ScaleMyView("49");
    wait(0.5f);
    EXPECT_FLOAT_EQ(scene->getScaleY(), 0.51f);
    EXPECT_NEAR(scene->getWorldBoundingBox().origin.y, 0, 1e-3);
}

TEST_F(HostBridge, ScaleMyViewReadsTheLeadingNumberOfTheText) {
    struct Case {
        const char* text;
        float pixels;
    };
    // The result is the leading integer plus one: "12px" gives 12 + 1 = 13, text without a leading
    // number counts as 0 and gives 1, and "-5" gives -4. The oversized number ends up as
    // 2147483647 + 1, a value a float holds exactly.
    for (const Case& c : {Case{"89", 90}, Case{"12px", 13}, Case{"abc", 1}, Case{"", 1}, Case{"-5", -4},
                          Case{"99999999999999", 2147483648.0f}}) {
        HostCallbacks::ScaleMyView(c.text);  // no running scene: logged, nothing scaled
        EXPECT_EQ(ScalePixels, c.pixels) << c.text;
    }
    EXPECT_TRUE(logged("no scene is running"));
}

TEST_F(HostBridge, AdColonyCallbacksShowTheirMessageAndStoreTheFlag) {
    HostCallbacks::isAdColonyAdAvailable();
    // Read from the file, so the callback must have flushed the flag itself; the test never does.
    EXPECT_EQ(stored()["isAdColonyAdAvailable"], eng::Value(true));
    HostCallbacks::AdColonyVideoShown();
    EXPECT_EQ(stored()["isAdColonyAdAvailable"], eng::Value(false));
    HostCallbacks::saveShareCallback();
    auto boxes = hostCalls("showMessageBox");
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].args, (std::vector<std::string>{"AdColony ad Available", "AdColony ad Available"}));
    EXPECT_EQ(boxes[1].args, (std::vector<std::string>{"AdColony Video Compelte", "AdColony Video Compelte"}));
    EXPECT_EQ(Host::calls().size(), 2u);  // the share callback does nothing
}

}  // namespace
