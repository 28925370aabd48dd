#pragma once
// The car ride's box tests. All boxes are axis-aligned, in world coordinates, built around the
// world position of the car's anchor point (c), of a bulb (b) or of a nail (n). Boxes that only
// touch count as meeting.
#include "engine/base/Geometry.h"

class CarRideCollision {
public:
    // The car against bulbs: (c.x - 50, c.y - 70), 400 x 140.
    static eng::Rect carBulbBox(eng::Vec2 c);
    // A bulb: (b.x - 20, b.y - 20), 40 x 40.
    static eng::Rect bulbBox(eng::Vec2 b);
    // The car against nails: (c.x - 50, c.y - 80), 300 x 80.
    static eng::Rect carNailBox(eng::Vec2 c);
    // A nail: (n.x - 20, n.y - 20), 10 x 40.
    static eng::Rect nailBox(eng::Vec2 n);

    static bool carMeetsBulb(eng::Vec2 c, eng::Vec2 b);
    static bool carMeetsNail(eng::Vec2 c, eng::Vec2 n);
};
