#include "AppDelegate.h"

#include "GoogleAnalytics.h"
#include "Host.h"
#include "LanguageChoice.h"
#include "LanguageSelection.h"
#include "MainScreen.h"
#include "Phase1_Spa.h"
#include "PrincessLook.h"
#include "SceneOverlays.h"
#include "SplashScreen.h"
#include "StoreSaving.h"
#include "StoryProgress.h"
#include "VoiceLanguage.h"
#include "demoClass.h"
#include "engine/audio/AudioEngine.h"
#include "engine/data/StateRegistry.h"
#include "engine/data/UserDefaults.h"
#include "engine/scene/Director.h"


eng::Application* eng::createApplication() { return new AppDelegate(); }

eng::ApplicationSettings eng::applicationSettings() {
    eng::ApplicationSettings s;
    s.windowTitle = "Tiara Dash";
    s.dataFolderName = "tiaradash";
    s.resourcesMarker = "MultiLanguage.plist";
    // Fonts the game names that Debian does not ship. Arial gets its metric-compatible clones.
    // Aparajita is a Devanagari font whose Latin letters are a narrow book serif, so Liberation
    // Serif (as narrow) stands in; the Noto Serif families still give serif designs for the
    // other scripts.
    s.fontSubstitutes = {
        {"Arial", {"Liberation Sans", "Arimo", "Noto Sans", "DejaVu Sans"}},
        {"Aparajita", {"Liberation Serif", "Noto Serif", "DejaVu Serif"}},
    };
    return s;
}

namespace {
void registerGlobals() {
    eng::StateRegistry& in = eng::StateRegistry::instance();
    in.registerSize("My_ScreenSize", &My_ScreenSize);
    in.registerInt("musicBG", &musicBG);
    in.registerInt("musicVocal", &musicVocal);
    in.registerInt("LanguageID", &LanguageID);
    in.registerFloat("ScalePixels", &ScalePixels);
    in.registerInt("hair_var", &hair_var);
    in.registerInt("EyeBall_var", &EyeBall_var);
    in.registerInt("LipStick_var", &LipStick_var);
    in.registerInt("EyeShadow_var", &EyeShadow_var);
    in.registerInt("EyeLash_var", &EyeLash_var);
    in.registerInt("blush_var", &blush_var);
    in.registerInt("dress_var", &dress_var);
    in.registerInt("handPursce_var", &handPursce_var);
    in.registerInt("sandle_var", &sandle_var);
    in.registerInt("hairband_var", &hairband_var);
    in.registerInt("whichLevel", &whichLevel);
    in.registerInt("WhichMap", &WhichMap);
    in.registerBool("isFirstView", &isFirstView);
    in.registerBool("isRiverViewReady", &isRiverViewReady);
    in.registerBool("isMultiLanguagePopupOpen", &isMultiLanguagePopupOpen);
    // Shown from launch on, null until the title opens its language chooser.
    in.registerNode("MultiLangObj1", &MultiLangObj1);
    registerSceneOverlays();
    Phase1_Spa::registerDump();
    in.setHostCalls([]() { return Host::callsValue(); });
}
}  // namespace

AppDelegate::AppDelegate() { registerGlobals(); }

std::string AppDelegate::hostLanguageCode() { return Host::instance().currentLanguage(); }

void AppDelegate::hostShowInterstitialAd() {
    Host::instance().call(Host::Role::BaseActivity, "showInterstitialAd", "()V");
}

bool AppDelegate::applicationDidFinishLaunching() {
    GoogleAnalytics::setTrackerWithTrackingId(Host::instance().setting("tracking_id", "TIARADASH_TRACKING_ID", ""));

    // The engine's view is the director's own; the design frame is stretched to it (exact fit).
    eng::Director& director = eng::Director::instance();
    My_ScreenSize = eng::Size(1024, 768);
    director.setDesignResolutionSize(My_ScreenSize.width, My_ScreenSize.height);

    eng::AudioEngine::instance().setBackgroundMusicVolume(0.5f);
    VoiceLanguage::install();

    StoryProgress::seedKeys();

    // Two passes, as the host expects: it hears the device's own index on the first, and only a
    // chosen language is told twice; the title languages keep theirs, every other becomes English.
    LanguageID = LanguageChoice::isChosen() ? LanguageChoice::chosenIndex() : getCurrentLanguageID();
    demoClass::My_LanguageCodeIs(LanguageID);
    if (LanguageChoice::isChosen()) {
        LanguageID = LanguageChoice::chosenIndex();
        demoClass::My_LanguageCodeIs(LanguageID);
    } else {
        int device = getCurrentLanguageID();
        LanguageID = LanguageChoice::isTitleLanguage(device) ? device : kEnglish;
    }

    eng::UserDefaults& store = eng::UserDefaults::instance();
    store.setFloatForKey("Scale_Ratio", 1.0f);
    store.flush();
    store.setBoolForKey("Ad_Gravity_Bottom", true);
    store.flush();

    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);

    director.runWithScene(SplashScreen::scene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    eng::Director::instance().stopAnimation();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.pauseBackgroundMusic();
    audio.setBackgroundMusicVolume(0);
    audio.setEffectsVolume(0);
    StoreSaving::appWentToBackground();
}

void AppDelegate::applicationWillEnterForeground() {
    eng::Director::instance().startAnimation();
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    audio.resumeBackgroundMusic();
    if (musicBG == 1) audio.setBackgroundMusicVolume(1.0f);
    if (musicVocal == 1) audio.setEffectsVolume(1.0f);
}
