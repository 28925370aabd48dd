#pragma once
// The spa's blemish tools of page 2: the tweezers that pluck the stray eyebrow hairs, the pimple
// remover and the dark-circle roller. Each waits parked until it is picked up, then follows the
// finger and takes away what it meets. The blemishes and their hints stay the spa's: the face's
// snapshot, the completion check and the dump read them too.
#include "engine/base/Geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class Phase1_Spa;

class SpaBlemishTools {
public:
    explicit SpaBlemishTools(Phase1_Spa& spa) : spa(spa) {}

    // Builds the three tools, parked, on `layer`.
    void create(eng::Node* layer);
    // `tool` taken up at `at`: it stands there and the hints of what is left show.
    void prepare(int tool, eng::Vec2 at);
    // One move event of the tool in hand, the finger at `at`.
    void pluck(eng::Vec2 at);
    void removePimples(eng::Vec2 at);
    void removeDarkCircles(eng::Vec2 at);
    // A hair out: the tweezers snap shut and open again, with a sound (and now and then an ouch).
    void setEyeBrowRemoverAnimation();
    void park();

private:
    Phase1_Spa& spa;
    eng::Sprite* imgTweezer = nullptr;
    eng::Sprite* imgPimpleRemover = nullptr;
    eng::Sprite* imgDarkCircleRemover = nullptr;
};
