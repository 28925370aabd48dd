#include "RiverSideBoat.h"

#include "RiverSidePrincess.h"
#include "engine/actions/Actions.h"
#include "engine/anim/SkeletonNode.h"
#include "engine/scene/Sprite.h"

namespace {
eng::Sprite* part(const char* file, const char* name, eng::Vec2 at) {
    eng::Sprite* s = eng::Sprite::create(file);
    s->setName(name);
    s->setPosition(at);
    return s;
}
}  // namespace

bool RiverSideBoat::init() {
    if (!GameWidget::init()) return false;
    setAnchorPoint(eng::Vec2(0.5f, 0));
    setPosition(-900, -60);
    rock();

    addChild(part("RiverSide_boat-back-side-part.png", "boatBack", {450, 389}), 1);
    addChild(part("RiverSide_boat-shedow.png", "boatShadow", {514, 200}), 2);
    addChild(part("RiverSide_frount-side-part.png", "boatFront", {512, 346}), 4);

    skelMan = eng::SkeletonNode::create("man.json", "man.atlas", 1);
    skelMan->setName("skelMan");
    skelMan->setPosition(356, 312);
    skelMan->setScale(1.2f);
    skelMan->setAnimation(0, "idle", true);
    addChild(skelMan, 2);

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
    runAction(RepeatForever::create(
        Sequence::create(Spawn::create(RotateTo::create(2, -0.5f), MoveBy::create(2, Vec2(0, 20))),
                         Spawn::create(RotateTo::create(2, 0.5f), MoveBy::create(2, Vec2(0, -20))))));
}

void RiverSideBoat::characterEyeBlink() {
    skelMan->addAnimation(0, "idle_EB", false);
    skelMan->addAnimation(0, "idle", true);
}
