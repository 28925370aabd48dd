#pragma once
// The whole story played as a player plays it, in process and headless: the game is launched as
// the runner launches it (built assets, a store in a fresh data directory, the splash first),
// and every scene is then finished by touches alone, in design points, one event per frame.
// The walk is a table of steps, one per scene; the story test, its right-to-left and skip-arrow
// variants, the contact sheets and bench_story all play the same table.
//
// No gtest here: the benchmark uses it too. A step that cannot go on says why in `error()`.
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CarRideView.h"
#include "DressUpView.h"
#include "HiddenObjectRoom.h"
#include "HiddenView1.h"
#include "LevelScreen.h"
#include "MobileView.h"
#include "Phase1_Spa.h"
#include "Phase6_Makeup.h"
#include "PrincessLook.h"
#include "RiverSideHiddenObject.h"
#include "SceneOverlays.h"
#include "SettingPanel.h"
#include "SpaLayout.h"
#include "StoryProgress.h"
#include "StoryTable.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCodec.h"
#include "engine/data/UserDefaults.h"
#include "engine/platform/GameLauncher.h"
#include "engine/platform/HeadlessRunner.h"
#include "engine/platform/LaunchOptions.h"
#include "engine/platform/ScriptVerbs.h"
#include "engine/platform/StateDump.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

namespace walk {

// The progress keys and stage globals as a new screen arrives.
struct Progress {
    std::string screen;
    int levelNo, carLevelNo, mobileLevelNo, whichLevel, whichMap;
    bool operator==(const Progress& o) const {
        return screen == o.screen && levelNo == o.levelNo && carLevelNo == o.carLevelNo &&
               mobileLevelNo == o.mobileLevelNo && whichLevel == o.whichLevel && whichMap == o.whichMap;
    }
};

inline std::string describe(const Progress& p) {
    return p.screen + " LevelNo " + std::to_string(p.levelNo) + " CarLevelNo " + std::to_string(p.carLevelNo) +
           " MobileLevelNo " + std::to_string(p.mobileLevelNo) + " whichLevel " + std::to_string(p.whichLevel) +
           " WhichMap " + std::to_string(p.whichMap);
}

// ---- the look chosen on the way (0 = the step does not choose in that category)
struct Look {
    int hair = 0, lenses = 0, blush = 0, liner = 0, shadow = 0, lips = 0;  // makeup
    int dress = 0, dressHair = 0, hairBand = 0, purse = 0, sandals = 0;     // dress-up
};

// The princess on the boat at the end: per piece, the picture the scene gave it and how much of
// that picture the drawn frame shows where the piece lies (opaque texels matched, 0-1).
struct FinalePiece {
    std::string name, image;
    std::string dumped;  // its "image" in the automation dump
    double shown = 0;
};
struct Finale {
    std::vector<FinalePiece> pieces;
};

// The fraction of `sprite`'s opaque picture texels (on a 16 x 16 grid, inner ones only) whose
// place in `frame` has the texel's colour, within 40 a channel.
inline double pictureShown(const eng::Sprite* sprite, const std::string& file, const eng::Image& frame) {
    eng::Image pic;
    if (!eng::loadImageFile(file, pic) || pic.empty()) return 0;
    auto opaque = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < pic.width && y < pic.height && eng::pixelA(pic.at(x, y)) == 255;
    };
    int seen = 0, matched = 0;
    for (int gy = 1; gy < 16; ++gy)
        for (int gx = 1; gx < 16; ++gx) {
            const int tx = pic.width * gx / 16, ty = pic.height * gy / 16;
            if (!opaque(tx - 3, ty) || !opaque(tx + 3, ty) || !opaque(tx, ty - 3) || !opaque(tx, ty + 3)) continue;
            const eng::Vec2 w = sprite->convertToWorldSpace({tx + 0.5f, float(pic.height) - ty - 0.5f});
            const eng::Vec2 scale = eng::Director::instance().frameScale();  // frame pixels a point
            const int fx = int(w.x * scale.x), fy = frame.height - 1 - int(w.y * scale.y);
            if (fx < 0 || fy < 0 || fx >= frame.width || fy >= frame.height) continue;
            ++seen;
            const uint32_t a = pic.at(tx, ty), b = frame.at(fx, fy);
            matched += std::abs(eng::pixelR(a) - eng::pixelR(b)) <= 40 && std::abs(eng::pixelG(a) - eng::pixelG(b)) <= 40 &&
                       std::abs(eng::pixelB(a) - eng::pixelB(b)) <= 40;
        }
    return seen ? double(matched) / seen : 0;
}

struct WalkOptions {
#ifdef TD_BINARY_DIR
    std::string resources = std::string(TD_BINARY_DIR) + "/assets";
#else
    std::string resources;  // launch() needs it; attach() does not
#endif
    std::string lang = "en";     // the device language of a fresh install
    std::string shotDir;         // "" = no shots
    bool drawEveryFrame = false;
};

// The game and the finger. The finger and the clock are the script's verbs (ScriptVerbs), played
// on the walk's own frames.
class Player {
public:
    explicit Player(WalkOptions o) : options_(std::move(o)) {}
    ~Player() { stop(); }
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Launches the game on a fresh data directory: the splash, then the title.
    bool launch() {
        char dir[] = "/tmp/story-walk-XXXXXX";
        if (!mkdtemp(dir)) return fail("no data directory");
        dataDir_ = dir;
        eng::LaunchOptions o;
        o.headless = true;
        o.resources = options_.resources;
        o.dataDir = dataDir_;
        o.lang = options_.lang;
        eng::LaunchOptions::current() = o;
        freshProcessGlobals();
        eng::Director::instance().setDrawEveryFrame(options_.drawEveryFrame);
        if (!eng::GameLauncher::prepare(o, 1024, 768)) return fail("the launcher refused the options");
        eng::GameLauncher::launch();
        launched_ = true;
        if (!options_.shotDir.empty()) std::filesystem::create_directories(options_.shotDir);
        observe();
        return true;
    }
    // Plays on a game that is already launched (a benchmark's or the monkey's own launch); the
    // player then neither owns nor ends it.
    void attach() {
        dataDir_ = eng::FileUtils::instance().writablePath();
        if (!options_.shotDir.empty()) std::filesystem::create_directories(options_.shotDir);
        observe();
    }
    void stop() {
        if (!launched_) return;
        eng::GameLauncher::shutdown();
        eng::AudioEngine::instance().reset();
        eng::UserDefaults::instance().reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
        launched_ = false;
    }

    // The game's globals as a new process has them (several walks may run in one process).
    static void freshProcessGlobals() {
        whichLevel = WhichMap = 0;
        isFirstView = isRiverViewReady = false;
        hair_var = 9;
        EyeBall_var = dress_var = handPursce_var = sandle_var = hairband_var = 10;
        LipStick_var = EyeShadow_var = EyeLash_var = blush_var = 0;
    }

    // ---- the walk as a script of the headless commands (frames, touches, random values): what
    // the walk did, so that `tiaradash --script` or the browser page can play it again.
    void recordScript() { recording_ = true; }
    std::string recordedScript() {
        flushFrames();
        return script_;
    }
    // A comment line in the recorded script (where each step starts).
    void mark(const std::string& text) {
        if (!recording_) return;
        flushFrames();
        script_ += "# " + text + "\n";
    }
    // Gives the game's random source its next values (recorded as a `random` command).
    void feedRandom(const std::vector<uint32_t>& values) {
        if (recording_) {
            flushFrames();
            script_ += "random";
            for (uint32_t v : values) script_ += " " + std::to_string(v);
            script_ += "\n";
        }
        eng::Random::game().feed(values);
    }

    // ---- time
    void frame() {
        if (recording_) ++pendingFrames_;
        if (beforeGameWork) beforeGameWork();
        eng::Director::instance().step(1.0 / 60);
        observe();
        if (afterFrame) afterFrame();
    }
    void frames(int n) { perform("frames", {double(n)}); }
    void wait(double seconds) { perform("wait", {seconds}); }
    // Frames until `done` holds; false (and the walk failed) after `maxSeconds`.
    bool waitFor(const std::function<bool()>& done, double maxSeconds, const std::string& what) {
        for (int i = 0; !done(); ++i) {
            if (!ok()) return false;
            if (i >= maxSeconds * 60) return fail("waited " + std::to_string(maxSeconds) + " s for " + what);
            frame();
        }
        return true;
    }
    // Until `screen` runs with no transition in front of it.
    bool waitForScreen(const std::string& screen, double maxSeconds = 6) {
        return waitFor([&] { return !eng::Director::instance().isInTransition() && runningScreen() == screen; },
                       maxSeconds, screen + " (showing " + shownScreen() + ")");
    }

    // ---- touches (finger 0)
    void down(eng::Vec2 p) { perform("down", {p.x, p.y}); }
    void move(eng::Vec2 p) { perform("move", {p.x, p.y}); }
    void up(eng::Vec2 p) { perform("up", {p.x, p.y}); }
    // The script's tap (down, a frame, up), then a frame.
    void tap(eng::Vec2 p) {
        perform("tap", {p.x, p.y});
        frame();
    }
    void tapNode(const eng::Node* n) { tap(centre(n)); }
    // One move a frame along the line from where the finger is to `to`.
    void moveTo(eng::Vec2 to, int steps) {
        const eng::Vec2 from = finger_;
        for (int i = 1; i <= steps; ++i) {
            move(from + (to - from) * (float(i) / float(steps)));
            frame();
        }
    }
    void moveThrough(const std::vector<eng::Vec2>& path) {
        for (eng::Vec2 p : path) {
            move(p);
            frame();
        }
    }
    eng::Vec2 finger() const { return finger_; }

    // ---- what is shown
    static eng::Node* runningLayer() {
        eng::Scene* s = eng::Director::instance().getRunningScene();
        return s ? s->screenLayer() : nullptr;
    }
    static std::string runningScreen() {
        eng::Node* l = runningLayer();
        return l ? l->className() : "";
    }
    static std::string shownScreen() {
        eng::Scene* s = eng::Director::instance().getShownScene();
        return s && s->screenLayer() ? s->screenLayer()->className() : "";
    }
    template <class T>
    static T* screenAs() {
        return dynamic_cast<T*>(runningLayer());
    }
    template <class T>
    static T* findIn(eng::Node* n) {
        if (!n) return nullptr;
        if (auto* t = dynamic_cast<T*>(n)) return t;
        for (eng::Node* c : n->getChildren())
            if (T* hit = findIn<T>(c)) return hit;
        return nullptr;
    }
    static eng::Node* named(eng::Node* n, const std::string& name) {
        if (!n) return nullptr;
        if (n->getName() == name) return n;
        for (eng::Node* c : n->getChildren())
            if (eng::Node* hit = named(c, name)) return hit;
        return nullptr;
    }
    static eng::Vec2 centre(const eng::Node* n) {
        eng::Rect b = n->getWorldBoundingBox();
        return {b.origin.x + b.size.width / 2, b.origin.y + b.size.height / 2};
    }

    // The current frame, drawn, as <shotDir>/<NN>_<name>.png (nothing without a shot folder).
    void shot(const std::string& name) {
        if (options_.shotDir.empty()) return;
        char n[16];
        std::snprintf(n, sizeof n, "%03d_", ++shots_);
        const std::string file = options_.shotDir + "/" + n + step + "_" + name + ".png";
        if (!eng::writeShot(file)) fail("cannot write shot " + name);
    }
    // The step being played (names the shots).
    std::string step = "launch";
    // What the walk chose in the makeup and the dress-up.
    Look chosen;
    // The princess as the riverside's ending shows her.
    Finale finale;

    // The car ride draws its bulbs and nails from the next 200 random values once it is built:
    // these put every bulb at the car's height and every nail above it.
    static std::vector<uint32_t> roadValues() {
        std::vector<uint32_t> road(4 * CarRideView::kRoadItems, 0);
        for (int i = 0; i < CarRideView::kRoadItems; ++i) {
            road[4 * i + 1] = 86;   // bulb i at y 216
            road[4 * i + 3] = 190;  // nail i at y 320
        }
        return road;
    }
    static void feedRoad() { eng::Random::game().feed(roadValues()); }

    // Opens `screen` as a player arrives at it, with the keys and stage globals `at` gives:
    // where a walk goes on past a screen it cannot play. A ride gets the road the map gives it.
    void openAt(const Progress& at) {
        if (recording_) fail("a recorded walk can only touch");
        if (at.screen == "CarRideView") feedRoad();
        eng::UserDefaults& d = eng::UserDefaults::instance();
        d.setIntegerForKey("LevelNo", at.levelNo);
        d.setIntegerForKey("CarLevelNo", at.carLevelNo);
        d.setIntegerForKey("MobileLevelNo", at.mobileLevelNo);
        whichLevel = at.whichLevel;
        WhichMap = at.whichMap;
        eng::Director::instance().replaceScene(StoryTable::sceneFor(at.screen));
        frame();
    }

    // ---- progress seen at every new screen, in order
    const std::vector<Progress>& arrivals() const { return arrivals_; }
    static Progress progressNow(const std::string& screen) {
        eng::UserDefaults& d = eng::UserDefaults::instance();
        return {screen, d.getIntegerForKey("LevelNo"), d.getIntegerForKey("CarLevelNo"),
                d.getIntegerForKey("MobileLevelNo"), whichLevel, WhichMap};
    }

    // ---- outcome
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    void clearError() { error_.clear(); }
    bool fail(const std::string& why) {
        if (error_.empty()) error_ = "at " + shownScreen() + ": " + why;
        return false;
    }
    const WalkOptions& options() const { return options_; }
    const std::string& dataDir() const { return dataDir_; }

    // Called after every frame, and before the game's own work (a touch or a frame) starts: the
    // benchmark times frames with them, leaving out what the walk itself looks at in between.
    std::function<void()> afterFrame;
    std::function<void()> beforeGameWork;

private:
    // The verbs' touches: where the finger is, then into the game.
    struct Finger : eng::VerbTarget {
        explicit Finger(Player& p) : player(p) {}
        void touch(eng::TouchPhase phase, eng::Vec2 p) override {
            player.record(phase, p);
            if (player.beforeGameWork) player.beforeGameWork();
            player.finger_ = p;
            eng::VerbTarget::touch(phase, p);
        }
        Player& player;
    };

    // Runs the script verb `name` and plays what it leaves on the walk's frames.
    void perform(const char* name, std::vector<double> numbers) {
        if (!ok()) return;
        eng::VerbPlan plan;
        std::string why;
        if (!eng::ScriptVerbs::run(name, {std::move(numbers), {}}, hand_, plan, why)) {
            fail(why);
            return;
        }
        eng::ScriptVerbs::play(plan, [this] {
            if (!ok()) return false;
            frame();
            return true;
        });
    }
    void record(eng::TouchPhase phase, eng::Vec2 p) {
        if (!recording_) return;
        flushFrames();
        char line[96];
        const char* verb = phase == eng::TouchPhase::Began ? "down" : phase == eng::TouchPhase::Moved ? "move" : "up";
        std::snprintf(line, sizeof line, "%s %.9g %.9g\n", verb, double(p.x), double(p.y));
        script_ += line;
    }
    void flushFrames() {
        if (pendingFrames_ > 0) script_ += "frames " + std::to_string(pendingFrames_) + "\n";
        pendingFrames_ = 0;
    }
    // A new screen layer in the shown scene is an arrival: its creation has run.
    void observe() {
        eng::Scene* s = eng::Director::instance().getShownScene();
        eng::Node* l = s ? s->screenLayer() : nullptr;
        if (!l || l == lastLayer_) return;
        lastLayer_ = l;
        arrivals_.push_back(progressNow(l->className()));
    }

    WalkOptions options_;
    std::string dataDir_;
    bool launched_ = false;
    std::string error_;
    eng::Vec2 finger_;
    Finger hand_{*this};
    const eng::Node* lastLayer_ = nullptr;
    std::vector<Progress> arrivals_;
    int shots_ = 0;
    bool recording_ = false;
    std::string script_;
    long pendingFrames_ = 0;
};

// What a step is: the screen it plays on and how. `play` starts once that screen runs and ends
// when the screen has asked for the next one.
struct Step {
    const char* name;
    const char* screen;
    std::function<bool(Player&)> play;
    // Set while the screen is not built yet: the walk stops there and says so.
    const char* pending = nullptr;
    // For a pending screen: the next screen and the keys and stage a player leaves it with.
    Progress leavesWith{};
};

namespace steps {

using eng::Vec2;

inline bool title(Player& p) {
    p.wait(2.6);
    p.shot("title");
    p.tap({708, 354});  // play
    return p.ok();
}

// The phone of a room or the riverside: its button once shown.
inline bool closePhone(Player& p) {
    MobileView* phone = nullptr;
    if (!p.waitFor([&] { return (phone = Player::findIn<MobileView>(Player::runningLayer())) && phone->closeMenu &&
                                phone->closeMenu->isShown(); },
                   8, "the phone's button"))
        return false;
    p.frames(2);
    p.shot("phone");
    p.tapNode(phone->closeButton);
    // Its dark background takes every tap until it has faded and gone.
    return p.waitFor([&] { return !phone->darkBackground; }, 4, "the phone to go");
}

// A room's search: the object over the clue's hiding place, once the clue is hidden.
inline bool findClue(Player& p, HiddenObjectRoom* room) {
    if (!p.waitFor([&] { return room->getHidingPlace() > 0 && room->isTouchEnabled(); }, 8, "the hidden clue"))
        return false;
    p.wait(0.5);
    p.shot("search");
    eng::Sprite* object = room->objectForPlace(room->getHidingPlace());
    if (!object) return p.fail("no object over place " + std::to_string(room->getHidingPlace()));
    p.tapNode(object);
    if (!p.waitFor([&] { return room->getIsChitFound(); }, 1, "the clue found")) return false;
    p.wait(2.5);
    p.shot("clue");
    return p.ok();
}

inline bool firstRoom(Player& p) {
    auto* room = Player::screenAs<HiddenView1>();
    if (!room || !closePhone(p)) return p.fail("no first room");
    // The task popup's next button.
    if (!p.waitFor([&] { return room->getIsPopupReady(); }, 8, "the task popup")) return false;
    p.wait(0.3);
    p.shot("task");
    eng::Node* next = Player::named(room, "popupNext");
    if (!next) return p.fail("no popupNext");
    p.tapNode(next);
    if (!p.waitFor([&] { return room->popupLayer->getScale() == 0; }, 2, "the task popup to close")) return false;
    return findClue(p, room);
}

inline bool laterRoom(Player& p) {
    auto* room = Player::screenAs<HiddenObjectRoom>();
    if (!room || !closePhone(p)) return p.fail("no later room");
    return findClue(p, room);
}

// The map: destination d, once it can be tapped; the ride that follows gets the road of
// Player::feedRoad.
inline bool map(Player& p, int d) {
    auto* level = Player::screenAs<LevelScreen>();
    if (!level) return p.fail("no map");
    if (!p.waitFor([&] { return level->quadrant[d]->getOpacity() == 255 && level->isTouchEnabled(); }, 6,
                   "destination " + std::to_string(d)))
        return false;
    p.shot("map" + std::to_string(d));
    p.feedRandom(Player::roadValues());
    p.tapNode(level->quadrant[d]);
    return p.ok();
}

// The drive: past the welcome, to the road's end, then the completion popup's play button.
inline bool carRide(Player& p) {
    auto* ride = Player::screenAs<CarRideView>();
    if (!ride) return p.fail("no car ride");
    p.wait(4);
    p.shot("welcome");
    if (!p.waitFor([&] { return ride->getBulbCount() >= 3; }, 50, "three bulbs")) return false;
    p.shot("driving");
    if (!p.waitFor([&] { return ride->getPopupType() == CarRideView::kCompletePopup && ride->isTouchEnabled(); },
                   60, "the completion popup"))
        return false;
    if (ride->getBulbCount() == 0) return p.fail("no bulb collected");
    p.shot("arrived");
    p.tap({536, 108});
    return p.ok();
}

// ---- the spa, page by page, with the spa's own layout
namespace spa {
using namespace SpaLayout;

inline const SpaPlayState& state() { return Phase1_Spa::running()->playState(); }
inline Vec2 tool(int t) { return kPanel[t].onPage; }
inline Vec2 cell(int i) { return kCoverageCellCorners[i] + Vec2(kCellSize / 2, kCellSize / 2); }

inline void drag(Player& p, Vec2 from, const std::vector<Vec2>& path) {
    p.down(from);
    p.frame();
    p.moveThrough(path);
    p.up(p.finger());
    p.wait(0.6);
}
inline void toPage(Player& p, int page) {
    while (p.ok() && state().currentPage != page) {
        p.tap(state().currentPage < page ? Vec2(964, 100) : Vec2(60, 100));
        p.wait(0.6);
    }
}
// Every coverage cell, nearest first, with the brush's stamp on it.
inline void paint(Player& p, int cream) {
    const Vec2 offset = cream == kBlueCream ? kBlueBrushOffset : kPinkBrushOffset;
    std::vector<int> left(kCoverageCells);
    for (int i = 0; i < kCoverageCells; ++i) left[i] = i;
    std::vector<Vec2> path;
    Vec2 at = cell(0);
    while (!left.empty()) {
        auto next = std::min_element(left.begin(), left.end(),
                                     [&](int a, int b) { return cell(a).distance(at) < cell(b).distance(at); });
        at = cell(*next);
        left.erase(next);
        path.push_back(at - offset);
    }
    drag(p, tool(cream) + kCreamHandleOffset, path);
}
inline void rinse(Player& p, int shower) {
    p.down(tool(shower));
    p.frame();
    for (int i = 0; i < 70; ++i) p.moveThrough({{520.0f + float(i % 2) * 4, 300}});
    p.waitFor([] { return state().isRinseDone; }, 30, "the rinse");
    p.wait(0.6);
    p.up(p.finger());
    p.wait(0.6);
}
inline std::vector<Vec2> dropPath() {
    std::vector<Vec2> path;
    for (Vec2 d : kDropPositions) path.push_back(d - Vec2(0, 120));
    return path;
}
inline void dry(Player& p, int towel) { drag(p, tool(towel), dropPath()); }
inline void slice(Player& p, int s, Vec2 eye) {
    const Vec2 from = kPanel[kPlate].onPage + kSliceOffsets[s];
    std::vector<Vec2> path;
    for (int i = 1; i <= 20; ++i) path.push_back(from + (eye - from) * (float(i) / 20));
    drag(p, from, path);
}

inline bool play(Player& p) {
    if (!Phase1_Spa::running()) return p.fail("no spa");
    p.wait(3.5);
    p.shot("start");
    paint(p, kBlueCream);
    p.shot("blue_mask");
    rinse(p, kShower1);
    dry(p, kTowel2);
    toPage(p, 1);
    paint(p, kPinkCream);
    p.shot("pink_mask");
    rinse(p, kShower4);
    dry(p, kTowel5);
    toPage(p, 2);
    std::vector<Vec2> hairs, pimples;
    for (Vec2 h : kEyeBrowPositions) hairs.push_back(h - Vec2(15, 170));
    drag(p, tool(kTweezer), hairs);
    for (Vec2 q : kPimplePositions) pimples.push_back(q + Vec2(10, -190));
    drag(p, tool(kPimpleRemover), pimples);
    std::vector<Vec2> circles;
    for (Vec2 c : kDarkCirclePositions)
        for (int i = 0; i < 50; ++i) circles.push_back(c + Vec2(25.0f + float(i % 2), -145));
    drag(p, tool(kDarkCircleRemover), circles);
    p.shot("plucked");
    toPage(p, 3);
    slice(p, 0, {650, 410});
    slice(p, 1, {520, 410});
    p.shot("slices");
    drag(p, tool(kShower10), {{600, 250}, {620, 270}, {640, 280}});
    dry(p, kTowel11);
    toPage(p, 4);
    p.down(tool(kSteamer));
    p.frame();
    for (int i = 0; i < 70; ++i) p.moveThrough({{520.0f + float(i % 2) * 4, 420}});
    p.up(p.finger());
    p.wait(0.6);
    dry(p, kTowel13);
    if (!p.waitFor([] { return state().vocalOnce[kEndingScheduled]; }, 1, "the spa's ending")) return false;
    p.wait(1.5);
    p.shot("finished");
    return p.ok();
}
}  // namespace spa

inline Finale seeFinale(RiverSideHiddenObject* river) {
    eng::Director::instance().drawScene();
    const eng::Image& frame = eng::Director::instance().frame();
    Finale f;
    const nlohmann::json dump = nlohmann::json::parse(eng::StateDump::instance().dumpJson(false));
    auto dumped = [&](const std::string& name) {
        for (const auto& n : dump["nodes"])
            if (n["name"] == name) return n.value("image", std::string());
        return std::string();
    };
    const char* names[] = {"princessDress", "princessPurse", "princessHairBand", "princessHair",
                           "princessEyeballLeft", "princessEyeballRight", "princessLips", "princessEyeShadow",
                           "princessEyeLiner", "princessBlush"};
    for (const char* n : names) {
        auto* s = dynamic_cast<eng::Sprite*>(Player::named(river, n));
        if (!s) continue;
        const std::string image = s->getFileName();
        f.pieces.push_back({n, image, dumped(n), pictureShown(s, eng::FileUtils::instance().fullPathFor(image), frame)});
    }
    return f;
}

// ---- the makeup: a look in all six categories, then the panel's pulsing arrow, the makeup's
// way on (hair 3, lenses 2, blush 4, eye liner 1, eye shadow 2, lipstick 4: each in the
// column's first group)
inline bool makeup(Player& p) {
    auto* m = Player::screenAs<Phase6_Makeup>();
    if (!m) return p.fail("no makeup");
    p.wait(3);
    p.shot("start");
    const int picks[Phase6_Makeup::kCategories] = {3, 2, 4, 1, 2, 4};
    int* looks[Phase6_Makeup::kCategories] = {&p.chosen.hair,  &p.chosen.lenses, &p.chosen.blush,
                                              &p.chosen.liner, &p.chosen.shadow, &p.chosen.lips};
    for (int c = 0; c < Phase6_Makeup::kCategories && p.ok(); ++c) {
        if (c >= 3 && m->getToolPage() == 0) {
            p.tapNode(Player::named(m, "nextArrow"));
            p.wait(0.8);
        }
        if (m->getCurrentCategory() != c) {
            p.tapNode(m->getToolIcon(c));
            p.wait(0.7);  // the column bounces in
        }
        eng::MenuItemImage* item = m->getSubItem(picks[c] - 1);
        if (!item || !item->isShown()) return p.fail("makeup item " + std::to_string(picks[c]) + " not shown");
        p.tapNode(item);
        p.wait(0.5);
        *looks[c] = picks[c];
    }
    if (!p.waitFor([&] { return m->getIsLevelDone(); }, 3, "the finished look")) return false;
    p.wait(1);
    p.shot("look");
    if (!setting_Obj || !setting_Obj->nextStageItem) return p.fail("no way on from the makeup");
    p.tapNode(setting_Obj->nextStageItem);
    return p.ok();
}

// ---- the dress-up: dress 2, hair 4, hair band 3, purse 1, sandals 4; done, the picture saved,
// then next to room three
inline bool dressUp(Player& p) {
    auto* d = Player::screenAs<DressUpView>();
    if (!d) return p.fail("no dress-up");
    p.wait(2.5);  // the panel and its buttons settle
    p.shot("start");
    const int picks[5] = {2, 4, 3, 1, 4};
    int* looks[5] = {&p.chosen.dress, &p.chosen.dressHair, &p.chosen.hairBand, &p.chosen.purse, &p.chosen.sandals};
    for (int c = 0; c < 5 && p.ok(); ++c) {
        p.tapNode(d->getCategoryButton(c));
        p.wait(0.6);  // the column stretches out of the button
        eng::MenuItemImage* item = d->getSubItem(picks[c] - 1);
        if (!item || !item->isShown()) return p.fail("dress-up item " + std::to_string(picks[c]) + " not shown");
        p.tapNode(item);
        p.wait(0.8);  // it flies onto her
        *looks[c] = picks[c];
    }
    if (!p.waitFor([&] { return d->getCategoriesUsed() == 5; }, 2, "every category used")) return false;
    p.wait(1.2);
    p.shot("outfit");
    p.tapNode(Player::named(d, "doneButton"));
    p.wait(2.5);  // the panels leave
    p.shot("done");
    const std::string picture = eng::FileUtils::instance().writablePath() + "Image_Save.png";
    std::filesystem::remove(picture);
    p.tapNode(Player::named(d, "saveIcon"));
    p.wait(0.5);
    if (!std::filesystem::exists(picture)) return p.fail("the picture was not saved");
    p.tapNode(Player::named(d, "nextIcon"));
    return p.ok();
}

// ---- the riverside: the candle over the bank, the log and the box; "yes"; the sail; replay
inline bool riverside(Player& p) {
    auto* river = Player::screenAs<RiverSideHiddenObject>();
    if (!river || !closePhone(p)) return p.fail("no riverside");
    p.wait(10.2);
    p.shot("night");
    const Vec2 candle{512, 384};
    p.down(candle + Vec2(0, -20));
    p.frame();
    if (!river->getIsSearching()) return p.fail("the candle was not taken");
    p.moveTo({600, 30}, 10);
    p.moveTo({100, 30}, 20);
    p.shot("candle");
    p.moveTo({580, 30}, 16);
    p.frames(40);
    p.moveTo({900, 30}, 8);
    p.moveTo({900, 250}, 8);
    p.moveTo({900, 400}, 10);
    p.up(p.finger());
    p.frame();
    if (!river->getIsProposalOpen()) return p.fail("the box was not found");
    p.wait(1.7);
    p.shot("proposal");
    p.tap({525, 110});  // "yes"
    p.wait(5.2);
    p.shot("sail");
    if (!p.waitFor([&] { return river->imgReplay->isVisible(); }, 6, "the replay button")) return false;
    p.wait(0.5);
    p.shot("ending");
    p.finale = seeFinale(river);
    p.tapNode(river->imgReplay);
    return p.ok();
}

inline bool replayRoom(Player& p) {
    p.wait(2.5);
    p.shot("replay_room");
    return p.ok();
}

}  // namespace steps

// The story from the title to the replay's first room.
inline std::vector<Step> storySteps() {
    using namespace steps;
    return {
        {"title", "MainScreen", title},
        {"room1", "HiddenView1", firstRoom},
        {"map1", "LevelScreen", [](Player& p) { return map(p, 1); }},
        {"ride1", "CarRideView", carRide},
        {"spa", "Phase1_Spa", spa::play},
        {"makeup", "Phase6_Makeup", makeup},
        {"room2", "HiddenView2", laterRoom},
        {"map2", "LevelScreen", [](Player& p) { return map(p, 2); }},
        {"ride2", "CarRideView", carRide},
        {"dressup", "DressUpView", dressUp},
        {"room3", "HiddenView2", laterRoom},
        {"map3", "LevelScreen", [](Player& p) { return map(p, 3); }},
        {"ride3", "CarRideView", carRide},
        {"riverside", "RiverSideHiddenObject", riverside},
        {"replay", "HiddenView1", replayRoom},
    };
}

// The keys and stage globals as each screen of storySteps() arrives, in the same order.
inline const std::vector<Progress>& storyArrivals() {
    static const std::vector<Progress> arrivals = {
        {"MainScreen", 1, 1, 1, 0, 0},
        {"HiddenView1", 1, 1, 1, 1, 0},
        {"LevelScreen", 2, 1, 1, 1, 1},
        {"CarRideView", 2, 1, 2, 3, 1},
        {"Phase1_Spa", 2, 1, 2, 4, 1},
        {"Phase6_Makeup", 2, 1, 2, 5, 1},
        {"HiddenView2", 2, 1, 2, 6, 1},
        {"LevelScreen", 3, 1, 2, 6, 2},
        {"CarRideView", 3, 2, 3, 8, 2},
        {"DressUpView", 3, 2, 3, 9, 2},
        {"HiddenView2", 3, 2, 3, 10, 2},
        {"LevelScreen", 4, 2, 3, 10, 3},
        {"CarRideView", 4, 3, 4, 12, 3},
        {"RiverSideHiddenObject", 4, 3, 4, 13, 3},
        {"HiddenView1", 1, 1, 1, 1, 3},
    };
    return arrivals;
}

// The settings panel's skip arrow, 2.5 s after the screen came: the scene of the stage after
// this one opens through a round fade with whichLevel one up. (The new screen is built at
// once; the keys it then finds are checked as it arrives.)
inline bool skip(Player& p) {
    p.wait(2.5);
    auto* panel = Player::findIn<SettingPanel>(Player::runningLayer());
    if (!panel || !panel->nextStageItem) return p.fail("no skip arrow");
    const int stage = whichLevel;
    const StoryRow* row = StoryTable::rowOfLevel(stage);
    if (!row || !row->hasSkipArrow) return p.fail("a skip arrow at stage " + std::to_string(stage));
    p.shot("skip");
    p.tapNode(panel->nextStageItem);
    if (!dynamic_cast<eng::TransitionRoundFade*>(eng::Director::instance().getRunningScene()))
        return p.fail("the skip arrow made no round fade");
    const std::string opened = Player::shownScreen();
    if (opened != StoryTable::followingScreen(row->stage))
        return p.fail("skipping stage " + std::to_string(stage) + " opened " + opened);
    if (whichLevel != stage + 1)
        return p.fail("skipping stage " + std::to_string(stage) + " left whichLevel " + std::to_string(whichLevel));
    return p.ok();
}

// In a room the panel shows once the phone (and the first room's task popup) has gone.
inline bool skipFirstRoom(Player& p) {
    auto* room = Player::screenAs<HiddenView1>();
    if (!room || !steps::closePhone(p)) return p.fail("no first room");
    if (!p.waitFor([&] { return room->getIsPopupReady(); }, 8, "the task popup")) return false;
    p.tapNode(Player::named(room, "popupNext"));
    if (!p.waitFor([&] { return room->popupLayer->getScale() == 0; }, 2, "the task popup to close")) return false;
    return skip(p);
}
inline bool skipLaterRoom(Player& p) { return steps::closePhone(p) && skip(p); }
// On the road, once the welcome popup has closed.
inline bool skipRide(Player& p) {
    auto* ride = Player::screenAs<CarRideView>();
    if (!ride) return p.fail("no car ride");
    p.wait(3);
    return p.waitFor([&] { return !ride->getIsPopupOpen(); }, 10, "the welcome popup to close") && skip(p);
}

// The story with the skip arrow taken on every screen that has one; the map, the dress-up and
// the riverside are played.
inline std::vector<Step> skipSteps() {
    std::vector<Step> table = storySteps();
    for (Step& s : table) {
        const std::string name = s.name;
        // A pending screen stays pending: it has no panel yet.
        if (name == "room1") s.play = skipFirstRoom;
        else if (name == "room2" || name == "room3") s.play = skipLaterRoom;
        else if (name.rfind("ride", 0) == 0) s.play = skipRide;
        else if (name == "spa" || name == "makeup") s.play = skip;
    }
    return table;
}

// Opens the screen of step `i` of storySteps() as the walk arrives there, with the keys and
// stage a player has then: where a benchmark or a test starts in the middle of the story.
inline void openAtStep(Player& p, size_t i) {
    Progress at = storyArrivals()[i];
    // A room or ride counts its stage up as it is built.
    if (at.screen == "CarRideView" || at.screen == "HiddenView2" || at.screen == "RiverSideHiddenObject")
        at.whichLevel -= 1;
    p.openAt(at);
}

// Plays steps [from, to) of `table`; stops at the first failure or pending step (returns its
// index; `to` when all were played).
inline size_t play(Player& p, const std::vector<Step>& table, size_t from = 0, size_t to = size_t(-1)) {
    to = std::min(to, table.size());
    for (size_t i = from; i < to; ++i) {
        const Step& s = table[i];
        if (!p.waitForScreen(s.screen, 8)) return i;
        if (s.pending) return i;
        p.step = s.name;
        p.mark("step " + p.step);
        p.shot("in");
        if (!s.play(p)) return i;
    }
    return to;
}

}  // namespace walk
