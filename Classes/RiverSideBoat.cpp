/*
 * Assembles the boat from stacked sprites with its two passengers between them. init starts the
 * rocking on the layer itself, so hull, man and princess sway as one, while the owning scene moves
 * the boat and asks for blinks.
 */
#include "RiverSideBoat.h"

#include "RiverSidePrincess.h"
#include "ScreenKit.h"
#include "engine/actions/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Sprite.h"

bool RiverSideBoat::init() {
    if (!GameWidget::init()) return false;
    setAnchorPoint(eng::Vec2(0.5f, 0));
    setPosition(-900, -60);
    rock();

    ScreenKit::addSprite(this, "RiverSide_boat-back-side-part.png", {450, 389}, 1, "boatBack");
    ScreenKit::addSprite(this, "RiverSide_boat-shedow.png", {514, 200}, 2, "boatShadow");
    ScreenKit::addSprite(this, "RiverSide_frount-side-part.png", {512, 346}, 4, "boatFront");

    skelMan = eng::SkeletonNode::create("man.json", "man.atlas", 1);
    skelMan->setName("skelMan");
    skelMan->setPosition(356, 312);
    skelMan->setScale(1.2f);
    skelMan->setAnimation(0, "idle", true);
    addChild(skelMan, 2);

    // She shares z 2 with the man but is added later, so she is drawn over him; the front at 4
    // covers both.
    lyrPrincess = RiverSidePrincess::create();
    lyrPrincess->setName("lyrPrincess");
    lyrPrincess->setPosition(-18, 25);
    lyrPrincess->setScale(0.9f);
    addChild(lyrPrincess, 2);
    return true;
}

// A tilt and a lift of 20, 2 s each way, for ever.
void RiverSideBoat::rock() {
    using namespace eng;
    // The lifts of +20 and -20 cancel out, so a 4 s cycle adds no height.
    runAction(RepeatForever::create(
        Sequence::create(Spawn::create(RotateTo::create(2, -0.5f), MoveBy::create(2, Vec2(0, 20))),
                         Spawn::create(RotateTo::create(2, 0.5f), MoveBy::create(2, Vec2(0, -20))))));
}

void RiverSideBoat::characterEyeBlink() {
    skelMan->addAnimation(0, "idle_EB", false);
    skelMan->addAnimation(0, "idle", true);
}
