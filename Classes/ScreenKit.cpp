/*
 * Carries out the steps screens share when they build and run: placing sprites, making labels,
 * loading pictures early, and playing voice lines. The functions keep no state of their own;
 * playAppreciation works on a flag and a voice id that belong to the caller.
 */
#include "ScreenKit.h"

#include "OrbMultiLanguageString.h"
#include "WrapText.h"
#include "engine/actions/Actions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/data/FileUtils.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace ScreenKit {

eng::Sprite* addSprite(eng::Node* parent, const std::string& image, eng::Vec2 at, int z, const std::string& name) {
    eng::Sprite* s = eng::Sprite::create(image);
    s->setName(name);
    s->setPosition(at);
    parent->addChild(s, z);
    return s;
}

void park(eng::Node* node) { node->setPosition(kParked); }

void preloadPictures(std::initializer_list<const char*> images) {
    eng::FileUtils& files = eng::FileUtils::instance();
    for (const char* image : images)
        if (files.exists(image)) eng::TextureCache::instance().addImage(image);
}

eng::Label* label(const std::string& text, float size, eng::Size box) {
    // Only the width is tested, so a box of width 400 and height 0 still takes the boxed form.
    if (box.width > 0)
        return eng::Label::create(text, kLabelFont, size, box, eng::Label::HAlign::Center, eng::Label::VAlign::Center);
    return eng::Label::create(text, kLabelFont, size);
}

eng::Label* localisedLabel(const std::string& key, float size, eng::Color3B colour, eng::Vec2 at, float fitWidth,
                           eng::Size box) {
    eng::Label* l = label(OrbMultiLanguageString(key), size, box);
    l->setColor(colour);
    l->setPosition(at);
    if (fitWidth > 0) wrapText(l, eng::Size(fitWidth, 0));
    return l;
}

void playAppreciation(eng::Node* screen, bool& coolingDown, float coolDown, unsigned& voiceId,
                      const std::vector<const char*>& lines) {
    if (coolingDown || lines.empty()) return;
    coolingDown = true;
    // The timer writes through this address later, so the caller's flag has to live as long as the
    // callback can still fire.
    bool* flag = &coolingDown;
    screen->scheduleOnce([flag](float) { *flag = false; }, coolDown, "appreaciationStop");
    eng::AudioEngine& audio = eng::AudioEngine::instance();
    // Has to come before the next line overwrites voiceId, or the id of the earlier voice would be
    // lost and the two could overlap.
    audio.stopEffect(voiceId);
    // The remainder keeps the index in range: a random 17 with 5 lines picks index 2. The check
    // for an empty list above also prevents a division by zero here.
    voiceId = audio.playEffect(lines[eng::arc4random() % lines.size()]);
}

eng::Action* handPulse(float low, float high) {
    return eng::RepeatForever::create(eng::Sequence::create(eng::ScaleTo::create(0.5f, low), eng::DelayTime::create(0.01f),
                                                            eng::ScaleTo::create(0.5f, high), eng::DelayTime::create(0.01f)));
}

}  // namespace ScreenKit
