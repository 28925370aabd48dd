#include "LevelScreen.h"

#include <climits>
#include <cstdio>

#include "GameApplication.h"
#include "OrbMultiLanguageString.h"
#include "ParticleSetup.h"
#include "SceneOverlays.h"
#include "ScreenKit.h"
#include "ScreenRegistry.h"
#include "StoryProgress.h"
#include "TextGroup.h"
#include "engine/actions/Actions.h"
#include "engine/base/Log.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {
// This screen's row: its scene, its start-up values and the overlay globals it fills.
const ScreenRegistry::Entry kScreenRow({
    LevelScreen::kClassName,
    &LevelScreen::scene,
    ScreenValues{LevelScreen::kClassName, "tiaradash_LevelScreen", 2.0f, false, true, false},
    {overlaySlot("particalmap", &particalmap)},
});
}  // namespace

using namespace eng;
using ScreenKit::addSprite;
using ScreenKit::kParked;

namespace {

// Index 0 is home and 1 to 3 are the destinations, so destination d sits at kQuadrantAt[d], while
// path p uses entry p - 1 of the tables below.
const Vec2 kQuadrantAt[4] = {{293.29f, 547.67f}, {745.63f, 548.64f}, {284.37f, 219.2f}, {735.71f, 211.25f}};
const Vec2 kPathAt[LevelScreen::kPaths] = {{423.15f, 429.8f}, {524.0f, 301.07f}, {472.12f, 109.36f}};

// Segment positions relative to their path's full image (its bottom-left corner), which holds
// every dot whole. The dots keep off the places' name boards and the riverside caption: path 2
// runs down beside the boutique's tilted board and in below it, path 3 ends on the bank's lower
// left, below and left of the caption in every language.
const std::vector<Vec2> kSegments[LevelScreen::kPaths] = {
    {{18.2f, 24.06f}, {63.11f, 15.06f}, {108.02f, 23.09f}, {148.06f, 42.05f}, {192.97f, 59.0f}, {232.86f, 50.0f},
     {277.76f, 41.0f}, {317.81f, 51.05f}},
    {{326.67f, 240.32f}, {302.83f, 212.35f}, {258.9f, 201.41f}, {213.99f, 194.44f}, {188.0f, 160.43f},
     {186.0f, 117.43f}, {182.0f, 74.43f}, {165.0f, 36.43f}, {122.0f, 24.43f}, {77.0f, 27.43f}},
    {{19.84f, 10.06f}, {54.11f, 11.3f}, {88.16f, 15.02f}, {121.52f, 22.32f}, {153.79f, 33.78f}, {184.15f, 49.71f},
     {216.56f, 60.72f}, {250.02f, 62.38f}, {282.74f, 53.63f}, {313.4f, 38.29f}, {343.38f, 21.64f}},
};
// When the destination of path p becomes tappable.
const float kLitAfter[LevelScreen::kPaths] = {1.7f, 2.2f, 2.0f};

// Formats with one number or two: a format holding a single %d ignores b, so ("map_%d.png", 2)
// gives "map_2.png". The buffer cuts a result off at 63 characters, which the short names here
// stay well under.
std::string numbered(const char* format, int a, int b = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, a, b);
    return name;
}

Label* addLabel(Node* parent, const char* key, float size, Size box, Color3B colour, Vec2 at, const char* name) {
    Label* l = ScreenKit::label(OrbMultiLanguageString(key), size, box);
    l->setColor(colour);
    l->setPosition(at);
    l->setName(name);
    parent->addChild(l);
    return l;
}

}  // namespace

bool LevelScreen::init() {
    if (!GameScreen::init()) return false;
    contentLayer = Layer::create();
    contentLayer->setName("contentLayer");
    addChild(contentLayer);
    particles = fillSlot(particalmap, ParticleSetup::create());
    particles->setName("particles");
    addChild(particles, 1000);

    addPictures();
    addPlaces();
    addLabels();

    // Read once, before mapCreated below changes the store, so paths and places are both drawn for
    // the same visit. A value outside 1 to 4 still builds the pictures, but no path is drawn and
    // no destination revealed.
    const int levelNo = StoryProgress::levelNo();
    if (levelNo < 1 || levelNo > 4) eng::log("LevelScreen: \"LevelNo\" %d is outside 1-4; the map draws no path", levelNo);
    addPaths(levelNo);
    revealPlaces(levelNo);
    // Any value but 4 moves on (a 0 left in the store becomes path 1 next time); the largest int
    // is kept, as adding 1 would overflow.
    if (levelNo != INT_MAX) StoryProgress::mapCreated();

    scheduleOnce([this](float) { ShowFullAdd(); }, 1.0f, "ShowFullAdd");
    return true;
}

void LevelScreen::addPictures() {
    const Vec2 centre{512, 384};
    addSprite(contentLayer, "MS_bg.png", centre, 0, "background");
    addSprite(contentLayer, "Complete_PopupBg_new_image.png", centre, 0, "tint");
    addSprite(contentLayer, "map_bg.png", centre, 0, "map");
    addSprite(contentLayer, "map_page-line.png", centre, 10, "dividers");

    hintHand = addSprite(contentLayer, "Indication.png", kParked, 100, "hintHand");
    hintHand->runAction(ScreenKit::handPulse());
}

// Quadrants are drawn at z 7 and overlays at 5, leaving each overlay hidden behind its own
// quadrant as well as transparent.
void LevelScreen::addPlaces() {
    for (int q = 1; q <= 4; ++q) {
        Sprite* s = addSprite(contentLayer, numbered("map_%d.png", q), kQuadrantAt[q - 1], 7, numbered("quadrant%d", q));
        // Home is opaque from the start yet does not react to taps, because the touch loop starts
        // at destination 1.
        s->setOpacity(q == 1 ? 255 : 0);
        quadrant[q - 1] = s;
    }
    for (int d = 1; d <= kPaths; ++d) {
        // Destination d uses picture d + 1, since picture 1 would be home: overlay[0] shows
        // "map_page_2.png" at the salon's position.
        Sprite* s = addSprite(contentLayer, numbered("map_page_%d.png", d + 1), kQuadrantAt[d], 5,
                              numbered("overlay%d", d + 1));
        s->setOpacity(0);
        overlay[d - 1] = s;
    }
}

// The names are fitted together: the caption's two lines are one sentence and share a size, and
// each wraps or widens into the sandy bank below the river when its own width is too small.
// "Home" is fitted to its board, the other names to theirs through their boxes.
void LevelScreen::addLabels() {
    const Color3B black{0, 0, 0};
    const Color3B plum{161, 0, 114};
    using HAlign = Label::HAlign;
    TextGroup names(false);
    // On the map layer itself, so above the whole content layer and the home quadrant's board.
    placeLabel[0] = addLabel(this, "Home", 60, Size(172, 72), black, {398, 631}, "homeLabel");
    names.add(placeLabel[0], 164);
    placeLabel[1] = addLabel(quadrant[1], "pinkCrownSalon", 50, Size(250, 120), black, {330, 270}, "salonLabel");
    names.add(placeLabel[1], 170);
    placeLabel[2] = addLabel(quadrant[2], "Once Upon a Fashion", 45, Size(250, 120), black, {355, 252}, "boutiqueLabel");
    placeLabel[2]->setRotation(-10);
    names.add(placeLabel[2], 210);
    constexpr int kCaption = 0;
    placeLabel[3] = addLabel(quadrant[3], "The Place Where", 40, Size(), plum, {175, 78}, "riversideLabel1");
    names.add(placeLabel[3], 200, kCaption, {Rect(78, 60, 322, 52), HAlign::Left});
    placeLabel[4] = addLabel(quadrant[3], "We First Met\u2026", 40, Size(), plum, {350, 45}, "riversideLabel2");
    names.add(placeLabel[4], 210, kCaption, {Rect(118, 12, 334, 48), HAlign::Right});
    names.fit();
    for (int i = 1; i < 5; ++i) placeLabel[i]->setOpacity(0);
}

// All three paths are created transparent whatever the level, so revealPlaces can rely on each
// pathImage entry being set. With level 2 only path 2 is animated; with level 4 all three are,
// without the hint, because particlePoint can hold just one place.
void LevelScreen::addPaths(int levelNo) {
    for (int p = 1; p <= kPaths; ++p) {
        Sprite* full = addSprite(contentLayer, numbered("map_line_%d_0.png", p), kPathAt[p - 1], 21,
                                 numbered("path%d", p));
        full->setOpacity(0);
        pathImage[p - 1] = full;
        for (size_t i = 0; i < kSegments[p - 1].size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            // Segments hang under the full picture, and drawPath walks that picture's children, so
            // nothing but segments may be added to it. Adding them in table order gives the order
            // in which they appear.
            Sprite* seg = addSprite(full, numbered("map_line_%d_%d.png", p, n), kSegments[p - 1][i], 0,
                                    numbered("path%dSegment%d", p, n));
            seg->setScale(1);
            seg->setOpacity(0);
        }
        if (levelNo == p || levelNo == 4) drawPath(p, levelNo != 4);
    }
}

// Segment i turns opaque 1.0 + 0.2 * (i + 1) seconds in: the first at 1.2 s, and the last of path
// 1's eight at 2.6 s. The full picture stays transparent meanwhile. Touch is switched on from here
// too, so a map that draws no path does not schedule TouchOn.
void LevelScreen::drawPath(int p, bool withParticles) {
    const auto& segments = pathImage[p - 1]->getChildren();
    for (size_t i = 0; i < segments.size(); ++i) {
        Node* seg = segments[i];
        seg->runAction(Sequence::create(DelayTime::create(1.0f + 0.2f * (i + 1)),
                                        CallFunc::create([seg] { seg->setOpacity(255); })));
    }
    Sprite* destination = quadrant[p];
    destination->runAction(Sequence::create(DelayTime::create(kLitAfter[p - 1]),
                                            CallFunc::create([destination] { destination->setOpacity(255); })));
    scheduleOnce([this](float) { TouchOn(); }, 2.0f, "TouchOn");
    if (withParticles) {
        // Kept for CompleParticle, which runs 7.0 s in and has no other way to know which place is
        // new.
        particlePoint = destination->getPosition();
        scheduleOnce([this](float) { CompleParticle(); }, 7.0f, "CompleParticle");
    }
}

// Destination 3 has its name split over two labels; for 1 and 2 the label index equals the
// destination.
std::vector<Label*> LevelScreen::labelsOf(int destination) const {
    if (destination == 3) return {placeLabel[3], placeLabel[4]};
    return {placeLabel[destination]};
}

// Level 1 has no place reached before it, level 2 has one, level 3 has two and level 4 all three.
// At level 4 the full path pictures stay transparent because drawPath is showing the segments
// instead.
void LevelScreen::revealPlaces(int levelNo) {
    if (levelNo < 1 || levelNo > 4) return;
    // Places already reached show at once with their paths; the new one fades in and squashes.
    const int reached = levelNo == 4 ? kPaths : levelNo - 1;
    for (int d = 1; d <= reached; ++d) {
        quadrant[d]->setOpacity(255);
        for (Label* l : labelsOf(d)) l->setOpacity(255);
        if (levelNo != 4) pathImage[d - 1]->setOpacity(255);
    }
    if (levelNo != 4) lightUp(levelNo);
}

void LevelScreen::lightUp(int destination) {
    Sprite* q = quadrant[destination];
    // At 254 the quadrant fails the equality test in onTouchesBegan. The fade below and the
    // callback from drawPath take it to 255, and from then on it can be tapped.
    q->setOpacity(kTappable - 1);
    q->runAction(Sequence::create(DelayTime::create(1.0f), FadeIn::create(1.0f), ScaleTo::create(0.5f, 0.95f),
                                  ScaleTo::create(0.5f, 1.0f)));
    for (Label* l : labelsOf(destination))
        l->runAction(Sequence::create(DelayTime::create(1.0f), FadeIn::create(1.0f)));
}

void LevelScreen::TouchOn() { setTouchEnabled(true); }

void LevelScreen::CompleParticle() {
    hintHand->setPosition(particlePoint);
    particles->ResetParticle(false, particlePoint, 0.1f, true);
}

// Relies on arrive having set WhichMap. The destination goes into the progress keys first; if the
// story table has no row for this screen and choice, no stage is completed.
void LevelScreen::OpenView() {
    StoryProgress::destinationOpened(WhichMap);
    if (const StoryRow* choice = StoryTable::find(kClassName, WhichMap)) StoryProgress::completeStage(choice->stage);
}

void LevelScreen::ShowFullAdd() {
    if (GameApplication* app = GameApplication::getInstance())
        app->ShowFullScreenAd();
    else
        eng::logOnce("LevelScreen.noApplication", "LevelScreen: no game application is running; no advert asked for");
}

void LevelScreen::onTouchesBegan(const std::vector<Touch*>& touches) {
    storeTouchPoint(touches, contentLayer);
    // The test is equality with 255, so a place that is hidden or still fading in is ignored even
    // when the touch lands on it.
    for (int d = 1; d <= kPaths; ++d)
        if (touchHits(quadrant[d]) && quadrant[d]->getOpacity() == kTappable) arrive(d);
}

void LevelScreen::arrive(int destination) {
    // Hiding is needed besides parking: CompleParticle may still be due and would move the hand
    // back onto the map, but it does not make it visible again.
    hintHand->setVisible(false);
    hintHand->setPosition(kParked);
    Sprite* q = quadrant[destination];
    // The chosen quadrant goes to 20 with its overlay just beneath at 19, both over the dividers
    // at 10 and still under the paths at 21.
    contentLayer->reorderChild(q, 20);
    contentLayer->reorderChild(overlay[destination - 1], 19);
    overlay[destination - 1]->setOpacity(255);
    particles->ResetParticle(false, q->getPosition(), 0.01f, true);
    WhichMap = destination;
    // The delay leaves 1.5 s for the overlay and sparkles. Touch and the back key go off below so
    // that no second choice can overwrite WhichMap before OpenView reads it.
    scheduleOnce([this](float) { OpenView(); }, 1.5f, "OpenView");
    setTouchEnabled(false);
    setKeypadEnabled(false);
}

// Lowers all three places without asking which was raised. Quadrants land on 6 rather than their
// first 7, which still keeps them between the overlays at 5 and the dividers at 10.
void LevelScreen::onTouchesEnded(const std::vector<Touch*>& touches) {
    storeTouchPoint(touches, contentLayer);
    for (int d = 1; d <= kPaths; ++d) {
        contentLayer->reorderChild(quadrant[d], 6);
        contentLayer->reorderChild(overlay[d - 1], 5);
        overlay[d - 1]->setOpacity(0);
    }
}
