#pragma once
// What the hidden-object rooms (HiddenView1, HiddenView2) share: furniture built from a table,
// each piece with the hiding place it covers and the wobble it makes when tapped; the paper
// clue (the chit) hidden behind one place, drawn from the game's random source; the hint button
// that points the hand at it; and the chit's flight to the middle of the screen once found,
// followed by the completion pictures.
#include <cstddef>
#include <functional>
#include <vector>

#include "Screen.h"

namespace eng {
class Action;
class Sprite;
}  // namespace eng
class MobileView;
class ParticleSetup;
class SettingPanel;

class HiddenObjectRoom : public GameScreen {
public:
    // How a piece of furniture moves when tapped; every step takes 0.5 s.
    enum class Wobble {
        None,
        Jump,   // one hop of steps[0] points on the spot
        Slide,  // by (steps[0], 0), then back
        Turn,   // by steps[0], steps[1] and (unless 0) steps[2] degrees
    };

    struct RoomObject {
        const char* name;  // node name
        const char* image;
        eng::Vec2 position;
        eng::Vec2 anchor;
        int z;
        int place;  // the hiding place it covers; 0 when it hides nothing and ignores taps
        Wobble wobble;
        float steps[3];
    };

    int getHidingPlace() const { return hidingPlace; }
    bool getIsChitFound() const { return isChitFound; }
    bool getIsHintUsed() const { return isHintUsed; }
    // The piece of furniture over hiding place `place` (1-based), or null.
    eng::Sprite* objectForPlace(int place) const;

    eng::Sprite* chit = nullptr;
    eng::Sprite* hintHand = nullptr;
    eng::Sprite* hintButton = nullptr;

    // Back key on (2.0 s after creation).
    void KeyPadTouchEnable();
    // First the phone overlay is stopped and removed, then the usual way back to the title.
    void keyBackClicked() override;

protected:
    void enableBackKey() override { KeyPadTouchEnable(); }

    // The room's overlays, each added to the room and kept in its global `slot`: the settings
    // panel (z 100, skip arrow, layout 1, the hint button kept out of pictures), the phone
    // (z 1000; the back key removes it) and the sparkles (z 1000, also `particles`).
    SettingPanel* addSettingPanel(SettingPanel*& slot);
    MobileView* addPhone(MobileView*& slot);
    void addParticles(ParticleSetup*& slot);
    void addChit(const char* image);
    // Every object of the table in order; the ones with a place are kept for the search.
    void addRoomObjects(const RoomObject* table, size_t count);
    void addHintHand(int z);
    void addHintButton(int z);

    // The chit at scale 0.2 on one of the `count` points, chosen by arc4random() % count.
    void hideChit(const eng::Vec2* points, int count);

    // A tap during the search: the hint button first; unless the chit is found, every object
    // under the touch point in `order` (a list of places) that is not already moving wobbles,
    // and the one over the chit calls FindChitAction().
    void searchAt(const int* order, size_t count);
    virtual void FindChitAction() = 0;

    // What every find does: an appreciation line, the paper sound, the hint hand away, a small
    // burst at the touch point, then the chit flies to the middle (its move takes `moveTime`),
    // turns, shrinks and hides, and `then` runs.
    void revealChit(float moveTime, std::function<void()> then);
    // The completion's pictures (its background and `effectImage`), asked for as the chit is
    // found so that they are decoded by the time they show.
    static void preloadCompletion(const char* effectImage);
    void RandomApricaition();

    // The completion: the dim background (a menu item that takes every tap) and the two
    // pictures (effect at z 104, clue at z 105, added in the room's own order), each growing
    // in, waiting and shrinking away.
    void showCompletion(const char* chitImage, const char* effectImage, bool effectFirst,
                        std::function<void(eng::Node*)> onBackground);

    // The sparkles of this room (the room's global points at the same layer).
    ParticleSetup* particles = nullptr;
    int hidingPlace = 0;
    bool isChitFound = false;
    bool isHintUsed = false;

private:
    void useHint();
    // The index in defs of the object over `place`, or -1.
    int indexOfPlace(int place) const;
    void wobble(size_t index);

    MobileView** phoneSlot = nullptr;
    std::vector<RoomObject> defs;
    std::vector<eng::Sprite*> searchable;  // parallel to defs
};
