#pragma once
// The two cucumber slices of page 3 as they lie on the face: picked from the plate (the panel
// keeps the plate's own two), one is laid on each eye; rinsed or abandoned they slide down off
// the screen while the plate's come back.
#include <array>

#include "engine/base/Geometry.h"

namespace eng {
class Node;
class Sprite;
}  // namespace eng

class Phase1_Spa;

class SpaCucumberSlices {
public:
    explicit SpaCucumberSlices(Phase1_Spa& spa) : spa(spa) {}

    // Builds the two slices, parked, on `layer`.
    void create(eng::Node* layer);
    // Slice `tool` (kSlice0/kSlice1) taken at `at`: both slices' moves stop, it rises above the face.
    void take(int tool, eng::Vec2 at);
    // One move event of slice `tool`, the finger at `at`: over a free eye it is laid there.
    void laySlice(int tool, eng::Vec2 at);
    // Whether `node` touches a slice on the face.
    bool meets(const eng::Node* node) const;
    // The water took them off: they slide away after 1 s, the plate's come back after 2 s.
    void rinseOff();
    // The page was left: they slide away at once, the plate's come back after 1 s.
    void abandon();
    // Each slice not laid on an eye goes back to its parking place.
    void parkOffEye(const std::array<bool, 2>& onEye);
    void park();

private:
    Phase1_Spa& spa;
    std::array<eng::Sprite*, 2> imgCucumberOnFace{};
};
