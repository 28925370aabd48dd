#pragma once
// Small helpers every screen builds with: sprites placed in one call, the parked spot, the
// game's label font and its localised labels, and the pointing hand's pulse.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace eng {
class Action;
class Label;
class Node;
class Sprite;
}  // namespace eng

namespace ScreenKit {

// Where a node goes that must leave the screen without being removed: no hit test reaches it.
inline const eng::Vec2 kParked{10000, 10000};
// The font of every label of the game's own texts.
inline const char* const kLabelFont = "Aparajita";

// A sprite of `image` named `name`, at `at`, added to `parent` at z-order `z`.
eng::Sprite* addSprite(eng::Node* parent, const std::string& image, eng::Vec2 at, int z, const std::string& name);
// Moves `node` to kParked.
void park(eng::Node* node);
// Starts decoding pictures the screen is about to show, off the main thread, so that they are
// ready when their sprites first draw (the texture cache keeps them until the screen is left).
// A missing picture is left to the sprite that asks for it, which reports it.
void preloadPictures(std::initializer_list<const char*> images);

// A label of `text` in kLabelFont at `size`. With a `box` of width > 0 the text wraps in it and
// is centred both ways; otherwise the label is as large as its text.
eng::Label* label(const std::string& text, float size, eng::Size box = eng::Size());
// A label of the localised text of `key` (OrbMultiLanguageString), coloured, placed at `at` and
// shrunk with wrapText to `fitWidth` (0: not fitted).
eng::Label* localisedLabel(const std::string& key, float size, eng::Color3B colour, eng::Vec2 at, float fitWidth,
                           eng::Size box = eng::Size());

// An appreciation line ("EXCELLENT", "SUPERB", ...) with its cool-down: nothing while
// `coolingDown` is set; otherwise it is set and cleared again `coolDown` seconds later (scheduled
// on `screen` under "appreaciationStop"), the screen's last voice line `voiceId` is stopped, and
// the line lines[arc4random() % size] plays, its id kept in `voiceId`.
void playAppreciation(eng::Node* screen, bool& coolingDown, float coolDown, unsigned& voiceId,
                      const std::vector<const char*>& lines);

// The pointing hand's pulse, for ever: scale to `low` in 0.5 s, wait 0.01 s, scale to `high` in
// 0.5 s, wait 0.01 s.
eng::Action* handPulse(float low = 0.3f, float high = 0.8f);

}  // namespace ScreenKit
