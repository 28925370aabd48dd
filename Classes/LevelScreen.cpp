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

const Vec2 kQuadrantAt[4] = {{293.29f, 547.67f}, {745.63f, 548.64f}, {284.37f, 219.2f}, {735.71f, 211.25f}};
const Vec2 kPathAt[LevelScreen::kPaths] = {{423.15f, 429.8f}, {524.0f, 301.07f}, {472.12f, 109.36f}};

// Segment positions relative to their path's full image.
const std::vector<Vec2> kSegments[LevelScreen::kPaths] = {
    {{18.2f, 12.06f}, {63.11f, 3.06f}, {108.02f, 11.09f}, {148.06f, 30.05f}, {192.97f, 47}, {232.86f, 38},
     {277.76f, 29}, {317.81f, 39.05f}},
    {{326.67f, 210.32f}, {302.83f, 182.35f}, {258.9f, 171.41f}, {213.99f, 164.44f}, {168.92f, 155.44f},
     {127.09f, 140.44f}, {99.04f, 108.5f}, {87.2f, 63.59f}, {64.18f, 27.68f}, {21.22f, 8.71f}},
    {{19.84f, 10.06f}, {63.78f, 3.08f}, {110.63f, 9.08f}, {149.7f, 30.08f}, {188.61f, 52.05f}, {230.44f, 65.02f},
     {276.49f, 63.96f}, {322.37f, 57.96f}, {367.28f, 53.99f}, {414.13f, 53.99f}, {454.18f, 66.96f}},
};
// When the destination of path p becomes tappable.
const float kLitAfter[LevelScreen::kPaths] = {1.7f, 2.2f, 2.0f};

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

void LevelScreen::addPlaces() {
    for (int q = 1; q <= 4; ++q) {
        Sprite* s = addSprite(contentLayer, numbered("map_%d.png", q), kQuadrantAt[q - 1], 7, numbered("quadrant%d", q));
        s->setOpacity(q == 1 ? 255 : 0);
        quadrant[q - 1] = s;
    }
    for (int d = 1; d <= kPaths; ++d) {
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

void LevelScreen::addPaths(int levelNo) {
    for (int p = 1; p <= kPaths; ++p) {
        Sprite* full = addSprite(contentLayer, numbered("map_line_%d_0.png", p), kPathAt[p - 1], 21,
                                 numbered("path%d", p));
        full->setOpacity(0);
        pathImage[p - 1] = full;
        for (size_t i = 0; i < kSegments[p - 1].size(); ++i) {
            const int n = static_cast<int>(i) + 1;
            Sprite* seg = addSprite(full, numbered("map_line_%d_%d.png", p, n), kSegments[p - 1][i], 0,
                                    numbered("path%dSegment%d", p, n));
            seg->setScale(1);
            seg->setOpacity(0);
        }
        if (levelNo == p || levelNo == 4) drawPath(p, levelNo != 4);
    }
}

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
        particlePoint = destination->getPosition();
        scheduleOnce([this](float) { CompleParticle(); }, 7.0f, "CompleParticle");
    }
}

std::vector<Label*> LevelScreen::labelsOf(int destination) const {
    if (destination == 3) return {placeLabel[3], placeLabel[4]};
    return {placeLabel[destination]};
}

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
    for (int d = 1; d <= kPaths; ++d)
        if (touchHits(quadrant[d]) && quadrant[d]->getOpacity() == kTappable) arrive(d);
}

void LevelScreen::arrive(int destination) {
    hintHand->setVisible(false);
    hintHand->setPosition(kParked);
    Sprite* q = quadrant[destination];
    contentLayer->reorderChild(q, 20);
    contentLayer->reorderChild(overlay[destination - 1], 19);
    overlay[destination - 1]->setOpacity(255);
    particles->ResetParticle(false, q->getPosition(), 0.01f, true);
    WhichMap = destination;
    scheduleOnce([this](float) { OpenView(); }, 1.5f, "OpenView");
    setTouchEnabled(false);
    setKeypadEnabled(false);
}

void LevelScreen::onTouchesEnded(const std::vector<Touch*>& touches) {
    storeTouchPoint(touches, contentLayer);
    for (int d = 1; d <= kPaths; ++d) {
        contentLayer->reorderChild(quadrant[d], 6);
        contentLayer->reorderChild(overlay[d - 1], 5);
        overlay[d - 1]->setOpacity(0);
    }
}
